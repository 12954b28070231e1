#!/usr/bin/env bash
# Runs a command on an X display of its own: a fresh Xvfb, ended with the command.
#   with-xvfb.sh [--composite] [--size WxH] COMMAND...
# --composite also runs a compositing manager, so translucent windows blend.
# Xvfb tells its display number when it accepts clients (-displayfd): that is the
# readiness signal; nothing here waits by the clock.
set -euo pipefail
composite=0
size=1280x800
while [ $# -gt 0 ]; do
  case "$1" in
  --composite) composite=1; shift ;;
  --size) size="$2"; shift 2 ;;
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
set +e
"$@"
status=$?
exit $status
