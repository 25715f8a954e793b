#!/usr/bin/env bash
# A table typed in with IT in a real terminal: days and hours computed from their last
# values, corrected with Alt-digit confusions and a marked correction, saved with ST into a
# new zij, Q. The file is decoded here from the block layout and compared with the table
# computed here in exact units of the tenth sexagesimal place.
set -u
. "$(dirname "$0")/lib.bash"

e2e_start "$1"
e2e_wait_row 24 "ZORVAT>"

e2e_keys i  # one key completes IT
e2e_wait_for "Name of the mean motion table to be input:"
e2e_keys S u n Enter
e2e_wait_for "Which type of calendar?"
e2e_keys a
e2e_wait_for "Which type of mean motion table?"
e2e_keys 1 Enter
e2e_wait_for "Modify or add which type of subtable?"

# Days 1..5 from 4;55,40: entry 1 as 7 read for 50, entry 2 marked and raised by one, entry 3
# as 5 read for 0.
e2e_keys d
e2e_wait_for "Increment:"
e2e_keys 1 Enter
e2e_wait_for "Last argument:"
e2e_keys 5 Enter
e2e_wait_for "Is the tabular value for 1 day equal to zero?"
e2e_keys n
e2e_wait_for "Number of sexagesimal fractional digits"
e2e_keys 2
e2e_wait_for "Tabular value for"
e2e_keys -l '4;55,40'
e2e_keys Enter
e2e_wait_for "Table for DAYS"
e2e_keys Left 0 7 M-7 Enter
e2e_keys M + Enter
e2e_keys Left 0 5 M-0 Enter
e2e_keys Enter Enter
e2e_wait_for "Modify or add which type of subtable?"

# Hours 1..3 from 0;7,23: entry 2 as 7 read for 50.
e2e_keys h
e2e_wait_for "Increment:"
e2e_keys 1 Enter
e2e_wait_for "Last argument:"
e2e_keys 3 Enter
e2e_wait_for "Number of sexagesimal fractional digits"
e2e_keys 2
e2e_wait_for "Tabular value for"
e2e_keys -l '0;7,23'
e2e_keys Enter
e2e_wait_for "Table for HOURS"
e2e_keys Enter Left 0 7 M-7 Enter Enter
e2e_wait_for "Modify or add which type of subtable?"
sleep 0.1
e2e_keys Escape
e2e_wait_prompt

e2e_keys s t  # the only table: no range is asked
e2e_wait_for "Save in which zij?"
e2e_keys N E W Enter
e2e_wait_for "1 table was saved in the file $E2E_DIR/work/NEW.ZVT."
e2e_keys q
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "exit code $status, stderr: $(cat "$E2E_DIR/stderr")"

python3 - "$E2E_DIR/work/NEW.ZVT" <<'PY' || e2e_fail "NEW.ZVT is not the table computed here"
import math, struct, sys

U = 60 ** 10          # units of the tenth place in a degree
CIRCLE = 360 * U
MPD = 59 / 60 + 8 / 3600

def units(d, *places):
    return d * U + sum(p * 60 ** (9 - i) for i, p in enumerate(places))

def base(total, days_in_base, last_mult):
    turns = days_in_base * MPD / 360
    per_base = (turns - math.floor(turns)) * 360
    L = max(round((last_mult * per_base - total // U) / 360), 0)
    return -(-(total + L * CIRCLE) // last_mult)  # raised when a remainder is left

def entry(b, mult, numsex):
    u = 60 ** (10 - numsex)
    return (b * mult + u // 2) // u * u % CIRCLE

def last_place(x, numsex, place):
    u = 60 ** (10 - numsex)
    return x - (x // u % 60) * u + place * u

def sxg(x):
    return (x // U, [x // 60 ** (10 - i) % 60 for i in range(1, 11)])

days = [entry(base(units(4, 55, 40), 1, 5), I, 2) for I in range(1, 6)]
hours = [entry(base(units(0, 7, 23), 1 / 24, 3), I, 2) for I in range(1, 4)]
ms = [0] + days + hours
cr = list(ms)
ms[1] = cr[1] = last_place(days[0], 2, 50)     # Alt-7 on ..,07
ms[2] = days[1] + 60 ** 8                      # M, then one unit more
ms[3] = cr[3] = last_place(days[2], 2, 0)      # Alt-0 on ..,05
ms[7] = cr[7] = last_place(hours[1], 2, 50)
want = [(sxg(m), sxg(c) if c != m else None) for m, c in zip(ms, cr)]

data = open(sys.argv[1], "rb").read()
assert len(data) % 229 == 0, "size %d" % len(data)
first = data[:229]
check = struct.pack("<i", -2147483600)
assert first[0] == 1 and first[221:225] == check, "first block"
name = first[2:2 + first[1]].decode()
assert name == "Sun", name
def read_sxg(b, at):
    return (struct.unpack_from("<i", b, at)[0], list(struct.unpack_from("<10b", b, at + 4)))
assert read_sxg(first, 62) == sxg(units(0, 59, 8)), "MPD"
assert chr(first[76]) == "A", "calendar"
ic = int.from_bytes(first[77:81], "little")
assert {n for n in range(31) if ic >> n & 1} == {2, 5, 7, 10, 13, 16, 18, 21, 24, 26, 29}, ic
infos = [struct.unpack_from("<5hB", first, 81 + 11 * p) for p in range(10)]
for p, info in enumerate(infos):
    expected = {3: (0, 5, 2, 0, 1, 0), 2: (5, 3, 2, 0, 1, 0)}.get(p, (0, 0, 0, 0, 0, 0))
    assert info == expected, "subtable %d: %r" % (p + 1, info)
crset = int.from_bytes(first[191:215], "little") | int.from_bytes(first[215:217], "little") << 192
total, numblocks = struct.unpack_from("<hh", first, 217)
assert total == 8, total
stream = []
for k in range(1, len(data) // 229):
    block = data[229 * k:229 * (k + 1)]
    assert block[0] == 0 and block[225:229] == check, "value block %d" % k
    stream += [read_sxg(block, 1 + 14 * s) for s in range(16)]
assert numblocks == len(data) // 229, numblocks
got = []
for i in range(total + 1):
    m = stream.pop(0)
    got.append((m, stream.pop(0) if crset >> i & 1 else None))
assert all(v == sxg(0) for v in stream), "the unused slots"
for i, (g, w) in enumerate(zip(got, want)):
    assert g == w, "index %d: %r, computed %r" % (i, g, w)
PY
echo "PASS"
