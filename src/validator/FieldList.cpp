/*
 * Runs the ERP side of a validation as one routine on a procedure object that raises its errors.
 * ReadEntries calls procedure 149 with the file name and builds the field list row by row from
 * four tables. MissingEntries then checks each reference with the caller's marker test. Only when
 * deletion is asked for and something is missing does DeleteMissing send the group and sequence
 * lists to procedure 145. The road flag picks whether the reset comes right after the read or
 * after that deletion. KnownSet gives the validators a case-blind lookup of the listed references.
 */
#include "validator/FieldList.h"

#include <array>

#include "erp/QarnProtocol.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Text.h"
#include "validator/mldMain.h"

namespace validator {

namespace automation = platform::automation;
using automation::PassOver;
using automation::Variant;

namespace {

constexpr long kReadTemplateProperties = 149;
constexpr long kDeleteTemplatePropertyList = 145;

std::vector<FieldListEntry> ReadEntries(erp::QarnCall& call, const std::string& file) {
  std::array<Variant, 1> args{Variant(file)};
  call.CallByReference(kReadTemplateProperties, args);
  const erp::QarnTable groups = call.Table("getTgroup");
  const erp::QarnTable sequences = call.Table("getTsequence");
  const erp::QarnTable references = call.Table("getTreference");
  const erp::QarnTable columns = call.Table("getTqarncolumn");
  // The column table's count alone sets the number of entries. A zero or negative count gives an
  // empty list, and the clamp stops a negative value from reaching reserve as a huge size_t.
  const std::int16_t count = columns.Size("sizeString_tqarncolumn");
  std::vector<FieldListEntry> entries;
  entries.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  // Row i of the group, sequence and reference tables forms entry i, so those tables are read at
  // the indexes the column count allows.
  for (std::int16_t i = 0; i < count; ++i)
    entries.push_back({automation::CLng(groups.At("getLong_tgroupAt", i)),
                       automation::CLng(sequences.At("getLong_tsequenceAt", i)),
                       automation::CStr(references.At("getString_treferenceAt", i))});
  return entries;
}

// The pointers point into `entries`, so the missing list is valid only while that vector is
// neither destroyed nor resized. ReconcileFieldList keeps it alive for the whole routine.
std::vector<const FieldListEntry*> MissingEntries(
    const std::vector<FieldListEntry>& entries,
    const std::function<bool(const std::string&)>& hasMarker) {
  std::vector<const FieldListEntry*> missing;
  for (const auto& entry : entries) {
    bool found = false;
    // A marker test that throws leaves `found` false, so a failed lookup counts the entry as
    // missing.
    PassOver([&] { found = hasMarker(entry.reference); });
    if (!found) missing.push_back(&entry);
  }
  return missing;
}

// Sends the missing pairs; the ERP's message, "" when it answered none or the call failed. A
// failed call, or a message in answer, is something asked and not done: the run's outcome tells.
std::string DeleteMissing(erp::QarnCall& call, const std::string& file,
                          const std::vector<const FieldListEntry*>& missing) {
  std::vector<Variant> groups, sequences;
  for (const FieldListEntry* entry : missing) {
    groups.emplace_back(entry->group);
    sequences.emplace_back(entry->sequence);
  }
  std::string message;
  // This phrase is shared by both notices; with 3 missing entries it reads "the 3 entries whose
  // marker the template lacks".
  const std::string entries =
      "the " + std::to_string(missing.size()) + " entries whose marker the template lacks";
  try {
    std::array<Variant, 3> args{
        Variant(file), Variant(erp::NewInputList(call.process(), "InputList_tgroup", groups)),
        Variant(erp::NewInputList(call.process(), "InputList_tsequence", sequences))};
    call.CallByReference(kDeleteTemplatePropertyList, args);
    message = automation::CStr(call.Output("getOermesdeltemp"));
  } catch (const automation::AutomationError& error) {
    // After a failed call `message` stays empty, so only this notice is given and "" is returned.
    mldMain::NotDone(call.process(),
                     entries + " were not deleted in the ERP: " + error.description());
  }
  if (!message.empty())
    mldMain::NotDone(call.process(),
                     "the ERP answered the deletion of " + entries + ": " + message);
  return message;
}

}  // namespace

std::vector<FieldListEntry> ReconcileFieldList(
    platform::system::Process& process, const std::string& file, bool removeMissing,
    const FieldListRoad& road, const std::function<bool(const std::string& reference)>& hasMarker) {
  erp::QarnVariation variation;
  variation.ownObject = true;
  variation.withoutSetUp = true;
  variation.closingReset = false;
  variation.raiseErrors = true;
  std::vector<FieldListEntry> entries;
  erp::RunQarnRoutine(process, variation, [&](erp::QarnCall& call) {
    entries = ReadEntries(call, file);
    if (road.resetAfterRead) call.Reset();
    call.ReleaseOutput();
    const auto missing = MissingEntries(entries, hasMarker);
    if (!removeMissing || missing.empty()) return true;
    const std::string message = DeleteMissing(call, file, missing);
    // Refused receives the ERP's message, or "" when the ERP answered none or the call failed.
    PassOver([&] { call.Refused(Variant(message)); });
    // On the Word road the reset happens only here, so a run with removeMissing off or nothing
    // missing ends without a reset.
    if (!road.resetAfterRead) PassOver([&] { call.Reset(); });
    return true;
  });
  return entries;
}

// Folding before insertion stores references differing only in case once, so "Total" and "TOTAL"
// make one element.
KnownSet::KnownSet(const std::vector<FieldListEntry>& entries) {
  for (const auto& entry : entries) folded_.insert(automation::FoldCase(entry.reference));
}

bool KnownSet::Contains(std::string_view name) const {
  return folded_.contains(automation::FoldCase(name));
}

}  // namespace validator
