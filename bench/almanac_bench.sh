#!/usr/bin/env bash
# The almanac of 100,000 dates read from a date file with six tables, no page confirmation
# and the almanac file written: the whole program run with its keys from a file, the zij
# named on the command line. Prints each run's wall time and the best of three, and fails
# when the best is above the budget.
#
#   bench/almanac_bench.sh [ZORVAT_BINARY] [BUDGET_SECONDS]
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$here/build/zorvat}
budget=${2:-0.5}
[ -x "$bin" ] || { echo "no program at $bin (give its path)" >&2; exit 2; }
bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/samples/DEMO.ZVT" "$work/"
cd "$work"

# 100,000 Arabic dates from 1 Muharram 700 on, the names filled to eleven characters.
cat >months.txt <<'NAMES'
Muharram   
Safar      
Rabî` I    
Rabî` II   
Jumâdâ I   
Jumâdâ II  
Rajab      
Sha`bân    
Ramadân    
Shawwâl    
Dhu'l-qa`da
Dhu'l-hijja
NAMES
awk 'NR == FNR { name[NR] = $0; next }
     END {
       n = 0
       for (y = 700; n < 100000; ++y)
         for (m = 1; m <= 12 && n < 100000; ++m)
           for (d = 1; d <= 29 && n < 100000; ++d) {
             printf "%2d %s %4d Hijra\n", d, name[m], y
             ++n
           }
     }' months.txt /dev/null >dates.txt

# Tables 2 and 3 of the sample zij (Arabic years), three times each.
printf '%s' '1-3<ret>ca6' '2<ret>3<ret>2<ret>3<ret>2<ret>3<ret>' \
  '<esc>almanac.txt<ret>fdates.txt<ret>n' >keys.txt

best=
for run in 1 2 3; do
  rm -f almanac.txt
  start=$(date +%s%N)
  "$bin" --keys keys.txt DEMO.ZVT >/dev/null
  end=$(date +%s%N)
  lines=$(wc -l <almanac.txt)
  [ "$lines" -eq 100000 ] || { echo "run $run wrote $lines lines, not 100000" >&2; exit 1; }
  seconds=$(awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }')
  echo "run $run: $seconds s"
  if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then
    best=$seconds
  fi
done
echo "best of three: $best s (budget $budget s)"
awk -v a="$best" -v b="$budget" 'BEGIN { exit !(a <= b) }'
