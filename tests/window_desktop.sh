#!/bin/sh
# The game's real window on a private X server, as a desktop sees it: its class is the desktop entry's
# StartupWMClass, it carries an icon, Alt+Enter toggles fullscreen and presses nothing (the menu's PLAY
# answers Return), while a plain Return does press PLAY; F12 saves into the pictures folder that
# user-dirs.dirs names. Skipped (77) where no X server or X tools are.
BIN="$1"
ENTRY="$2"
for tool in Xvfb xdotool xprop; do command -v "$tool" >/dev/null 2>&1 || exit 77; done
. "$(dirname "$0")/support/private_x.sh"
start_private_x 81 82 83 84 85 86 87 88 89
# A desktop whose pictures folder has another name, as user-dirs.dirs gives it.
mkdir -p "$WORK/home/.config"
printf 'XDG_PICTURES_DIR="$HOME/Bilder"\n' >"$WORK/home/.config/user-dirs.dirs"
export DISPLAY="$DISP" SDL_AUDIODRIVER=dummy HOME="$WORK/home"
unset XDG_CONFIG_HOME XDG_PICTURES_DIR
fail() { echo "window test: $*" >&2; exit 1; }

CLASS=$(sed -n 's/^StartupWMClass=//p' "$ENTRY")
[ -n "$CLASS" ] || fail "$ENTRY has no StartupWMClass"

# Starts the menu in a window, presses `key` once it shows, lets it run to its last frame; the run's trace
# is $WORK/$name/trace.jsonl.
play() {
  name="$1"
  key="$2"
  mkdir -p "$WORK/$name/data"
  "$BIN" --data-dir "$WORK/$name/data" --frames 210 --trace "$WORK/$name/trace.jsonl" >"$WORK/$name/out.txt" 2>&1 &
  GAME=$!
  WINDOW=$(timeout 15 xdotool search --sync --onlyvisible --class "$CLASS" | head -n 1)
  [ -n "$WINDOW" ] || fail "no visible window of class $CLASS"
  sleep 2
  xdotool windowfocus --sync "$WINDOW" || fail "cannot focus the window"
  xdotool key "$key"
  if [ "$name" = first ]; then
    look "$WINDOW"
    xdotool key F12
  fi
  wait "$GAME" || { cat "$WORK/$name/out.txt"; fail "the game failed after $key"; }
  GAME=""
}

# The window's class and icon.
look() {
  xprop -id "$1" WM_CLASS | grep -q "\"$CLASS\", \"$CLASS\"" || fail "the window's class is not $CLASS: $(xprop -id "$1" WM_CLASS)"
  xprop -id "$1" _NET_WM_ICON | grep -q "Icon (64 x 64)" || fail "the window has no 64 x 64 icon"
}

play first alt+Return
grep -q '"PlayTrans"' "$WORK/first/trace.jsonl" && fail "Alt+Enter pressed the menu's PLAY button"
grep -q '"WindowFullscreen": 1' "$WORK/first/data/options.json" || fail "Alt+Enter did not toggle fullscreen"
SHOT="$WORK/home/Bilder/Squarefall/squarefall-0001.png"
[ -s "$SHOT" ] || fail "F12 wrote no screenshot into the pictures folder of user-dirs.dirs"
grep -q "screenshot written to $SHOT" "$WORK/first/out.txt" || fail "F12's screenshot was not named"
play second Return
grep -q '"PlayTrans"' "$WORK/second/trace.jsonl" || fail "Return did not press PLAY (the check above proves nothing)"
echo "window test: class $CLASS, an icon, Alt+Enter toggled fullscreen alone"
