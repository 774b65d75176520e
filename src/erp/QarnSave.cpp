/*
 * Sends a template's groups, properties and filters to the ERP. Each family's staging arrays are
 * copied row by row into input lists, one list per array. The lists are then passed after the
 * template name in a single protocol call. SaveTemplateStructure flattens the tree into the
 * staging arrays, fixes every count, then cuts and writes the families in the order groups,
 * properties, filters. SaveSingleProperty stages one property row and writes it alone.
 */
#include "erp/QarnSave.h"

#include <span>
#include <vector>

#include "erp/QarnProtocol.h"
#include "model/DesignerContext.h"
#include "model/StagingArrays.h"
#include "model/TemplateFlatten.h"
#include "model/Tree.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/bridge/BridgeClasses.h"
#include "platform/system/Machine.h"

namespace erp::Qarn {

using model::StagingArrays;
using platform::automation::AutomationError;
using platform::automation::ObjectRef;
using platform::automation::Variant;

namespace {

constexpr long kWriteTemplateGroups = 114;
constexpr long kWriteTemplateProperties = 126;
constexpr long kWriteTemplateFilters = 154;

// A sent array and the input-list class that carries it.
struct SentColumn {
  // A pointer to the StagingArrays member that a list is filled from.
  Variant StagingArrays::*array;
  const char* listClass;
};

// The table order is the order the lists are created and follow the template name in the call's
// arguments.
constexpr SentColumn kGroupLists[] = {
    {&StagingArrays::GroupIds, "InputList_tgroup"},
    {&StagingArrays::GroupTables, "InputList_tqarntable"},
    {&StagingArrays::GroupParents, "InputList_tparentgroup"},
    {&StagingArrays::GroupConditions, "InputList_tcondition"},
    {&StagingArrays::GroupRepeatings, "InputList_trepeating"},
};
constexpr SentColumn kPropertyLists[] = {
    {&StagingArrays::PropGroupIds, "InputList_tgroup"},
    {&StagingArrays::PropSequences, "InputList_tsequence"},
    {&StagingArrays::PropReferences, "InputList_treference"},
    {&StagingArrays::PropColumns, "InputList_tqarncolumn"},
    {&StagingArrays::PropDirections, "InputList_tdirection"},
    {&StagingArrays::PropGroupbys, "InputList_tgroupby"},
};
constexpr SentColumn kFilterLists[] = {
    {&StagingArrays::FilterGroupIds, "InputList_tgroup"},
    {&StagingArrays::FilterSequences, "InputList_tsequence"},
    {&StagingArrays::FilterIds, "InputList_tfilterid"},
    {&StagingArrays::FilterAndOr, "InputList_tandorconstraint"},
    {&StagingArrays::FilterTypes, "InputList_tfiltertype"},
    {&StagingArrays::FilterTexts, "InputList_tfilters"},
    {&StagingArrays::FilterFixedValues, "InputList_tfixedvalue"},
};

// Creates the family's lists and adds rows 0 to count - 1 to them, list by list in each row.
std::vector<ObjectRef> FillLists(platform::system::Process& process,
                                 std::span<const SentColumn> columns, std::int16_t count) {
  namespace bridge = platform::bridge;
  // All lists are created before any row is added, so an unknown class raises before any add
  // method is called.
  std::vector<ObjectRef> lists;
  std::vector<std::string> addMethods;
  for (const auto& column : columns) {
    const bridge::InputListClassInfo* info = bridge::FindInputListClass(column.listClass);
    if (!info) platform::automation::Raise(platform::automation::err::kCannotCreateObject);
    lists.push_back(process.machine().classes().CreateObject(info->clsid));
    addMethods.push_back(bridge::AddMethodOf(*info));
  }
  const StagingArrays& rows = process.State<StagingArrays>();
  // Rows are added row by row in column order. For example, 2 rows of 5 columns make 10 add calls,
  // with row 0 in every list before row 1.
  for (std::int16_t i = 0; i < count; ++i)
    for (std::size_t c = 0; c < columns.size(); ++c) {
      std::vector<Variant> value{model::ElementOf(rows.*(columns[c].array), i)};
      platform::automation::CallByName(lists[c], addMethods[c],
                                       platform::automation::CallKind::Method, value);
    }
  return lists;
}

bool Write(platform::system::Process& process, long dispatchId, std::span<const SentColumn> columns,
           std::int16_t count, std::string_view message) {
  std::vector<ObjectRef> lists;
  try {
    lists = FillLists(process, columns, count);
  } catch (const AutomationError& error) {
    // A filling error is shown under the default title 135, and nothing is sent.
    ShowRoutineError(process, {}, error);
    return false;
  }
  const std::string& templateName = process.State<model::DesignerContext>().TemplateName;
  return RunQarnRoutine(process, {}, [&](QarnCall& call) {
    std::vector<Variant> args{Variant(templateName)};
    for (const auto& list : lists) args.emplace_back(list);
    call.Call(dispatchId, std::move(args));
    const bool refused = call.Refused(call.Output(message));
    // The list references are dropped once the message has been read, before the protocol's
    // closing steps.
    lists.clear();
    return !refused;
  });
}

// Cuts the arrays of a family to `count` elements, keeping their contents.
void Cut(StagingArrays& rows, std::span<const SentColumn> columns, std::int32_t count) {
  // The new upper bound is count - 1 with indices from 0. For example, a count of 3 keeps elements
  // 0 to 2.
  for (const auto& column : columns) (rows.*(column.array)).AsArray().ReDimPreserve(count - 1);
}

// Puts the kept rows after the `flattened` filter rows of the model; the family then holds
// exactly both.
void AppendKeptFilters(StagingArrays& rows, std::int32_t flattened,
                       std::span<const StoredFilterRow> kept) {
  // Example: 4 flattened rows and 2 kept rows give a total of 6, with the kept rows at 4 and 5. An
  // array that is not yet an array is created new at that size.
  const auto total = flattened + static_cast<std::int32_t>(kept.size());
  for (const auto& column : kFilterLists) {
    Variant& array = rows.*(column.array);
    if (array.IsArray())
      array.AsArray().ReDimPreserve(total - 1);
    else
      array = model::NewStagingArray(total);
  }
  long i = flattened;
  for (const auto& row : kept) {
    model::ElementOf(rows.FilterGroupIds, i) = Variant(row.groupId);
    model::ElementOf(rows.FilterSequences, i) = Variant(row.sequence);
    model::ElementOf(rows.FilterIds, i) = Variant(row.filterId);
    model::ElementOf(rows.FilterAndOr, i) = Variant(row.andOr);
    model::ElementOf(rows.FilterTypes, i) = Variant(row.filterType);
    model::ElementOf(rows.FilterTexts, i) = Variant(row.text);
    model::ElementOf(rows.FilterFixedValues, i) = Variant(row.fixedValue);
    ++i;
  }
}

}  // namespace

bool WriteTemplateGroups(platform::system::Process& process, std::int16_t& count) {
  return Write(process, kWriteTemplateGroups, kGroupLists, count, "getOermesgroup");
}

bool WriteTemplateProperties(platform::system::Process& process, std::int16_t& count) {
  // A count of 0 becomes 1, so element 0 is still sent. The new value is written back to the
  // caller's count.
  if (count == 0) count = 1;
  return Write(process, kWriteTemplateProperties, kPropertyLists, count, "getOpropermes");
}

bool WriteTemplateFilters(platform::system::Process& process, std::int16_t& count) {
  return Write(process, kWriteTemplateFilters, kFilterLists, count, "getOfilermes");
}

bool SaveTemplateStructure(platform::system::Process& process, bool saveGroups, bool saveProperties,
                           bool saveFilters, std::span<const StoredFilterRow> keptFilters) {
  const auto& roots = process.State<model::Tree>().TableNodes();
  // With no table nodes, nothing is sent and the staging arrays are left as they were.
  if (roots.Count() == 0) return true;
  StagingArrays& rows = process.State<StagingArrays>();
  // The group arrays start as new arrays with one element per root before flattening.
  for (const auto& column : kGroupLists)
    rows.*(column.array) = model::NewStagingArray(roots.Count());

  std::int32_t groups = 0, properties = 0, filters = 0;
  for (const auto& root : roots)
    model::FlattenTableNode(process, *root, groups, properties, filters);
  const std::int32_t flattenedFilters = filters;
  // Kept filters add to the count only when filters are saved.
  if (saveFilters) filters += static_cast<std::int32_t>(keptFilters.size());

  // The counts travel as 16-bit integers: CInt raises 6 for a family too large to send. Every
  // count is taken before the first family goes, so that the ERP never holds half a save.
  using platform::automation::CInt;
  const auto countOf = [](bool save, std::int32_t size) -> std::int16_t {
    return save && size > 0 ? CInt(Variant(size)) : 0;
  };
  std::int16_t groupCount = countOf(saveGroups, groups);
  std::int16_t propertyCount = countOf(saveProperties, properties);
  std::int16_t filterCount = countOf(saveFilters, filters);
  bool stored = true;
  if (groupCount > 0) {
    Cut(rows, kGroupLists, groups);
    // Write is evaluated before `&& stored`, so a family is still sent after an earlier one
    // failed. The result is false if any family failed.
    stored = WriteTemplateGroups(process, groupCount) && stored;
  }
  if (propertyCount > 0) {
    Cut(rows, kPropertyLists, properties);
    stored = WriteTemplateProperties(process, propertyCount) && stored;
  }
  if (filterCount > 0) {
    // Filters are not cut. The kept rows are appended after the flattened ones, so the family ends
    // at exactly filterCount rows.
    AppendKeptFilters(rows, flattenedFilters, keptFilters);
    stored = WriteTemplateFilters(process, filterCount) && stored;
  }
  return stored;
}

void SaveSingleProperty(platform::system::Process& process, const model::PropertyNode& node) {
  StagingArrays& rows = process.State<StagingArrays>();
  // All six property arrays are replaced with one-element arrays. Columns not set below keep
  // whatever a new element holds.
  for (const auto& column : kPropertyLists) rows.*(column.array) = model::NewStagingArray(1);
  model::ElementOf(rows.PropGroupIds, 0) = Variant(node.GroupId);
  model::ElementOf(rows.PropColumns, 0) = Variant(node.QarnFieldName);
  model::ElementOf(rows.PropSequences, 0) = Variant(node.SequenceNumber);
  model::ElementOf(rows.PropDirections, 0) = Variant(node.Direction);
  model::ElementOf(rows.PropReferences, 0) = Variant(node.OfficeFieldName);
  model::ElementOf(rows.PropGroupbys, 0) = Variant(node.Groupby);
  std::int16_t count = 0;
  // The count of 0 becomes 1 inside WriteTemplateProperties. The result is not used; a failure is
  // only shown.
  WriteTemplateProperties(process, count);
}

}  // namespace erp::Qarn
