#!/usr/bin/env bash
# Times one run over a large generated T-Mail log against `wc -l` on the same
# file, the best of several runs each, since a busy machine only ever adds
# time. Not part of the test suite.
#   bench/run.sh [size in MB, default 300] [path/to/quorvane] [runs, default 7]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
size_mb="${1:-300}"
binary="${2:-$here/../build/quorvane}"
runs="${3:-7}"
if [[ ! -x "$binary" ]]; then
  echo "No program at $binary: build it first (cmake -S . -B build -DCMAKE_BUILD_TYPE=Release && cmake --build build -j)" >&2
  exit 2
fi
binary="$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")"

work="$(mktemp -d "${TMPDIR:-/tmp}/quorvane-bench-XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work"

echo "generating a log of ${size_mb} MB in $work"
# Sessions every few minutes, day after day, with CR LF line ends as the
# mailer writes them; the analysed day (15.03) is one of many, so most lines
# are judged by the window test alone.
awk -v target=$((size_mb * 1024 * 1024)) 'BEGIN {
  bytes = 0; day = 1; month = 1
  while (bytes < target) {
    for (m = 0; m < 1440 && bytes < target; m += 7) {
      t = sprintf("%02d/%02d %02d:%02d:", day, month, int(m / 60), m % 60)
      block = t "01 RING\r\n" \
              t "10 * Incoming call: CONNECT 33600/ARQ/V34/LAPM/V42BIS\r\n" \
              t "14 2:5020/" (m % 97) " using T-Mail 2605/ZMH\r\n" \
              t "15 Password protected session\r\n" \
              t "20 ZR-ZAP 0000FFFF.SU0 18211 bytes, 2731 cps\r\n" \
              t "29 ZS-ZAP 00F2A1B3.PKT 4406 bytes, 2203 cps\r\n" \
              t "31 \376 2:5020/" (m % 97) ", bytes 18211/4406, time 00:21\r\n" \
              t "32 Waiting for call or event\r\n"
      printf "%s", block
      bytes += length(block)
    }
    day++
    if (day > 28) { day = 1; month = month % 12 + 1 }
  }
}' > big.log
ls -l big.log | awk '{ printf "log: %d bytes\n", $5 }'

seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}

best() {
  local best_time="" t i
  for ((i = 0; i < runs; i++)); do
    t=$(seconds "$@")
    if [[ -z "$best_time" ]] || awk -v t="$t" -v b="$best_time" 'BEGIN { exit !(t < b) }'; then best_time=$t; fi
  done
  echo "$best_time"
}

wc_time=$(best wc -l big.log)
run_time=$(best "$binary" big.log /d=15.03 +a +l)
printf 'best of %d runs\n' "$runs"
printf 'wc -l:     %8.3f s\n' "$wc_time"
printf 'quorvane:  %8.3f s\n' "$run_time"
awk -v r="$run_time" -v w="$wc_time" 'BEGIN { printf "ratio:     %8.2f\n", (w > 0 ? r / w : 0) }'
