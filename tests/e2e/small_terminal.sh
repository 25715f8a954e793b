#!/usr/bin/env bash
# Keys typed while the terminal is too small are refused, not run unseen: l t Enter at
# 60 x 20 leaves the prompt as it was once the terminal is large again.
set -u
. "$(dirname "$0")/lib.bash"
e2e_start "$1"

e2e_wait_row 24 "ZORVAT>"
tmux -S "$E2E_SOCK" resize-window -t e2e -x 60 -y 20
e2e_wait_for "zorvat needs a terminal of at least 80 x 25 characters"
e2e_keys l t Enter
tmux -S "$E2E_SOCK" resize-window -t e2e -x 80 -y 25
e2e_wait_row 24 "ZORVAT>"
e2e_screen | grep -qF "List which tables" && e2e_fail "LT ran while the terminal was too small"
e2e_screen | grep -qF "No tables are present." && e2e_fail "LT ran while the terminal was too small"
e2e_keys l t
e2e_wait_for "ZORVAT> LT"
e2e_wait_for "No tables are present."
echo "PASS"
