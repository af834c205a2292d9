#!/usr/bin/env python3
"""scripts/check-includes on small trees made for each case: what it lets through and what it catches."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-includes")

# A three-floor tree: low <- mid <- top, with box2d linked privately by low (Low.cpp and the B2* files its
# backends) and nlohmann publicly by mid.
TABLE = """\
# target  folder        uses
sf_layer(low  src/low  PRIVATE box2d::box2d BACKENDS Low.cpp B2*)
sf_layer(mid  src/mid  USES low   # a comment inside the row
                       LIBS nlohmann_json::nlohmann_json)
sf_layer(top  src/top  USES mid)
sf_layer(demo examples USES low)
"""
BASE = {
    "src/low/Low.h": "#pragma once\n",
    "src/low/Low.cpp": '#include "low/Low.h"\n#include <box2d/box2d.h>\n',
    "src/low/B2World.h": "#pragma once\nstruct b2World;\n",
    "src/low/B2World.cpp": '#include "low/B2World.h"\n#include "low/B2Impl.h"\n',
    "src/low/B2Impl.h": "#pragma once\n#include <box2d/box2d.h>\n",
    "src/mid/Mid.h": '#pragma once\n#include "low/Low.h"\n#include <nlohmann/json.hpp>\n',
    "src/top/Top.cpp": '#include "mid/Mid.h"\n',
    "src/top/Top.h": "#pragma once\n",
    "examples/Demo.h": "#pragma once\n",
    "examples/Demo.cpp": '#include "examples/Demo.h"\n#include "low/Low.h"\n',
}


def run(files, table=TABLE):
    with tempfile.TemporaryDirectory() as root:
        for rel, text in {**files, "cmake/Layers.cmake": table}.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


class CheckIncludesTest(unittest.TestCase):
    def test_allowed_includes_pass(self):
        cases = {
            "the tree as it stands": {},
            "a use reached through another layer": {"src/top/Deep.cpp": '#include "low/Low.h"\n'},
            "a public library reached through a layer": {"src/top/Json.cpp": "#include <nlohmann/json.hpp>\n"},
            "a header beside the file, by its own name": {"src/low/Near.cpp": '#include "Low.h"\n'},
            "a system header": {"src/low/Std.cpp": "#include <vector>\n"},
            "an include of no file of the tree": {"src/low/Gen.cpp": '#include "generated/Gen.h"\n'},
            "an include in a comment": {"src/low/Note.cpp": '// #include "top/Top.h"\n'},
            "a backend's header that keeps the library to itself, included by any layer":
                {"src/top/World.cpp": '#include "low/B2World.h"\n'},
        }
        for name, extra in cases.items():
            with self.subTest(name):
                rc, out = run({**BASE, **extra})
                self.assertEqual(rc, 0, out)
                self.assertIn("include only what their layers use", out)

    def test_faults_are_caught_with_file_line_and_missing_dependency(self):
        cases = {
            "a lower layer including a higher one": (
                {"src/low/Bad.cpp": '#include "low/Low.h"\n\n#include "mid/Mid.h"\n'},
                ["src/low/Bad.cpp:3:", "missing dependency low -> mid", "close a cycle"]),
            "a layer including one it does not use": (
                {"src/mid/Side.cpp": '#include "examples/Demo.h"\n'},
                ["src/mid/Side.cpp:1:", "missing dependency mid -> demo"]),
            "a demo including the layer above": (
                {"examples/Up.cpp": '  #  include "top/Top.h"\n'},
                ["examples/Up.cpp:1:", "missing dependency demo -> top"]),
            "a private library outside its layer": (
                {"src/top/Phys.cpp": "#include <box2d/box2d.h>\n"},
                ["src/top/Phys.cpp:1:", "top does not link box2d"]),
            "a library no layer links": (
                {"src/mid/Window.h": "#pragma once\n#include <SDL2/SDL.h>\n"},
                ["src/mid/Window.h:2:", "mid does not link SDL2"]),
            "a file of the linking layer that is not one of its backends": (
                {"src/low/Plain.cpp": "#include <vector>\n#include <box2d/box2d.h>\n"},
                ["src/low/Plain.cpp:2:", "is not a backend file of low", "Low.cpp B2*"]),
            "the library reached through a backend's header": (
                {"src/low/Plain.cpp": '#include "low/B2Impl.h"\n'},
                ["src/low/Plain.cpp:1:", 'includes "low/B2Impl.h", which includes <box2d/box2d.h>',
                 "is not a backend file of low"]),
            "the library reached through two headers, in a layer without backends": (
                {"src/mid/Wrap.h": '#pragma once\n#include "low/B2Impl.h"\n',
                 "src/top/Deep.cpp": '#include "mid/Wrap.h"\n'},
                ['src/top/Deep.cpp:1: includes "mid/Wrap.h", which includes <box2d/box2d.h>',
                 "is not a backend file of top (its BACKENDS in cmake/Layers.cmake: none)",
                 "src/mid/Wrap.h:2:"]),
            "a header outside every layer": (
                {"src/Loose.h": "#pragma once\n", "src/low/Odd.cpp": '#include "Loose.h"\n'},
                ["src/low/Odd.cpp:1:", "belongs to no layer"]),
        }
        for name, (extra, expected) in cases.items():
            with self.subTest(name):
                rc, out = run({**BASE, **extra})
                self.assertEqual(rc, 1, out)
                for text in expected:
                    self.assertIn(text, out)

    def test_faults_of_the_table_itself(self):
        cases = {
            "a cycle": (TABLE.replace("sf_layer(low  src/low  ", "sf_layer(low  src/low  USES top "),
                        "the layers form a cycle"),
            "an unknown layer": (TABLE.replace("USES mid)", "USES mid hud)"), "top uses hud, which is not a layer"),
            "a missing folder": (TABLE + "sf_layer(gone src/gone)\n", "the folder src/gone does not exist"),
            "nested folders": (TABLE + "sf_layer(inner src/low/inner)\n", "lies inside src/low"),
            "a word before any section": (TABLE.replace("src/top  USES", "src/top  stray USES"), "'stray' before"),
            "a backend pattern that names no file": (TABLE.replace("BACKENDS Low.cpp B2*", "BACKENDS Low.cpp B2* Gone*"),
                                                     "low: the BACKENDS pattern Gone* names no file of src/low"),
        }
        files = {**BASE, "src/low/inner/In.h": "#pragma once\n"}
        for name, (table, expected) in cases.items():
            with self.subTest(name):
                rc, out = run(files, table)
                self.assertEqual(rc, 1, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main(verbosity=2)
