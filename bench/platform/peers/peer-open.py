"""peer-open.py FILE PROFILE: the open of a workbook file in LibreOffice Calc, headless, through its
API (Python UNO), as bench-sheet opens the file it saved. Prints the time the load took
("opened: S s"); Calc's start is not counted. PROFILE is a folder for Calc's user profile, made and
left to the caller.
"""

import os
import signal
import sys
import time

import uno
from com.sun.star.beans import PropertyValue

import calc_peer


def main():
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("peer-open: stopped"))
    if len(sys.argv) != 3:
        sys.exit("usage: peer-open.py FILE PROFILE")
    url = uno.systemPathToFileUrl(os.path.abspath(sys.argv[1]))
    office, desktop = calc_peer.start(sys.argv[2], "bench_open")
    try:
        # An empty document first, so that loading the spreadsheet code is not counted.
        calc_peer.new_sheet(desktop).close(True)
        hidden = PropertyValue()
        hidden.Name, hidden.Value = "Hidden", True
        start = time.perf_counter()
        doc = desktop.loadComponentFromURL(url, "_blank", 0, (hidden,))
        opened = time.perf_counter() - start
        print("opened: %g s" % opened)
        doc.close(True)
    finally:
        calc_peer.stop(office, desktop)


if __name__ == "__main__":
    main()
