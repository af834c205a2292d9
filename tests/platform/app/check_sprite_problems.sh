#!/bin/sh
# --check names each problem of a sprite file once, exactly: an empty pixel row, a pivot outside 0..1 and a
# pixels-per-unit beyond any float, each with the file, the JSON path and what was expected.
BIN="$1"
ASSETS="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT INT TERM
fail() { echo "sprite check test: $*" >&2; exit 1; }
cp -R "$ASSETS" "$WORK/assets" || exit 1
cat >"$WORK/assets/sprites/zz_broken.json" <<'JSON'
{
  "palettes": { "p": { "k": "#1a1c2c" } },
  "sprites": {
    "empty_rows": { "pixels": ["", ""], "palette": "p" },
    "far_pivot": { "pixels": ["kk", "kk"], "palette": "p", "pivot": [1e30, 0.5] },
    "huge_ppu": { "pixels": ["kk"], "palette": "p", "pixelsPerUnit": 1e39 }
  }
}
JSON
"$BIN" --check --assets "$WORK/assets" --data-dir "$WORK/data" >"$WORK/out.txt" 2>&1
code=$?
[ "$code" -eq 1 ] || { cat "$WORK/out.txt"; fail "--check exited $code, expected 1"; }
FILE="$WORK/assets/sprites/zz_broken.json"
for line in \
  "$FILE: /sprites/empty_rows/pixels/0: row is empty, expected at least one palette character" \
  "$FILE: /sprites/far_pivot/pivot: expected [x, y] from the bottom-left corner, each from 0 to 1, got [1e+30,0.5]" \
  "$FILE: /sprites/huge_ppu/pixelsPerUnit: expected a number from 0.01 to 10000, got 1e+39"; do
  n=$(grep -cxF "$line" "$WORK/out.txt")
  [ "$n" -eq 1 ] || { cat "$WORK/out.txt"; fail "\"$line\" shown $n times, expected once"; }
done
[ "$(grep -c "zz_broken.json" "$WORK/out.txt")" -eq 3 ] || { cat "$WORK/out.txt"; fail "other lines name the file"; }
grep -qx "check: .* files, 3 problems" "$WORK/out.txt" || { cat "$WORK/out.txt"; fail "no count of 3 problems"; }
