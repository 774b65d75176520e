// Office field names: the name under which a mapped field is kept in the document (Word form
// field and bookmark, Excel workbook Name) and in the ERP. Made from the field's text when the
// field is chosen: ASCII letters and digits only, at most 15 characters, and free at that moment in
// the document, in the chosen-field list and among the template's registered names, letter case
// not counting anywhere (Word and Excel ignore it when they look names up).
#pragma once

#include <string>
#include <string_view>

namespace platform::forms {
class ListItemsCollection;
}
namespace platform::system {
class Process;
}

namespace designer::writer {

inline constexpr std::size_t kMaxOfficeFieldName = 15;

// Whether the designer context's document already holds the name: a bookmark of the Word document
// (HostKind 1), else a Name of the Excel workbook. Never fails; a lookup that cannot be made is
// False.
bool FieldNameExists(platform::system::Process& process, std::string_view name);

// The Office field name for a field's text: the first 15 ASCII letters and digits of the text
// (fewer than 4 give none, and then "Field"), with 1, 2, ... appended while the name is taken (the
// name shortened so that name and number stay within 14 characters). Taken means: in the document
// (FieldNameExists), as the tag of an item of `chosenFields` (an item without a tag counts as "",
// so the caller's new item makes a text without a name take a number), or in RegisteredNames.
// "Field" goes in front (and the whole cut to 15 characters) of a name that Excel would refuse as
// a Name and Word as a bookmark, one that begins with a digit ("2ndaddress") or reads as a cell
// reference ("Nr12", "AB1", "R1C1"), and of one that begins with a prefix of the system's own
// Names ("QarnGroup", "QarnRows" ...), which the workbook server would take for one of its own.
// So a typed name comes back unchanged only when it is free and Office takes it. `key` is not
// used.
// With NameRule::Word the name need only be one Word takes as a bookmark: a name that reads as a
// cell reference ("VAT20") or begins like the system's workbook Names keeps its form, as a name
// typed for a Word template may.
enum class NameRule { WordAndExcel, Word };
std::string MakeUniqueFieldName(platform::system::Process& process,
                                const platform::forms::ListItemsCollection& chosenFields,
                                std::string_view key, std::string_view text,
                                NameRule rule = NameRule::WordAndExcel);

}  // namespace designer::writer
