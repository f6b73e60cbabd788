#!/usr/bin/python3
"""em5-cli's Excel workbooks read back: every cell of every sheet holds the
value of the same member in --jsonl (or --json), the whole ring of frames
included; numbers as numbers, dates and times as dates and times, durations
as durations, flags as flags; the heading row frozen and filtered, the
columns fitted. Read with Python's zipfile and, for what a spreadsheet shows
of a sheet, with Debian's python3-openpyxl.

  workbook_test.py EM5_CLI
"""

import datetime
import html
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest
import zipfile

import openpyxl

CLI = sys.argv.pop(1)

CELL = re.compile(rb'<c r="([A-Z]+)(\d+)"(?: s="(\d+)")?(?: t="(\w+)")?>(?:<v>([^<]*)</v>|<is><t[^>]*>([^<]*)</t></is>)</c>')
ROW = re.compile(rb"<row [^>]*>(.*?)</row>", re.S)
FORMAT = re.compile(rb'<numFmt numFmtId="(\d+)" formatCode="([^"]*)"/>')
STYLE = re.compile(rb'<xf numFmtId="(\d+)"[^>]*?/?>')
EXCEL_EPOCH = datetime.datetime(1899, 12, 30)
# The first of a byte's eight columns, one per bit ("Выходы 1 (бит 0)"); a
# flag of one bit ("БОС (бит 6)") is a column of its own.
FIRST_BIT = re.compile(r"\(бит 0\)$")


def run(*arguments, exit_codes=(0,)):
    done = subprocess.run([CLI, *arguments], capture_output=True, env=dict(os.environ, LC_ALL="C.UTF-8"))
    if done.returncode not in exit_codes:
        raise AssertionError(f"em5-cli {' '.join(arguments)}: exit {done.returncode}: {done.stderr.decode()}")
    return done.stdout


def column_number(letters):
    number = 0
    for letter in letters:
        number = number * 26 + letter - ord("A") + 1
    return number - 1


class Sheet:
    """A sheet's rows as lists of (value, number format), read from its XML."""

    def __init__(self, book, index):
        styles = book.read("xl/styles.xml")
        codes = {int(number): html.unescape(code.decode()) for number, code in FORMAT.findall(styles)}
        cell_formats = styles[styles.index(b"<cellXfs"):]
        self.formats = [codes.get(int(number), "") for number in STYLE.findall(cell_formats)]
        self.rows = []
        for row in ROW.findall(book.read(f"xl/worksheets/sheet{index}.xml")):
            cells = {}
            for letters, _, style, kind, value, text in CELL.findall(row):
                code = self.formats[int(style)] if style else ""
                if kind == b"inlineStr":
                    cells[column_number(letters)] = (html.unescape(text.decode()), code)
                elif kind == b"b":
                    cells[column_number(letters)] = (value == b"1", code)
                else:
                    cells[column_number(letters)] = (float(value), code)
            width = max(cells) + 1 if cells else 0
            self.rows.append([cells.get(c, (None, "")) for c in range(width)])


def excel_moment(serial):
    """The moment of a date serial, to the second it was written with."""
    return EXCEL_EPOCH + datetime.timedelta(seconds=round(serial * 86400))


def in_excel(value):
    """A number as a spreadsheet keeps it, to 15 significant digits (the
    library writes 16, a float's last bit may differ)."""
    return float(f"{value:.15g}") if isinstance(value, float) else value


def as_member(cell):
    """What a JSON member holds for the cell, by the cell's own form."""
    value, code = cell
    if value is None or isinstance(value, (bool, str)):
        return value
    if code == "[h]:mm:ss":
        return round(value * 86400)
    if code.startswith("yyyy-mm-dd hh"):
        return excel_moment(value).isoformat()
    if code == "yyyy-mm-dd":
        return excel_moment(value).date().isoformat()
    return in_excel(value)


def expected_cells(record, headings):
    """The cells a row of the sheet holds for a record: its members in order,
    a date's raw text where it has no date, a byte of bits as one per bit."""
    cells = []
    members = [(name, value) for name, value in record.items() if not name.endswith("Raw")]
    for name, value in members:
        raw = record.get(name + "Raw")
        if raw is not None:
            value = raw
        elif isinstance(value, str) and re.fullmatch(r"\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{9}Z", value):
            value = value[:19]  # a file's time, to the second Excel shows
        if len(cells) < len(headings) and FIRST_BIT.search(headings[len(cells)] or ""):
            cells += [(value >> bit) & 1 for bit in range(8)]
        else:
            cells.append(in_excel(value))
    return cells


class WorkbookTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.path = pathlib.Path(cls.folder.name)
        cls.archive = cls.path / "archive.bin"
        run("sample", "--archive", "-o", str(cls.archive))
        cls.damaged = cls.path / "damaged.bin"
        run("sample", "--archive", "--damage", "frames,overloads,crane", "-o", str(cls.damaged))

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def workbook(self, name, *arguments, exit_codes=(0,)):
        path = self.path / name
        run(*arguments, "-o", str(path), exit_codes=exit_codes)
        return zipfile.ZipFile(path), path

    def same_as_records(self, sheet, records, what):
        headings = [value for value, _ in sheet.rows[0]]
        self.assertEqual(len(sheet.rows) - 1, len(records), what)
        for number, (row, record) in enumerate(zip(sheet.rows[1:], records)):
            cells = [as_member(cell) for cell in row]
            expected = expected_cells(record, headings)
            cells += [None] * (len(expected) - len(cells))
            if record.get("valid") is not None:
                expected[1] = "НОРМА" if record["valid"] else "БРАК"
            self.assertEqual(cells, expected, f"{what}, row {number + 2}")

    def lines(self, *arguments):
        return [json.loads(line) for line in run(*arguments).decode("utf-8").splitlines()]

    def test_the_whole_ring_of_frames(self):
        for image in (self.archive, self.damaged):
            with self.subTest(image=image.name):
                book, _ = self.workbook(image.stem + "-frames.xlsx", "frames", str(image))
                self.same_as_records(Sheet(book, 1), self.lines("frames", "--jsonl", str(image)), "frames")

    def test_overloads_cycles_remarks_and_hits(self):
        for image in (self.archive, self.damaged):
            with self.subTest(image=image.name):
                book, _ = self.workbook(image.stem + "-overloads.xlsx", "overloads", str(image))
                self.same_as_records(Sheet(book, 1), self.lines("overloads", "--jsonl", str(image)), "overloads")
                book, _ = self.workbook(image.stem + "-cycles.xlsx", "cycles", str(image))
                cycles = json.loads(run("cycles", "--json", str(image)))
                self.same_as_records(Sheet(book, 1), cycles["workingCycles"], "cycles")
                self.same_as_records(Sheet(book, 2), cycles["loadRanges"], "load ranges")
                book, _ = self.workbook(image.stem + "-remarks.xlsx", "remarks", str(image))
                remarks = json.loads(run("remarks", "--json", str(image)))
                self.same_as_records(Sheet(book, 1), remarks["episodes"], "episodes")
                self.same_as_records(Sheet(book, 2), remarks["kinds"], "kinds")
                book, _ = self.workbook(image.stem + "-hits.xlsx", "search", "--kind", "loadAbove110", str(image))
                self.same_as_records(Sheet(book, 1), self.lines("search", "--kind", "loadAbove110", "--jsonl",
                                                                str(image)), "hits")

    def test_the_fleet_and_its_cranes(self):
        fleet = self.path / "fleet"
        run("sample", "--fleet", "3", "--readings", "2", "-o", str(fleet))
        (fleet / "damaged.bin").write_bytes(self.damaged.read_bytes())
        run("sample", "--archive", "--damage", "sum", "-o", str(fleet / "not-accepted.bin"))
        index = str(self.path / "index.sqlite")
        book, _ = self.workbook("fleet.xlsx", "fleet", "--index", index, str(fleet), exit_codes=(1,))
        rows = Sheet(book, 1).rows
        records = [json.loads(line) for line in
                   run("fleet", "--index", index, "--jsonl", str(fleet), exit_codes=(1,)).decode().splitlines()]
        self.assertEqual(len(rows) - 1, len(records))
        headings = [value for value, _ in rows[0]]
        # People get the row's words beside the typed values: the reason, the
        # texts of the numbers. Each typed member is found under its heading.
        typed = {"Файл": "path", "Размер, байт": "size", "Принят": "accepted", "Зав. № крана": "craneSerial",
                 "Дата считывания": "readingDate", "Последний кадр": "newestFrameTime",
                 "Использовано ресурса, %": "resourcePercent", "SHA-256 содержимого": "contentSha256"}
        for row, record in zip(rows[1:], records):
            for heading, name in typed.items():
                cell = as_member(row[headings.index(heading)]) if headings.index(heading) < len(row) else None
                value = record[name]
                self.assertEqual(cell, in_excel(value) if value != "" else None, f"{heading} of {record['path']}")
        book, _ = self.workbook("cranes.xlsx", "fleet", "--index", index, "--by-crane", str(fleet), exit_codes=(1,))
        rows = Sheet(book, 1).rows
        cranes = [json.loads(line) for line in
                  run("fleet", "--index", index, "--by-crane", "--jsonl", str(fleet), exit_codes=(1,)).decode()
                  .splitlines()]
        self.assertEqual(len(rows) - 1, len(cranes))
        for row, crane in zip(rows[1:], cranes):
            members = [value for name, value in crane.items()
                       if not name.endswith("Raw") and name not in ("resourceAtLeast", "earlierLimiterSerials",
                                                                     "stateCodes")]
            cells = [as_member(cell) for cell in row] + [None] * (len(members) - len(row))
            self.assertEqual(cells, [in_excel(value) if value != "" else None for value in members])

    def test_a_spreadsheet_sees_typed_cells_a_frozen_filtered_heading_and_fitted_columns(self):
        _, path = self.workbook("cycles.xlsx", "cycles", str(self.archive))
        book = openpyxl.load_workbook(path)
        self.assertEqual(book.sheetnames, ["Циклы", "Диапазоны нагрузки"])
        sheet = book["Циклы"]
        self.assertEqual(sheet.freeze_panes, "A2")
        self.assertEqual(sheet.auto_filter.ref, f"A1:I{sheet.max_row}")
        self.assertEqual([cell.value for cell in sheet[1]][:4], ["№", "Первый кадр", "Последний кадр", "Начало"])
        first = [cell for cell in sheet[2]]
        self.assertIsInstance(first[0].value, int)
        self.assertIsInstance(first[3].value, datetime.datetime)
        self.assertEqual(first[4].number_format, "[h]:mm:ss")
        self.assertEqual(first[6].number_format, "0.00")
        widths = [sheet.column_dimensions[letter].width for letter in "ABCDEFGHI"]
        self.assertTrue(all(width and width > 3 for width in widths), widths)
        self.assertGreater(widths[3], widths[0], "the start's column is wider than the number's")


if __name__ == "__main__":
    unittest.main()
