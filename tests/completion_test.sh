#!/usr/bin/env bash
# Tries the bash completion as bash calls it: the words of the line split at
# bash's word breaks (so "/d=" arrives as "/d" and "="), the cursor at the
# end, and what the function offers compared with what it should.
#   completion_test.sh COMPLETION-FILE
set -uo pipefail
bash -n "$1" || exit 1
source "$1"

failures=0
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
touch t-mail.log quorva3.cfg quorva12.cfg quorvane.cfg

# expect LINE "EXPECTED REPLIES" WORD...   (the words as bash splits LINE)
expect() {
  local line="$1" expected="$2"
  shift 2
  COMP_LINE="$line"
  COMP_POINT=${#line}
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _quorvane quorvane "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local got
  got="$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')"
  got="${got% }"
  if [[ "$got" != "$expected" ]]; then
    echo "FAILED: '$line': got [$got], expected [$expected]"
    failures=$((failures + 1))
  fi
}

yesterday="$(date -d yesterday +%d.%m)"
today="$(date +%d.%m)"
expect "quorvane t-m" "t-mail.log" quorvane t-m
expect "quorvane t-mail.log +a" "+a +a\\(-s\\)" quorvane t-mail.log +a
expect "quorvane t-mail.log +F" "+f +f\\(-s\\)" quorvane t-mail.log +F
expect "quorvane t-mail.log +f(" "\\(-s\\)" quorvane t-mail.log +f "("
expect "quorvane t-mail.log --" "--help --version" quorvane t-mail.log --
expect "quorvane t-mail.log /?" "/\\?" quorvane t-mail.log "/?"
expect "quorvane t-mail.log /d" "/d=" quorvane t-mail.log /d
expect "quorvane t-mail.log /d=" "$(printf '%s\n' =auto =month =week "=$yesterday" "=$yesterday-$today" | sort | tr '\n' ' ' | sed 's/ $//')" \
  quorvane t-mail.log /d =
expect "quorvane t-mail.log /d=mo" "month" quorvane t-mail.log /d = mo
expect "quorvane t-mail.log /t=" "=23:00-08:00 =auto" quorvane t-mail.log /t =
expect "quorvane t-mail.log line" "line0 line12 line3" quorvane t-mail.log line
expect "quorvane t-mail.log +h" "+h" quorvane t-mail.log +h
expect "quorvane -" "- --help --version -g" quorvane -

((failures == 0)) && echo "the completion offers what it should"
exit $((failures > 0))
