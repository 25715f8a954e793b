#!/usr/bin/env bash
# The lunar table of the sample zij in a real terminal: RC with the Alfonsine parameter shows
# no difference in any subtable; LNE with the collected years restricted counts no error and
# gives stretches that hold the parameter; at Q the parameter is the newest of zorvat.cfg's
# parameter lines.
set -u
. "$(dirname "$0")/lib.bash"
SAMPLE=$(cd "$(dirname "$0")/../.." && pwd)/samples/DEMO.ZVT

e2e_prepare() { cp "$SAMPLE" DEMO.ZVT; }
e2e_start "$1" DEMO

e2e_wait_for "Read which tables from $E2E_DIR/work/DEMO.ZVT?"
e2e_keys Enter
e2e_wait_for "The numbers of these tables are 1 to 3."
e2e_wait_prompt

# Every value row ends with the recomputed value: no difference stands after it.
no_differences() {
  local rows
  rows=$(e2e_screen | sed -n 6,24p | sed -e 's/[▀▄»«]//g' -e 's/ *$//' | grep -v '^$' |
    grep -Ev '[;,] ?[0-9]+$')
  [ -z "$rows" ] || e2e_fail "differences in $1: $rows"
}

e2e_keys r c
e2e_wait_for "Recomputation of which table?"
e2e_keys 2 Enter
e2e_wait_for "Which mean motion parameter?"
e2e_keys "13;10,35,1,15,11,4,35" Enter
e2e_wait_for "Which type of rounding?"
e2e_keys Enter
e2e_wait_for "3rd column:  Recomputation for 13;10,35,1,15,11,4,35 °/day"
e2e_wait_for "Values for COLLECTED YEARS"
e2e_wait_for " 960     214;41,48     214;41,48,18"
no_differences "collected years"
for p in "e EXTENDED YEARS" "m MONTHS" "d DAYS" "h HOURS"; do
  e2e_keys "${p%% *}"
  e2e_wait_for "Values for ${p#* }"
  no_differences "${p#* }"
done
e2e_keys Escape
e2e_wait_prompt

# LNE without the graph, the collected years from 630 to 900.
e2e_keys l n e
e2e_wait_for "Least Number of Errors Criterion for which table?"
e2e_keys 2 Enter
e2e_wait_for "Display the results graphically?"
e2e_keys n
e2e_wait_for "Restrict the range of the collected years?  (Y/N)"
e2e_keys y
e2e_wait_for "Argument to use as epoch:          600"
e2e_keys BSpace BSpace BSpace 6 4 5 Enter
e2e_wait_for "Argument to use as epoch:          645  This is not an existing argument."
e2e_wait_for "Argument to use as epoch:          600"
e2e_keys BSpace BSpace BSpace 6 3 0 Enter
e2e_wait_for "Argument to use as last argument:  960"
e2e_keys BSpace BSpace BSpace 9 0 0 Enter
e2e_wait_for "Which type of rounding?"
e2e_keys Enter
e2e_wait_for "LEAST NUMBER OF ERRORS CRITERION  (Modern Rounding)"
e2e_wait_for "COLLECTED YEARS"
e2e_screen | grep -q "^ 0: µ=13;10,35,1,15" || e2e_fail "no stretch of 0 errors for the collected years"
e2e_screen | grep -q "»$" || e2e_fail "no marker after the collected years"
for p in "EXTENDED YEARS" "MONTHS" "DAYS" "HOURS"; do
  e2e_keys Space
  e2e_wait_for "$p"
done
[ "$(e2e_screen | grep -c '^ 0: µ=13;10,35,')" -eq 5 ] || e2e_fail "not five subtables without errors"
# Every stretch holds the parameter: |centre - 13;10,35,1,15,11,4,35| <= half width.
e2e_screen | grep '^ 0: µ=' | sed -e 's/^ 0: µ=//' -e 's/  ±/ /' -e 's/  °.*//' | awk '
  function deg(s,   p, n, i, v, f) {
    split(s, p, ";"); v = p[1]; n = split(p[2], f, ","); 
    for (i = n; i >= 1; i--) v += f[i] / 60 ^ i
    return v
  }
  BEGIN { par = deg("13;10,35,1,15,11,4,35") }
  { d = deg($1) - par; if (d < 0) d = -d; if (d > deg($2) + 1e-15) bad = bad $0 "\n" }
  END { if (bad != "") { printf "%s", bad; exit 1 } }' ||
  e2e_fail "a stretch without the parameter"
e2e_screen | grep '^ *[0-9]*: ' | grep -v '^ 0: ' && e2e_fail "a subtable with errors"
e2e_keys Space
e2e_wait_prompt

e2e_keys q
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "exit code $status, stderr: $(cat "$E2E_DIR/stderr")"
cfg="$E2E_DIR/work/zorvat.cfg"
[ "$(wc -l <"$cfg")" -eq 42 ] || e2e_fail "zorvat.cfg has $(wc -l <"$cfg") lines"
line18=$(sed -n 18p "$cfg" | tr -d '\r')
[ "$line18" = "13;10,35,1,15,11,4,35" ] || e2e_fail "zorvat.cfg line 18 is '$line18'"
[ -z "$(sed -n 19,42p "$cfg" | tr -d '\r\n')" ] || e2e_fail "older parameters in zorvat.cfg"
echo "PASS"
