#!/bin/sh
# A recording replays to the run it recorded, whatever produced it: for each seed given, the autopilot plays
# the campaign from a fresh store for FRAMES frames (scene loads, the shop, the end screens) while it is
# recorded; the replay gives the same trace and state dump, and the dump's stored settings are the ones the
# recorded run saved; a run on non-default options replays on them. Then a keyboard-driven LVL1 run: keys held and pressed, written as a recording, is
# played while being recorded again, and that second recording replays to the same trace and dump.
# usage: campaign_replay.sh SQUAREFALL WORK_DIR FRAMES SEED...
bin="$1"; work="$2"; frames="$3"; shift 3
rm -rf "$work" && mkdir -p "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

# The stored settings as sorted "key value" lines, from settings.json or from a dump's "settings".
settings_of() {
    tr -d '\n' < "$1" | sed 's/.*"settings": *{\([^}]*\)}.*/\1/' | tr ',' '\n' |
        sed 's/["{} ]//g; s/:/ /' | grep -v '^$' | sort
}

for seed in "$@"; do
    d="$work/seed$seed"
    mkdir -p "$d"
    "$bin" --headless --autoplay --seed "$seed" --frames "$frames" --data-dir "$d/store" \
        --record-input "$d/input.jsonl" --trace "$d/a.trace" --dump-state "$d/a.json" >/dev/null 2>&1 ||
        fail "seed $seed: the recorded run failed"
    "$bin" --headless --data-dir "$d/replay-store" --replay "$d/input.jsonl" \
        --trace "$d/b.trace" --dump-state "$d/b.json" >/dev/null 2>&1 || fail "seed $seed: the replay failed"
    [ "$(grep -c '"event":"sceneLoad"' "$d/a.trace")" -ge 4 ] || fail "seed $seed: the run never left the first levels"
    cmp -s "$d/a.trace" "$d/b.trace" || fail "seed $seed: the replay's trace parts from the run's at $(cmp "$d/a.trace" "$d/b.trace")"
    cmp -s "$d/a.json" "$d/b.json" || fail "seed $seed: the replay's state dump differs"
    settings_of "$d/store/settings.json" > "$d/stored.txt"
    settings_of "$d/b.json" > "$d/replayed.txt"
    grep -q '^Kill1 1$' "$d/stored.txt" || fail "seed $seed: the recorded run won no level"
    cmp -s "$d/stored.txt" "$d/replayed.txt" || fail "seed $seed: the replay ends with other stored settings"
    [ -z "$(ls -A "$d/replay-store" 2>/dev/null)" ] || fail "seed $seed: the replay wrote stored settings"
    echo "seed $seed: $(grep -c '"event":"sceneLoad"' "$d/a.trace") scenes, same trace, dump and settings"
done

# A run on the player's own options (no screen shake, no pause on focus loss) replays on those options.
d="$work/options"
mkdir -p "$d"
"$bin" --headless --autoplay --seed 2 --scene LVL1 --frames 900 --data-dir "$d/store" --set screenShake=0 \
    --set noFocusPause=1 --record-input "$d/input.jsonl" --dump-state "$d/a.json" >/dev/null 2>&1 ||
    fail "the run on its own options failed"
head -n 1 "$d/input.jsonl" | grep -q '"screenShake":0' || fail "the recording does not keep the options"
"$bin" --headless --data-dir "$d/replay-store" --replay "$d/input.jsonl" --dump-state "$d/b.json" \
    >/dev/null 2>&1 || fail "the replay on recorded options failed"
cmp -s "$d/a.json" "$d/b.json" || fail "the replay on the recorded options ends in another state"
echo "run on its own options: same dump"

# A person at the keys in LVL1: walk in each direction in turn with the aim keys held and a key pressed now
# and then, as a recording with no autopilot.
d="$work/keys"
mkdir -p "$d"
"$bin" --headless --seed 4 --frames 1 --scene LVL1 --data-dir "$d/first" --record-input "$d/head.jsonl" \
    >/dev/null 2>&1 || fail "the keyboard run's first frame failed"
head -n 1 "$d/head.jsonl" > "$d/keys.jsonl"
f=1
while [ $f -le 900 ]; do
    case $(( (f / 60) % 4 )) in
        0) key=d; move="1.0,0.0" ;;
        1) key=w; move="0.0,1.0" ;;
        2) key=a; move="-1.0,0.0" ;;
        *) key=s; move="0.0,-1.0" ;;
    esac
    down=""
    [ $((f % 60)) -eq 0 ] && down="\"$key\""
    echo "{\"frame\":$f,\"touches\":[],\"keys\":[\"$key\",\"right\"],\"keysDown\":[$down],\"move\":[$move],\"aim\":[1.0,0.0],\"fire\":false,\"focus\":true,\"focusLost\":false}" >> "$d/keys.jsonl"
    f=$((f + 1))
done
echo '{"end":900}' >> "$d/keys.jsonl"
"$bin" --headless --data-dir "$d/a-store" --replay "$d/keys.jsonl" --record-input "$d/input.jsonl" \
    --trace "$d/a.trace" --dump-state "$d/a.json" >/dev/null 2>&1 || fail "the keyboard run failed"
"$bin" --headless --data-dir "$d/b-store" --replay "$d/input.jsonl" --trace "$d/b.trace" \
    --dump-state "$d/b.json" >/dev/null 2>&1 || fail "the keyboard run's replay failed"
grep -q '"scene": "LVL1"' "$d/a.json" || fail "the keyboard run is not in LVL1"
grep -q '"autopilot":""' "$d/input.jsonl" || fail "the keyboard run's recording names an autopilot"
grep -q '"keys":\["d","right"\]' "$d/input.jsonl" || fail "the keyboard run's recording holds no keys"
cmp -s "$d/a.trace" "$d/b.trace" || fail "the keyboard replay's trace parts at $(cmp "$d/a.trace" "$d/b.trace")"
cmp -s "$d/a.json" "$d/b.json" || fail "the keyboard replay's state dump differs"
echo "keyboard LVL1 run: same trace and dump"
