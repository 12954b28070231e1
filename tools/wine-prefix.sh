#!/usr/bin/env bash
# Makes (once) the Wine prefix the Windows twin's tests run in, with the CJK font
# replacements, and keeps a wineserver running so each test starts in ~0.1 s.
#   wine-prefix.sh PREFIX             headless: Wine's null display driver
#   wine-prefix.sh PREFIX --display   windows on $DISPLAY (screenshots); the server
#                                     ends with the last program, as its display may
set -euo pipefail
prefix="$1"
display="${2:-}"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY
if [ ! -x /usr/lib/wine/wine64 ]; then
  echo "wine-prefix: wine64 is not installed (run tools/setup.sh)" >&2
  exit 1
fi
# A prefix whose making was cut short, or whose registry files are gone or
# empty, is made again rather than left to fail every test in odd ways.
if [ ! -f "$prefix/.th-ready-2" ] || [ ! -s "$prefix/system.reg" ] || [ ! -s "$prefix/user.reg" ]; then
  if [ -e "$prefix" ]; then
    echo "wine-prefix: the prefix at $prefix is incomplete or damaged; making it again" >&2
  fi
  rm -rf "$prefix"
  mkdir -p "$prefix"
  /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 </dev/null
  reg="$prefix/fonts.reg"
  # Version 5 files are UTF-16LE with a byte-order mark, so the Chinese face names survive.
  {
    printf '\xef\xbb\xbfWindows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    for face in 'SimSun' '宋体' 'Microsoft YaHei' '微软雅黑' 'MS Shell Dlg' 'MS Shell Dlg 2' 'Tahoma'; do
      printf '"%s"="Noto Sans CJK SC"\r\n' "$face"
    done
    # Without a display Wine creates no windows at all; its null driver keeps
    # windows, messages and focus working headless.
    if [ "$display" != --display ]; then
      printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\r\n"Graphics"="null"\r\n'
    fi
  } | iconv -f UTF-8 -t UTF-16LE >"$reg"
  /usr/lib/wine/wine64 regedit "$reg" >/dev/null 2>&1 </dev/null
  /usr/lib/wine/wineserver64 -w 2>/dev/null || true
  touch "$prefix/.th-ready-2"
fi
# A persistent server: later starts skip the server boot.
if [ "$display" = --display ]; then
  echo "wine-prefix: ready at $prefix"
  exit 0
fi
for ws in /usr/lib/wine/wineserver64 /usr/lib/wine/wineserver; do
  if [ -x "$ws" ]; then break; fi
done
# Now and then the first program started in a fresh server hangs before its
# main, with no output and no CPU. A bounded warm-up start takes that here,
# where the server can be restarted, instead of in a test that then times out.
for attempt in 1 2 3; do
  "$ws" -p >/dev/null 2>&1 </dev/null || true
  rc=0
  timeout -k 5 60 /usr/lib/wine/wine64 cmd /c exit 0 >/dev/null 2>&1 </dev/null || rc=$?
  if [ "$rc" -eq 0 ]; then
    echo "wine-prefix: ready at $prefix"
    exit 0
  fi
  if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then what="hung"; else what="failed (status $rc)"; fi
  echo "wine-prefix: a first start in the prefix $what (attempt $attempt); restarting the server" >&2
  "$ws" -k 2>/dev/null || true
  "$ws" -w 2>/dev/null || true
done
echo "wine-prefix: no program starts in the prefix at $prefix" >&2
exit 1
