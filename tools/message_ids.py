#!/usr/bin/env python3
"""Writes base/message_ids.h, the catalogue message ids by name, from data/jazyk.ini.

Each section of jazyk.ini is one message: [id] with a first key name=, the CamelCase name the code
uses for the id (name=PortalFailed gives loxera::msg::kPortalFailed). The build runs this script
whenever jazyk.ini or the script changes; the header is rewritten only when its text changes, so an
edited message text recompiles nothing.

The build fails, with every fault listed by line, on a section that is no message id (the program
looks a message up by the id written as a plain number), a section without a name, a name that is
not a CamelCase identifier, and a name or an id given twice.

Usage: message_ids.py CATALOGUE HEADER    write HEADER from CATALOGUE, exit 1 on any fault
       message_ids.py --self-test         fail unless the faults of small broken catalogues are
                                          found and a header is rewritten only when it changes
"""
import pathlib
import re
import sys
import tempfile

NAME = re.compile(r"[A-Z][A-Za-z0-9]*")
ID = re.compile(r"0|[1-9][0-9]*")


class CatalogueError(Exception):
    pass


def read_names(text, source):
    """[(id, name)] of the catalogue text, sorted by id; raises CatalogueError listing faults."""
    sections = []  # [id text, header line, name or None, name line]
    faults = []
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith(";"):
            continue
        header = re.fullmatch(r"\[([^\]]*)\]", line)
        if header:
            sections.append([header.group(1).strip(), number, None, None])
            continue
        key, equals, value = line.partition("=")
        if not equals or not sections or key.strip().lower() != "name":
            continue
        section = sections[-1]
        if section[2] is not None:
            faults.append(f"{source}:{number}: section [{section[0]}] has a second name= key "
                          f"(the first is on line {section[3]})")
            continue
        section[2], section[3] = value.strip(), number

    ids, names = {}, {}
    for id_text, line, name, name_line in sections:
        where = f"{source}:{line}: section [{id_text}]"
        if not ID.fullmatch(id_text):
            faults.append(f"{where} is no message id: the program looks messages up by their id "
                          f"written as a plain number")
        elif id_text in ids:
            faults.append(f"{where}: the id {id_text} is given twice "
                          f"(first on line {ids[id_text]})")
        else:
            ids[id_text] = line
        if name is None:
            faults.append(f"{where} has no name= key: give it the name the code uses for the id")
        elif not NAME.fullmatch(name):
            faults.append(f"{source}:{name_line}: name={name} of section [{id_text}] is not a "
                          f"CamelCase identifier (a capital letter, then letters and digits)")
        elif name in names:
            faults.append(f"{source}:{name_line}: name={name} of section [{id_text}] is given "
                          f"twice (first on line {names[name]})")
        else:
            names[name] = name_line
    if faults:
        raise CatalogueError("\n".join(faults))
    return sorted((int(id_text), name) for id_text, _, name, _ in sections)


def header_text(names):
    lines = [
        "// Generated from data/jazyk.ini by tools/message_ids.py at build time; do not edit.",
        "// The catalogue message ids, named by the name= key of their sections, sorted by id.",
        "#pragma once",
        "",
        "namespace loxera::msg {",
        "",
    ]
    lines += [f"inline constexpr int k{name} = {message_id};" for message_id, name in names]
    lines += ["", "}  // namespace loxera::msg", ""]
    return "\n".join(lines)


def write_if_changed(path, text):
    """Writes `text` to `path` unless the file already holds it; returns whether it wrote."""
    path = pathlib.Path(path)
    if path.is_file() and path.read_text(encoding="utf-8") == text:
        return False
    path.parent.mkdir(parents=True, exist_ok=True)
    temporary = path.with_name(path.name + ".tmp")
    temporary.write_text(text, encoding="utf-8")
    temporary.replace(path)
    return True


def generate(catalogue, header):
    catalogue = pathlib.Path(catalogue)
    names = read_names(catalogue.read_text(encoding="utf-8-sig"), str(catalogue))
    return write_if_changed(header, header_text(names))


# (what the catalogue does wrong, its text, what the refusal must say)
SELF_TEST_FAULTS = [
    ("no name", "[2]\nname=Two\nEN=Two\n[3]\nEN=Three\n",
     "c.ini:4: section [3] has no name= key"),
    ("duplicate name", "[2]\nname=Two\n[3]\nname=Two\n",
     "c.ini:4: name=Two of section [3] is given twice (first on line 2)"),
    ("duplicate id", "[2]\nname=Two\n; again\n[2]\nname=Deux\n",
     "c.ini:4: section [2]: the id 2 is given twice (first on line 1)"),
    ("not an identifier", "[2]\nname=two-ish\n",
     "c.ini:2: name=two-ish of section [2] is not a CamelCase identifier"),
    ("lower case start", "[2]\nname=two\n",
     "c.ini:2: name=two of section [2] is not a CamelCase identifier"),
    ("empty name", "[2]\nname=\n", "c.ini:2: name= of section [2] is not a CamelCase identifier"),
    ("id with a leading zero", "[02]\nname=Two\n", "c.ini:1: section [02] is no message id"),
    ("section that is no id", "[sluzby]\nname=Services\n",
     "c.ini:1: section [sluzby] is no message id"),
    ("second name key", "[2]\nname=Two\nNAME=Deux\n",
     "c.ini:3: section [2] has a second name= key (the first is on line 2)"),
]

SELF_TEST_CATALOGUE = ("; comment\n[19]\n name = MergedMapMissing \nEN=x\n\n"
                       "[2]\nName=CaptureStarting\nCZ=a=b\n[300]\nname=WorkFolderFailed\n")
SELF_TEST_HEADER = """\
// Generated from data/jazyk.ini by tools/message_ids.py at build time; do not edit.
// The catalogue message ids, named by the name= key of their sections, sorted by id.
#pragma once

namespace loxera::msg {

inline constexpr int kCaptureStarting = 2;
inline constexpr int kMergedMapMissing = 19;
inline constexpr int kWorkFolderFailed = 300;

}  // namespace loxera::msg
"""


def self_test():
    failures = []
    for what, text, expected in SELF_TEST_FAULTS:
        try:
            read_names(text, "c.ini")
            failures.append(f"{what}: accepted")
        except CatalogueError as error:
            if expected not in str(error):
                failures.append(f"{what}: said {error!s}, not {expected}")
    try:
        read_names("[2]\nEN=x\n[2]\nname=Two\n[3]\nname=Two\n", "c.ini")
        failures.append("three faults at once: accepted")
    except CatalogueError as error:
        if len(str(error).splitlines()) != 3:
            failures.append(f"three faults at once: listed {error!s}")

    with tempfile.TemporaryDirectory() as folder:
        catalogue = pathlib.Path(folder) / "jazyk.ini"
        header = pathlib.Path(folder) / "generated" / "base" / "message_ids.h"
        catalogue.write_text(SELF_TEST_CATALOGUE, encoding="utf-8")
        if not generate(catalogue, header):
            failures.append("the first run wrote no header")
        if header.read_text(encoding="utf-8") != SELF_TEST_HEADER:
            failures.append(f"the header reads:\n{header.read_text(encoding='utf-8')}")
        catalogue.write_text(SELF_TEST_CATALOGUE.replace("EN=x", "EN=y"), encoding="utf-8")
        if generate(catalogue, header):
            failures.append("a changed text rewrote the header")
        catalogue.write_text(SELF_TEST_CATALOGUE.replace("[300]", "[301]"), encoding="utf-8")
        if not generate(catalogue, header) or "kWorkFolderFailed = 301;" not in header.read_text():
            failures.append("a changed id did not rewrite the header")
        catalogue.write_text(SELF_TEST_CATALOGUE + "[4]\n", encoding="utf-8")
        try:
            generate(catalogue, header)
            failures.append("a catalogue with a fault was written")
        except CatalogueError:
            if "kWorkFolderFailed = 301;" not in header.read_text():
                failures.append("a catalogue with a fault changed the header")

    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print(f"ok: the {len(SELF_TEST_FAULTS)} broken catalogues are refused and the header is "
              f"rewritten only when it changes")
    return 1 if failures else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        generate(argv[1], argv[2])
    except CatalogueError as error:
        print(f"{error}\n{argv[1]}: no message ids written; every section needs a name= key "
              f"with a CamelCase name of its own", file=sys.stderr)
        return 1
    except OSError as error:
        print(f"message_ids.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
