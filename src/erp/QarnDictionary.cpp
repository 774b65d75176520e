/*
 * Reads the ERP data dictionary and deletes template properties, each function running one
 * numbered ERP procedure inside RunQarnRoutine. Each lambda calls the procedure, then reads output
 * tables through named getters, sizing its loops from a size member, or reads single outputs.
 * Results leave through captured locals, so a routine that stops early hands back the initial
 * value: no array, false, or a partly filled domain.
 */
#include "erp/QarnDictionary.h"

#include "erp/QarnProtocol.h"
#include "model/DesignerContext.h"
#include "model/PublicDeclarations.h"
#include "platform/automation/Conversions.h"
#include "platform/system/Process.h"

namespace erp::Qarn {

using platform::automation::CBool;
using platform::automation::CInt;
using platform::automation::CLng;
using platform::automation::CStr;
using platform::automation::Variant;

namespace {

// Procedure numbers passed to QarnCall::Call.
constexpr long kReadTableFields = 107;
constexpr long kReadFieldDomain = 118;
constexpr long kReadDictionaryEntries = 119;
constexpr long kDeleteTemplateProperty = 131;
constexpr long kIsMandatoryField = 152;

// Strings per dictionary entry in the ERP's flat list.
constexpr int kColumns = 6;

}  // namespace

// Any number other than 0 to 4, negatives included, gives digitsAfter.
const std::string& DictionaryEntry::Column(int column) const {
  switch (column) {
    case 0:
      return displayText;
    case 1:
      return name;
    case 2:
      return rowKind;
    case 3:
      return mark;
    case 4:
      return domainType;
    default:
      return digitsAfter;
  }
}

// The list is flat and row-major: entry r's column c is at index 6*r + c. For example, a count of
// 12 gives two entries, with entry 1's name at index 7. A count that is not a multiple of six
// drops the trailing strings.
std::optional<std::vector<DictionaryEntry>> ReadDictionaryEntries(
    platform::system::Process& process, const std::string& name, std::int32_t kind,
    std::int32_t mode) {
  std::optional<std::vector<DictionaryEntry>> entries;
  RunQarnRoutine(process, {}, [&](QarnCall& call) {
    call.Call(kReadDictionaryEntries,
              {Variant(name), Variant(model::IsQualifiedKind(kind)), Variant(mode)});
    QarnTable table = call.Table("getTproperties");
    const std::int16_t count = table.Size("sizeString");
    // An empty list returns before entries is set, so the caller gets no array rather than an
    // empty one.
    if (count == 0) return true;
    std::vector<DictionaryEntry> rows(count / kColumns);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      std::string* columns[kColumns] = {&rows[r].displayText, &rows[r].name,
                                        &rows[r].rowKind,     &rows[r].mark,
                                        &rows[r].domainType,  &rows[r].digitsAfter};
      for (int c = 0; c < kColumns; ++c)
        *columns[c] = CStr(table.At("getStringAt", static_cast<std::int16_t>(kColumns * r + c)));
    }
    entries = std::move(rows);
    return true;
  });
  return entries;
}

std::optional<std::vector<std::string>> ReadTableFields(platform::system::Process& process,
                                                        const std::string& table) {
  std::optional<std::vector<std::string>> fields;
  RunQarnRoutine(process, {.onlyCallErrors = true}, [&](QarnCall& call) {
    call.Call(kReadTableFields, {Variant(table)});
    QarnTable list = call.Table("getTfields");
    const std::int16_t count = list.Size("sizeString");
    if (count == 0) return true;
    // Makes count empty strings, which the loop then overwrites with trimmed names.
    fields.emplace(count);
    for (std::int16_t i = 0; i < count; ++i)
      (*fields)[i] = TrimBlanks(CStr(list.At("getStringAt", i)));
    return true;
  });
  return fields;
}

bool IsMandatoryField(platform::system::Process& process, const std::string& field) {
  bool mandatory = false;
  RunQarnRoutine(process, {}, [&](QarnCall& call) {
    call.Call(kIsMandatoryField, {Variant(field)});
    mandatory = CBool(call.Output("getOmandatoryfield"));
    return true;
  });
  return mandatory;
}

void ReadFieldDomain(platform::system::Process& process, const std::string& field,
                     FieldDomain& domain) {
  RunQarnRoutine(process, {}, [&](QarnCall& call) {
    call.Call(kReadFieldDomain, {Variant(field)});
    QarnTable constants = call.Table("getTenumerateconst");
    QarnTable texts = call.Table("getTenumerateexpr");
    // Only the constants table's size is read. The texts are read at the same indices as their
    // parallel captions.
    const std::int16_t count = constants.Size("sizeLong_tenumerateconst");
    if (count != 0) {
      std::vector<std::int16_t> values(count);
      std::vector<std::string> captions(count);
      for (std::int16_t i = 0; i < count; ++i) {
        values[i] = CInt(constants.At("getLong_tenumerateconstAt", i));
        captions[i] = CStr(texts.At("getString_tenumerateexprAt", i));
      }
      domain.enumerationConstants = std::move(values);
      domain.enumerationTexts = std::move(captions);
    }
    domain.type = CStr(call.Output("getOtype"));
    domain.size = CLng(call.Output("getOsize"));
    domain.legalCharacters = CStr(call.Output("getOlechar"));
    domain.illegalCharacters = CStr(call.Output("getOilchar"));
    domain.adjustment = CLng(call.Output("getOadjust"));
    domain.conversion = CLng(call.Output("getOconvert"));
    return true;
  });
}

// Sends the context's TemplateName with the reference. The result is true only when the delete
// output is not judged a refusal and the routine itself reports success.
bool DeleteTemplateProperty(platform::system::Process& process, const std::string& reference) {
  const auto& context = process.State<model::DesignerContext>();
  return RunQarnRoutine(process, {}, [&](QarnCall& call) {
    call.Call(kDeleteTemplateProperty, {Variant(context.TemplateName), Variant(reference)});
    return !call.Refused(call.Output("getOermesdelete"));
  });
}

}  // namespace erp::Qarn
