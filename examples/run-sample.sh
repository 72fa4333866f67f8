#!/usr/bin/env bash
# Runs the built program on the sample log for 15 March in examples/run/ and
# shows what it printed and the files it wrote.
#   examples/run-sample.sh [path/to/quorvane] [more options, e.g. +l +a /c=600 +e +h]
# A /d= of your own replaces the 15 March: /d=14.03-16.03 reads the sample's
# three days as a period (logrange.mlx).
# Without a program path, build/quorvane of the source tree is run.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
binary="$here/../build/quorvane"
# The program's options start with +, -, /d= /t= /c= /? or "line"; anything
# else first is the program to run.
if (($# > 0)); then
  case "${1,,}" in
    +* | -* | /d=* | /t=* | /c=* | /\?* | line*) ;;
    *)
      binary="$1"
      shift
      ;;
  esac
fi
if [[ ! -f "$binary" || ! -x "$binary" ]]; then
  echo "No program at $binary: build it first (cmake -S . -B build && cmake --build build --target quorvane --parallel 4)" >&2
  exit 2
fi
binary="$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")"

run="$here/run"
rm -rf "$run"
mkdir -p "$run"
cp "$here/t-mail.log" "$run/t-mail.log"
cp "$here/quorvane.cfg" "$run/quorvane.cfg"
cp "$here/max.log" "$run/max.log"
cd "$run"

day=(/d=15.03)
for arg in "$@"; do
  [[ "${arg,,}" == /d=* ]] && day=()
done
echo "\$ quorvane t-mail.log ${day[*]:+${day[*]} }$*"
status=0
"$binary" t-mail.log "${day[@]}" "$@" || status=$?
echo
echo "exit status: $status (31 = completed run, 1 = help or error stop)"
echo
echo "Files in examples/run/ (bytes, name):"
find . -type f | sort | while read -r f; do printf '%8d  %s\n' "$(wc -c <"$f")" "${f#./}"; done
for report in *.mlx; do
  [[ -e "$report" ]] || continue
  echo
  echo "===== $report (CP866 shown as UTF-8) ====="
  # Reports are CP866 with CR LF line ends.
  iconv -f CP866 -t UTF-8 "$report" | tr -d '\r'
  echo
done
for page in *.html; do
  [[ -e "$page" ]] || continue
  echo
  echo "===== $page (the day as a web page) ====="
  echo "Open it in a browser: file://$run/$page"
done
for table in *.csv; do
  [[ -e "$table" ]] || continue
  echo
  echo "===== $table (UTF-8, one record per session) ====="
  # Records end with CR LF, as RFC 4180 has them.
  tr -d '\r' <"$table"
done
