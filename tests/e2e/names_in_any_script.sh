#!/usr/bin/env bash
# A historian's folders in a real terminal: a directory and zijes named in Latin with
# diacritics, Greek and Arabic script, typed as UTF-8, with CD, LZ, LB, GZ, GT, ST, SZ, RZ
# and DZ on them; the screen shows the names as typed and zorvat.cfg keeps them in UTF-8.
# The same names typed from a --keys file.
set -u
. "$(dirname "$0")/lib.bash"
export LC_ALL=C.UTF-8

biruni="Bīrūnī"
ilkhani="Zīj-i Ilkhānī"
greek="Ζίζ"
arabic="زيج"
helios="Ἥλιος"
demo="$(cd "$(dirname "$0")/../.." && pwd)/samples/DEMO.ZVT"

e2e_prepare() {
  mkdir "$biruni" &&
    cp "$demo" "$biruni/$ilkhani.ZVT" && cp "$demo" "$biruni/$greek.ZVT" &&
    cp "$demo" "$biruni/$arabic.zvt"
}
e2e_start "$1"
here="$E2E_DIR/work/$biruni"

e2e_wait_row 24 "ZORVAT>"
e2e_keys c d
e2e_keys -l "$biruni"
e2e_keys Enter
e2e_wait_for "The current directory is now $here"

e2e_keys l z Enter
e2e_wait_for "$ilkhani "
e2e_screen | grep -q "^$greek  " || e2e_fail "LZ does not list $greek"
e2e_screen | grep -q "^$arabic  " || e2e_fail "LZ does not list $arabic"
e2e_keys c s
e2e_keys l b Enter
e2e_wait_for "Directory $here"

e2e_keys c s g z
e2e_keys -l "$greek"
e2e_keys Enter
e2e_wait_for "3 tables were read from the file $here/$greek.ZVT."

e2e_keys c s g t
e2e_keys -l "$arabic"
e2e_keys Enter
e2e_wait_for "Read which tables from $here/$arabic.zvt?"
e2e_keys 2 Enter
e2e_wait_for "1 table was read from the file $here/$arabic.zvt."

e2e_keys c s s t 1-2 Enter
e2e_keys -l "$helios"
e2e_keys Enter
e2e_wait_for "2 tables were saved in the file $here/$helios.ZVT."

e2e_keys c s s z
e2e_keys -l "$ilkhani"
e2e_keys Enter o y
e2e_wait_for "4 tables were saved in the file"

e2e_keys c s r z
e2e_keys -l "$greek"
e2e_keys Enter
e2e_keys -l "Νέος"
e2e_keys Enter
e2e_wait_for "$greek was renamed to $here/Νέος"

e2e_keys c s d z
e2e_keys -l "$arabic"
e2e_keys Enter y
e2e_wait_for "$here/$arabic.zvt was deleted."

e2e_keys q
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "exit code $status, stderr: $(cat "$E2E_DIR/stderr")"
[ -f "$here/Νέος.ZVT" ] && [ ! -e "$here/$greek.ZVT" ] && [ ! -e "$here/$arabic.zvt" ] &&
  [ -f "$here/$helios.ZVT" ] || e2e_fail "the files are not as the commands left them"
cfg="$here/zorvat.cfg"
grep -qxF "$here"$'\r' "$cfg" || e2e_fail "zorvat.cfg does not keep the directory in UTF-8"
grep -qxF "$here/$arabic"$'\r' "$cfg" || e2e_fail "zorvat.cfg does not keep the zij in UTF-8"

# The same characters from a key file: UTF-8, typed as a terminal sends them.
printf 'cd%s<ret>gz%s<ret><dump>' "$biruni" "$helios" > "$E2E_DIR/keys"
(cd "$E2E_DIR/work" && "$1" --keys "$E2E_DIR/keys") > "$E2E_DIR/dump" ||
  e2e_fail "the key file run failed"
grep -qF "The current directory is now $here" "$E2E_DIR/dump" ||
  e2e_fail "the key file did not reach the directory: $(cat "$E2E_DIR/dump")"
grep -qF "2 tables were read from the file $here/$helios.ZVT." "$E2E_DIR/dump" ||
  e2e_fail "the key file did not read the zij: $(cat "$E2E_DIR/dump")"
echo "PASS"
