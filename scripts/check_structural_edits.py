#!/usr/bin/python3
"""Asks LibreOffice Calc how inserting and deleting cells, rows and columns moves what a workbook
holds, and prints one line per case: case | edit | before | after.

Each group of cases gets a new workbook, built through Calc's own API (formulas, names, merges,
conditional formats, data validations), then one edit done with the sheet's own insertCells or
removeRange. What the workbook holds is read back, before and after the edit, from Calc's own
.xlsx writer: formulas, ranges and names then read as an .xlsx file holds them (A1 references,
"Sheet1!" prefixes, "#REF!" for a reference whose cells were deleted), the same form as the
structural-edit tests' tables. Calc runs headless with a throw-away profile, so its options are
its defaults.

Run through scripts/check-structural-edits (it installs Calc when missing); needs the python3-uno
bridge of Debian's /usr/bin/python3.
"""

import datetime
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET
import zipfile
from dataclasses import dataclass, field

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.table import CellAddress, CellRangeAddress

MAX_COL = 16383
MAX_ROW = 1048575
NS = {
    "m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
    "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "rel": "http://schemas.openxmlformats.org/package/2006/relationships",
    "x14": "http://schemas.microsoft.com/office/spreadsheetml/2009/9/main",
    "xm": "http://schemas.microsoft.com/office/excel/2006/main",
}


# ---------------------------------------------------------------------------------------------
# What a case holds: each kind builds itself through the API and reads itself back from the file.


@dataclass
class Formula:
    """A formula in a cell; the cell may move with the edit, and its new place is shown."""

    where: str  # "K1" or "Sheet2!A1"
    text: str  # Excel syntax, with "="


@dataclass
class Name:
    """A workbook-scope name."""

    name: str
    refers_to: str  # Excel syntax, without "="


@dataclass
class Merge:
    sheet_range: str  # "B5:C7" on Sheet1


@dataclass
class ConditionalFormat:
    sheet_range: str
    formula: str  # relative to the range's top-left cell, Excel syntax without "="


@dataclass
class Validation:
    sheet_range: str
    list_formula: str  # Excel syntax without "="


@dataclass
class Case:
    label: str
    item: object


@dataclass
class Group:
    """Cases that share one workbook and one edit."""

    edit: str  # "insert rows 5:6", "delete C5:D6 up", "insert columns C:D on Sheet2", ...
    cases: list
    values: dict = field(default_factory=dict)  # "C2": 1, plain values for the example
    sheets: tuple = ("Sheet1", "Sheet2", "Sheet3")


def F(label, where, text):
    return Case(label, Formula(where, text))


def alone(item, edits):
    """One group per (edit, label): the same item under each edit."""
    return [Group(edit, [Case(label, item)]) for edit, label in edits]


# ---------------------------------------------------------------------------------------------
# The cases. Rows are inserted at r = 5 unless a case says otherwise.

GROUPS = [
    Group(
        "insert rows 4:8",
        [
            F("issue's example: total under the group", "C10", "=SUM(C2:C9)"),
            F("issue's example: cell pointing at the total", "D1", "=C10*2"),
        ],
        values={"C2": 1, "C3": 2},
    ),
    Group(
        "insert rows 5:6",
        [
            F("cell at r-1", "K1", "=A4"),
            F("cell at r", "K2", "=A5"),
            F("absolute cell at r-1", "K3", "=$A$4"),
            F("absolute cell at r", "K4", "=$A$5"),
            F("range ending at r-1", "L1", "=SUM(A1:A4)"),
            F("range from above r ending at r", "L2", "=SUM(A2:A5)"),
            F("range from above r ending below r", "L3", "=SUM(A2:A9)"),
            F("range starting at r", "L4", "=SUM(A5:A8)"),
            F("absolute range ending at r-1", "M1", "=SUM($A$1:$A$4)"),
            F("absolute range from above r ending at r", "M2", "=SUM($A$2:$A$5)"),
            F("absolute range starting at r", "M3", "=SUM($A$5:$A$8)"),
            F("mixed range starting at r", "M4", "=SUM(A$5:$A8)"),
            F("whole rows 3:5 (spanning r)", "N1", "=SUM(3:5)"),
            F("whole rows 1:4 (ending at r-1)", "N2", "=SUM(1:4)"),
            F("whole rows 5:7 (starting at r)", "N3", "=SUM(5:7)"),
            F("whole rows $3:$5 absolute", "N4", "=SUM($3:$5)"),
            F("whole column B:B", "O1", "=SUM(B:B)"),
        ],
    ),
    Group(
        "insert columns C:D",
        [
            F("cell at c-1", "A20", "=B1"),
            F("cell at c", "A21", "=C1"),
            F("absolute cell at c", "A22", "=$C$1"),
            F("range ending at c-1", "A23", "=SUM(A1:B1)"),
            F("range from left of c ending at c", "A24", "=SUM(A1:C1)"),
            F("range starting at c", "A25", "=SUM(C1:F1)"),
            F("absolute range from left of c ending at c", "A26", "=SUM($B$1:$C$1)"),
            F("whole column B:B (ending at c-1)", "A27", "=SUM(B:B)"),
            F("whole column C:C (starting at c)", "A28", "=SUM(C:C)"),
            F("whole columns B:C (spanning c)", "A29", "=SUM(B:C)"),
            F("whole rows 3:5", "A30", "=SUM(3:5)"),
        ],
    ),
    Group(
        "delete rows 5:7",
        [
            F("range spanning the deletion", "K1", "=SUM(A2:A10)"),
            F("range starting inside it", "K2", "=SUM(A6:A10)"),
            F("range ending inside it", "K3", "=SUM(A2:A6)"),
            F("range wholly deleted", "K4", "=SUM(A5:A7)"),
            F("absolute range wholly deleted", "L1", "=SUM($A$5:$A$7)"),
            F("single cell deleted", "L2", "=A6+1"),
            F("cell below the deletion", "L3", "=A10"),
            F("cell above the deletion", "L4", "=A4"),
            F("whole rows 5:7 deleted", "M1", "=SUM(5:7)"),
            F("whole rows 4:8 spanning it", "M2", "=SUM(4:8)"),
            F("whole column B:B", "M3", "=SUM(B:B)"),
        ],
    ),
    Group(
        "delete columns C:E",
        [
            F("range spanning the deletion", "A20", "=SUM(A1:H1)"),
            F("range starting inside it", "A21", "=SUM(D1:H1)"),
            F("range ending inside it", "A22", "=SUM(A1:D1)"),
            F("range wholly deleted", "A23", "=SUM(C1:E1)"),
            F("single cell deleted", "A24", "=D1+1"),
            F("cell right of the deletion", "A25", "=H1"),
            F("whole columns C:E deleted", "A26", "=SUM(C:E)"),
            F("whole columns B:F spanning it", "A27", "=SUM(B:F)"),
        ],
    ),
    Group(
        "insert C5:D6 down",
        [
            F("cell in the shifted columns at r", "K1", "=C5"),
            F("cell left of the shifted columns", "K2", "=A5"),
            F("cell in the shifted columns above r", "K3", "=D3"),
            F("range partly over the shifted columns", "L1", "=SUM(B2:C9)"),
            F("range over exactly the shifted columns", "L2", "=SUM(C2:D9)"),
            F("range inside the shifted columns", "L3", "=SUM(C2:C9)"),
            F("range wider than the shifted columns", "L4", "=SUM(C2:E9)"),
            F("range in the shifted columns ending at r-1", "M1", "=SUM(C1:D4)"),
            F("whole column C:C", "M2", "=SUM(C:C)"),
            F("whole rows 5:5", "M3", "=SUM(5:5)"),
        ],
    ),
    Group(
        "delete C5:D6 up",
        [
            F("cell below the deleted cells", "K1", "=C7"),
            F("cell deleted", "K2", "=C5"),
            F("cell left of the deleted cells", "K3", "=A7"),
            F("range over exactly the shifted columns", "L1", "=SUM(C2:D9)"),
            F("range partly over the shifted columns", "L2", "=SUM(B2:C9)"),
            F("range wholly deleted", "L3", "=SUM(C5:D6)"),
            F("range starting inside the deleted cells", "L4", "=SUM(C6:D9)"),
        ],
    ),
    Group(
        "insert C5:D6 right",
        [
            F("cell in the shifted rows at c", "A20", "=C5"),
            F("cell above the shifted rows", "A21", "=C3"),
            F("range over exactly the shifted rows", "A22", "=SUM(A5:D6)"),
            F("range partly over the shifted rows", "A23", "=SUM(A4:D5)"),
            F("range inside the shifted rows", "A24", "=SUM(A5:D5)"),
        ],
    ),
    Group(
        "delete C5:D6 left",
        [
            F("cell right of the deleted cells", "A20", "=E5"),
            F("cell deleted", "A21", "=C5"),
            F("range over exactly the shifted rows", "A22", "=SUM(A5:F6)"),
            F("range partly over the shifted rows", "A23", "=SUM(A4:F5)"),
        ],
    ),
    Group(
        "insert rows 4:8",
        [
            F("other sheet's cell", "Sheet2!A1", "=Sheet1!C10"),
            F("other sheet's range", "Sheet2!A2", "=SUM(Sheet1!C2:C9)"),
            F("own sheet's cell on the other sheet", "Sheet2!A3", "=C10"),
            F("3D range Sheet1:Sheet3, only Sheet1 edited", "Sheet2!A4", "=SUM(Sheet1:Sheet3!A5)"),
            F("3D range Sheet1:Sheet3 over rows 2:9, only Sheet1 edited", "Sheet2!A5",
              "=SUM(Sheet1:Sheet3!A2:A9)"),
        ],
    ),
    Group(
        "insert rows 4:8 on My Data",
        [F("quoted sheet name", "Sheet1!A1", "='My Data'!C10")],
        sheets=("Sheet1", "My Data"),
    ),
    Group(
        "insert rows 3:3 on Sheet2",
        [
            F("3D range Sheet1:Sheet3, only Sheet2 edited", "Sheet4!A1", "=SUM(Sheet1:Sheet3!A5)"),
            F("3D range Sheet1:Sheet3 over rows 2:9", "Sheet4!A2", "=SUM(Sheet1:Sheet3!A2:A9)"),
        ],
        sheets=("Sheet1", "Sheet2", "Sheet3", "Sheet4"),
    ),
    Group(
        "delete rows 5:7",
        [
            F("other sheet's cell deleted", "Sheet2!A1", "=Sheet1!C6"),
            F("other sheet's range wholly deleted", "Sheet2!A2", "=SUM(Sheet1!C5:C7)"),
        ],
    ),
    Group(
        "insert rows 5:6",
        [
            Case("name over a range spanning r", Name("Data", "Sheet1!$C$2:$C$9")),
            Case("name over a range ending at r-1", Name("Head", "Sheet1!$C$1:$C$4")),
            Case("named formula OFFSET from $A$1", Name("Moving", "OFFSET(Sheet1!$A$1,2,0,5,1)")),
            Case("named formula OFFSET from $A$7", Name("Lower", "OFFSET(Sheet1!$A$7,2,0,5,1)")),
        ],
    ),
    Group(
        "delete rows 2:9",
        [
            Case("name over a range wholly deleted", Name("Data", "Sheet1!$C$2:$C$9")),
            Case("named formula OFFSET, its anchor kept",
                 Name("Moving", "OFFSET(Sheet1!$A$1,2,0,5,1)")),
        ],
    ),
    # One range, many edits: each edit on a workbook of its own.
    *alone(
        Merge("B5:C7"),
        [
            ("insert rows 3:3", "merge, insertion above"),
            ("insert rows 5:5", "merge, insertion at its first row"),
            ("insert rows 6:6", "merge, insertion inside"),
            ("insert rows 7:7", "merge, insertion at its last row"),
            ("insert rows 8:8", "merge, insertion right under"),
            ("insert columns C:C", "merge, columns inserted inside"),
            ("delete rows 5:5", "merge, deletion of its first row"),
            ("delete rows 7:7", "merge, deletion of its last row"),
            ("delete rows 4:5", "merge, deletion from above into its first row"),
            ("delete rows 5:7", "merge, deletion of all its rows"),
            ("delete rows 6:7", "merge, deletion leaving one row"),
            ("insert B6:C6 down", "merge, cells inserted inside over its columns"),
            ("insert C6:C6 down", "merge, cells inserted inside over part of it"),
        ],
    ),
    *alone(
        ConditionalFormat("C2:C9", "$C2>5"),
        [
            ("insert rows 1:1", "conditional format, rows above"),
            ("insert rows 5:6", "conditional format, rows inside"),
            ("insert rows 10:10", "conditional format, row right under"),
            ("delete rows 1:3", "conditional format, deletion cutting its top"),
            ("delete rows 5:6", "conditional format, deletion inside"),
            ("insert C5:C6 down", "conditional format, cells shifted down inside"),
        ],
    ),
    *alone(
        ConditionalFormat("C2:C9", "$D1>5"),
        [("insert rows 5:6", "conditional format reading another row, rows inside")],
    ),
    *alone(
        Validation("E2:E9", "$H$1:$H$5"),
        [
            ("insert rows 1:1", "validation list, rows above"),
            ("insert rows 3:3", "validation list, rows inside both"),
            ("insert rows 7:7", "validation list, rows inside its cells only"),
            ("insert rows 10:10", "validation list, row right under its cells"),
            ("insert H1:H1 down", "validation list, cells shifted in the list's column"),
        ],
    ),
]


# ---------------------------------------------------------------------------------------------
# Addresses in A1 form.


def col_number(letters):
    n = 0
    for ch in letters:
        n = n * 26 + ord(ch) - 64
    return n - 1


def col_letters(col):
    s = ""
    col += 1
    while col:
        col, rem = divmod(col - 1, 26)
        s = chr(65 + rem) + s
    return s


def cell_of(a1):
    m = re.fullmatch(r"([A-Z]+)(\d+)", a1)
    return col_number(m.group(1)), int(m.group(2)) - 1


def split_sheet(where, default="Sheet1"):
    if "!" in where:
        sheet, ref = where.rsplit("!", 1)
        return sheet.strip("'"), ref
    return default, where


def parse_edit(edit):
    """"insert rows 5:6 on Sheet2" -> (sheet name, insert?, mode name, CellRangeAddress fields)."""
    shape = r"(insert|delete) (rows|columns)? ?([A-Z0-9:]+)(?: (down|up|right|left))?(?: on (.+))?"
    m = re.fullmatch(shape, edit)
    verb, whole, ref, shift, sheet = m.groups()
    first, last = ref.split(":")
    if whole == "rows":
        box, mode = (0, int(first) - 1, MAX_COL, int(last) - 1), "ROWS"
    elif whole == "columns":
        box, mode = (col_number(first), 0, col_number(last), MAX_ROW), "COLUMNS"
    else:
        (c1, r1), (c2, r2) = cell_of(first), cell_of(last)
        box, mode = (c1, r1, c2, r2), shift.upper()
    return sheet or "Sheet1", verb == "insert", mode, box


# ---------------------------------------------------------------------------------------------
# Calc: start it, build a case's workbook, edit it, save it as .xlsx.


def prop(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p


class Calc:
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="lo-profile-")
        pipe = "check_structural_edits_%d" % os.getpid()
        self.process = subprocess.Popen(
            ["soffice", "--headless", "--invisible", "--norestore", "--nologo", "--nodefault",
             "--nolockcheck", "-env:UserInstallation=file://" + self.profile,
             "--accept=pipe,name=%s;urp;" % pipe],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            self.connect(pipe)
        except BaseException:
            self.kill()
            raise

    def connect(self, pipe):
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.time() + 60
        while True:
            try:
                self.ctx = resolver.resolve(
                    "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                break
            except Exception:
                if time.time() > deadline or self.process.poll() is not None:
                    raise RuntimeError("LibreOffice did not start")
                time.sleep(0.3)
        self.desktop = self.ctx.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", self.ctx)

    def setting(self, path, name):
        provider = self.ctx.ServiceManager.createInstanceWithContext(
            "com.sun.star.configuration.ConfigurationProvider", self.ctx)
        view = provider.createInstanceWithArguments(
            "com.sun.star.configuration.ConfigurationAccess", (prop("nodepath", path),))
        return view.getByName(name)

    def close(self):
        try:
            self.desktop.terminate()
        except Exception:
            pass  # the bridge goes down with the office
        try:
            self.process.wait(timeout=30)
            shutil.rmtree(self.profile, ignore_errors=True)
        except subprocess.TimeoutExpired:
            self.kill()

    def kill(self):
        """Ends the office this script started: the launcher and the office it runs, one group."""
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


def excel_parser(doc):
    """A formula parser that reads Excel A1 syntax ("Sheet1!A1", ",")."""
    lang = uno.getConstantByName("com.sun.star.sheet.FormulaLanguage.OOXML")
    groups = uno.getConstantByName("com.sun.star.sheet.FormulaMapGroup.ALL_EXCEPT_SPECIAL")
    mapper = doc.createInstance("com.sun.star.sheet.FormulaOpCodeMapper")
    ops = tuple(mapper.getAvailableMappings(lang, groups))
    parser = doc.createInstance("com.sun.star.sheet.FormulaParser")
    uno.invoke(parser, "setPropertyValue",
               ("OpCodeMap", uno.Any("[]com.sun.star.sheet.FormulaOpCodeMapEntry", ops)))
    parser.setPropertyValue("FormulaConvention",
                            uno.getConstantByName("com.sun.star.sheet.AddressConvention.XL_OOX"))
    parser.setPropertyValue("CompileEnglish", True)
    return parser


class RefusedEdit(Exception):
    pass


class Workbook:
    def __init__(self, calc, group, folder):
        self.folder = folder
        self.doc = calc.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                                     (prop("Hidden", True),))
        sheets = self.doc.Sheets
        sheets.getByIndex(0).setName(group.sheets[0])
        for i, name in enumerate(group.sheets[1:], 1):
            sheets.insertNewByName(name, i)
        self.parser = excel_parser(self.doc)
        self.cells = {}  # case label -> the formula's cell object, which follows the cell's moves

    def sheet(self, name):
        return self.doc.Sheets.getByName(name)

    def range(self, sheet, a1):
        return self.sheet(sheet).getCellRangeByName(a1)

    def build(self, group):
        for a1, value in group.values.items():
            self.range("Sheet1", a1).setValue(value)
        for case in group.cases:
            self.add(case)

    def add(self, case):
        item = case.item
        if isinstance(item, Formula):
            sheet, a1 = split_sheet(item.where)
            cell = self.range(sheet, a1)
            cell.setTokens(self.parser.parseFormula(item.text, cell.getCellAddress()))
            self.cells[case.label] = cell
        elif isinstance(item, Name):
            names = self.doc.NamedRanges
            names.addNewByName(item.name, "0", CellAddress(0, 0, 0), 0)
            names.getByName(item.name).setTokens(
                self.parser.parseFormula(item.refers_to, CellAddress(0, 0, 0)))
        elif isinstance(item, Merge):
            self.range("Sheet1", item.sheet_range).merge(True)
        elif isinstance(item, ConditionalFormat):
            target = self.range("Sheet1", item.sheet_range)
            entries = target.ConditionalFormat
            entries.addNew((
                prop("Operator", uno.Enum("com.sun.star.sheet.ConditionOperator", "FORMULA")),
                prop("Formula1", item.formula),
                prop("SourcePosition", target.getCellByPosition(0, 0).getCellAddress()),
                prop("StyleName", "Good")))
            target.ConditionalFormat = entries
        elif isinstance(item, Validation):
            target = self.range("Sheet1", item.sheet_range)
            validation = target.Validation
            validation.Type = uno.Enum("com.sun.star.sheet.ValidationType", "LIST")
            validation.setFormula1(item.list_formula)
            target.Validation = validation

    def edit(self, edit):
        sheet_name, insert, mode, box = parse_edit(edit)
        sheet = self.sheet(sheet_name)
        index = list(self.doc.Sheets.ElementNames).index(sheet_name)
        address = CellRangeAddress(index, *box)
        # Calc's API refuses some edits without a word (cells inserted into part of a merge): a
        # cell object follows its cell, so one at the edge of the edit shows whether cells moved.
        c1, r1, c2, r2 = box
        down = mode in ("ROWS", "DOWN", "UP")
        if insert:
            tracker = sheet.getCellByPosition(c1, r1)
            expected = (c1, r2 + 1) if down else (c2 + 1, r1)
            sheet.insertCells(address, uno.Enum("com.sun.star.sheet.CellInsertMode", mode))
        else:
            tracker = sheet.getCellByPosition(*((c1, r2 + 1) if down else (c2 + 1, r1)))
            expected = (c1, r1)
            sheet.removeRange(address, uno.Enum("com.sun.star.sheet.CellDeleteMode", mode))
        moved = tracker.getCellAddress()
        if (moved.Column, moved.Row) != expected:
            raise RefusedEdit("Calc left the cells where they were")

    def save(self, name):
        path = os.path.join(self.folder, name)
        self.doc.storeToURL(uno.systemPathToFileUrl(path),
                            (prop("FilterName", "Calc MS Excel 2007 XML"),))
        return path

    def where(self, label):
        """The formula cell's place now, as "K1" or "Sheet2!A1"."""
        address = self.cells[label].getCellAddress()
        sheet = self.doc.Sheets.ElementNames[address.Sheet]
        a1 = col_letters(address.Column) + str(address.Row + 1)
        return a1 if sheet == "Sheet1" else "%s!%s" % (sheet, a1)

    def close(self):
        self.doc.close(True)


# ---------------------------------------------------------------------------------------------
# Reading a saved .xlsx as Excel would hold it.


class SavedFile:
    def __init__(self, path):
        self.zip = zipfile.ZipFile(path)
        self.workbook = ET.fromstring(self.zip.read("xl/workbook.xml"))
        rels = ET.fromstring(self.zip.read("xl/_rels/workbook.xml.rels"))
        targets = {r.get("Id"): r.get("Target") for r in rels.findall("rel:Relationship", NS)}
        self.parts = {}
        for s in self.workbook.findall("m:sheets/m:sheet", NS):
            target = targets[s.get("{%s}id" % NS["r"])].lstrip("/")
            self.parts[s.get("name")] = target if target.startswith("xl/") else "xl/" + target
        self.sheets = {}

    def sheet(self, name):
        if name not in self.sheets:
            self.sheets[name] = ET.fromstring(self.zip.read(self.parts[name]))
        return self.sheets[name]

    def formula(self, where):
        sheet, a1 = split_sheet(where)
        cell = self.sheet(sheet).find("m:sheetData/m:row/m:c[@r='%s']" % a1, NS)
        f = None if cell is None else cell.find("m:f", NS)
        return "(no formula)" if f is None else "=" + (f.text or "")

    def name(self, name):
        for d in self.workbook.findall("m:definedNames/m:definedName", NS):
            if d.get("name") == name and d.get("localSheetId") is None:
                return d.text
        return "(gone)"

    def merges(self):
        refs = [m.get("ref") for m in self.sheet("Sheet1").findall("m:mergeCells/m:mergeCell", NS)]
        return ", ".join(refs) or "(no merge)"

    def conditional_formats(self):
        found = []
        root = self.sheet("Sheet1")
        for cf in root.findall("m:conditionalFormatting", NS):
            formulas = [f.text for f in cf.findall("m:cfRule/m:formula", NS)]
            found.append("%s =%s" % (cf.get("sqref"), ", ".join(formulas)))
        x14 = "m:extLst/m:ext/x14:conditionalFormattings/x14:conditionalFormatting"
        for cf in root.findall(x14, NS):
            formulas = [f.text for f in cf.findall("x14:cfRule/xm:f", NS)]
            found.append("%s =%s (x14)" % (cf.findtext("xm:sqref", "", NS), ", ".join(formulas)))
        return "; ".join(found) or "(no conditional format)"

    def validations(self):
        found = []
        for dv in self.sheet("Sheet1").findall("m:dataValidations/m:dataValidation", NS):
            found.append("%s list =%s" % (dv.get("sqref"), dv.findtext("m:formula1", "", NS)))
        return "; ".join(found) or "(no validation)"


def read(saved, workbook, case):
    item = case.item
    if isinstance(item, Formula):
        where = workbook.where(case.label)
        return "%s: %s" % (where, saved.formula(where))
    if isinstance(item, Name):
        return "%s = %s" % (item.name, saved.name(item.name))
    if isinstance(item, Merge):
        return "merge " + saved.merges()
    if isinstance(item, ConditionalFormat):
        return saved.conditional_formats()
    return saved.validations()


# ---------------------------------------------------------------------------------------------


def run_group(calc, group, folder):
    workbook = Workbook(calc, group, folder)
    try:
        workbook.build(group)
        before = SavedFile(workbook.save("before.xlsx"))
        before_text = [read(before, workbook, c) for c in group.cases]
        try:
            workbook.edit(group.edit)
            after = SavedFile(workbook.save("after.xlsx"))
            after_text = [read(after, workbook, c) for c in group.cases]
        except RefusedEdit as refused:
            after_text = ["(edit refused: %s)" % refused] * len(group.cases)
        return [(case.label, group.edit, b, a)
                for case, b, a in zip(group.cases, before_text, after_text)]
    finally:
        workbook.close()


def version():
    out = subprocess.run(["soffice", "--version"], capture_output=True, text=True).stdout
    return out.strip() or "LibreOffice (version unknown)"


def main():
    calc = Calc()
    folder = tempfile.mkdtemp(prefix="structural-edits-")
    try:
        expand = calc.setting("/org.openoffice.Office.Calc/Input", "ExpandReference")
        rows = [("case", "edit", "before", "after")]
        for group in GROUPS:
            rows += run_group(calc, group, folder)
    finally:
        calc.close()
        shutil.rmtree(folder, ignore_errors=True)
    print("# Output of scripts/check-structural-edits: %s, run %s (UTC)." % (
        version(), datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M")))
    print("# Calc's defaults (ExpandReference %s: a formula's range is not grown by rows or columns"
          " inserted right after it)." % ("on" if expand else "off"))
    print("# Formulas, names and ranges as Calc writes them to .xlsx; sheet Sheet1 unless named;"
          " a formula cell's place is shown before and after the edit.")
    print("# Calc's writer differs from Excel's in form only: a 3D cell reads Sheet1:Sheet3!A5:A5"
          " (Excel: Sheet1:Sheet3!A5), and a deleted reference through another sheet reads #REF!"
          " (Excel: Sheet1!#REF!).")
    widths = [max(len(r[i]) for r in rows) for i in range(4)]
    for r in rows:
        print(" | ".join(text.ljust(width) for text, width in zip(r, widths)).rstrip())


if __name__ == "__main__":
    sys.exit(main())
