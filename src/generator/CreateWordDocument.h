// One Word document of a generator run: a new document from the run's template, its repeating
// table rows expanded when the run makes one document for all records, and every form field given
// the next value of its name from the current document's value collection. The document stays
// open in Word, unsaved and without its template; the record loop shows Word when the run ends.
#pragma once

#include "platform/automation/Variant.h"

namespace platform::system {
class Process;
}

namespace generator {
class MyServer;
}

namespace generator::ApplicationSpecificStorage {

// Steps 1-11, of which the first failure ends the procedure:
//  1. Word from the server; 2. Word hidden, screen updating off; 3. Documents.Add(Template);
//  4. the progress window's label text 104 with every "%s" the document's Name; 5. the selection
//  to the start (GoTo page, first); 6. progress (10, 1); 7. the rows expanded (ExpandRepeatingRows)
//  unless MultiDocumentMode is "1"; 8. progress (10, 2); 9. n = the number of form fields;
//  10. the selection to the start; 11. the value collection from the server.
// Such a failure: the progress window out of the topmost band, the error's description with OK
// under its caption, screen updating switched back on (else a run whose last document fails ends by
// showing a Word that does not repaint), and the record loop goes on.
// From step 12 a failing Word call is passed over: a field that cannot be written keeps its
// template text. Each form field of the list taken before the first one is written, i counting
// from 2:
//  - test run: its Result = TakeNextValue of its name, "" when that trims to "12:00:00 AM", cut to
//    255 characters; the field stays a form field;
//  - runtime: only a text input field (70), replaced by the value as plain text in full, emptied
//    when it reads back as "12:00:00 AM" trimmed; a check box or drop-down keeps its state and no
//    value of its name is taken;
//  - progress (n, 0.2 n + 0.8 i rounded half to even).
// Then no attached template, the selection to the start, screen updating on, the clipboard cleared.
// The progress reports let window events run: Cancel ends the process from within.
platform::automation::Variant CreateWordDocument(
    platform::system::Process& process, MyServer& server,
    const platform::automation::Variant& RepeatingBlocks);

}  // namespace generator::ApplicationSpecificStorage
