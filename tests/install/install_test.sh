#!/bin/sh
# Installs the build into a scratch prefix, checks the desktop entry and the AppStream metainfo with
# their validators, then runs the installed program headless from an unrelated folder: it must find its
# data from its own location, play a level with the autopilot and store the progress.
set -u
BUILD="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT INT TERM
PREFIX="$WORK/some prefix/usr"
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 || { cat "$WORK/install.log"; fail "cmake --install failed"; }

APP=org.squarefall.Squarefall
[ -x "$PREFIX/bin/squarefall" ] || fail "no bin/squarefall"
[ -f "$PREFIX/share/squarefall/scenes/index.json" ] || fail "no data in share/squarefall"
[ -f "$PREFIX/share/squarefall/fonts/display.ttf" ] || fail "no font in share/squarefall"
[ -f "$PREFIX/share/man/man6/squarefall.6" ] || fail "no man page in section 6"
for size in 16 24 32 48 64 128 256 512; do
  icon="$PREFIX/share/icons/hicolor/${size}x${size}/apps/squarefall.png"
  [ -s "$icon" ] || fail "no ${size}x${size} icon"
  head -c 8 "$icon" | od -An -c | grep -q 'P   N   G' || fail "${size}x${size} icon is not a PNG"
done

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (bash scripts/setup installs it)"
command -v appstreamcli >/dev/null || fail "appstreamcli is missing (bash scripts/setup installs it)"
desktop-file-validate "$PREFIX/share/applications/$APP.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net --explain "$PREFIX/share/metainfo/$APP.metainfo.xml" || fail "the metainfo does not validate"

# From another folder, with nothing of the build nearby.
mkdir -p "$WORK/elsewhere" "$WORK/data"
cd "$WORK/elsewhere" || fail "no scratch folder"
"$PREFIX/bin/squarefall" --version >/dev/null || fail "the installed program does not start"
SDL_AUDIODRIVER=dummy "$PREFIX/bin/squarefall" --headless --scene LVL1 --autoplay --seed 1 --frames 150 \
  --data-dir "$WORK/data" || fail "the installed program failed to play LVL1 from another folder"
grep -q '"FirstHardcode": 1' "$WORK/data/settings.json" || fail "the installed program stored no progress"
"$PREFIX/bin/squarefall" --check >"$WORK/check.log" 2>&1 || { cat "$WORK/check.log"; fail "--check failed on the installed data"; }
echo "install test: installed into $PREFIX and played from $WORK/elsewhere"
