#!/usr/bin/env python3
"""Checks over the sources that every text the user reads comes from a translation.

1. Every catalogue message the code uses, by its name msg::k<name> (base/message_ids.h, which the
   build writes from the name= keys of data/jazyk.ini), is a named section of data/jazyk.ini with a
   non-empty CZ, EN and FR text, and the three texts have the same placeholders (%1, %2, ...).
   The code names every message id so: a bare number (or a constant holding one) where a call
   takes an id, an id computed from another, and an id constant declared in the code are faults.
2. The window code (src/app/gui) hands no bare string literal to a call that shows text: each
   such text goes through tr() / QCoreApplication::translate() (Qt's translation files) or the
   catalogue, except the few texts that are the same in every language (KEPT_AS_THEY_ARE).

Usage: user_texts_check.py SOURCE_ROOT     check the tree, list every fault, exit 1 on any
       user_texts_check.py --self-test     run both checks on a small tree with known faults and
                                           fail unless they report exactly those
"""
import pathlib
import re
import sys
import tempfile

LANGUAGES = ("CZ", "EN", "FR")

# How the code reaches a catalogue message: the calls that take a message id, and which of their
# arguments it is. There the code gives msg::k<name> or a variable holding one, never a number.
ID_CALLS = {
    "text": 0,  # MessageCatalogue::text
    "message": 0,  # the engines' message function
    "UserError": 0,
    "GridRefused": 0,
    "CaptureInputError": 0,
    "refuse": 0,  # the page grid's refusal
    "check_cm": 2,  # the page grid's check of a length
    "failure_text": 0,  # the update check's headline
    "ImageError": 2,
}
# A message id by its name.
MESSAGE_NAME = r"msg::k(\w+)"
# A declared integer constant: its name and value.
INT_CONSTANT = r"constexpr\s+int\s+(k\w+)\s*=\s*(\d+)\s*;"
# A declared constant whose name says it holds message ids.
MESSAGE_CONSTANT = r"constexpr\s+int\s+(k\w*Message\w*)\s*(?:\[\s*\d*\s*\])?\s*="

# Calls whose string arguments the user reads on screen.
SHOWING_CALLS = (
    "setText", "setWindowTitle", "setTitle", "setToolTip", "setStatusTip", "setWhatsThis",
    "setPlaceholderText", "setLabelText", "setItemText", "addItem", "addItems", "insertItem",
    "setInformativeText", "setDetailedText", "setButtonText", "setPrefix", "setSuffix",
    "setFormat", "inform", "ask", "stage", "show_error_box", "information", "warning",
    "critical", "question", "getOpenFileName", "getSaveFileName", "getExistingDirectory",
    "QMessageBox", "QLabel", "QPushButton", "QCheckBox", "QGroupBox", "QRadioButton",
)
# Wrappers whose contents are translated.
TRANSLATING = ("tr", "translate", "QT_TR_NOOP", "QT_TRANSLATE_NOOP")

# Texts that are the same in every language, and why.
KEPT_AS_THEY_ARE = {
    "Loxera",  # the program's name: the caption of the main window and of every message box
    "STOP",    # the STOP window's caption, a word every user of the program knows from the window
    "CZ", "EN", "FR",  # the language codes of the language box
    "km", "m",  # units of the scale bar
    # The map file dialog's filter: file formats by their names, as every system names them.
    "Portable Graphics Network (*.png);;Bitmaps (*.bmp);;",
    "Jpeg (*.jpg, *.jpeg) (*.jpg);;Jpeg (*.jpg, *.jpeg) (*.jpeg)",
}

STRING = r'"(?:\\.|[^"\\\n])*"'
CHAR = r"'(?:\\.|[^'\\\n])*'"


def without_comments(code):
    """The code with its comments blanked out; strings are kept as they are."""
    pattern = re.compile(rf"({STRING}|{CHAR})|(//[^\n]*|/\*.*?\*/)", re.S)
    return pattern.sub(lambda m: m.group(1) or re.sub(r"[^\n]", " ", m.group(2)), code)


def call_arguments(code, open_paren):
    """The text between the parenthesis at open_paren and its match, strings skipped over."""
    depth = 0
    i = open_paren
    while i < len(code):
        c = code[i]
        if c == '"' or c == "'":
            m = re.compile(STRING if c == '"' else CHAR).match(code, i)
            i = m.end() if m else i + 1
            continue
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
            if depth == 0:
                return code[open_paren + 1:i]
        i += 1
    return code[open_paren + 1:]


def split_arguments(arguments):
    """The top-level arguments of a call, stripped."""
    parts, depth, start, i = [], 0, 0, 0
    while i < len(arguments):
        c = arguments[i]
        if c == '"' or c == "'":
            m = re.compile(STRING if c == '"' else CHAR).match(arguments, i)
            i = m.end() if m else i + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "," and depth == 0:
            parts.append(arguments[start:i].strip())
            start = i + 1
        i += 1
    parts.append(arguments[start:].strip())
    return parts


def without_calls(code, names):
    """The code with every call of the named functions (and its arguments) blanked out."""
    pattern = re.compile(r"\b(?:%s)\s*\(" % "|".join(names))
    while True:
        m = pattern.search(code)
        if not m:
            return code
        inner = call_arguments(code, m.end() - 1)
        end = m.end() + len(inner) + 1
        code = code[:m.start()] + " " * (end - m.start()) + code[end:]


def sources(root, folder, suffixes=(".h", ".cpp")):
    base = root / folder
    return sorted(p for p in base.rglob("*") if p.suffix in suffixes and p.is_file())


def read_catalogue(path):
    """{name: (id, {language code (upper case): text})} of the named sections of an INI file."""
    messages = {}
    section = None
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if not line or line.startswith(";"):
            continue
        m = re.fullmatch(r"\[(\d+)\]", line)
        if m:
            section = (int(m.group(1)), {})
            continue
        if line.startswith("["):
            section = None
        elif section is not None and "=" in line:
            key, value = line.split("=", 1)
            key = key.strip().upper()
            if key == "NAME":
                messages[value.strip()] = section
            else:
                section[1][key] = value
    return messages


def line_of(code, position):
    return code.count("\n", 0, position) + 1


def declared_here(code, start):
    """Whether the name at `start` is declared there (std::string text(6, '0')), not called."""
    before = code[:start].rstrip()
    if before.endswith(("->", ".", "::")):
        return False
    previous = re.search(r"(\w+|>)$", before)
    return previous is not None and previous.group(1) not in ("return", "throw", "else", "case")


def id_faults(root):
    """The places in src/ that give a message id otherwise than by its name."""
    texts = {}
    constants = {}  # name -> value, of the integer constants declared in src/
    faults = []
    for path in sources(root, "src"):
        code = without_comments(path.read_text(encoding="utf-8"))
        place = str(path.relative_to(root))
        texts[place] = code
        for m in re.finditer(INT_CONSTANT, code):
            constants[m.group(1)] = m.group(2)
        for m in re.finditer(MESSAGE_CONSTANT, code):
            faults.append(f"{place}:{line_of(code, m.start())}: {m.group(1)} declares message ids "
                          f"of its own; name each by msg::k<name> of data/jazyk.ini")
    # A call, or an object of an error class made with its arguments (UserError error(212, ...)).
    calls = re.compile(r"\b(%s)(\s+\w+)?\s*\(" % "|".join(ID_CALLS))
    for place, code in texts.items():
        for m in calls.finditer(code):
            name, variable = m.group(1), m.group(2)
            if variable and not name[0].isupper():
                continue  # std::string text(...) is no call of a catalogue function
            if not variable and declared_here(code, m.start()):
                continue
            arguments = split_arguments(call_arguments(code, m.end() - 1))
            position = ID_CALLS[name]
            if position >= len(arguments):
                continue
            argument = arguments[position]
            where = f"{place}:{line_of(code, m.start())}: {name}{variable or ''}({argument})"
            if re.fullmatch(r"\d+", argument) or argument in constants:
                faults.append(f"{where} gives a message id as a number; name it by "
                              f"msg::k<name> of data/jazyk.ini")
            elif re.search(MESSAGE_NAME, argument) and re.search(r"[-+]", argument):
                faults.append(f"{where} computes a message id; name each message by "
                              f"msg::k<name> of data/jazyk.ini")
    return faults


def used_names(root):
    """{name: [where it is used]} for every msg::k<name> in the code of src/."""
    names = {}
    for path in sources(root, "src"):
        code = without_comments(path.read_text(encoding="utf-8"))
        for m in re.finditer(MESSAGE_NAME, code):
            names.setdefault(m.group(1), []).append(str(path.relative_to(root)))
    return names


def catalogue_faults(root):
    catalogue = read_catalogue(root / "data" / "jazyk.ini")
    faults = id_faults(root)
    for name, places in sorted(used_names(root).items()):
        where = ", ".join(sorted(set(places)))
        if name not in catalogue:
            faults.append(f"msg::k{name} ({where}) is no name= of a section of jazyk.ini")
            continue
        message_id, texts = catalogue[name]
        message = f"msg::k{name} [{message_id}] ({where})"
        for language in LANGUAGES:
            if not texts.get(language, "").strip():
                faults.append(f"{message} has no {language} text")
        placeholders = {language: sorted(set(re.findall(r"%[1-9]", texts.get(language, ""))))
                        for language in LANGUAGES if texts.get(language, "").strip()}
        if len({tuple(p) for p in placeholders.values()}) > 1:
            faults.append(f"{message} has other placeholders in some languages: {placeholders}")
    return faults


def literal_faults(root):
    faults = []
    showing = re.compile(r"\b(?:%s)\s*\(" % "|".join(SHOWING_CALLS))
    for path in sources(root, pathlib.Path("src") / "app" / "gui"):
        code = without_comments(path.read_text(encoding="utf-8"))
        for m in showing.finditer(code):
            arguments = without_calls(call_arguments(code, m.end() - 1), TRANSLATING)
            for literal in re.findall(STRING, arguments):
                text = literal[1:-1]
                # Placeholders (%1, and %p, %v, %m of a progress bar) are no words.
                words = re.sub(r"%[1-9pvm]", "", text)
                if re.search(r"[^\W\d_]", words) and text not in KEPT_AS_THEY_ARE:
                    line = code.count("\n", 0, m.start()) + 1
                    faults.append(f"{path.relative_to(root)}:{line}: {literal} is shown as it is, "
                                  f"in no translation")
    return faults


def check(root):
    return catalogue_faults(root) + literal_faults(root)


SELF_TEST_FILES = {
    "data/jazyk.ini": (
        "[2]\nname=Two\nCZ=Dva\nEN=Two\n\n"               # no FR
        "[10]\nname=Ten\nCZ=Deset\nEN=Ten\nFR=Dix\n\n"     # as it should be
        "[12]\nname=Twelve\nCZ=%1 a %2\nEN=%1 and\nFR=%1 et %2\n\n"  # EN lost %2
        "[14]\nname=Fourteen\nCZ=x\nEN=\nFR=x\n\n"        # empty EN
        "[15]\nCZ=x\nEN=x\nFR=x\n"                         # no name: the code cannot use it
    ),
    "src/engine/engine.cpp": (
        "constexpr int kGoneMessage = 999;\n"
        "constexpr int kAxisRefused = 10;\n"
        "constexpr int kInterval = 16;  // no id, and never given as one\n"
        "constexpr int kReasonMessages[] = {12, 14};\n"
        "const int kReasons[] = {msg::kTwelve, msg::kFourteen};\n"
        "void f(int id) {\n"
        "    ui.inform(catalogue.text(msg::kTwo));\n"
        "    refuse(msg::kTen + axis.offset, \"english\");\n"
        "    ui.inform(message(15));\n"
        "    check_cm(settings.overlap_cm, \"overlap\", 17);\n"
        "    GridRefused(kAxisRefused, \"english\");\n"
        "    ui.inform(catalogue.text(msg::kGone) + catalogue.text(id));\n"
        "    ui.stage(text(msg::kTen), kInterval);\n"
        "    std::string text(6, '0');\n"
        "    const UserError refused(212, \"english\");\n"
        "    // text(42) and msg::kNotThere in a comment do not count\n"
        "}\n"
    ),
    "src/app/gui/window.cpp": (
        "void Window::show() {\n"
        "    label->setText(\"Ahoj\");\n"
        "    label->setText(tr(\"Překlad\"));\n"
        "    box.setWindowTitle(QCoreApplication::translate(\"Window\", \"Titulek (%1)\")\n"
        "                           .arg(\"%1\"));\n"
        "    stop->setText(QStringLiteral(\"STOP\"));\n"
        "    size->setText(QString::number(5) + \" px\");\n"
        "    ui.inform(\n"
        "        std::string(\"Hotovo\") + path);\n"
        "    edit->setText(\"\");\n"
        "    bar->setFormat(\" %p %\");\n"
        "    // label->setText(\"in a comment\");\n"
        "}\n"
    ),
}

SELF_TEST_FAULTS = [
    "src/engine/engine.cpp:1: kGoneMessage declares message ids of its own; name each by "
    "msg::k<name> of data/jazyk.ini",
    "src/engine/engine.cpp:4: kReasonMessages declares message ids of its own; name each by "
    "msg::k<name> of data/jazyk.ini",
    "src/engine/engine.cpp:8: refuse(msg::kTen + axis.offset) computes a message id; name each "
    "message by msg::k<name> of data/jazyk.ini",
    "src/engine/engine.cpp:9: message(15) gives a message id as a number; name it by "
    "msg::k<name> of data/jazyk.ini",
    "src/engine/engine.cpp:10: check_cm(17) gives a message id as a number; name it by "
    "msg::k<name> of data/jazyk.ini",
    "src/engine/engine.cpp:11: GridRefused(kAxisRefused) gives a message id as a number; name it "
    "by msg::k<name> of data/jazyk.ini",
    "src/engine/engine.cpp:15: UserError refused(212) gives a message id as a number; name it by "
    "msg::k<name> of data/jazyk.ini",
    "msg::kFourteen [14] (src/engine/engine.cpp) has no EN text",
    "msg::kGone (src/engine/engine.cpp) is no name= of a section of jazyk.ini",
    "msg::kTwelve [12] (src/engine/engine.cpp) has other placeholders in some languages: "
    "{'CZ': ['%1', '%2'], 'EN': ['%1'], 'FR': ['%1', '%2']}",
    "msg::kTwo [2] (src/engine/engine.cpp) has no FR text",
    'src/app/gui/window.cpp:2: "Ahoj" is shown as it is, in no translation',
    'src/app/gui/window.cpp:7: " px" is shown as it is, in no translation',
    'src/app/gui/window.cpp:8: "Hotovo" is shown as it is, in no translation',
]


def self_test():
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for name, text in SELF_TEST_FILES.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        found = check(root)
    if found != SELF_TEST_FAULTS:
        print("the checks report:", *found, sep="\n  ")
        print("where they should report:", *SELF_TEST_FAULTS, sep="\n  ")
        return 1
    print(f"ok: the checks find the {len(found)} faults of the broken tree")
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    faults = check(pathlib.Path(argv[1]))
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print("ok: every catalogue message the code uses is in CZ, EN and FR, and the windows show "
          "no untranslated text")
    return 0


sys.exit(main(sys.argv))
