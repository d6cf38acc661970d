#!/usr/bin/env python3
"""The doc check on a small tree of its own: a page that names only what the
tree has passes, and each kind of wrong name planted in it fails by name."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "doccheck.py")

FILES = {
    "shell/Window.h": "",
    "shell/help/index.html": "",
    "docs/notes.md": "See [the start](../README.md) and `shell/Window.h`.\n",
    "suite/tesvik/README.md": "Beside it: `./Main.cpp`, and [the notes](../../docs/notes.md).\n",
    "suite/tesvik/Main.cpp": "",
    "bench/CMakeLists.txt": "add_executable(kestrune_bench Speed.cpp)\nadd_executable(fennick_bench Modes.cpp)\n",
    "bench/Speed.cpp": "void BM_Read(benchmark::State& s) {}\nBENCHMARK(BM_Read);\n",
    "bench/Modes.cpp": 'BENCHMARK_CAPTURE(BM_Modes, mumps, "mumps");\n',
    "scripts/bench.sh": 'for section in "$@"; do\n  case $section in\n    datafile | cube)\n'
                        '      "$section" ;;\n  esac\ndone\n',
}

GOOD = """# Tree
`shell/Window.h` and `shell/help/` and `Window.h`; `scripts/bench.sh build datafile cube`
runs `BM_Read/100000` of `build/bench/kestrune_bench` and BM_Modes of fennick_bench.
Placeholders pass: `fuzz/<Name>.cpp`, `$XDG_CONFIG_HOME/x`, `suite/*/README.md`.
The build folder is not the tree's: `build/bin/kestrune`.
```
scripts/gone.sh
```
"""


class DocCheckTest(unittest.TestCase):
    def run_check(self, readme):
        with tempfile.TemporaryDirectory() as root:
            for name, text in dict(FILES, **{"README.md": readme}).items():
                os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
                with open(os.path.join(root, name), "w", encoding="utf-8") as out:
                    out.write(text)
            subprocess.run(["git", "init", "-q", root], check=True)
            subprocess.run(["git", "-C", root, "add", "-A"], check=True)
            result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
            return result.returncode, result.stderr

    def test_a_page_naming_what_the_tree_has_passes(self):
        code, errors = self.run_check(GOOD)
        self.assertEqual(0, code, errors)

    def test_each_wrong_name_fails_by_name(self):
        cases = [
            ("`shell/Gone.h`", "`shell/Gone.h`: no such file"),
            ("`shell/Window.h/`", "`shell/Window.h/`: no such file"),
            ("the view (`shell/help/gone.html`),", "`shell/help/gone.html`: no such file"),
            ("`Gone.cpp`", "`Gone.cpp`: no tracked file"),
            ("`scripts/bench.sh build plastic`", "has no section plastic"),
            ("`BM_Gone/7`", "BM_Gone: bench/ defines no such"),
            ("BM_Gone in plain text", "BM_Gone: bench/ defines no such"),
            ("`kestrune_gone_bench`", "kestrune_gone_bench: bench/CMakeLists.txt builds no such"),
            ("[the notes](docs/gone.md)", "link to docs/gone.md"),
            ("a span over a line end: `scripts/bench.sh\nbuild plastic`", "has no section plastic"),
        ]
        for planted, message in cases:
            with self.subTest(planted=planted):
                code, errors = self.run_check(GOOD + planted + "\n")
                self.assertEqual(1, code, errors)
                self.assertIn(message, errors)
                self.assertIn("README.md:9:", errors)

    def test_a_wrong_path_beside_a_suite_page_fails(self):
        saved = FILES["suite/tesvik/README.md"]
        FILES["suite/tesvik/README.md"] = saved + "And `./Gone.cpp`.\n"
        try:
            code, errors = self.run_check(GOOD)
        finally:
            FILES["suite/tesvik/README.md"] = saved
        self.assertEqual(1, code, errors)
        self.assertIn("suite/tesvik/README.md:2: `./Gone.cpp`: no such file or folder beside", errors)


if __name__ == "__main__":
    unittest.main()
