#!/usr/bin/python3
"""Prints a workbook as tests read it: each cell as `cell SHEET REF TYPE VALUE`
(TYPE n for a number, s for a text), then each chart as `chart KIND SERIES REFS`,
the fields separated by tabs. Usage: read_workbook.py FILE.xlsx"""
import re
import sys
import zipfile

import openpyxl

path = sys.argv[1]
book = openpyxl.load_workbook(path)
for sheet in book.worksheets:
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is not None:
                print("\t".join(["cell", sheet.title, cell.coordinate, cell.data_type, str(cell.value)]))
with zipfile.ZipFile(path) as archive:
    for name in sorted(n for n in archive.namelist() if re.match(r"xl/charts/chart\d+\.xml$", n)):
        xml = archive.read(name).decode("utf-8")
        kind = re.search(r"<c:(\w+)Chart>", xml).group(1)
        series = xml.count("<c:ser>")
        refs = re.findall(r"<c:f>([^<]*)</c:f>", xml)
        print("\t".join(["chart", kind, str(series)] + refs))
