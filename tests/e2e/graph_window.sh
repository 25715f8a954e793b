#!/usr/bin/env bash
# The graph's window under Xvfb: 1024 x 768 on a 1280 x 1024 screen, with its caption; a key
# sent to the window; Alt-W typed in the terminal saves a PNG equal, pixel for pixel, to a
# screenshot of the window; Esc in the terminal closes it and the text results follow. Then
# the display dies under a second graph with a table unsaved: the terminal is restored and
# the table kept in a recovery zij.
set -u
. "$(dirname "$0")/lib.bash"
compare=${2:-}
for tool in Xvfb xwd xdotool; do
  command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (scripts/setup installs it)"
done
[ -x "$compare" ] || e2e_fail "no XWD comparison tool given"

XVFB_DIR=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$XVFB_DIR/display" >/dev/null 2>&1 &
XVFB_PID=$!
stop_xvfb() {
  kill "$XVFB_PID" 2>/dev/null
  wait "$XVFB_PID" 2>/dev/null
  rm -rf "$XVFB_DIR"
  e2e_cleanup
}
trap stop_xvfb EXIT
for i in $(seq 1 100); do
  [ -s "$XVFB_DIR/display" ] && break
  sleep 0.05
done
[ -s "$XVFB_DIR/display" ] || e2e_fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$XVFB_DIR/display")"
unset WAYLAND_DISPLAY

samples=$(cd "$(dirname "$0")/../../samples" && pwd)
e2e_prepare() { cp "$samples/DEMO.ZVT" .; }
e2e_start "$1" DEMO
trap stop_xvfb EXIT
CAPTION="Mean Motions - Least Number of Error Criterion"

graph_keys() {
  e2e_keys L N E "$@"
  e2e_wait_for "Display the results graphically?"
  e2e_keys Enter
  e2e_wait_for "Restrict the range of the collected years?"
  e2e_keys Enter
  e2e_wait_for "Which type of rounding?"
  e2e_keys Enter
}

e2e_wait_for "Read which tables"
e2e_keys 1 Enter
e2e_wait_prompt
graph_keys
wid=$(timeout 10 xdotool search --sync --name "^$CAPTION\$" | head -n 1)
[ -n "$wid" ] || e2e_fail "no window named $CAPTION"
geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "1024x768" ] || e2e_fail "the window is $geometry"

# A key typed in the window: stage 2.
timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key --clearmodifiers space
# Alt-W from the terminal saves the stage shown.
e2e_keys M-w
e2e_wait_for "Graph saved as"
picture=$E2E_DIR/work/Solar_mean_motion_Alfonsine_parameter_Julian_years-COL-stage2.png
[ -f "$picture" ] || e2e_fail "no stage 2 picture: $(ls "$E2E_DIR/work")"
xwd -silent -name "$CAPTION" -out "$E2E_DIR/shot.xwd" || e2e_fail "xwd failed"
result=$("$compare" "$E2E_DIR/shot.xwd" "$picture") || e2e_fail "the window and the picture differ: $result"

e2e_keys Escape
e2e_wait_row 1 "LEAST NUMBER OF ERRORS CRITERION  (Modern Rounding)"
[ -z "$(xdotool search --name "^$CAPTION\$" 2>/dev/null)" ] || e2e_fail "the window stayed open"
e2e_keys Escape
e2e_wait_prompt

# A table not saved (halved from the first), a second graph, and the display goes away.
e2e_keys S P 3
e2e_wait_for "has number 2."
e2e_wait_prompt
graph_keys 1 Enter
timeout 10 xdotool search --sync --name "^$CAPTION\$" >/dev/null || e2e_fail "no second window"
kill "$XVFB_PID"
status=$(e2e_wait_exit)
[ "$status" = 1 ] || e2e_fail "exit code $status after the display was lost"
cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.after" || e2e_fail "the terminal settings were not restored"
ls "$E2E_DIR"/work/RECOVER*.ZVT >/dev/null 2>&1 || e2e_fail "no recovery zij: $(ls "$E2E_DIR/work") $(cat "$E2E_DIR/stderr")"
grep -qF "display of the graph was lost" "$E2E_DIR/stderr" ||
  e2e_fail "standard error: $(cat "$E2E_DIR/stderr")"
echo "PASS"
