#!/bin/sh
# A packager's configuration: the game's data in share/games (Debian's place for games), the system's
# font. The desktop entry, metainfo and icons must still go under share/, where desktops look; the
# program must find its data in share/games/squarefall and read the font from the system.
set -u
SOURCE="$1"
GENERATOR="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT INT TERM
fail() { echo "layout test: $*" >&2; exit 1; }

cmake -S "$SOURCE" -B "$WORK/build" -G "$GENERATOR" -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_INSTALL_DATADIR=share/games -DSF_SYSTEM_FONT=ON >"$WORK/configure.log" 2>&1 ||
  { cat "$WORK/configure.log"; fail "configuring failed"; }
INSTALL="$WORK/build/cmake_install.cmake"
for dir in share/applications share/metainfo share/icons share/man/man6 share/doc/squarefall share/games/squarefall; do
  grep -q "\"\${CMAKE_INSTALL_PREFIX}/$dir" "$INSTALL" || fail "nothing is installed into $dir"
done
for wrong in share/games/applications share/games/metainfo share/games/icons; do
  ! grep -q "$wrong" "$INSTALL" || fail "something is installed into $wrong"
done
! grep -q "OFL.txt" "$INSTALL" || fail "a system-font build installs a font licence of its own"
BUILDFILE="$WORK/build/build.ninja"
[ -f "$BUILDFILE" ] || BUILDFILE="$WORK/build/CMakeFiles/platform_render.dir/flags.make"
grep -q 'SF_SYSTEM_FONT_PATH' "$BUILDFILE" || fail "the drawing code is not told the system font"
grep -q 'SF_DATA_FROM_BIN=\\"../share/games/squarefall\\"' "$BUILDFILE" || fail "the program would not find its data in share/games/squarefall"
echo "layout test: share/games for the data, share/ for the desktop's files, the system font"
