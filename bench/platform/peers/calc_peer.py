"""calc_peer: LibreOffice Calc headless for the benchmarks' peers, through its API (Python UNO).

start(profile, name) starts Calc with its user profile in the folder `profile` (made and left to
the caller) and gives (office, desktop): the process and the Desktop to load documents with.
stop(office, desktop) ends it whatever state it is in. new_sheet(desktop) opens a hidden spreadsheet
with its automatic calculation off, as ours calculates nothing. resident(office) is Calc's resident
memory in bytes, counted over the program's own processes (the launcher and the office process).
"""

import os
import subprocess
import sys
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException


# Record row 2's formulas, as the benchmarks write them (bench/platform/BenchDesktop.h); Calc's
# API separates arguments with ";".
RECORD_FORMULAS = [
    "=ROUND(A2*B2+C2-D2;2)+E2/100",
    "=IF(A2>B2;C2*D2;E2-A2)+MAX(B2;C2)",
    "=SUM(A2:E2)/MAX(1;COUNT(A2:E2))",
    "=MIN(A2;B2)+MAX(C2;D2)*E2-ABS(A2)",
    "=AVERAGE(A2:C2)-ABS(D2-E2)*2",
]


def number_at(row, column):
    # The numbers bench::NumberAt gives for record `row` (1-based) and column 1..5.
    return row * 10 + column + 0.25


def start(profile, name):
    pipe = "%s_%d" % (name, os.getpid())
    office = subprocess.Popen(
        ["soffice", "--headless", "--invisible", "--nologo", "--norestore", "--nodefault",
         "-env:UserInstallation=" + uno.systemPathToFileUrl(os.path.abspath(profile)),
         "--accept=pipe,name=%s;urp;" % pipe],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    for _ in range(600):
        try:
            context = resolver.resolve(
                "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            return office, context.ServiceManager.createInstanceWithContext(
                "com.sun.star.frame.Desktop", context)
        except NoConnectException:
            time.sleep(0.1)
    office.kill()
    sys.exit("%s: Calc did not start" % name)


def stop(office, desktop):
    try:
        desktop.terminate()
    except Exception:  # Calc ends as it is told; a lost bridge means it already has
        pass
    try:
        office.wait(timeout=60)
    except subprocess.TimeoutExpired:
        office.kill()


def new_sheet(desktop):
    hidden = PropertyValue()
    hidden.Name, hidden.Value = "Hidden", True
    doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (hidden,))
    doc.enableAutomaticCalculation(False)
    return doc


def _descendants(pid):
    found, queue = [], [pid]
    while queue:
        parent = queue.pop()
        found.append(parent)
        # A child is listed under the thread that started it.
        try:
            tasks = os.listdir("/proc/%d/task" % parent)
        except OSError:
            continue
        for task in tasks:
            try:
                with open("/proc/%d/task/%s/children" % (parent, task)) as children:
                    queue += [int(child) for child in children.read().split()]
            except OSError:
                pass
    return found


def resident(office):
    page = os.sysconf("SC_PAGE_SIZE")
    total = 0
    for pid in _descendants(office.pid):
        try:
            with open("/proc/%d/statm" % pid) as statm:
                total += int(statm.read().split()[1]) * page
        except OSError:
            pass
    return total
