# Sourced by the window tests: starts a private X server of 1280 x 720 on the first free display of those
# given, sets DISP, DISPLAY, WORK (a scratch folder, unless the test made one already) and XPID, and stops
# the server, the game started as $GAME and the scratch folder at exit. Exits with PRIVATE_X_MISSING (77,
# skipped, unless the test set another) when no display is free or the server does not come up.
start_private_x() {
  DISP=""
  for d in "$@"; do
    if [ ! -e "/tmp/.X$d-lock" ] && [ ! -e "/tmp/.X11-unix/X$d" ]; then DISP=":$d"; break; fi
  done
  [ -n "$DISP" ] || exit "${PRIVATE_X_MISSING:-77}"
  WORK="${WORK:-$(mktemp -d)}"
  Xvfb "$DISP" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  XPID=$!
  GAME="${GAME:-}"
  trap stop_private_x EXIT INT TERM
  for i in 1 2 3 4 5 6 7 8 9 10; do
    [ -e "/tmp/.X11-unix/X${DISP#:}" ] && break
    sleep 0.5
  done
  [ -e "/tmp/.X11-unix/X${DISP#:}" ] || exit "${PRIVATE_X_MISSING:-77}"
  export DISPLAY="$DISP"
}

stop_private_x() {
  [ -n "${GAME:-}" ] && kill "$GAME" 2>/dev/null
  kill "$XPID" 2>/dev/null
  rm -rf "$WORK"
}
