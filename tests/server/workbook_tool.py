#!/usr/bin/env python3
"""An independent reader and editor of workbooks for the server tests.

  dump FILE                       print {"sheet": name, "rows": [[cell, ...], ...]} as JSON
  edit IN OUT EDITS_JSON          apply [[row, column_name, value], ...] in order (row 2 is the first
                                  data row; row 0 appends a row; a text starting with "=" is a
                                  formula, saved without its result; an empty column name inserts
                                  an empty row there, which openpyxl leaves out of the file) and
                                  save as OUT
  notes IN OUT                    put a sheet "Notes" with one line of text before the others
  bomb OUT                        a workbook whose sheet unpacks to 200 MB
"""
import json
import sys
import zipfile

import openpyxl


def dump(path):
    book = openpyxl.load_workbook(path, read_only=True)
    sheet = book.worksheets[0]
    rows = [[cell for cell in row] for row in sheet.iter_rows(values_only=True)]
    print(json.dumps({"sheet": sheet.title, "rows": rows}, ensure_ascii=False, default=str))


def edit(source, target, edits):
    book = openpyxl.load_workbook(source)
    sheet = book.worksheets[0]
    header = [cell.value for cell in sheet[1]]
    for row, column, value in json.loads(edits):
        if column == "":
            sheet.insert_rows(row)
            continue
        if row == 0:
            row = sheet.max_row + 1
        sheet.cell(row=row, column=header.index(column) + 1, value=value)
    book.save(target)


def notes(source, target):
    book = openpyxl.load_workbook(source)
    book.create_sheet("Notes", 0)["A1"] = "Edit the prices on the next sheet."
    book.save(target)


def bomb(target):
    with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("[Content_Types].xml", "<Types/>")
        archive.writestr("xl/workbook.xml",
                         '<workbook xmlns:r="r"><sheets><sheet name="S" r:id="rId1"/></sheets></workbook>')
        with archive.open("xl/worksheets/sheet1.xml", "w") as sheet:
            chunk = b" " * (1 << 20)
            for _ in range(200):
                sheet.write(chunk)


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "dump":
        dump(sys.argv[2])
    elif command == "edit":
        edit(sys.argv[2], sys.argv[3], sys.argv[4])
    elif command == "notes":
        notes(sys.argv[2], sys.argv[3])
    elif command == "bomb":
        bomb(sys.argv[2])
    else:
        sys.exit("unknown command " + command)
