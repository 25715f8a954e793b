#!/usr/bin/env bash
# The sample zij in a real terminal: VW pages through a table and switches the display mode,
# SE shows the copyist's confusions in units of the last place, CM compares two tables, DF
# shows tabular differences, WR writes a text file, Q quits. The pane must show the values and the viewer's markers.
set -u
. "$(dirname "$0")/lib.bash"
SAMPLE=$(cd "$(dirname "$0")/../.." && pwd)/samples/DEMO.ZVT

e2e_prepare() { cp "$SAMPLE" DEMO.ZVT; }
e2e_start "$1" DEMO

e2e_wait_for "Read which tables from $E2E_DIR/work/DEMO.ZVT?"
e2e_keys Enter
e2e_wait_for "The numbers of these tables are 1 to 3."
e2e_wait_row 25 "ZORVAT>"

# VW: the collected years first, then the days, a page down, the signs mode, Escape.
e2e_keys v w
e2e_wait_for "Preview which table?"
e2e_keys 1 Enter
e2e_wait_for "Values for COLLECTED YEARS"
e2e_wait_for "1280     278;28,41,56     278;37,30,55"
e2e_screen | grep -q "▀$" || e2e_fail "no top marker on the first page"
e2e_screen | grep -q "▄$" || e2e_fail "no bottom marker on the last row"
e2e_keys d
e2e_wait_for "Values for DAYS"
e2e_wait_for "  17      16;45,12,34      16;45,21,34"
e2e_screen | grep -q "»$" || e2e_fail "no marker of rows below"
e2e_keys PageDown
e2e_wait_for "  21      20;41,54,52      20;41,54,52"
[ "$(e2e_screen | sed -n 6p | cut -c1-38)$(e2e_screen | sed -n 6p | grep -o '«$')" = \
  "  21      20;41,54,52      20;41,54,52«" ] || e2e_fail "row 21 is not first with its marker"
e2e_keys M-d
e2e_wait_for "  21      0s20;41,54,52      0s20;41,54,52"
sleep 0.1
e2e_keys Escape
e2e_wait_prompt

# SE: the copyist's confusion of 1280 in units of the third place.
e2e_keys s e
e2e_wait_for "Scribal errors in which table?"
e2e_keys 1 Enter
e2e_wait_for "4th column:  differences"
e2e_wait_for "1280      9s 8;28,41,56      9s 8;37,30,55     -31739"
sleep 0.1
e2e_keys Escape
e2e_wait_prompt

# CM: the Alfonsine against the Almagest solar table, with the differences.
e2e_keys c m
e2e_wait_for "First table to compare :"
e2e_keys 1 Enter m
e2e_wait_for "Second table to compare:"
e2e_keys 3 Enter c
e2e_wait_for "Which type of rounding?"
e2e_keys Enter
e2e_wait_for "4th column:  differences"
e2e_wait_for "Values for "
sleep 0.1
e2e_keys Escape
e2e_wait_prompt

# DF: the tabular differences beside the corrected values.
e2e_keys d f
e2e_wait_for "Tabular differences of which table?"
e2e_keys 1 Enter
e2e_wait_for "3rd column:  Tabular differences"
e2e_keys d
e2e_wait_for "   2      0s 1;58,16,39      0s 0;59, 8,19"
sleep 0.1
e2e_keys Escape
e2e_wait_prompt

# WR: the corrected version of table 1 into a text file.
e2e_keys w r
e2e_wait_for "Write which table?"
e2e_keys 1 Enter
e2e_wait_for "Manuscript or Corrected version?"
e2e_keys c
e2e_wait_for "Write table 1   Corrected version"
sleep 0.1
e2e_keys Escape
e2e_wait_for "Write to which file?"
e2e_keys o u t . t x t Enter
e2e_wait_prompt
grep -q "^Table 1  Solar mean motion, Alfonsine parameter" "$E2E_DIR/work/out.txt" ||
  e2e_fail "out.txt does not hold the table"

e2e_keys q
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "exit code $status, stderr: $(cat "$E2E_DIR/stderr")"
echo "PASS"
