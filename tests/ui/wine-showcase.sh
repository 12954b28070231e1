#!/usr/bin/env bash
# Screenshots of the Windows build's toolkit showcase under wine64, on the current
# X display with a compositing manager (tools/with-xvfb.sh --composite gives one):
#   wine-showcase.sh PREFIX SHOWCASE-PROGRAM OUTPUT-FOLDER
# writes OUTPUT-FOLDER/wine-showcase.png and checks what it shows: the skin's
# see-through edge blends with the desktop, its body is opaque, the showcase form
# has its own colours, and no key-colour pixel is left anywhere. The program says
# when its windows are painted; the picture is taken once two captures agree.
set -euo pipefail
prefix="$1" program="$2" out="$3"
picture="$out/wine-showcase.png"
fail() { echo "wine-showcase: $*" >&2; exit 1; }
"$(dirname "$0")/../../tools/wine-prefix.sh" "$prefix" --display >/dev/null
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$out"
work=$(mktemp -d)
mkfifo "$work/ready"
/usr/lib/wine/wine64 "$program" >"$work/ready" 2>"$work/errors" </dev/null &
showcase=$!
finish() {
  kill "$showcase" 2>/dev/null || true
  wait "$showcase" 2>/dev/null || true
  # The prefix's server ends with its last program, before the display goes.
  /usr/lib/wine/wineserver64 -w 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
# The program writes its lines the Windows way, ending in CR LF.
if ! read -r -t 120 line <"$work/ready" || [ "${line%$'\r'}" != ready ]; then
  fail "the showcase did not show its windows: $(cat "$work/errors")"
fi

previous=""
for _ in $(seq 50); do
  import -window root "$picture"
  current=$(md5sum <"$picture")
  [ "$current" = "$previous" ] && break
  previous=$current
done
[ "$current" = "$previous" ] || fail "the screen kept changing; $picture is its last state"

pixel() { convert "$picture" -format "%[pixel:p{$1,$2}]" info:; }
desktop=$(pixel 1270 5)
# The compositing manager paints the desktop; without one it stays black, and a
# see-through skin would show black too.
[ "$desktop" != "$(convert xc:black -format '%[pixel:p{0,0}]' info:)" ] ||
  fail "no compositing manager draws the desktop"
# The forms' places: the showcase form at (40, 10), 600 x 320; the skin at (40, 350).
[ "$(pixel 630 320)" = "$(convert xc:'rgb(38,32,44)' -format '%[pixel:p{0,0}]' info:)" ] ||
  fail "the showcase form's backdrop is $(pixel 630 320)"
[ "$(pixel 70 170)" != "$(pixel 630 320)" ] || fail "the showcase form's first button is missing"
[ "$(pixel 41 351)" = "$desktop" ] || fail "the skin's corner is $(pixel 41 351), the desktop $desktop"
[ "$(pixel 640 750)" != "$desktop" ] || fail "the skin's body shows the desktop"
# The banner's glow fades out before the skin's top edge.
[ "$(pixel 300 350)" = "$desktop" ] || fail "the skin's top edge is $(pixel 300 350)"
keyed=$(convert "$picture" -fill black +opaque 'rgb(255,128,255)' -fill white -opaque 'rgb(255,128,255)' \
  -format '%[fx:round(mean*w*h)]' info:)
[ "$keyed" -eq 0 ] || fail "$keyed pixels in the key colour are left"
echo "wine-showcase: $picture"
