#!/bin/sh
# Builds the game target as scripts/play does (after removing the build's icons), installs the build into
# a scratch prefix, checks the desktop entry and the AppStream metainfo with their validators (the
# metainfo's links and screenshots fetched from a local server standing in for the home page), checks the
# manual page against --help, then runs the installed program headless from an unrelated folder: it must
# find its data from its own location, play a level with the autopilot and store the progress.
set -u
BUILD="$1"
SOURCE="$2"
WORK="$(mktemp -d)"
SERVER=""
cleanup() {
  [ -n "$SERVER" ] && kill "$SERVER" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT INT TERM
PREFIX="$WORK/some prefix/usr"
fail() { echo "install test: $*" >&2; exit 1; }

# scripts/play builds only the game target: that must leave everything an install needs.
grep -q -- '--target squarefall' "$SOURCE/scripts/play" || fail "scripts/play no longer builds the squarefall target"
rm -rf "$BUILD/icons"
cmake --build "$BUILD" --target squarefall >"$WORK/build.log" 2>&1 || { cat "$WORK/build.log"; fail "building the game target failed"; }
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 || { cat "$WORK/install.log"; fail "cmake --install failed"; }

APP=org.squarefall.Squarefall
[ -x "$PREFIX/bin/squarefall" ] || fail "no bin/squarefall"
[ -f "$PREFIX/share/squarefall/scenes/index.json" ] || fail "no data in share/squarefall"
if grep -q '^SF_SYSTEM_FONT:BOOL=ON' "$BUILD/CMakeCache.txt"; then
  [ ! -e "$PREFIX/share/squarefall/fonts/display.ttf" ] || fail "a system-font build bundles the font"
else
  [ -f "$PREFIX/share/squarefall/fonts/display.ttf" ] || fail "no font in share/squarefall"
  grep -q "SIL OPEN FONT LICENSE Version 1.1" "$PREFIX/share/squarefall/fonts/OFL.txt" || fail "no OFL text beside the font"
fi
for doc in README.md NEWS AUTHORS COPYING LICENSES/GPL-3.0-or-later.txt LICENSES/CC-BY-SA-4.0.txt LICENSES/OFL-1.1.txt; do
  [ -s "$PREFIX/share/doc/squarefall/$doc" ] || fail "no $doc in share/doc/squarefall"
done
MAN="$PREFIX/share/man/man6/squarefall.6"
[ -f "$MAN" ] || fail "no man page in section 6"
# Every option of --help is in the manual page, which names the installed data folder.
"$PREFIX/bin/squarefall" --help | grep -o -- '--[a-z][a-z-]*' | sort -u >"$WORK/help-options"
[ -s "$WORK/help-options" ] || fail "--help lists no options"
while read -r option; do
  escaped=$(printf '%s' "$option" | sed 's/-/\\\\-/g')
  grep -q -- "$escaped" "$MAN" || fail "the man page misses $option"
done <"$WORK/help-options"
for section in OPTIONS ENVIRONMENT FILES "EXIT STATUS"; do
  grep -q "^\.SH $section" "$MAN" || fail "the man page has no $section section"
done
grep -qF "$PREFIX/share/squarefall" "$MAN" || fail "the man page does not name the installed data folder"
! grep -qF "$BUILD/bin/assets" "$MAN" || fail "the man page names the build's data folder"
for size in 16 24 32 48 64 128 256 512; do
  icon="$PREFIX/share/icons/hicolor/${size}x${size}/apps/squarefall.png"
  [ -s "$icon" ] || fail "no ${size}x${size} icon"
  head -c 8 "$icon" | od -An -c | grep -q 'P   N   G' || fail "${size}x${size} icon is not a PNG"
done

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (bash scripts/setup installs it)"
command -v appstreamcli >/dev/null || fail "appstreamcli is missing (bash scripts/setup installs it)"
desktop-file-validate "$PREFIX/share/applications/$APP.desktop" || fail "the desktop entry does not validate"
META="$PREFIX/share/metainfo/$APP.metainfo.xml"
appstreamcli validate --no-net --explain "$META" || fail "the metainfo does not validate"
grep -q '<binary>squarefall</binary>' "$META" || fail "the metainfo does not provide the squarefall binary"
grep -q "<release version=\"$("$PREFIX/bin/squarefall" --version | cut -d' ' -f2)\"" "$META" ||
  fail "the metainfo has no release of this version"
# Every screenshot named is a file of docs/screenshots.
for shot in $(grep -o '<image>[^<]*</image>' "$META" | sed 's/<[^>]*>//g; s|.*/||'); do
  [ -f "$SOURCE/docs/screenshots/$shot" ] || fail "the metainfo names $shot, which docs/screenshots lacks"
done

# With network checks: the configured home page replaced by a local server that has the home page, the
# bug tracker, the source and the screenshots.
HOME_URL=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$META")
[ -n "$HOME_URL" ] || fail "the metainfo has no home page"
command -v python3 >/dev/null || fail "python3 is missing (bash scripts/setup installs it)"
SITE="$WORK/site"
mkdir -p "$SITE/screenshots"
cp "$SOURCE"/docs/screenshots/*.png "$SITE/screenshots/"
for page in index.html issues source; do printf '<html><body>Squarefall</body></html>\n' >"$SITE/$page"; done
PORT=""
for try in 1 2 3 4 5; do
  candidate=$((20000 + $(od -An -N2 -tu2 /dev/urandom | tr -d ' ') % 20000))
  python3 -m http.server "$candidate" --bind 127.0.0.1 --directory "$SITE" >"$WORK/server.log" 2>&1 &
  SERVER=$!
  for wait in 1 2 3 4 5 6 7 8 9 10; do
    if python3 -c "import urllib.request,sys; urllib.request.urlopen('http://127.0.0.1:$candidate/index.html', timeout=1)" 2>/dev/null; then
      PORT=$candidate
      break
    fi
    kill -0 "$SERVER" 2>/dev/null || break
    sleep 0.2
  done
  [ -n "$PORT" ] && break
  kill "$SERVER" 2>/dev/null
  SERVER=""
done
[ -n "$PORT" ] || fail "cannot start a local web server"
LOCAL="$WORK/$APP.metainfo.xml"
SHOTS_URL=$(grep -o '<image>[^<]*</image>' "$META" | head -n 1 | sed 's/<[^>]*>//g; s|/[^/]*$||')
sed "s|$SHOTS_URL/|http://127.0.0.1:$PORT/screenshots/|g; s|$HOME_URL|http://127.0.0.1:$PORT|g" "$META" >"$LOCAL"
# The local home page has no certificate; every other network check runs.
no_proxy=127.0.0.1 NO_PROXY=127.0.0.1 appstreamcli validate --explain "$LOCAL" >"$WORK/validate.log" 2>&1 ||
  { cat "$WORK/validate.log"; fail "the metainfo does not validate with network checks"; }
grep -q "GET /screenshots/" "$WORK/server.log" || fail "the network check fetched no screenshot"

# From another folder, with nothing of the build nearby.
mkdir -p "$WORK/elsewhere" "$WORK/data"
cd "$WORK/elsewhere" || fail "no scratch folder"
"$PREFIX/bin/squarefall" --version >/dev/null || fail "the installed program does not start"
SDL_AUDIODRIVER=dummy "$PREFIX/bin/squarefall" --headless --scene LVL1 --autoplay --seed 1 --frames 150 \
  --data-dir "$WORK/data" || fail "the installed program failed to play LVL1 from another folder"
grep -q '"FirstHardcode": 1' "$WORK/data/settings.json" || fail "the installed program stored no progress"
"$PREFIX/bin/squarefall" --check >"$WORK/check.log" 2>&1 || { cat "$WORK/check.log"; fail "--check failed on the installed data"; }
echo "install test: installed into $PREFIX and played from $WORK/elsewhere"
