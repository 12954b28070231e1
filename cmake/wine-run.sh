#!/usr/bin/env bash
# Runs a cross-built Windows program under wine64, quietly and headless.
# Usage: wine-run.sh PREFIX PROGRAM [ARGS...]  (tools/wine-prefix.sh makes PREFIX)
set -uo pipefail
export WINEPREFIX="$1"
shift
export WINEDEBUG=-all
# No Mono or Gecko install prompts, no desktop menu entries.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Tests need no display; with one set, Wine would start its X11 driver.
if [ -n "${TH_WINE_DISPLAY:-}" ]; then export DISPLAY="$TH_WINE_DISPLAY"; else unset DISPLAY; fi
# Wine leaves helper processes (services, device manager) running after the
# program; they must not hold the caller's output pipe open, or CTest would wait
# for them. The program's output goes through a file instead.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
/usr/lib/wine/wine64 "$@" >"$out" 2>&1 </dev/null
rc=$?
cat "$out"
exit $rc
