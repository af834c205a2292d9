#!/bin/sh
# A replay whose header names a scene file beyond the engine's limits (a collider of radius 1e20, which
# would trip the physics engine's assertions) is refused as --scene-file and --check refuse it: exit code
# 1, the file, the JSON path and the bound, and no settings written.
# usage: replay_names_bad_scene.sh SQUAREFALL WORK_DIR
bin="$1"; work="$2"
rm -rf "$work"
mkdir -p "$work"
scene="$work/huge.json"
cat > "$scene" <<JSON
{"objects": [{"name": "Huge", "components": [{"type": "Rigidbody2D"},
  {"type": "CircleCollider2D", "fields": {"radius": 1e20}}]}]}
JSON
printf '%s\n' "{\"format\":\"squarefall-input\",\"version\":1,\"build\":\"0.1.0\",\"seed\":7,\"scene\":\"Huge\",\"sceneFile\":\"$scene\",\"autopilot\":\"\",\"settings\":{}}" \
    '{"end":30}' > "$work/huge.jsonl"
out=$("$bin" --headless --data-dir "$work/data" --replay "$work/huge.jsonl" 2>&1)
code=$?
printf '%s\n' "$out"
[ "$code" -eq 1 ] || { echo "FAIL: expected exit code 1, got $code"; exit 1; }
line="$scene: /objects/0/components/1/fields/radius: expected a number from -10000 to 10000, got 1e+20"
printf '%s\n' "$out" | grep -qxF "$line" || { echo "FAIL: the radius is not reported with its file, path and bound"; exit 1; }
checked=$("$bin" --check "$scene" | grep -v '^check: ')
[ "$checked" = "$line" ] || { echo "FAIL: --check reports otherwise:"; printf '%s\n' "$checked"; exit 1; }
[ ! -e "$work/data/settings.json" ] || { echo "FAIL: the replay wrote the settings"; exit 1; }
echo "refused with the file, the path and the bound"
