#!/bin/sh
# Opens the game's real window on a private X server, lets the autopilot play LVL1 for three seconds
# and saves one frame of the window. Skipped (77) where no X server can be started.
BIN="$1"
OUT="$2"
command -v Xvfb >/dev/null 2>&1 || exit 77
. "$(dirname "$0")/support/private_x.sh"
start_private_x 91 92 93 94 95 96 97 98
rm -f "$OUT"
SDL_AUDIODRIVER=dummy "$BIN" --scene LVL1 --autoplay --seed 1 --frames 90 \
  --screenshot "$OUT" --data-dir "$WORK/data" || exit 1
test -s "$OUT"
