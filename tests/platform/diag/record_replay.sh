#!/bin/sh
# Every diagnostics flag of the game binary on one real scene: an autopilot run recorded with a trace and a
# state dump; its replay (without the autopilot driving) gives the same dump and trace; the same run
# started from the scene's file gives the same dump again.
# usage: record_replay.sh SQUAREFALL SCENE_NAME SCENE_FILE_NAME WORK_DIR
bin="$1"; scene="$2"; file="$(dirname "$bin")/assets/scenes/$3"; work="$4"
frames=300
rm -rf "$work" && mkdir -p "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --headless --frames $frames --seed 9 --data-dir "$work/store-a" --scene "$scene" --autoplay \
    --record-input "$work/input.jsonl" --trace "$work/a.trace" --dump-state "$work/a.json" >/dev/null ||
    fail "the recorded run failed"
"$bin" --headless --data-dir "$work/store-b" --replay "$work/input.jsonl" \
    --trace "$work/b.trace" --dump-state "$work/b.json" >/dev/null || fail "the replay failed"
"$bin" --headless --frames $frames --seed 9 --data-dir "$work/store-c" --scene-file "$file" --autoplay \
    --dump-state "$work/c.json" >/dev/null || fail "the run from the scene file failed"

grep -q "\"scene\": \"$scene\"" "$work/a.json" || fail "the dump does not name the scene $scene"
grep -q "\"frame\": $frames," "$work/a.json" || fail "the dump is not of frame $frames"
[ "$(tail -n 1 "$work/input.jsonl")" = "{\"end\":$frames}" ] || fail "the recording does not end at frame $frames"
[ "$(wc -l < "$work/input.jsonl")" -gt 20 ] || fail "the recording holds almost no input"
[ "$(wc -l < "$work/a.trace")" -gt 100 ] || fail "the trace holds almost nothing"
tail -n 1 "$work/a.trace" | grep -q '"event":"end","reason":"exit"' || fail "the trace has no end line"
cmp "$work/a.json" "$work/b.json" || fail "the replay's dump differs from the recorded run's"
cmp "$work/a.trace" "$work/b.trace" || fail "the replay's trace differs from the recorded run's"
cmp "$work/a.json" "$work/c.json" || fail "the run from the scene file differs from the run by name"
[ -z "$(ls -A "$work/store-b")" ] || fail "the replay wrote stored settings"
echo "recorded, replayed and played from $file: same dump and trace"
