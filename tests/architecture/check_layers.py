#!/usr/bin/env python3
"""Fails when an #include in src/ crosses a layer the wrong way.

The rule is the table between the "layers" markers of ARCHITECTURE.md: each row names a layer (a
folder of src/, or a folder inside one), the layers it may include and the outside libraries it
may include. A file belongs to the deepest layer whose folder holds it.
"""

import pathlib
import re
import sys

# The outside libraries by the headers that show them; the C++ standard library and POSIX are
# allowed everywhere.
LIBRARY_HEADERS = {
    "Qt": re.compile(r"Q[A-Z]\w*$|Qt\w*/"),
    "X11": re.compile(r"X11/"),
    "libpng": re.compile(r"png\.h$"),
    "libjpeg": re.compile(r"jpeglib\.h$|jerror\.h$"),
    "zlib": re.compile(r"zlib\.h$"),
    "fontconfig": re.compile(r"fontconfig/"),
    "FreeType": re.compile(r"ft2build\.h$|freetype/"),
    "libzip": re.compile(r"zip\.h$"),
    "libcurl": re.compile(r"curl/"),
    "OpenSSL": re.compile(r"openssl/"),
    "CLI11": re.compile(r"CLI/"),
    "Wayland": re.compile(r"wayland-"),
    "PipeWire": re.compile(r"pipewire/|spa/"),
    # The Windows API and its parts; the C runtime's own headers (io.h) are the system's C headers.
    "Win32": re.compile(r"(windows|winuser|wingdi|winbase|shellapi|shlobj|mapi|dxgi\w*|d3d\w*)\.h$",
                        re.I),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def read_rules(architecture):
    text = architecture.read_text(encoding="utf-8")
    match = re.search(r"<!-- layers: begin -->(.*?)<!-- layers: end -->", text, re.S)
    if not match:
        sys.exit(f"{architecture}: no table between <!-- layers: begin --> and <!-- layers: end -->")
    rules = {}
    for line in match.group(1).splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) != 3 or cells[0] in ("layer", "") or set(cells[0]) <= {"-"}:
            continue
        layer, inner, outside = cells
        split = lambda cell: {item.strip() for item in cell.split(",") if item.strip()}
        rules[layer] = (split(inner), split(outside))
    unknown = {lib for _, (_, outside) in rules.items() for lib in outside} - set(LIBRARY_HEADERS)
    if unknown:
        sys.exit(f"{architecture}: libraries the check does not know: {sorted(unknown)}")
    return rules


def layer_of(path, layers):
    """The deepest layer whose folder holds `path` (relative to src/), or None."""
    best = None
    for layer in layers:
        if (path == layer or path.startswith(layer + "/")) and (best is None or len(layer) > len(best)):
            best = layer
    return best


def check(source_root, rules):
    faults = []
    for file in sorted(source_root.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        relative = file.relative_to(source_root).as_posix()
        layer = layer_of(relative, rules)
        if layer is None:
            faults.append(f"{relative}: its folder is no layer of ARCHITECTURE.md")
            continue
        inner, outside = rules[layer]
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, header = match.groups()
            where = f"{relative}:{number}: {layer} includes {header}"
            if kind == '"':
                if "/" not in header:
                    continue  # a header generated beside the sources (ui_*.h)
                target = layer_of(header, rules)
                if target is None:
                    faults.append(f"{where}, which is in no layer")
                elif target != layer and target not in inner:
                    faults.append(f"{where} of layer {target}")
            else:
                for library, pattern in LIBRARY_HEADERS.items():
                    if pattern.match(header) and library not in outside:
                        faults.append(f"{where} of {library}")
    return faults


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2]
    rules = read_rules(root / "ARCHITECTURE.md")
    faults = check(root / "src", rules)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} includes cross the layers of ARCHITECTURE.md")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
