# A quiet, self-contained Wine for the scripts that run Windows programs (tools/test, tools/run,
# tools/bench-window, tools/wine-exec); sourced, not run:
#   . tools/wine-env.sh
#   wine_env PREFIX       exports WINEPREFIX=PREFIX (inside a build tree), no debug output
#                         (WINEDEBUG=-all), no offers to download Mono or Gecko, and no
#                         debugger on a crash (winedbg would end the program with status 0);
#                         creates the prefix when it is missing
#   wine_stop             stops the wineserver of that prefix (and so its programs)
#   windows_path PATH     PATH as Wine's programs see it, on drive Z:
# $wine is the program loader (WINE overrides it).
wine=${WINE:-/usr/lib/wine/wine64}
wineserver=/usr/lib/wine/wineserver

wine_env() {
  export WINEPREFIX=$1
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
  if [ ! -d "$WINEPREFIX/drive_c/windows" ]; then
    echo "${0##*/}: creating the Wine prefix $WINEPREFIX (about 10 s)" >&2
    mkdir -p "$(dirname "$WINEPREFIX")"
    "$wine" wineboot -i >/dev/null 2>&1 || true
    "$wineserver" -w || true
  fi
}

wine_stop() {
  [ -z "${WINEPREFIX:-}" ] || WINEPREFIX=$WINEPREFIX "$wineserver" -k 2>/dev/null || true
}

windows_path() {
  local p
  p=$(realpath -m "$1")
  printf 'Z:%s' "${p//\//\\}"
}
