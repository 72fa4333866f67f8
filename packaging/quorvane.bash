# bash completion for quorvane: the options, the values of /d= and /t=, the
# lines whose configuration file (quorvaN.cfg) lies in the current
# directory, and file names for the log.

_quorvane_dates() {
  printf '%s\n' auto week month
  # Yesterday, and yesterday to today as a period: the forms most typed by
  # hand. GNU date; without it only the words above.
  local yesterday today
  yesterday="$(date -d yesterday +%d.%m 2>/dev/null)" || return 0
  today="$(date +%d.%m)"
  printf '%s\n' "$yesterday" "$yesterday-$today"
}

# One line number per configuration file of multi-line mode in the current
# directory: quorva3.cfg is line 3.
_quorvane_lines() {
  local cfg n
  for cfg in quorva[0-9].cfg quorva[0-9][0-9].cfg; do
    [[ -f "$cfg" ]] || continue
    n="${cfg#quorva}"
    printf 'line%s\n' "${n%.cfg}"
  done
}

_quorvane() {
  # The whole word under the cursor as typed, "=" and "(" included (bash
  # splits at them), and the part of it that bash will replace.
  local typed="${COMP_LINE:0:COMP_POINT}"
  typed="${typed##*[[:blank:]]}"
  local replaced="${COMP_WORDS[COMP_CWORD]}"
  [[ "$typed" == *"$replaced" ]] || replaced="$typed"
  local lead="${typed%"$replaced"}"
  local cur="${typed//\\/}"
  cur="${cur,,}"

  local -a candidates=()
  local word
  case "$cur" in
    /d=*)
      while read -r word; do candidates+=("/d=$word"); done < <(_quorvane_dates)
      ;;
    /t=*)
      candidates=(/t=auto /t=23:00-08:00)
      ;;
    line*)
      while read -r word; do candidates+=("$word"); done < <(_quorvane_lines)
      candidates+=(line0)
      ;;
    [-+/]*)
      candidates=(/d= /t= /c= +f '+f(-s)' -g +l '+l(-s)' +a '+a(-s)' +b '+b(-s)' +e +h line '/?' --help --version -)
      ;;
  esac

  COMPREPLY=()
  local escaped
  for word in "${candidates[@]}"; do
    [[ "$word" == "$cur"* ]] || continue
    printf -v escaped '%q' "$word"
    # Only the part after what bash leaves standing.
    [[ "$escaped" == "$lead"* ]] && COMPREPLY+=("${escaped#"$lead"}")
  done
  # A value still to be typed: no blank after "/d=".
  [[ ${#COMPREPLY[@]} -eq 1 && "${COMPREPLY[0]}" == *= ]] && compopt -o nospace 2>/dev/null
  ((${#COMPREPLY[@]} > 0)) && return 0

  # Anything else is the log (or a file name an option does not take).
  compopt -o filenames 2>/dev/null
  mapfile -t COMPREPLY < <(compgen -f -- "$typed")
}

complete -F _quorvane quorvane
