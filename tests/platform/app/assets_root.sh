#!/bin/sh
# --assets DIR moves every loader: a copied and edited assets folder changes what the game draws, and a
# broken sprite or sound file in it is reported from that folder.
# usage: assets_root.sh SQUAREFALL BUILT_ASSETS WORK_DIR
bin="$1"; assets="$2"; work="$3"
rm -rf "$work"
mkdir -p "$work"
cp -R "$assets" "$work/copy" || exit 1
shot() {
    "$bin" --headless --frames 3 --seed 5 --data-dir "$work/data-$2" --scene Menu --assets "$work/copy" \
        --screenshot "$work/$1.png" >/dev/null 2>"$work/$1.err" || { cat "$work/$1.err"; echo "FAIL: run $1"; exit 1; }
}
shot same1 a
shot same2 b
cmp -s "$work/same1.png" "$work/same2.png" || { echo "FAIL: two runs on the same assets draw differently"; exit 1; }
for f in "$work"/copy/sprites/*.json; do
    sed 's/"#[0-9a-fA-F]\{6\}"/"#ff00ff"/g' "$f" >"$f.new" && mv "$f.new" "$f"
done
shot edited c
cmp -s "$work/same1.png" "$work/edited.png" && { echo "FAIL: edited sprites in --assets change nothing drawn"; exit 1; }
printf '{ "sprites": ' >"$work/copy/sprites/zz_broken.json"
printf '{ "zap": { "wave": "sqare" } }' >"$work/copy/sounds/zz_broken.json"
shot broken d
for f in sprites/zz_broken.json sounds/zz_broken.json; do
    grep -qF "$work/copy/$f" "$work/broken.err" || { cat "$work/broken.err"; echo "FAIL: $f of --assets not read"; exit 1; }
done
echo "every loader reads the --assets folder"
