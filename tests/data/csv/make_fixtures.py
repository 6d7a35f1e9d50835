#!/usr/bin/env python3
"""Writes the CSV fixtures of the import tests into this folder.

Each file is laid out as the program named beside it saves one: RFC 4180 quoting (a field
that holds the separator, a quote or a line break is enclosed in double quotes, and its quotes
are doubled), with the encoding, separator and line ends that program uses. The files are
committed; the tests never run this script. Run it again only to change a fixture:
python3 make_fixtures.py
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, text, encoding="utf-8", newline="\n", final_newline=True):
    lines = text.split("\n")
    data = newline.join(lines) + (newline if final_newline else "")
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(data.encode(encoding))


# LibreOffice Calc, "Text CSV" in a German locale: UTF-8, semicolons, LF, cells saved as
# shown (decimal commas, grouping points, "€" after the amount, dd.MM.yyyy dates).
write("libreoffice_semicolon_de.csv", "\n".join([
    "SB_Name;Description;Quantity;Purchase date;Price;Replacement cost;Room;Tag1;Bemerkung",
    'Kühlschrank;"Kühl-/Gefrierkombination; 300 l";1;15.03.2024;1.299,00 €;1.450,50 €;'
    "Küche;Haushalt;Garantie bis 2027",
    '"Fernseher 55""";Wandmontage, links;2;01.12.2023;899,99 €;;Wohnzimmer;Elektronik;',
    '"Esstisch ""Eiche""";Massivholz;1;28.02.2022;450,00 €;520,50;Esszimmer;Möbel;Erbstück',
]))

# Excel in German, "CSV (Trennzeichen-getrennt)": Windows-1252, semicolons, CR LF after every
# line. "„", "“", "–" and "€" lie in the bytes 0x80 to 0x9F that ISO-8859-1 lacks.
write("excel_windows1252.csv", "\n".join([
    "SB_Name;Room;Location;Price;Purchase date;Notes",
    "Kühlschrank;Küche;Haus Müller;1.299,00 €;15.03.2024;Größe 60×180 cm",
    "Bügeleisen;Waschküche;Haus Müller;39,95 €;02.01.2021;„Dampf“ – 2400 W",
    'Öltank;Keller;Garage Öhringen;2.500,00 €;;"Füllstand ½; geprüft"',
]), encoding="cp1252", newline="\r\n")

# A tab-separated text export (LibreOffice "Text CSV" with tabs, Excel "Text (Tab delimited)"
# saved as UTF-8): commas and semicolons need no quotes, a quote still does.
write("tab_separated.txt", "\n".join([
    "SB_Name\tDescription\tPrice\tNotes",
    'Lamp, tall\tBrass; 1920s\t12.50\t"says ""Art Deco"""',
    "Chair\tOak, 4 legs\t80\tplain",
]))

# Written by hand or by a tool that quotes nothing: inch marks stand bare in unquoted fields.
write("inch_marks.csv", "\n".join([
    "SB_Name,Description,Room",
    'Fernseher 55",Samsung 55" QLED,Wohnzimmer',
    'Monitor 27",Dell U2720Q,Büro',
    'Bilderrahmen 8"x10",Holz,Flur',
]))

# Quoted values with doubled quotes, a line break inside one and a quoted empty value.
write("doubled_quotes.csv", "\n".join([
    "SB_Name,Description,Notes",
    '"Antik ""Eck"" Schrank","Ein ""schöner"", alter Schrank","Zeile 1',
    'Zeile 2"',
    '"Fernseher 55""",Samsung,""',
]))

# A web spreadsheet's CSV download in US English: UTF-8 with a byte-order mark, CR LF after
# every line, the columns headed as the program's screens name the fields, amounts as shown.
write("web_spreadsheet_bom_crlf.csv", "\ufeff" + "\n".join([
    "Name,Purchase price,Replacement cost,Quantity,Purchase date,Room",
    '"Lamp, tall","$1,234.56","$1,300.00",2,2024-03-15,Wohnzimmer',
    "Teppich 🧶,$45.50,,2.7,2023-12-01,Flur",
    'مصباح,"$1,234,567.89",($5.00),1,2022-02-28,غرفة',
]), newline="\r\n")

# LibreOffice Calc in US English, amounts formatted "#,##0": every amount holds one group
# separator and no decimals, so that alone it does not tell whether "," is a group or a
# decimal mark.
write("whole_thousands_en.csv", "\n".join([
    "SB_Name,Price,Replacement cost",
    'Sofa,"1,234","1,500"',
    'Piano,"2,500",',
    'Clock,"1,050","1,200"',
]))

# libreoffice_en.csv and libreoffice_de.csv are not written here: they are the program's own
# CSV export of three items, made in US English and in German, opened and saved again by
# LibreOffice 7.4 without its window, the English one with
#   soffice --headless --infilter="CSV:44,34,76,1,,1033" \
#     --convert-to "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true,true" export.csv
# and the German one with the import language 1031 and semicolons (59) on saving.

# Excel on Windows: lines end in CR LF, a line break inside a cell is a bare LF.
with open(os.path.join(HERE, "crlf.csv"), "wb") as out:
    out.write(b'SB_Name,Notes\r\nLamp,"line one\nline two"\r\nChair,plain\r\n')

# No line break after the last line, whose last field is quoted.
write("no_final_break.csv", "SB_Name,Room\nLamp,Attic\nChair,\"Hall\"", final_newline=False)

# Excel on Windows, "Unicode Text" in a German locale: UTF-16 little-endian with a byte-order
# mark, tabs between the cells, CR LF after every line.
write("excel_unicode_text_de.txt", "\ufeff" + "\n".join([
    "SB_Name\tRoom\tPrice\tNotes",
    "Kühlschrank\tKüche\t1.299,00 €\tGröße 60×180 cm",
    "Öltank\tKeller\t2.500,00 €\t„geprüft“",
]), encoding="utf-16-le", newline="\r\n")

# The same saved by a Mac tool as UTF-16 big-endian with its byte-order mark, LF line ends.
write("utf16_be.txt", "\ufeff" + "\n".join([
    "SB_Name\tRoom",
    "Bügeleisen\tWaschküche",
]), encoding="utf-16-be")

# LibreOffice Calc on Windows in a German locale, "Text CSV": semicolons, CR LF after every line
# and inside the multi-line notes too, dates as T.M.JJJJ without leading zeros.
with open(os.path.join(HERE, "libreoffice_windows_de.csv"), "wb") as out:
    out.write("\r\n".join([
        "SB_Name;Purchase date;Notes",
        'Kühlschrank;1.3.2021;"Garantie bis 2027\r\nRechnung im Ordner"',
        'Standuhr;24.12.2019;"Erbstück\r\n\r\nvon Oma"',
        "Esstisch;5.11.2020;Eiche",
    ]).encode("utf-8") + b"\r\n")

# Excel for Mac, "CSV (Macintosh)": a lone CR ends every line and every line inside a cell.
with open(os.path.join(HERE, "excel_mac_cr.csv"), "wb") as out:
    out.write(b'SB_Name,Notes\rLamp,"line one\rline two"\rChair,plain\r')
