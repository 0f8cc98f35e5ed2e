#!/usr/bin/env python3
"""The layer check on the real tree, and on small trees that break the rule in each way."""

import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
CHECK = HERE / "check_layers.py"


def run_check(root):
    result = subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


# (file under src/, its text, what the check must say; None = nothing)
CASES = [
    ("base/ok.h", '#include <vector>\n#include <unistd.h>\n#include "base/other.h"\n', None),
    ("capture/x11/ok.cpp", '#include <X11/Xlib.h>\n#include "capture/qt/qt_desktop.h"\n', None),
    ("app/gui/ok.cpp", '#include "ui_main_window.h"\n#include <QWidget>\n', None),
    ("base/up.h", '#include "capture/capture_run.h"\n', "base includes capture/capture_run.h of layer capture"),
    ("merge/sideways.cpp", '#include "capture/capture_walk.h"\n', "merge includes capture/capture_walk.h of layer capture"),
    ("capture/down_to_back_end.cpp", '#include "capture/x11/x11_input.h"\n',
     "capture includes capture/x11/x11_input.h of layer capture/x11"),
    ("layout/qt.cpp", "#include <QString>\n", "layout includes QString of Qt"),
    ("capture/xlib.cpp", "#  include <X11/Xlib.h>\n", "capture includes X11/Xlib.h of X11"),
    ("pdf/gdi/fonts_ok.cpp", '#include "pdf/fonts/font_system.h"\n#include <ft2build.h>\n', None),
    ("pdf/fonts/up.cpp", '#include "pdf/pdf_document.h"\n', "pdf/fonts includes pdf/pdf_document.h of layer pdf"),
    ("nowhere/x.cpp", "\n", "nowhere/x.cpp: its folder is no layer"),
    ("word/unknown.cpp", '#include "elsewhere/x.h"\n', "word includes elsewhere/x.h, which is in no layer"),
]


def main():
    faults = []
    code, output = run_check(ROOT)
    if code != 0:
        faults.append(f"the source tree breaks its own layers:\n{output}")

    for name, text, expected in CASES:
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            (root / "ARCHITECTURE.md").write_text((ROOT / "ARCHITECTURE.md").read_text())
            file = root / "src" / name
            file.parent.mkdir(parents=True)
            file.write_text(text)
            code, output = run_check(root)
            if expected is None and code != 0:
                faults.append(f"{name}: refused although allowed:\n{output}")
            if expected is not None and (code == 0 or expected not in output):
                faults.append(f"{name}: expected '{expected}', got (exit {code}):\n{output}")

    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        (root / "src").mkdir()
        (root / "ARCHITECTURE.md").write_text("# no table\n")
        code, output = run_check(root)
        if code == 0 or "no table" not in output:
            faults.append(f"a missing table was not reported (exit {code}): {output}")

    for fault in faults:
        print("FAIL:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
