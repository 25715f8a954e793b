#!/usr/bin/env bash
# A zij named on the command line that cannot be opened: its message stays above the first
# prompt, with the name, in a terminal and in the last screen of a --keys run.
set -u
. "$(dirname "$0")/lib.bash"

e2e_prepare() { printf 'not a zij' > abc.txt; }
for name in abc.txt nothing; do
  e2e_cleanup
  e2e_start "$1" "$name"
  e2e_wait_row 25 "ZORVAT>"
  case $name in
    nothing) e2e_wait_row 24 "$E2E_DIR/work/nothing.ZVT: File not found." ;;
    abc.txt) e2e_wait_row 24 "$E2E_DIR/work/abc.txt: Incorrect name of zij." ;;
  esac
  e2e_keys q
  status=$(e2e_wait_exit)
  [ "$status" = 0 ] || e2e_fail "exit code $status, stderr: $(cat "$E2E_DIR/stderr")"
done

: > "$E2E_DIR/keys"
for name in nothing abc.txt; do
  (cd "$E2E_DIR/work" && "$1" --keys "$E2E_DIR/keys" "$name") > "$E2E_DIR/dump" ||
    e2e_fail "the --keys run with $name failed"
  case $name in
    nothing) message="$E2E_DIR/work/nothing.ZVT: File not found." ;;
    abc.txt) message="$E2E_DIR/work/abc.txt: Incorrect name of zij." ;;
  esac
  [ "$(sed -n 24p "$E2E_DIR/dump")" = "$message" ] ||
    e2e_fail "the last screen of $name does not keep its message: $(cat "$E2E_DIR/dump")"
  [ "$(sed -n 25p "$E2E_DIR/dump")" = "ZORVAT>" ] || e2e_fail "no prompt after the message"
done
echo "PASS"
