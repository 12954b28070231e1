#!/usr/bin/env bash
# Runs a command on an X display of its own: a fresh Xvfb, ended with the command.
#   with-xvfb.sh [--composite] [--wm] [--scale N] [--size WxH] COMMAND...
# --composite also runs a compositing manager, so translucent windows blend.
# --wm runs a window manager (openbox) as a desktop has one; the command starts
# once it manages the screen. --scale sets GDK_SCALE for the command.
# Xvfb tells its display number when it accepts clients (-displayfd): that is the
# readiness signal; nothing here waits by the clock.
set -euo pipefail
composite=0
wm=0
size=1280x800
while [ $# -gt 0 ]; do
  case "$1" in
  --composite) composite=1; shift ;;
  --size) size="$2"; shift 2 ;;
  --wm) wm=1; shift ;;
  --scale) export GDK_SCALE="$2"; shift 2 ;;
  *) break ;;
  esac
done
if ! command -v Xvfb >/dev/null; then
  echo "with-xvfb: there is no display and Xvfb is not installed (tools/setup.sh installs it)" >&2
  exit 127
fi
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
if ! read -r -t 20 number <"$work/display"; then
  echo "with-xvfb: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$number"
if [ "$composite" = 1 ]; then
  xcompmgr >/dev/null 2>&1 &
  pids+=($!)
fi
if [ "$wm" = 1 ]; then
  if ! command -v openbox >/dev/null; then
    echo "with-xvfb: openbox is not installed (tools/setup.sh installs it)" >&2
    exit 127
  fi
  # A window manager announces itself on the root window once it manages the
  # screen; its start-up message (--startup) tells when that is done.
  mkfifo "$work/wm"
  openbox --sm-disable --startup "sh -c 'echo up >$work/wm'" >"$work/wm.log" 2>&1 &
  pids+=($!)
  if ! read -r -t 20 _ <"$work/wm"; then
    echo "with-xvfb: the window manager did not start:" >&2
    cat "$work/wm.log" >&2
    exit 1
  fi
fi
set +e
"$@"
status=$?
exit $status
