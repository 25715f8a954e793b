#!/usr/bin/env bash
# CA in a real terminal: the sample zij's Almagest Sun by hand from 15 Ramadân 900, a day
# back with ALT-D, the signs mode with ALT-S (Esc-prefixed bytes, never taken for Escape),
# two lines committed to the almanac file, then Escape and Q.
set -u
. "$(dirname "$0")/lib.bash"
SAMPLE=$(cd "$(dirname "$0")/../.." && pwd)/samples/DEMO.ZVT

e2e_prepare() { cp "$SAMPLE" DEMO.ZVT; }
e2e_start "$1" DEMO

e2e_wait_for "Read which tables from $E2E_DIR/work/DEMO.ZVT?"
e2e_keys Enter
e2e_wait_row 25 "ZORVAT>"

e2e_keys c a
e2e_wait_for "Number of tables to calculate almanac from:  (1 to 6)"
e2e_keys Enter
e2e_wait_for "Calculate from which table?"
e2e_keys 3 Enter
e2e_wait_for "Longitude correction:"
sleep 0.1
e2e_keys Escape
e2e_wait_for "Write the almanac to which file?"
e2e_keys a l m . t x t Enter
e2e_wait_for "(H/F)"
e2e_keys Enter
e2e_wait_for "Initial Hijra date:"
e2e_keys 1 5 9 9 0 0 Enter
e2e_wait_for "Mean positions calculated from:"
e2e_wait_row 2 "Solar mean motion, Almagest parameter (Arabic years)"
e2e_wait_for "D/W/M/Y/T/C day/week/month/year/10 years/century later  ALT-D/W/M/Y/T/C earlier"
e2e_wait_for "15 Ramadân      900 Hijra"

e2e_keys M-d
e2e_wait_for "14 Ramadân      900 Hijra"
degrees=$(e2e_screen | sed -n 4p)
echo "$degrees" | grep -Eq '^14 Ramadân      900 Hijra +[0-9]+;[0-9 ]+,[0-9 ]+$' ||
  e2e_fail "row 4 is no line of degrees: $degrees"
e2e_keys Enter
e2e_keys M-s
e2e_wait_for "14 Ramadân      900 Hijra       "
for i in $(seq 1 200); do
  e2e_screen | sed -n 5p | grep -Eq '^14 Ramadân      900 Hijra +[0-9]+s' && break
  sleep 0.05
done
e2e_screen | sed -n 5p | grep -Eq '^14 Ramadân      900 Hijra +[0-9]+s' ||
  e2e_fail "ALT-S did not show signs: $(e2e_screen | sed -n 5p)"
e2e_keys Enter
sleep 0.1
e2e_keys Escape
e2e_wait_prompt
e2e_screen | grep -q "ALT-D/W/M/Y/T/C earlier" && e2e_fail "line 25 was not cleared"

[ "$(wc -l <"$E2E_DIR/work/alm.txt")" = 2 ] || e2e_fail "alm.txt: $(cat "$E2E_DIR/work/alm.txt")"
[ "$(sed -n 1p "$E2E_DIR/work/alm.txt")" = "$degrees" ] || e2e_fail "line 1 of alm.txt differs"
sed -n 2p "$E2E_DIR/work/alm.txt" | grep -Eq '^14 Ramadân      900 Hijra +[0-9]+s' ||
  e2e_fail "line 2 of alm.txt is not in signs"

e2e_keys q
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "exit code $status, stderr: $(cat "$E2E_DIR/stderr")"
echo "PASS"
