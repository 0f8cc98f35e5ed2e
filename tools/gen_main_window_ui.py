#!/usr/bin/env python3
"""Writes src/app/gui/main_window.ui, the main window's layout, from the control table below.

The window is laid out with absolute positions in client pixels, like the original design, so a
table is easier to check against the design than hand-written Designer XML. Run it after editing
the table and commit both files.
"""
import sys
from xml.sax.saxutils import escape

# (class, name, parent, x, y, w, h, extra properties)
# Group boxes of the top level; their background colours are set by the window itself.
GROUPS = {
    "GroupBox3": ("1. Snímaná oblast", 8, 8, 161, 145),
    "GroupBox1": ("2. Počet zachycených obrázků", 175, 8, 199, 145),
    "GroupBox2": ("4. PDF / Word Map CREATOR", 8, 198, 366, 288),
    "GroupBox4": ("Nastavení", 380, 8, 331, 478),
}

BAND_TIP = ("Sousední obrázky se překrývají o tolik pixelů; podle společného pásu se obrázky "
            "přiloží přesně k sobě, i když mapa nesleduje tažení na pixel. 0 = bez překryvu.")

def text(value):
    return ("string", value)

CONTROLS = [
    # group 1: the capture area
    ("QPushButton", "Button2", "GroupBox3", 13, 23, 139, 58,
     {"text": text("Zachytit oblast mapy\ndle velikosti okna\nprogramu")}),
    ("QLabel", "Label2", "GroupBox3", 16, 93, 10, 13, {"text": text("x")}),
    ("QLineEdit", "x_edit", "GroupBox3", 29, 88, 44, 21, {"text": text("0")}),
    ("QLabel", "Label5", "GroupBox3", 16, 117, 10, 13, {"text": text("y")}),
    ("QLineEdit", "y_edit", "GroupBox3", 29, 113, 44, 21, {"text": text("0")}),
    ("QLabel", "Label9", "GroupBox3", 88, 93, 10, 13, {"text": text("v")}),
    ("QLineEdit", "vyska_edit", "GroupBox3", 100, 88, 45, 21, {"text": text("0")}),
    ("QLabel", "Label10", "GroupBox3", 88, 117, 10, 13, {"text": text("š")}),
    ("QLineEdit", "sirka_edit", "GroupBox3", 100, 113, 45, 21, {"text": text("0")}),
    # group 2: number of tiles
    ("QLabel", "Image2", "GroupBox1", 12, 29, 125, 69, {"scaledContents": ("bool", "true")}),
    ("QLineEdit", "pocet_nahoru_Edit", "GroupBox1", 143, 48, 32, 21, {"text": text("5")}),
    ("loxera::UpDown", "UpDown2", "GroupBox1", 175, 48, 16, 21, {}),
    ("QLineEdit", "pocet_doleva_edit", "GroupBox1", 72, 104, 33, 21, {"text": text("5")}),
    ("loxera::UpDown", "UpDown1", "GroupBox1", 105, 104, 16, 21, {}),
    # start and stop
    ("QPushButton", "Button1", None, 8, 159, 161, 33, {"text": text("3. Začít snímat mapy")}),
    ("QPushButton", "Button5", None, 175, 159, 105, 33, {"text": text("Zastavit")}),
    ("QPushButton", "Button15", None, 286, 159, 88, 33,
     {"text": text("Otevřít výstup"), "enabled": ("bool", "false")}),
    # group 4: PDF and Word
    ("QLabel", "Label3", "GroupBox2", 10, 20, 150, 13, {"text": text("Cesta k souboru")}),
    ("QLineEdit", "Edit7", "GroupBox2", 10, 36, 318, 21, {}),
    ("QPushButton", "Button9", "GroupBox2", 332, 36, 25, 21, {"text": text("...")}),
    ("QLabel", "Label4", "GroupBox2", 10, 68, 95, 13, {"text": text("Okraj Word")}),
    ("QLineEdit", "Edit3", "GroupBox2", 110, 64, 40, 21, {"text": text("1,5")}),
    ("QLabel", "Label7", "GroupBox2", 10, 94, 95, 13, {"text": text("Poměr - 1 :")}),
    ("QLineEdit", "Edit4", "GroupBox2", 110, 90, 40, 21, {"text": text("2")}),
    ("QLabel", "Label12", "GroupBox2", 10, 120, 95, 13, {"text": text("Přesah (cm)")}),
    ("QLineEdit", "Edit5", "GroupBox2", 110, 116, 40, 21, {"text": text("1")}),
    ("QCheckBox", "prvni_prazdna", "GroupBox2", 170, 66, 190, 17,
     {"text": text("vynechat 1. stranu prázdnou"), "checked": ("bool", "true")}),
    ("QGroupBox", "GroupBox5", "GroupBox2", 8, 146, 350, 74, {"title": text("Měřítko")}),
    ("QCheckBox", "CheckBox4", "GroupBox5", 8, 18, 90, 17,
     {"text": text("Zobrazit"), "checked": ("bool", "true")}),
    ("QFrame", "Panel1", "GroupBox5", 8, 42, 185, 19,
     {"frameShape": ("enum", "QFrame::Panel"), "frameShadow": ("enum", "QFrame::Raised")}),
    ("QLabel", "Label17", "GroupBox5", 200, 45, 10, 13, {"text": text("=")}),
    ("QLineEdit", "Edit6", "GroupBox5", 212, 41, 44, 21, {"text": text("30")}),
    ("QComboBox", "ComboBox2", "GroupBox5", 262, 41, 60, 21, {"editable": ("bool", "true")}),
    ("QProgressBar", "ProgressBar1", "GroupBox2", 8, 226, 350, 14,
     {"visible": ("bool", "false"), "value": ("number", "0")}),
    ("QPushButton", "Button8", "GroupBox2", 8, 246, 100, 32, {"text": text("WORD")}),
    ("QPushButton", "Button12", "GroupBox2", 116, 246, 100, 32, {"text": text("PDF")}),
    ("QPushButton", "Button13", "GroupBox2", 224, 246, 134, 32, {"text": text("PDF rozložení")}),
    # settings
    ("QLabel", "Label1", "GroupBox4", 18, 31, 170, 13, {"text": text("Časový interval snímání")}),
    ("QLineEdit", "cas_Edit", "GroupBox4", 18, 50, 33, 21, {"text": text("2")}),
    ("loxera::UpDown", "UpDown3", "GroupBox4", 51, 50, 16, 21, {}),
    ("QLabel", "Label6", "GroupBox4", 73, 53, 60, 13, {"text": text("sekundy")}),
    ("QGroupBox", "RadioGroup1", "GroupBox4", 200, 23, 114, 58, {"title": text("Směr")}),
    ("QRadioButton", "RadioButton0", "RadioGroup1", 8, 17, 104, 17,
     {"text": text("nahoru a doleva"), "checked": ("bool", "true")}),
    ("QRadioButton", "RadioButton1", "RadioGroup1", 8, 36, 104, 17,
     {"text": text("dolů a doprava")}),
    ("QLabel", "Label8", "GroupBox4", 17, 103, 150, 13, {"text": text("Výstupní adresář")}),
    ("QPushButton", "Button6", "GroupBox4", 271, 101, 41, 17, {"text": text("...")}),
    ("QLineEdit", "vystup_Edit", "GroupBox4", 17, 119, 295, 31, {"readOnly": ("bool", "true")}),
    ("QPushButton", "Button14", "GroupBox4", 104, 156, 90, 25, {"text": text("Otevřít úložiště")}),
    ("QPushButton", "Button10", "GroupBox4", 200, 156, 112, 25, {"text": text("Vymazat úložiště")}),
    ("QLabel", "Label11", "GroupBox4", 16, 187, 200, 13, {"text": text("Jazyk / language / langue")}),
    ("QComboBox", "ComboBox1", "GroupBox4", 17, 206, 54, 21, {}),
    ("QLabel", "Label18", "GroupBox4", 16, 245, 150, 13, {"text": text("Průhlednost okna")}),
    ("QSlider", "TrackBar1", "GroupBox4", 9, 264, 320, 32,
     {"orientation": ("enum", "Qt::Horizontal"), "minimum": ("number", "50"),
      "maximum": ("number", "255"), "value": ("number", "255"),
      "tickPosition": ("enum", "QSlider::TicksBelow"), "tickInterval": ("number", "10")}),
    ("QCheckBox", "CheckBox1", "GroupBox4", 16, 302, 121, 17,
     {"text": text("Okno vždy nahoře"), "layoutDirection": ("enum", "Qt::RightToLeft")}),
    ("QLabel", "Label19", "GroupBox4", 16, 327, 200, 13, {"text": text("Pás překryvu dlaždic (px)")}),
    ("QLineEdit", "pas_Edit", "GroupBox4", 222, 323, 40, 21,
     {"text": text("64"), "toolTip": text(BAND_TIP)}),
    ("QPushButton", "Button18", "GroupBox4", 9, 350, 144, 28,
     {"text": text("Znovu sloučit obrázky...")}),
    ("QPushButton", "Button4", "GroupBox4", 160, 350, 161, 28,
     {"text": text("!!!!    NÁVOD    !!!!")}),
    ("QPushButton", "Button11", "GroupBox4", 223, 421, 98, 25, {"text": text("Aktualizovat")}),
    ("QPushButton", "Button16", "GroupBox4", 224, 450, 99, 25, {"text": text("Odeslat protokol")}),
]

COMBO_ITEMS = {"ComboBox1": ["CZ", "EN", "FR"], "ComboBox2": ["km", "m"]}
NOT_TRANSLATED = {"...", "=", "CZ", "EN", "FR", "km", "m", "WORD", "PDF", "64"}

# Tab order: the groups in the order of the work, 1 to 4, then the settings.
TAB_ORDER = [
    "Button2", "x_edit", "y_edit", "vyska_edit", "sirka_edit",
    "pocet_nahoru_Edit", "pocet_doleva_edit",
    "Button1", "Button5", "Button15",
    "Edit7", "Button9", "Edit3", "Edit4", "Edit5", "prvni_prazdna", "CheckBox4", "Edit6",
    "ComboBox2", "Button8", "Button12", "Button13",
    "cas_Edit", "RadioButton0", "RadioButton1", "Button6", "Button14", "Button10", "ComboBox1",
    "TrackBar1", "CheckBox1", "pas_Edit", "Button18", "Button4", "Button11", "Button16",
]


def prop(name, kind, value):
    if kind == "string":
        notr = ' notr="true"' if value in NOT_TRANSLATED else ""
        return f'<property name="{name}"><string{notr}>{escape(value)}</string></property>'
    return f'<property name="{name}"><{kind}>{value}</{kind}></property>'


def geometry(x, y, w, h):
    return (f'<property name="geometry"><rect><x>{x}</x><y>{y}</y><width>{w}</width>'
            f'<height>{h}</height></rect></property>')


def widget(cls, name, x, y, w, h, props, children):
    out = [f'<widget class="{cls}" name="{name}">', geometry(x, y, w, h)]
    out += [prop(k, *v) for k, v in props.items()]
    for item in COMBO_ITEMS.get(name, []):
        out.append(f'<item><property name="text"><string notr="true">{item}</string></property></item>')
    out += children
    out.append("</widget>")
    return "\n".join(out)


def build(parent):
    parts = []
    for name, (title, x, y, w, h) in GROUPS.items():
        if parent is None:
            props = {"title": text(title)}
            parts.append(widget("QGroupBox", name, x, y, w, h, props, [build(name)]))
    for cls, name, p, x, y, w, h, props in CONTROLS:
        if p == parent:
            parts.append(widget(cls, name, x, y, w, h, props, [build(name)]))
    return "\n".join(parts)


def main():
    tab_stops = "\n".join(f"<tabstop>{name}</tabstop>" for name in TAB_ORDER)
    ui = f"""<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
<class>Tmapy_form</class>
<widget class="QWidget" name="Tmapy_form">
{geometry(0, 0, 726, 511)}
<property name="windowTitle"><string notr="true">Loxera</string></property>
{build(None)}
</widget>
<tabstops>
{tab_stops}
</tabstops>
<customwidgets>
<customwidget><class>loxera::UpDown</class><extends>QWidget</extends><header>app/gui/up_down.h</header></customwidget>
</customwidgets>
<resources/>
<connections/>
</ui>
"""
    sys.stdout.write(ui)


main()
