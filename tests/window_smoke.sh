#!/bin/sh
# Opens the game's real window on a private X server, lets the autopilot play LVL1 for three seconds
# and saves one frame of the window. Skipped (77) where no X server can be started.
BIN="$1"
OUT="$2"
command -v Xvfb >/dev/null 2>&1 || exit 77
DISP=""
for d in 91 92 93 94 95 96 97 98; do
  if [ ! -e "/tmp/.X$d-lock" ] && [ ! -e "/tmp/.X11-unix/X$d" ]; then DISP=":$d"; break; fi
done
[ -n "$DISP" ] || exit 77
Xvfb "$DISP" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
trap 'kill $XPID 2>/dev/null' EXIT INT TERM
for i in 1 2 3 4 5 6 7 8 9 10; do
  [ -e "/tmp/.X11-unix/X${DISP#:}" ] && break
  sleep 0.5
done
[ -e "/tmp/.X11-unix/X${DISP#:}" ] || exit 77
DATA="$(mktemp -d)"
rm -f "$OUT"
DISPLAY="$DISP" SDL_AUDIODRIVER=dummy "$BIN" --scene LVL1 --autoplay --seed 1 --frames 90 \
  --screenshot "$OUT" --data-dir "$DATA" || exit 1
rm -rf "$DATA"
test -s "$OUT"
