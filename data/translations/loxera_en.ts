<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en_GB" sourcelanguage="cs_CZ">
<context>
    <name>AreaPicker</name>
    <message>
        <location filename="../../src/app/gui/area_picker.cpp" line="93" />
        <source>Táhněte myší přes oblast mapy; Esc zruší.</source>
        <translation>Drag the mouse across the map area; Esc cancels.</translation>
    </message>
</context>
<context>
    <name>BackgroundRun</name>
    <message>
        <location filename="../../src/app/gui/background_run.cpp" line="45" />
        <source>Zrušit</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CaptureHandlers</name>
    <message>
        <location filename="../../src/app/gui/capture_handlers.cpp" line="48" />
        <source>nahoru</source>
        <translation>up</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/capture_handlers.cpp" line="49" />
        <source>doleva</source>
        <translation>left</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/capture_handlers.cpp" line="54" />
        <source>výška</source>
        <translation>height</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/capture_handlers.cpp" line="56" />
        <source>šířka</source>
        <translation>width</translation>
    </message>
</context>
<context>
    <name>FolderDialog</name>
    <message>
        <location filename="../../src/app/gui/folder_dialog.cpp" line="29" />
        <source>Složka %1 neexistuje. Vytvořit ji?</source>
        <translation>The folder %1 does not exist. Create it?</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/folder_dialog.cpp" line="39" />
        <source>Složku %1 se nepodařilo vytvořit.</source>
        <translation>The folder %1 could not be created.</translation>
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
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="6" />
        <source>PDF rozložení</source>
        <translation>PDF layout</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="11" />
        <source>Horní okraj</source>
        <translation>Top margin</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="17" />
        <source>Dolní okraj</source>
        <translation>Bottom margin</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="23" />
        <source>Levý okraj</source>
        <translation>Left margin</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="29" />
        <source>Pravý okraj</source>
        <translation>Right margin</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="35" />
        <source>Číslo sousední stránky nahoře</source>
        <translation>Number of the page above</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="41" />
        <source>Číslo sousední stránky dole</source>
        <translation>Number of the page below</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="47" />
        <source>Číslo sousední stránky vlevo</source>
        <translation>Number of the page to the left</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="53" />
        <source>Číslo sousední stránky vpravo</source>
        <translation>Number of the page to the right</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="57" />
        <source>č.</source>
        <translation>No</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="59" />
        <source>Číslo stránky</source>
        <translation>Page number</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="67" />
        <source>Výchozí</source>
        <translation>Defaults</translation>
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
        <translation>landscape</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.cpp" line="262" />
        <source>Rozložení stránky má neuložené změny. Uložit je?</source>
        <translation>The page layout has unsaved changes. Save them?</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.cpp" line="266" />
        <source>Zahodit</source>
        <translation>Discard</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.cpp" line="267" />
        <source>Zrušit</source>
        <translation>Cancel</translation>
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
        <translation>Preview</translation>
    </message>
</context>
<context>
    <name>Tmapy_form</name>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="9" />
        <source>1. Snímaná oblast</source>
        <translation>1. Capture area</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="12" />
        <source>Zachytit oblast mapy
dle velikosti okna
programu</source>
        <translation>Take the map area
from the size of the
program window</translation>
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
        <translation>2. Number of tiles</translation>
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
        <translation>4. PDF / Word atlas</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="90" />
        <source>Cesta k souboru</source>
        <translation>File path</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="104" />
        <source>Okraj Word</source>
        <translation>Word margin</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="109" />
        <source>1,5</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="114" />
        <source>Poměr - 1 :</source>
        <translation>Ratio - 1 :</translation>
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
        <translation>Overlap (cm)</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="129" />
        <source>1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="134" />
        <source>vynechat 1. stranu prázdnou</source>
        <translation>leave page 1 blank</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="140" />
        <source>Měřítko</source>
        <translation>Scale</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="143" />
        <source>Zobrazit</source>
        <translation>Show</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="160" />
        <source>30</source>
        <translation type="unfinished" />
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="189" />
        <source>PDF rozložení</source>
        <translation>PDF layout</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="195" />
        <source>Nastavení</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="198" />
        <source>Časový interval snímání</source>
        <translation>Capture interval</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="212" />
        <source>sekundy</source>
        <translation>seconds</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="217" />
        <source>Směr</source>
        <translation>Direction</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="220" />
        <source>nahoru a doleva</source>
        <translation>up and left</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="226" />
        <source>dolů a doprava</source>
        <translation>down and right</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="232" />
        <source>Výstupní adresář</source>
        <translation>Output folder</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="247" />
        <source>Otevřít úložiště</source>
        <translation>Open storage</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="252" />
        <source>Vymazat úložiště</source>
        <translation>Clear storage</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="257" />
        <source>Jazyk / language / langue</source>
        <translation>Jazyk / language / langue</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="269" />
        <source>Průhlednost okna</source>
        <translation>Window transparency</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="284" />
        <source>Okno vždy nahoře</source>
        <translation>Always on top</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="290" />
        <source>Pás překryvu dlaždic (px)</source>
        <translation>Tile overlap band (px)</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="296" />
        <source>Sousední obrázky se překrývají o tolik pixelů; podle společného pásu se obrázky přiloží přesně k sobě, i když mapa nesleduje tažení na pixel. 0 = bez překryvu.</source>
        <translation>Neighbouring tiles overlap by this many pixels; the shared band lets the tiles be aligned exactly even when the map does not follow the drag to the pixel. 0 = no overlap.</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="301" />
        <source>Znovu sloučit obrázky...</source>
        <translation>Merge tiles again...</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="306" />
        <source>!!!!    NÁVOD    !!!!</source>
        <translation>!!!!    MANUAL    !!!!</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="311" />
        <source>Aktualizovat</source>
        <translation>Update</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="316" />
        <source>Odeslat protokol</source>
        <translation>Send log</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="322" />
        <source>3. Začít snímat mapy</source>
        <translation>3. Start capturing</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="327" />
        <source>Zastavit</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="332" />
        <source>Otevřít výstup</source>
        <translation>Open result</translation>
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
        <translation>w</translation>
    </message>
</context>
</TS>