#!/usr/bin/env bash
# LNE with the graph asked for, over a terminal with no display: the two messages, a key,
# the text results; no library message on the screen or on standard error.
set -u
. "$(dirname "$0")/lib.bash"
unset DISPLAY WAYLAND_DISPLAY
samples=$(cd "$(dirname "$0")/../../samples" && pwd)
e2e_prepare() { cp "$samples/DEMO.ZVT" .; }
e2e_start "$1" DEMO

e2e_wait_for "Read which tables"
e2e_keys 1 Enter
e2e_wait_prompt
e2e_keys L N E
e2e_wait_for "Display the results graphically?"
e2e_keys Enter
e2e_wait_for "Restrict the range of the collected years?"
e2e_keys Enter
e2e_wait_for "Which type of rounding?"
e2e_keys Enter
e2e_wait_for "Could not load the graphics adaptor."
e2e_screen | grep -qF "Could not start the graphics console." ||
  e2e_fail "the first message is missing"
e2e_keys x
e2e_wait_row 1 "LEAST NUMBER OF ERRORS CRITERION  (Modern Rounding)"
e2e_keys Escape
e2e_wait_prompt
e2e_keys q
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "exit code $status, stderr: $(cat "$E2E_DIR/stderr")"
[ -s "$E2E_DIR/stderr" ] && e2e_fail "standard error: $(cat "$E2E_DIR/stderr")"
cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.after" || e2e_fail "the terminal settings were not restored"
echo "PASS"
