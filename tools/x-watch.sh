# Sourced by scripts that watch the client on an X display: waiting for a
# condition with a time-out, and screenshots taken once the screen has settled.
# Nothing here waits by the clock alone: every wait ends on what it waits for.

# wait_for SECONDS WHAT COMMAND...: runs COMMAND until it succeeds; after SECONDS
# it says that WHAT did not happen and fails.
wait_for() {
  local limit="$1" what="$2"
  shift 2
  local end=$((SECONDS + limit))
  until "$@"; do
    if [ "$SECONDS" -ge "$end" ]; then
      echo "x-watch: $what did not happen within $limit s" >&2
      return 1
    fi
    sleep 0.1
  done
}

# shoot FILE: saves the whole screen as FILE (PNG) once two captures in a row are
# the same, so a page that is still painting is not caught half-drawn. The files
# carry no time stamps, so two captures of the same screen are the same bytes.
shoot() {
  local previous="" current="" tries=0
  while [ $tries -lt 50 ]; do
    import -window root -define png:exclude-chunks=date,time "$1"
    current=$(md5sum <"$1")
    [ "$current" = "$previous" ] && return 0
    previous=$current
    tries=$((tries + 1))
  done
  echo "x-watch: the screen kept changing; $1 is its last state" >&2
}

# pixel X Y: the colour of a point of the desktop, as #RRGGBB. At a desktop
# scale (GDK_SCALE) each desktop pixel is that many screen pixels each way.
pixel() {
  local scale=${GDK_SCALE:-1}
  import -window root -crop "1x1+$(($1 * scale))+$(($2 * scale))" -depth 8 txt:- |
    grep -o '#[0-9A-F]\{6\}' | head -n 1
}

# painted X Y: a web page has painted the point (a page that is not drawn yet is white).
painted() { [ "$(pixel "$1" "$2")" != "#FFFFFF" ]; }
