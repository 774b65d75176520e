// Module `Qarn`: the ERP data dictionary (the entries below a table or reference, a table's key
// fields, a field's domain and whether it is mandatory) and the deletion of template properties.
// Each routine is one ERP procedure run through the per-call protocol (erp/QarnProtocol.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::system {
class Process;
}

namespace erp::Qarn {

// One dictionary entry: the six texts the ERP gives per entry, in its column order.
struct DictionaryEntry {
  std::string displayText;  // column 0: the tree node's or field row's text
  std::string name;         // column 1: table, reference or field name; goes into key paths
  std::string rowKind;      // column 2: "0" reference, "1" field, "2" / "3" related tables
  std::string mark;         // column 3: "0" or "1", may carry blanks; "1" marks a field in Excel
  std::string domainType;   // column 4
  std::string digitsAfter;  // column 5: decimals of a field, as text

  // The entry's column by number, 0 to 5.
  const std::string& Column(int column) const;
};

// MappingManager.ReadDictionaryEntries (119): the entries below `name` in `mode` (2 the related
// tables and fields below a node, 1 the fields of a node). `kind` is the kind digit of the entry's
// last key segment; it goes to the ERP as 1 for a reference and 0 for a table
// (IsQualifiedKind). No entries, or an error, give no array at all.
std::optional<std::vector<DictionaryEntry>> ReadDictionaryEntries(
    platform::system::Process& process, const std::string& name, std::int32_t kind,
    std::int32_t mode);

// MappingManager.ReadTableFields (107): the table's key field names without surrounding blanks,
// or no array when there are none. Only an error of the call itself is shown; errors of the other
// steps of the protocol are passed over.
std::optional<std::vector<std::string>> ReadTableFields(platform::system::Process& process,
                                                        const std::string& table);

// MappingManager.IsMandatoryField (152); false on an error.
bool IsMandatoryField(platform::system::Process& process, const std::string& field);

// A field's ERP domain as MappingManager.ReadFieldDomain (118) gives it.
struct FieldDomain {
  std::string type;  // "string", "text", "enum", "long", "double", "date", "time"
  std::int32_t size = 0;
  std::string legalCharacters;
  std::string illegalCharacters;
  std::int32_t adjustment = 0;  // 0 or 108 left, 99 centred, 114 right
  std::int32_t conversion = 0;  // 108 lower case, 117 upper case
  std::vector<std::int16_t> enumerationConstants;
  std::vector<std::string> enumerationTexts;
};

// Fills `domain` as far as the call gets; the two enumeration members are replaced only when the
// domain has enumeration constants, and are left as the caller passed them otherwise.
void ReadFieldDomain(platform::system::Process& process, const std::string& field,
                     FieldDomain& domain);

// MappingManager.DeleteTemplateProperty (131) with TemplateName: "" removes the template's stored
// filters, a reference that property. A refusal or an error is shown and gives false.
bool DeleteTemplateProperty(platform::system::Process& process, const std::string& reference);

}  // namespace erp::Qarn
