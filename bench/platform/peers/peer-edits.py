"""peer-edits.py RECORDS EDITS PROFILE [MACROS COLUMNS]: the edits of bench-edits in LibreOffice
Calc, headless, through its API (Python UNO): the same sheet of RECORDS records (five numbers and
five formulas a row under a heading row, a total of each formula column under them, a summary sheet
naming the totals), automatic calculation off, then EDITS single rows inserted in the middle of the
records one after another and EDITS single rows deleted there; then MACROS passes of a program's
loop (a row inserted in the middle, a value written in its first cell, that cell made bold) and
COLUMNS times a column inserted and deleted at B and at L. Prints the median, the mean and the
slowest edit of each kind in milliseconds, as bench-edits does; only the edits are timed, not
Calc's start or the sheet's making. PROFILE is a folder for Calc's user profile, made and left to
the caller.
"""

import signal
import statistics
import sys
import time

import uno

import calc_peer

FIRST_ROW = 2  # records under a heading row, as in bench-edits
BOLD = 150.0  # com.sun.star.awt.FontWeight.BOLD
FORMULAS = calc_peer.RECORD_FORMULAS
number_at = calc_peer.number_at


def make_sheet(desktop, records):
    doc = calc_peer.new_sheet(desktop)
    sheets = doc.Sheets
    sheet = sheets.getByIndex(0)
    sheets.insertNewByName("Summary", 1)
    sheet.Name = "Records"
    last = FIRST_ROW + records - 1
    heading = sheet.getCellRangeByName("A1:J1")
    heading.setDataArray((tuple("Field %d" % c for c in range(1, 11)),))
    numbers = tuple(tuple(number_at(r, c) for c in range(1, 6)) for r in range(1, records + 1))
    sheet.getCellRangeByName("A%d:E%d" % (FIRST_ROW, last)).setDataArray(numbers)
    # The first record's formulas filled down, as bench-edits sets a column's formula once.
    sheet.getCellRangeByName("F%d:J%d" % (FIRST_ROW, FIRST_ROW)).setFormulaArray((tuple(FORMULAS),))
    sheet.getCellRangeByName("F%d:J%d" % (FIRST_ROW, last)).fillAuto(
        uno.Enum("com.sun.star.sheet.FillDirection", "TO_BOTTOM"), 1)
    total = last + 1
    sheet.getCellRangeByName("A%d" % total).setString("Total")
    for column in "FGHIJ":
        sheet.getCellRangeByName("%s%d" % (column, total)).setFormula(
            "=SUM(%s%d:%s%d)" % (column, FIRST_ROW, column, last))
    summary = sheets.getByName("Summary")
    summary.getCellRangeByName("A1").setString("Total")
    summary.getCellRangeByName("B1").setFormula("=SUM($Records.F%d:J%d)" % (total, total))
    return doc, sheet


def timed(count, edit):
    times = []
    for _ in range(count):
        start = time.perf_counter()
        edit()
        times.append((time.perf_counter() - start) * 1000)
    return times


def report(label, times):
    if not times:
        return
    print("%s median: %g ms" % (label, sorted(times)[len(times) // 2]))
    print("%s mean: %g ms" % (label, statistics.mean(times)))
    print("%s slowest: %g ms" % (label, max(times)))


def main():
    # Stopped by the caller (a run past its time), Calc is still ended.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("peer-edits: stopped"))
    if len(sys.argv) not in (4, 6):
        sys.exit("usage: peer-edits.py RECORDS EDITS PROFILE [MACROS COLUMNS]")
    records, edits = int(sys.argv[1]), int(sys.argv[2])
    macros, columns = (int(sys.argv[4]), int(sys.argv[5])) if len(sys.argv) == 6 else (0, 0)
    office, desktop = calc_peer.start(sys.argv[3], "bench_edits")
    try:
        doc, sheet = make_sheet(desktop, records)
        rows = sheet.Rows
        middle = FIRST_ROW + records // 2 - 1  # 0-based index of bench-edits' middle row
        inserts = timed(edits, lambda: rows.insertByIndex(middle, 1))
        deletes = timed(edits, lambda: rows.removeByIndex(middle, 1))
        report("insert", inserts)
        report("delete", deletes)
        written = [0]

        def macro():
            rows.insertByIndex(middle, 1)
            cell = sheet.getCellByPosition(0, middle)
            written[0] += 1
            cell.setValue(written[0])
            cell.CharWeight = BOLD

        report("macro", timed(macros, macro))
        for letter, index in (("B", 1), ("L", 11)):
            inserts, deletes = [], []
            for _ in range(columns):
                inserts += timed(1, lambda: sheet.Columns.insertByIndex(index, 1))
                deletes += timed(1, lambda: sheet.Columns.removeByIndex(index, 1))
            report("column insert at " + letter, inserts)
            report("column delete at " + letter, deletes)
        doc.close(True)
    finally:
        calc_peer.stop(office, desktop)

if __name__ == "__main__":
    main()
