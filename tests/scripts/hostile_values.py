#!/usr/bin/env python3
"""Every numeric field of every shipped template and scene, set to hostile values, must be refused by the
loader or survive a short headless run: no abort, hang, sanitizer report or exhausted memory.

usage: hostile_values.py SQUAREFALL ASSETS WORK_DIR [--every N] [--offset K] [--jobs J] [--sanitized]

A template's field is tried in the sandbox scene with one copy of the template placed by the player; a
scene's field in that scene. With --every N only every N-th case is tried (starting at the K-th), so a
run under the sanitizer stays short while successive offsets cover the whole table.
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile

HOSTILE = [0, -1, 3e38, -3e38, 1.17549435e-38]
FRAMES = 300
TIMEOUT = 120  # seconds for one run: a hang is a failure
MEMORY = 2 << 30  # bytes of address space beyond which a run counts as exhausting memory


def strip_comments(text):
    """The JSON text without // and /* */ comments (outside strings)."""
    out, i, n, in_string = [], 0, len(text), False
    while i < n:
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\" and i + 1 < n:
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def numeric_leaves(node, path):
    """(path, value) of every number inside the `fields` and `overrides` of components, and of positions and
    scales; a path is a list of keys and indices."""
    if isinstance(node, dict):
        for key, value in node.items():
            yield from numeric_leaves(value, path + [key])
    elif isinstance(node, list):
        for index, value in enumerate(node):
            yield from numeric_leaves(value, path + [index])
    elif isinstance(node, (int, float)) and not isinstance(node, bool):
        if any(k in ("fields", "overrides", "position", "scale") for k in path if isinstance(k, str)):
            yield path, node


def set_at(doc, path, value):
    node = doc
    for key in path[:-1]:
        node = node[key]
    node[path[-1]] = value


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.loads(strip_comments(f.read()))


def field_key(doc, path):
    """What a leaf is an instance of: the component type and field (the first coordinate of a vector),
    or "position"/"scale"; leaves of the same key in one file are one field."""
    node, kind = doc, None
    for n, key in enumerate(path):
        if isinstance(node, dict) and "type" in node and isinstance(node["type"], str):
            kind = node["type"]
        if key in ("fields", "overrides") and n + 1 < len(path):
            rest = path[n + 1:]
            if key == "overrides" and len(rest) > 1:
                kind, rest = rest[0], rest[1:]
            tail = [k for k in rest[1:] if isinstance(k, int)]
            return (kind, rest[0], tail[:1] == [0] or not tail)
        if key in ("position", "scale"):
            return (key, None, path[-1] == 0)
        node = node[key]
    return None


def cases(assets):
    """(file relative to assets, path, hostile value, template name or None): every numeric field of every
    component kind once per file, with each hostile value."""
    table = []
    for folder, kind in (("templates", "template"), ("scenes", "scene")):
        root = os.path.join(assets, folder)
        for base, _, files in sorted(os.walk(root)):
            for name in sorted(files):
                rel = os.path.relpath(os.path.join(base, name), assets)
                if not name.endswith(".json") or name == "index.json":
                    continue
                doc = load(os.path.join(assets, rel))
                seen = set()
                for path, _ in numeric_leaves(doc, []):
                    key = field_key(doc, path)
                    if key is None or not key[2]:
                        continue
                    key = (path[1] if kind == "template" else None,) + key
                    if key in seen:
                        continue
                    seen.add(key)
                    template = None
                    if kind == "template" and path[:1] == ["templates"]:
                        template = doc["templates"][path[1]].get("name")
                    for value in HOSTILE:
                        table.append((rel, path, value, template))
    return table


def scene_name(assets, rel):
    index = load(os.path.join(assets, "scenes", "index.json"))["scenes"]
    for name, file in index.items():
        if file == os.path.basename(rel):
            return name
    return None


def limit_memory():
    import resource
    resource.setrlimit(resource.RLIMIT_AS, (MEMORY, MEMORY))


SANITIZED = False  # set by --sanitized: AddressSanitizer reserves far more address space than any limit


def run(cmd, env):
    try:
        done = subprocess.run(cmd, capture_output=True, text=True, timeout=TIMEOUT, env=env,
                              preexec_fn=None if SANITIZED else limit_memory)
    except subprocess.TimeoutExpired:
        return None, "timed out after %d s" % TIMEOUT
    return done.returncode, done.stdout + done.stderr


def try_case(binary, assets, work, case, number):
    rel, path, value, template = case
    copy = os.path.join(work, "assets-%d" % number)
    shutil.copytree(assets, copy, symlinks=True)
    try:
        doc = load(os.path.join(copy, rel))
        set_at(doc, path, value)
        with open(os.path.join(copy, rel), "w", encoding="utf-8") as f:
            json.dump(doc, f)
        data = os.path.join(work, "data-%d" % number)
        cmd = [binary, "--headless", "--frames", str(FRAMES), "--seed", "1", "--autoplay", "--assets", copy,
               "--data-dir", data]
        if template:
            probe = load(os.path.join(copy, "scenes", "sandbox.json"))
            probe["objects"].append({"template": "@" + template, "position": [33.5, 143]})
            probe_file = os.path.join(work, "probe-%d.json" % number)
            with open(probe_file, "w", encoding="utf-8") as f:
                json.dump(probe, f)
            cmd += ["--scene-file", probe_file]
        else:
            name = scene_name(copy, rel)
            if name is None:
                return None
            cmd += ["--scene", name]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        code, output = run(cmd, env)
        what = "%s %s = %r" % (rel, "/".join(str(p) for p in path), value)
        if code is None:
            return "%s: %s" % (what, output)
        if "Sanitizer" in output or "runtime error:" in output:
            return "%s: sanitizer report: %s" % (what, output[-3000:])
        if code == 0:
            return None
        if code == 1:
            # Refused (a template's problems, a scene that was not loaded): --check must refuse it too,
            # naming the file.
            check_code, check_output = run([binary, "--check", "--assets", copy, "--data-dir", data], env)
            if check_code not in (0, None) and os.path.basename(rel) in check_output:
                return None
            return "%s: the run refused it but --check said (%s): %s" % (what, check_code, check_output[-400:])
        return "%s: exit %s: %s" % (what, code, output[-1500:])
    finally:
        shutil.rmtree(copy, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("assets")
    parser.add_argument("work")
    parser.add_argument("--every", type=int, default=1)
    parser.add_argument("--offset", type=int, default=0)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--sanitized", action="store_true", help="the binary is built with sanitizers")
    args = parser.parse_args()
    global SANITIZED
    SANITIZED = args.sanitized
    table = cases(args.assets)
    chosen = [(n, c) for n, c in enumerate(table) if n % args.every == args.offset % args.every]
    os.makedirs(args.work, exist_ok=True)
    work = tempfile.mkdtemp(dir=args.work)
    failures = []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        futures = [pool.submit(try_case, args.binary, args.assets, work, c, n) for n, c in chosen]
        for future in futures:
            problem = future.result()
            if problem:
                failures.append(problem)
                print("FAIL:", problem, flush=True)
    shutil.rmtree(work, ignore_errors=True)
    print("hostile values: %d of %d cases tried, %d failed" % (len(chosen), len(table), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
