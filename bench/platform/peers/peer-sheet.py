"""peer-sheet.py RECORDS PROFILE [mixed]: the sheet of bench-sheet in LibreOffice Calc, headless,
through its API (Python UNO), automatic calculation off: a heading row, then RECORDS records of five
numbers (written as one array) and five formulas naming their own row (the first record's filled
down each column); with "mixed", the five formulas of bench-sheet's mixed sheet instead (a fixed
cell, the row above, a fixed range, another sheet's fixed cell and a lookup into its fixed range),
with that other sheet "Rates". Prints Calc's resident growth while the sheet is built and held
("memory: N bytes") and the time it took ("built: S s"). PROFILE is a folder for Calc's user
profile, made and left to the caller.
"""

import signal
import sys
import time

import uno

import calc_peer

FIRST_ROW = 2  # records under a heading row, as in bench-sheet


def mixed_formulas(last):
    # bench-sheet's MixedFormulas (bench/platform/SheetBench.cpp), with Calc's ";".
    return ["=A2*$K$1", "=N(G1)+B2", "=C2/SUM($C$2:$C$%d)" % last, "=D2*$Rates.$B$1",
            "=VLOOKUP(MOD(ROUND(E2;0);10);$Rates.$A$2:$B$11;2;0)"]


def add_rates(doc):
    doc.Sheets.insertNewByName("Rates", 1)
    rates = doc.Sheets.getByName("Rates")
    rates.getCellRangeByName("B1").setValue(1.25)
    rates.getCellRangeByName("A2:B11").setDataArray(
        tuple((float(key), 1 + key / 8.0) for key in range(10)))


def build(desktop, records, mixed):
    doc = calc_peer.new_sheet(desktop)
    sheet = doc.Sheets.getByIndex(0)
    last = FIRST_ROW + records - 1
    if mixed:
        add_rates(doc)
        sheet.getCellRangeByName("K1").setValue(0.2)
    sheet.getCellRangeByName("A1:J1").setDataArray((tuple("Field %d" % c for c in range(1, 11)),))
    numbers = tuple(tuple(calc_peer.number_at(r, c) for c in range(1, 6))
                    for r in range(1, records + 1))
    sheet.getCellRangeByName("A%d:E%d" % (FIRST_ROW, last)).setDataArray(numbers)
    del numbers
    formulas = mixed_formulas(last) if mixed else calc_peer.RECORD_FORMULAS
    sheet.getCellRangeByName("F%d:J%d" % (FIRST_ROW, FIRST_ROW)).setFormulaArray(
        (tuple(formulas),))
    sheet.getCellRangeByName("F%d:J%d" % (FIRST_ROW, last)).fillAuto(
        uno.Enum("com.sun.star.sheet.FillDirection", "TO_BOTTOM"), 1)
    return doc


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("peer-sheet: stopped"))
    if len(sys.argv) not in (3, 4) or sys.argv[3:] not in ([], ["mixed"]):
        sys.exit("usage: peer-sheet.py RECORDS PROFILE [mixed]")
    records = int(sys.argv[1])
    mixed = sys.argv[3:] == ["mixed"]
    office, desktop = calc_peer.start(sys.argv[2], "bench_sheet")
    try:
        # An empty document first, so that what loading the spreadsheet code takes is not counted.
        calc_peer.new_sheet(desktop).close(True)
        time.sleep(1)
        before = calc_peer.resident(office)
        start = time.perf_counter()
        doc = build(desktop, records, mixed)
        built = time.perf_counter() - start
        time.sleep(1)
        print("memory: %d bytes" % (calc_peer.resident(office) - before))
        print("built: %g s" % built)
        doc.close(True)
    finally:
        calc_peer.stop(office, desktop)


if __name__ == "__main__":
    main()
