// The error numbers Word raises through automation, and the one way this library raises them.
#pragma once

#include <string>

namespace platform::word {

namespace wderr {
// A member was called on an application that has quit (what a client sees of a gone server).
inline constexpr long kServerGone = 462;
// An argument outside what the member accepts.
inline constexpr long kBadParameter = 4120;
// The command could not be carried out (a cancelled save prompt, a save without a file format).
inline constexpr long kCommandFailed = 4198;
// Application members that need a document while none is open.
inline constexpr long kNoDocumentOpen = 4248;
// The member is not available where the range stands (empty clipboard, the end of a table row,
// a copy of nothing, a row command outside a table).
inline constexpr long kNotAvailable = 4605;
// GoTo a bookmark the document does not have.
inline constexpr long kBookmarkDoesNotExist = 5101;
// Open or Add of a file that is not there.
inline constexpr long kFileNotFound = 5174;
// Open of a document protected by a password, which cannot be given here.
inline constexpr long kPasswordProtected = 5408;
// A bookmark or form field name Word does not allow (a digit first, a cell reference, a control
// character).
inline constexpr long kBadBookmarkName = 5828;
// An object whose bookmark, field or table was deleted from the document.
inline constexpr long kObjectDeleted = 5825;
// An index or name that the collection does not hold.
inline constexpr long kNoSuchMember = 5941;
// A table cannot be placed where the range stands (inside a field or a table cell).
inline constexpr long kTableNotAllowedHere = 5962;
// An object of a document that has been closed.
inline constexpr long kDisconnected = -2147417848;  // 0x80010108
}  // namespace wderr

// Raises an AutomationError with the number, source "Word" and the description.
[[noreturn]] void RaiseWordError(long number, std::string description);
// The errors many members share, with Word's descriptions.
[[noreturn]] void RaiseBadParameter();
[[noreturn]] void RaiseNoSuchMember();
[[noreturn]] void RaiseObjectDeleted();

}  // namespace platform::word
