#!/usr/bin/env bash
# "/ShowDeskTop" under a window manager with a show-desktop mode of its own
# (_NET_SHOWING_DESKTOP; run it under tools/with-xvfb.sh --wm): a run shows the
# desktop, the next one brings the windows back, and each ends at once.
#   show-desktop.sh CLIENT
set -euo pipefail
client_exe="$1"
source "$(dirname "$0")/../../tools/x-watch.sh"

# Settings and reports of the run's own.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export TMPDIR="$work"

fail() {
  echo "show-desktop: FAILED: $*" >&2
  exit 1
}
showing() { xprop -root _NET_SHOWING_DESKTOP | grep -q "= $1\$"; }

xprop -root _NET_SUPPORTED | grep -q _NET_SHOWING_DESKTOP || fail "the window manager has no show-desktop mode"
for want in 1 0; do
  TH_DISPLAY_DRIVER=gtk timeout 60 "$client_exe" /ShowDeskTop || fail "the client ended with code $?"
  wait_for 20 "_NET_SHOWING_DESKTOP = $want" showing "$want" || fail "the desktop's mode"
done
echo "show-desktop: passed"
