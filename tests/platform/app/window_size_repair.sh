#!/bin/sh
# A stored window size no display can hold (the largest int, or 16384 x 16384 on a 1280 x 720 screen)
# opens the window within the display, warns naming options.json and stores the size the window opened
# at. Runs on a private X server; skipped (77) where Xvfb or the X tools are missing.
BIN="$1"
ENTRY="$2"
for tool in Xvfb xdotool; do command -v "$tool" >/dev/null 2>&1 || exit 77; done
. "$(dirname "$0")/../../support/private_x.sh"
start_private_x 43 61 62 63 64 65 66 67 68 69
export DISPLAY="$DISP" SDL_AUDIODRIVER=dummy
fail() { echo "window size test: $*" >&2; exit 1; }
CLASS=$(sed -n 's/^StartupWMClass=//p' "$ENTRY")
[ -n "$CLASS" ] || fail "$ENTRY has no StartupWMClass"

# The stored value of `key` in an options file written by the game.
stored() { sed -n "s/^ *\"$2\": *\([0-9-]*\),*$/\1/p" "$1"; }

for size in 2147483647x2147483647 16384x16384; do
  w=${size%x*}
  h=${size#*x}
  data="$WORK/$size"
  mkdir -p "$data"
  printf '{"WindowWidth": %s, "WindowHeight": %s, "musicVolume": 40}\n' "$w" "$h" >"$data/options.json"
  "$BIN" --data-dir "$data" --frames 150 >"$WORK/$size.out" 2>&1 &
  GAME=$!
  WINDOW=$(timeout 15 xdotool search --sync --onlyvisible --class "$CLASS" | head -n 1)
  [ -n "$WINDOW" ] || { cat "$WORK/$size.out"; fail "$size: no window opened"; }
  eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
  [ "$WIDTH" -ge 320 ] && [ "$WIDTH" -le 1280 ] && [ "$HEIGHT" -ge 180 ] && [ "$HEIGHT" -le 720 ] ||
    fail "$size: the window is $WIDTH x $HEIGHT on a 1280 x 720 display"
  wait "$GAME" || { cat "$WORK/$size.out"; fail "$size: the game failed"; }
  GAME=""
  grep -q "^squarefall: $data/options.json: the stored window size $w x $h does not fit the display; the window opened at $WIDTH x $HEIGHT, which is stored instead$" \
    "$WORK/$size.out" || { cat "$WORK/$size.out"; fail "$size: no warning naming options.json"; }
  [ "$(stored "$data/options.json" WindowWidth)" = "$WIDTH" ] &&
    [ "$(stored "$data/options.json" WindowHeight)" = "$HEIGHT" ] ||
    { cat "$data/options.json"; fail "$size: options.json does not hold the window's size"; }
  [ "$(stored "$data/options.json" musicVolume)" = 40 ] || fail "$size: the repair lost another option"
done
