#!/usr/bin/env bash
# Starts or stops the demo portal for a test run, on a free loopback port.
#   portal-fixture.sh start PORTAL_BINARY DIR [OPTIONS...]
#       writes DIR/port, DIR/pid, DIR/log.jsonl; serves DIR/data; OPTIONS go to the portal
#   portal-fixture.sh stop DIR
# The portal prints its port when it listens; reading that line through a pipe
# is the readiness signal, so nothing here waits by the clock.
set -euo pipefail
case "$1" in
start)
  portal="$2" dir="$3"
  shift 3
  mkdir -p "$dir/data"
  if [ -f "$dir/pid" ]; then kill "$(cat "$dir/pid")" 2>/dev/null || true; fi
  rm -f "$dir/port" "$dir/pid" "$dir/log.jsonl" "$dir/ready"
  mkfifo "$dir/ready"
  # Detached from CTest's pipes, so the setup test can end while the portal runs.
  setsid "$portal" --port 0 --log "$dir/log.jsonl" --data "$dir/data" "$@" \
    </dev/null >"$dir/ready" 2>"$dir/stderr" &
  echo $! >"$dir/pid"
  if ! read -r port <"$dir/ready"; then
    echo "portal-fixture: the portal did not start:" >&2
    cat "$dir/stderr" >&2
    exit 1
  fi
  rm -f "$dir/ready"
  echo "$port" >"$dir/port"
  echo "portal-fixture: listening on 127.0.0.1:$port (log $dir/log.jsonl)"
  ;;
stop)
  dir="$2"
  if [ -f "$dir/pid" ]; then kill "$(cat "$dir/pid")" 2>/dev/null || true; rm -f "$dir/pid"; fi
  ;;
*)
  echo "usage: portal-fixture.sh start PORTAL DIR [OPTIONS...] | stop DIR" >&2
  exit 2
  ;;
esac
