#!/bin/sh
# The game binary refuses a broken --scene-file with exit code 1 and every problem as --check reports it.
# usage: bad_scene_file.sh SQUAREFALL SCENE_FILE DATA_DIR
bin="$1"; scene="$2"; data="$3"
rm -rf "$data"
out=$("$bin" --headless --frames 1 --data-dir "$data" --scene-file "$scene" 2>&1)
code=$?
printf '%s\n' "$out"
[ "$code" -eq 1 ] || { echo "FAIL: expected exit code 1, got $code"; exit 1; }
printf '%s\n' "$out" | grep -qxF "$scene: /objects/0/components/0/fields/mass: expected a number, got the string \"heavy\"" ||
    { echo "FAIL: the mass problem is not reported with its file and path"; exit 1; }
printf '%s\n' "$out" | grep -qF "$scene: /objects/1/template: expected the name of a template" ||
    { echo "FAIL: the template problem is not reported with its file and path"; exit 1; }
problems=$(printf '%s\n' "$out" | grep -v '^squarefall: ')
checked=$("$bin" --check "$scene" | grep -v '^check: ')
[ "$problems" = "$checked" ] || { echo "FAIL: not what --check reports:"; printf '%s\n' "$checked"; exit 1; }
echo "refused as --check reports it"
