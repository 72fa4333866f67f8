# Sourced by the Win32 checks: Wine keeps its prefix in the run's own
# directory, never in the home directory; one wineserver serves the whole
# run (each start costs seconds), and it is stopped when the script ends.
#   start_wine PREFIX     (sets $wine to the wine command)
start_wine() {
  export WINEPREFIX="$1"
  mkdir -p "$WINEPREFIX"
  export WINEDEBUG=-all
  # No Mono or Gecko installer dialogs in a fresh prefix.
  export WINEDLLOVERRIDES="mscoree=;mshtml="
  unset DISPLAY WAYLAND_DISPLAY
  wine="$(command -v wine)"
  wineserver -p
  trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
  # The first Wine process hands its standard output to the services it
  # starts: warmed up with its output detached, so that no later reader
  # waits for an end of output that never comes.
  "$wine" cmd /c exit </dev/null >/dev/null 2>&1 || true
}
