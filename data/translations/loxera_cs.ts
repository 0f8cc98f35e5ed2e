<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="cs_CZ" sourcelanguage="cs_CZ">
<context>
    <name>AreaPicker</name>
    <message>
        <location filename="../../src/app/gui/area_picker.cpp" line="93" />
        <source>Táhněte myší přes oblast mapy; Esc zruší.</source>
        <translation>Táhněte myší přes oblast mapy; Esc zruší.</translation>
    </message>
</context>
<context>
    <name>BackgroundRun</name>
    <message>
        <location filename="../../src/app/gui/background_run.cpp" line="45" />
        <source>Zrušit</source>
        <translation>Zrušit</translation>
    </message>
</context>
<context>
    <name>CaptureHandlers</name>
    <message>
        <location filename="../../src/app/gui/capture_handlers.cpp" line="48" />
        <source>nahoru</source>
        <translation>nahoru</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/capture_handlers.cpp" line="49" />
        <source>doleva</source>
        <translation>doleva</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/capture_handlers.cpp" line="54" />
        <source>výška</source>
        <translation>výška</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/capture_handlers.cpp" line="56" />
        <source>šířka</source>
        <translation>šířka</translation>
    </message>
</context>
<context>
    <name>FolderDialog</name>
    <message>
        <location filename="../../src/app/gui/folder_dialog.cpp" line="29" />
        <source>Složka %1 neexistuje. Vytvořit ji?</source>
        <translation>Složka %1 neexistuje. Vytvořit ji?</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/folder_dialog.cpp" line="39" />
        <source>Složku %1 se nepodařilo vytvořit.</source>
        <translation>Složku %1 se nepodařilo vytvořit.</translation>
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
        <translation>Uložit</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="6" />
        <source>PDF rozložení</source>
        <translation>PDF rozložení</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="11" />
        <source>Horní okraj</source>
        <translation>Horní okraj</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="17" />
        <source>Dolní okraj</source>
        <translation>Dolní okraj</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="23" />
        <source>Levý okraj</source>
        <translation>Levý okraj</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="29" />
        <source>Pravý okraj</source>
        <translation>Pravý okraj</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="35" />
        <source>Číslo sousední stránky nahoře</source>
        <translation>Číslo sousední stránky nahoře</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="41" />
        <source>Číslo sousední stránky dole</source>
        <translation>Číslo sousední stránky dole</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="47" />
        <source>Číslo sousední stránky vlevo</source>
        <translation>Číslo sousední stránky vlevo</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="53" />
        <source>Číslo sousední stránky vpravo</source>
        <translation>Číslo sousední stránky vpravo</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="57" />
        <source>č.</source>
        <translation>č.</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="59" />
        <source>Číslo stránky</source>
        <translation>Číslo stránky</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="67" />
        <source>Výchozí</source>
        <translation>Výchozí</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="71" />
        <source>Orientace</source>
        <translation>Orientace</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="73" />
        <source>na výšku</source>
        <translation>na výšku</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.ui" line="74" />
        <source>na šířku</source>
        <translation>na šířku</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.cpp" line="262" />
        <source>Rozložení stránky má neuložené změny. Uložit je?</source>
        <translation>Rozložení stránky má neuložené změny. Uložit je?</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.cpp" line="266" />
        <source>Zahodit</source>
        <translation>Zahodit</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/page_layout_window.cpp" line="267" />
        <source>Zrušit</source>
        <translation>Zrušit</translation>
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
        <translation>Náhled</translation>
    </message>
</context>
<context>
    <name>Tmapy_form</name>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="9" />
        <source>1. Snímaná oblast</source>
        <translation>1. Snímaná oblast</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="12" />
        <source>Zachytit oblast mapy
dle velikosti okna
programu</source>
        <translation>Zachytit oblast mapy
dle velikosti okna
programu</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="24" />
        <location filename="../../src/app/gui/main_window.ui" line="34" />
        <location filename="../../src/app/gui/main_window.ui" line="44" />
        <location filename="../../src/app/gui/main_window.ui" line="54" />
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="60" />
        <source>2. Počet zachycených obrázků</source>
        <translation>2. Počet zachycených obrázků</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="68" />
        <location filename="../../src/app/gui/main_window.ui" line="77" />
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="87" />
        <source>4. PDF / Word Map CREATOR</source>
        <translation>4. PDF / Word Map CREATOR</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="90" />
        <source>Cesta k souboru</source>
        <translation>Cesta k souboru</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="104" />
        <source>Okraj Word</source>
        <translation>Okraj Word</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="109" />
        <source>1,5</source>
        <translation>1,5</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="114" />
        <source>Poměr - 1 :</source>
        <translation>Poměr - 1 :</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="119" />
        <location filename="../../src/app/gui/main_window.ui" line="203" />
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="124" />
        <source>Přesah (cm)</source>
        <translation>Přesah (cm)</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="129" />
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="134" />
        <source>vynechat 1. stranu prázdnou</source>
        <translation>vynechat 1. stranu prázdnou</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="140" />
        <source>Měřítko</source>
        <translation>Měřítko</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="143" />
        <source>Zobrazit</source>
        <translation>Zobrazit</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="160" />
        <source>30</source>
        <translation>30</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="189" />
        <source>PDF rozložení</source>
        <translation>PDF rozložení</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="195" />
        <source>Nastavení</source>
        <translation>Nastavení</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="198" />
        <source>Časový interval snímání</source>
        <translation>Časový interval snímání</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="212" />
        <source>sekundy</source>
        <translation>sekundy</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="217" />
        <source>Směr</source>
        <translation>Směr</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="220" />
        <source>nahoru a doleva</source>
        <translation>nahoru a doleva</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="226" />
        <source>dolů a doprava</source>
        <translation>dolů a doprava</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="232" />
        <source>Výstupní adresář</source>
        <translation>Výstupní adresář</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="247" />
        <source>Otevřít úložiště</source>
        <translation>Otevřít úložiště</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="252" />
        <source>Vymazat úložiště</source>
        <translation>Vymazat úložiště</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="257" />
        <source>Jazyk / language / langue</source>
        <translation>Jazyk / language / langue</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="269" />
        <source>Průhlednost okna</source>
        <translation>Průhlednost okna</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="284" />
        <source>Okno vždy nahoře</source>
        <translation>Okno vždy nahoře</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="290" />
        <source>Pás překryvu dlaždic (px)</source>
        <translation>Pás překryvu dlaždic (px)</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="296" />
        <source>Sousední obrázky se překrývají o tolik pixelů; podle společného pásu se obrázky přiloží přesně k sobě, i když mapa nesleduje tažení na pixel. 0 = bez překryvu.</source>
        <translation>Sousední obrázky se překrývají o tolik pixelů; podle společného pásu se obrázky přiloží přesně k sobě, i když mapa nesleduje tažení na pixel. 0 = bez překryvu.</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="301" />
        <source>Znovu sloučit obrázky...</source>
        <translation>Znovu sloučit obrázky...</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="306" />
        <source>!!!!    NÁVOD    !!!!</source>
        <translation>!!!!    NÁVOD    !!!!</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="311" />
        <source>Aktualizovat</source>
        <translation>Aktualizovat</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="316" />
        <source>Odeslat protokol</source>
        <translation>Odeslat protokol</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="322" />
        <source>3. Začít snímat mapy</source>
        <translation>3. Začít snímat mapy</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="327" />
        <source>Zastavit</source>
        <translation>Zastavit</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="332" />
        <source>Otevřít výstup</source>
        <translation>Otevřít výstup</translation>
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
        <translation>v</translation>
    </message>
    <message>
        <location filename="../../src/app/gui/main_window.ui" line="49" />
        <source>š</source>
        <translation>š</translation>
    </message>
</context>
</TS>