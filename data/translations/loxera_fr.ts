<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="fr_FR" sourcelanguage="cs_CZ">
<context>
    <name>AreaPicker</name>
    <message>
        <location filename="../../src/app/gui/area_picker.cpp" line="93" />
        <source>Táhněte myší přes oblast mapy; Esc zruší.</source>
        <translation>Faites glisser la souris sur la zone de la carte ; Échap annule.</translation>
    </message>
</context>
<context>
    <name>BackgroundRun</name>
    <message>
        <location filename="../../src/app/gui/background_run.cpp" line="45" />
        <source>Zrušit</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>CaptureHandlers</name>
    <message>
        <location filename="../../src/app/gui/capture_handlers.cpp" line="48" />
        <source>nahoru</source>
        <translation>vers le haut</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/capture_handlers.cpp" line="49" />
        <source>doleva</source>
        <translation>vers la gauche</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/capture_handlers.cpp" line="54" />
        <source>výška</source>
        <translation>hauteur</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/capture_handlers.cpp" line="56" />
        <source>šířka</source>
        <translation>largeur</translation>
    </message>
</context>
<context>
    <name>FolderDialog</name>
    <message>
        <location filename="../../src/app/gui/folder_dialog.cpp" line="29" />
        <source>Složka %1 neexistuje. Vytvořit ji?</source>
        <translation>Le dossier %1 n'existe pas. Le créer ?</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/folder_dialog.cpp" line="39" />
        <source>Složku %1 se nepodařilo vytvořit.</source>
        <translation>Impossible de créer le dossier %1.</translation>
    </message>
</context>
<context>
    <name>PdfExportHandlers</name>
    <message>
        <location filename="../../src/app/gui/pdf_export_handlers.cpp" line="174" />
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="63" />
        <location filename="../../src/app/gui/page_layout_window.cpp" line="265" />
        <source>Uložit</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="6" />
        <source>PDF rozložení</source>
        <translation>Mise en page PDF</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="11" />
        <source>Horní okraj</source>
        <translation>Marge du haut</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="17" />
        <source>Dolní okraj</source>
        <translation>Marge du bas</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="23" />
        <source>Levý okraj</source>
        <translation>Marge de gauche</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="29" />
        <source>Pravý okraj</source>
        <translation>Marge de droite</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="35" />
        <source>Číslo sousední stránky nahoře</source>
        <translation>Numéro de la page du dessus</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="41" />
        <source>Číslo sousední stránky dole</source>
        <translation>Numéro de la page du dessous</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="47" />
        <source>Číslo sousední stránky vlevo</source>
        <translation>Numéro de la page de gauche</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="53" />
        <source>Číslo sousední stránky vpravo</source>
        <translation>Numéro de la page de droite</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="57" />
        <source>č.</source>
        <translation>n°</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="59" />
        <source>Číslo stránky</source>
        <translation>Numéro de page</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="67" />
        <source>Výchozí</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="71" />
        <source>Orientace</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="73" />
        <source>na výšku</source>
        <translation>portrait</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="74" />
        <source>na šířku</source>
        <translation>paysage</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.cpp" line="262" />
        <source>Rozložení stránky má neuložené změny. Uložit je?</source>
        <translation>La mise en page a des modifications non enregistrées. Les enregistrer ?</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.cpp" line="266" />
        <source>Zahodit</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.cpp" line="267" />
        <source>Zrušit</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.cpp" line="355" />
        <source>x = %1 cm
y = %2 cm</source>
        <translation>x = %1 cm
y = %2 cm</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.cpp" line="381" />
        <source>%1 cm</source>
        <translation>%1 cm</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <location filename="../../src/app/gui/grid_preview_window.cpp" line="40" />
        <source>Náhled</source>
        <translation>Aperçu</translation>
    </message>
</context>
<context>
    <name>Tmapy_form</name>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="9" />
        <source>1. Snímaná oblast</source>
        <translation>1. Zone capturée</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="12" />
        <source>Zachytit oblast mapy
dle velikosti okna
programu</source>
        <translation>Prendre la zone de
la carte selon la taille
de la fenêtre</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="24" />
        <location filename="../../src/app/gui/main_window.ui" line="34" />
        <location filename="../../src/app/gui/main_window.ui" line="44" />
        <location filename="../../src/app/gui/main_window.ui" line="54" />
        <source>0</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="60" />
        <source>2. Počet zachycených obrázků</source>
        <translation>2. Nombre d'images</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="68" />
        <location filename="../../src/app/gui/main_window.ui" line="77" />
        <source>5</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="87" />
        <source>4. PDF / Word Map CREATOR</source>
        <translation>4. Atlas PDF / Word</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="90" />
        <source>Cesta k souboru</source>
        <translation>Chemin du fichier</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="104" />
        <source>Okraj Word</source>
        <translation>Marge Word</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="109" />
        <source>1,5</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="114" />
        <source>Poměr - 1 :</source>
        <translation>Rapport - 1 :</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="119" />
        <location filename="../../src/app/gui/main_window.ui" line="203" />
        <source>2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="124" />
        <source>Přesah (cm)</source>
        <translation>Recouvr. (cm)</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="129" />
        <source>1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="134" />
        <source>vynechat 1. stranu prázdnou</source>
        <translation>laisser la page 1 vide</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="140" />
        <source>Měřítko</source>
        <translation>Échelle</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="143" />
        <source>Zobrazit</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="160" />
        <source>30</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="189" />
        <source>PDF rozložení</source>
        <translation>Mise en page PDF</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="195" />
        <source>Nastavení</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="198" />
        <source>Časový interval snímání</source>
        <translation>Intervalle de capture</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="212" />
        <source>sekundy</source>
        <translation>secondes</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="217" />
        <source>Směr</source>
        <translation>Direction</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="220" />
        <source>nahoru a doleva</source>
        <translation>haut et gauche</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="226" />
        <source>dolů a doprava</source>
        <translation>bas et droite</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="232" />
        <source>Výstupní adresář</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="247" />
        <source>Otevřít úložiště</source>
        <translation>Voir le stockage</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="252" />
        <source>Vymazat úložiště</source>
        <translation>Vider le stockage</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="257" />
        <source>Jazyk / language / langue</source>
        <translation>Jazyk / language / langue</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="269" />
        <source>Průhlednost okna</source>
        <translation>Transparence de la fenêtre</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="284" />
        <source>Okno vždy nahoře</source>
        <translation>Au premier plan</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="290" />
        <source>Pás překryvu dlaždic (px)</source>
        <translation>Bande de recouvrement (px)</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="296" />
        <source>Sousední obrázky se překrývají o tolik pixelů; podle společného pásu se obrázky přiloží přesně k sobě, i když mapa nesleduje tažení na pixel. 0 = bez překryvu.</source>
        <translation>Les images voisines se recouvrent d'autant de pixels ; la bande commune permet de les aligner exactement même quand la carte ne suit pas le glissement au pixel près. 0 = sans recouvrement.</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="301" />
        <source>Znovu sloučit obrázky...</source>
        <translation>Réassembler les images...</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="306" />
        <source>!!!!    NÁVOD    !!!!</source>
        <translation>!!!!    MANUEL    !!!!</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="311" />
        <source>Aktualizovat</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="316" />
        <source>Odeslat protokol</source>
        <translation>Envoyer le journal</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="322" />
        <source>3. Začít snímat mapy</source>
        <translation>3. Lancer la capture</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="327" />
        <source>Zastavit</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="332" />
        <source>Otevřít výstup</source>
        <translation>Voir le résultat</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="19" />
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="29" />
        <source>y</source>
        <translation>y</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="39" />
        <source>v</source>
        <translation>h</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="49" />
        <source>š</source>
        <translation>l</translation>
    </message>
</context>
</TS>