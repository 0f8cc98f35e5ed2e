#!/usr/bin/env python3
"""Refreshes the language modules' sources in data/translations/ from the window sources.

lupdate collects every translatable text of the windows (their source language is Czech); this
script then fills in the English and French texts from the tables below, so that the .ts files
stay reproducible. The Czech module repeats the source texts. Run it after changing a window's
texts and commit the .ts files with the tables.
"""
import pathlib
import re
import subprocess
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent
LUPDATE = "/usr/lib/qt6/bin/lupdate"
SOURCES = [ROOT / "src" / "app" / "gui"]

# Czech source text -> (English, French). Texts not listed (numbers, codes) stay as they are.
TEXTS = {
    "1. Snímaná oblast": ("1. Capture area", "1. Zone capturée"),
    "Zachytit oblast mapy\ndle velikosti okna\nprogramu":
        ("Take the map area\nfrom the size of the\nprogram window",
         "Prendre la zone de\nla carte selon la taille\nde la fenêtre"),
    "2. Počet zachycených obrázků": ("2. Number of tiles", "2. Nombre d'images"),
    "3. Začít snímat mapy": ("3. Start capturing", "3. Lancer la capture"),
    "Zastavit": ("Stop", "Arrêter"),
    "Otevřít výstup": ("Open result", "Voir le résultat"),
    "4. PDF / Word Map CREATOR": ("4. PDF / Word atlas", "4. Atlas PDF / Word"),
    "Cesta k souboru": ("File path", "Chemin du fichier"),
    "Okraj Word": ("Word margin", "Marge Word"),
    "Poměr - 1 :": ("Ratio - 1 :", "Rapport - 1 :"),
    "Přesah (cm)": ("Overlap (cm)", "Recouvr. (cm)"),
    "vynechat 1. stranu prázdnou": ("leave page 1 blank", "laisser la page 1 vide"),
    "Měřítko": ("Scale", "Échelle"),
    "Zobrazit": ("Show", "Afficher"),
    "PDF rozložení": ("PDF layout", "Mise en page PDF"),
    "Nastavení": ("Settings", "Paramètres"),
    "Časový interval snímání": ("Capture interval", "Intervalle de capture"),
    "sekundy": ("seconds", "secondes"),
    "Pás překryvu dlaždic (px)": ("Tile overlap band (px)", "Bande de recouvrement (px)"),
    ("Sousední obrázky se překrývají o tolik pixelů; podle společného pásu se obrázky přiloží "
     "přesně k sobě, i když mapa nesleduje tažení na pixel. 0 = bez překryvu."):
        ("Neighbouring tiles overlap by this many pixels; the shared band lets the tiles be "
         "aligned exactly even when the map does not follow the drag to the pixel. 0 = no "
         "overlap.",
         "Les images voisines se recouvrent d'autant de pixels ; la bande commune permet de les "
         "aligner exactement même quand la carte ne suit pas le glissement au pixel près. "
         "0 = sans recouvrement."),
    "Směr": ("Direction", "Direction"),
    "nahoru a doleva": ("up and left", "haut et gauche"),
    "dolů a doprava": ("down and right", "bas et droite"),
    # the capture area's one-letter captions (x, y, height, width) and the words that name the
    # capture fields in messages
    "x": ("x", "x"),
    "y": ("y", "y"),
    "v": ("h", "h"),
    "š": ("w", "l"),
    "výška": ("height", "hauteur"),
    "šířka": ("width", "largeur"),
    "nahoru": ("up", "vers le haut"),
    "doleva": ("left", "vers la gauche"),
    "Výstupní adresář": ("Output folder", "Dossier de sortie"),
    "Otevřít úložiště": ("Open storage", "Voir le stockage"),
    "Vymazat úložiště": ("Clear storage", "Vider le stockage"),
    "Jazyk / language / langue": ("Jazyk / language / langue", "Jazyk / language / langue"),
    "Průhlednost okna": ("Window transparency", "Transparence de la fenêtre"),
    "Okno vždy nahoře": ("Always on top", "Au premier plan"),
    "Znovu sloučit obrázky...": ("Merge tiles again...", "Réassembler les images..."),
    "!!!!    NÁVOD    !!!!": ("!!!!    MANUAL    !!!!", "!!!!    MANUEL    !!!!"),
    "Aktualizovat": ("Update", "Mettre à jour"),
    "Odeslat protokol": ("Send log", "Envoyer le journal"),
    "Složka %1 neexistuje. Vytvořit ji?":
        ("The folder %1 does not exist. Create it?", "Le dossier %1 n'existe pas. Le créer ?"),
    "Složku %1 se nepodařilo vytvořit.":
        ("The folder %1 could not be created.", "Impossible de créer le dossier %1."),
    # the page layout settings window; its title is the name of the main window's button
    "Uložit": ("Save", "Enregistrer"),
    "Výchozí": ("Defaults", "Par défaut"),
    "Orientace": ("Orientation", "Orientation"),
    "na výšku": ("portrait", "portrait"),
    "na šířku": ("landscape", "paysage"),
    # the roles of its labels (the page number box's caption, the tool tips) and the position
    # readout of a drag
    "č.": ("No", "n°"),
    "Číslo stránky": ("Page number", "Numéro de page"),
    "Číslo sousední stránky nahoře": ("Number of the page above", "Numéro de la page du dessus"),
    "Číslo sousední stránky dole": ("Number of the page below", "Numéro de la page du dessous"),
    "Číslo sousední stránky vlevo": ("Number of the page to the left",
                                     "Numéro de la page de gauche"),
    "Číslo sousední stránky vpravo": ("Number of the page to the right",
                                      "Numéro de la page de droite"),
    "Horní okraj": ("Top margin", "Marge du haut"),
    "Dolní okraj": ("Bottom margin", "Marge du bas"),
    "Levý okraj": ("Left margin", "Marge de gauche"),
    "Pravý okraj": ("Right margin", "Marge de droite"),
    "x = %1 cm\ny = %2 cm": ("x = %1 cm\ny = %2 cm", "x = %1 cm\ny = %2 cm"),
    "%1 cm": ("%1 cm", "%1 cm"),
    # closing it with changes not saved
    "Rozložení stránky má neuložené změny. Uložit je?":
        ("The page layout has unsaved changes. Save them?",
         "La mise en page a des modifications non enregistrées. Les enregistrer ?"),
    "Zahodit": ("Discard", "Abandonner"),
    # the preview window
    "Náhled": ("Preview", "Aperçu"),
    # the hint over the frame of the screen on which the capture area is drawn (Wayland)
    "Táhněte myší přes oblast mapy; Esc zruší.":
        ("Drag the mouse across the map area; Esc cancels.",
         "Faites glisser la souris sur la zone de la carte ; Échap annule."),
    # the Cancel button beside the progress bar of a long job
    "%1 px": ("%1 px", "%1 px"),
    "Zrušit": ("Cancel", "Annuler"),
}

LANGUAGES = {"en": ("en_GB", 0), "fr": ("fr_FR", 1), "cs": ("cs_CZ", None)}


def fill(ts_file, column):
    tree = ET.parse(ts_file)
    for message in tree.iter("message"):
        source = message.findtext("source")
        translation = message.find("translation")
        texts = TEXTS.get(source)
        if texts is None and column is not None:
            translation.text = None
            translation.set("type", "unfinished")
            continue
        # The Czech module carries the source texts themselves, so it loads like the others.
        translation.text = source if column is None else texts[column]
        translation.attrib.pop("type", None)
    tree.write(ts_file, encoding="utf-8", xml_declaration=True)


def main():
    folder = ROOT / "data" / "translations"
    folder.mkdir(parents=True, exist_ok=True)
    for code, (locale, column) in LANGUAGES.items():
        ts_file = folder / f"loxera_{code}.ts"
        subprocess.run([LUPDATE, "-silent", "-no-obsolete", "-source-language", "cs_CZ",
                        "-target-language", locale, *map(str, SOURCES), "-ts", str(ts_file)],
                       check=True)
        fill(ts_file, column)
    missing = set()
    for message in ET.parse(folder / "loxera_en.ts").iter("message"):
        source = message.findtext("source")
        if source not in TEXTS and re.search(r"[^\d\s,.]", source):
            missing.add(source)
    for text in sorted(missing):
        print("no English / French text for:", repr(text))


main()
