#!/bin/sh
# The game's plain log lines: on standard output in a headless run (as the tests read them), into the file
# --log names instead when it is given, and on standard output in a window only with --verbose (a desktop
# start keeps them out of the journal; the window run needs an X server and is skipped without one).
set -u
BIN="$1"
WORK="$(mktemp -d)"
XPID=""
cleanup() {
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM
fail() { echo "log test: $*" >&2; exit 1; }
LINE="sonido de colision"
run() { SDL_AUDIODRIVER=dummy "$BIN" --scene LVL1 --autoplay --seed 1 --frames 300 --data-dir "$WORK/data" "$@" 2>/dev/null; }

run --headless >"$WORK/headless.out" || fail "the headless run failed"
grep -qx "$LINE" "$WORK/headless.out" || fail "a headless run printed no \"$LINE\""
run --headless --log "$WORK/lines.log" >"$WORK/logged.out" || fail "the run with --log failed"
grep -qx "$LINE" "$WORK/lines.log" || fail "--log wrote no \"$LINE\""
! grep -q "$LINE" "$WORK/logged.out" || fail "with --log the lines still went to standard output"
[ "$(grep -c "$LINE" "$WORK/lines.log")" = "$(grep -c "$LINE" "$WORK/headless.out")" ] ||
  fail "--log wrote other lines than standard output had"

command -v Xvfb >/dev/null 2>&1 || exit 0
# The window part passes untested where no display can be had: the lines above are the test's core.
PRIVATE_X_MISSING=0
. "$(dirname "$0")/../../support/private_x.sh"
start_private_x 71 72 73 74 75 76 77 78 79
run >"$WORK/window.out" || fail "the window run failed"
! grep -q "$LINE" "$WORK/window.out" || fail "a window run printed the log lines without --verbose"
run --verbose >"$WORK/verbose.out" || fail "the window run with --verbose failed"
grep -qx "$LINE" "$WORK/verbose.out" || fail "--verbose printed no \"$LINE\" in a window"
echo "log test: headless and --verbose print the lines, --log writes them, a window run keeps them"
