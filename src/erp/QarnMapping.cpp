/*
 * Loads a template's groups, properties and filters from the ERP into the process's StagingArrays,
 * then builds the model's table nodes from them. Each family is a table of columns, each tying a
 * staging array member to an ERP list name, from which the table getter and the item getter are
 * derived. ReadFamily reads every column of one call before replacing any array. The Load
 * functions chain these reads in a fixed order (groups, properties or a single property, filters)
 * and end with Build, reporting progress percentages along the way.
 */
#include "erp/QarnMapping.h"

#include <span>
#include <vector>

#include "erp/QarnProtocol.h"
#include "erp/QarnTemplate.h"
#include "model/DesignerContext.h"
#include "model/StagingArrays.h"
#include "model/TemplateBuild.h"
#include "platform/automation/Conversions.h"
#include "platform/system/Process.h"

namespace erp::Qarn {

using model::StagingArrays;
using platform::automation::CLng;
using platform::automation::CStr;
using platform::automation::Variant;

namespace {

constexpr long kReadTemplateGroups = 105;
constexpr long kReadTemplateFilters = 115;
constexpr long kReadPropertyByReference = 140;
constexpr long kReadTemplateProperties = 149;

// One column of a family: its staging array and the ERP list it is read from ("tgroup" is read
// through the table "getTgroup" and the items "getLong_tgroupAt").
struct Column {
  // Member pointer to the StagingArrays array this column fills.
  Variant StagingArrays::*array;
  // List name including its leading 't'.
  const char* list;
  bool isLong;
  // Applies to string columns only; only the group conditions set it.
  bool trimmed = false;
};

constexpr Column kGroupColumns[] = {
    {&StagingArrays::GroupIds, "tgroup", true},
    {&StagingArrays::GroupTables, "tqarntable", false},
    {&StagingArrays::GroupTableDescriptions, "ttabledesc", false},
    {&StagingArrays::GroupParents, "tparentgroup", true},
    {&StagingArrays::GroupConditions, "tcondition", false, true},
    {&StagingArrays::GroupRepeatings, "trepeating", true},
    {&StagingArrays::GroupAggregations, "taggregation", false},
};
constexpr Column kPropertyColumns[] = {
    {&StagingArrays::PropGroupIds, "tgroup", true},
    {&StagingArrays::PropSequences, "tsequence", true},
    {&StagingArrays::PropReferences, "treference", false},
    {&StagingArrays::PropColumns, "tqarncolumn", false},
    {&StagingArrays::PropDescriptions, "tdescription", false},
    {&StagingArrays::PropDirections, "tdirection", false},
    {&StagingArrays::PropGroupbys, "tgroupby", true},
};
constexpr Column kFilterColumns[] = {
    {&StagingArrays::FilterGroupIds, "tgroup", true},
    {&StagingArrays::FilterSequences, "tsequence", true},
    {&StagingArrays::FilterIds, "tfilterid", true},
    {&StagingArrays::FilterAndOr, "tandorconstraint", false},
    {&StagingArrays::FilterTypes, "tfiltertype", false},
    {&StagingArrays::FilterTexts, "tfilters", false},
    {&StagingArrays::FilterFixedValues, "tfixedvalue", true},
};

// For example, {"tgroup", long} gives "getLong_tgroupAt", and "tqarntable" as a string gives
// "getString_tqarntableAt".
std::string Accessor(const Column& column) {
  return std::string("get") + (column.isLong ? "Long_" : "String_") + column.list + "At";
}

// Reads the family's tables of the call; the count comes from `countTable`'s member `countMember`.
// The staging arrays are replaced only after the last row.
void ReadFamily(QarnCall& call, StagingArrays& rows, std::span<const Column> columns,
                std::string_view countTable, std::string_view countMember) {
  std::vector<QarnTable> tables;
  std::int16_t count = 0;
  for (const auto& column : columns) {
    // column.list + 1 skips the leading 't', so "tgroup" gives the table getter "getTgroup".
    tables.push_back(call.Table("getT" + std::string(column.list + 1)));
    // The row count comes only from the column whose list equals countTable. If none matches, the
    // count stays 0.
    if (countTable == column.list) count = tables.back().Size(countMember);
  }
  // With no rows, the staging arrays keep whatever they held before.
  if (count == 0) return;
  std::vector<Variant> read;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    // Items are collected into new arrays first, so an item read that fails leaves all of the
    // family's staging arrays untouched.
    Variant array = model::NewStagingArray(count);
    for (std::int16_t i = 0; i < count; ++i) {
      const Variant item = tables[c].At(Accessor(columns[c]), i);
      if (columns[c].isLong)
        model::ElementOf(array, i) = Variant(CLng(item));
      else
        model::ElementOf(array, i) =
            Variant(columns[c].trimmed ? TrimBlanks(CStr(item)) : CStr(item));
    }
    read.push_back(std::move(array));
  }
  for (std::size_t c = 0; c < columns.size(); ++c) rows.*(columns[c].array) = std::move(read[c]);
}

const std::string& TemplateName(platform::system::Process& process) {
  return process.State<model::DesignerContext>().TemplateName;
}

// Each table's description is looked up through ReadTableDescription; the permission it also
// returns is discarded.
void Build(platform::system::Process& process) {
  model::BuildTableNodes(process, 0, nullptr, [&](const std::string& table) {
    std::string description;
    std::int16_t permission = 0;
    ReadTableDescription(process, table, description, permission);
    return description;
  });
}

// Takes the destination arrays as a parameter so that a caller can read into a StagingArrays of
// its own. The row count comes from "tgroup".
bool ReadFilterFamily(platform::system::Process& process, const std::string& reference,
                      StagingArrays& rows) {
  return RunQarnRoutine(process, {}, [&](QarnCall& call) {
    call.Call(kReadTemplateFilters, {Variant(TemplateName(process)), Variant(reference)});
    ReadFamily(call, rows, kFilterColumns, "tgroup", "sizeLong_tgroup");
    return true;
  });
}

// Valid after ReadPropertyByReference, which makes PropGroupIds a one-element array.
std::int32_t GroupOfReadProperty(platform::system::Process& process) {
  return CLng(model::ElementOf(process.State<StagingArrays>().PropGroupIds, 0));
}

}  // namespace

void ReadTemplateGroups(platform::system::Process& process, std::int32_t groupId) {
  RunQarnRoutine(process, {}, [&](QarnCall& call) {
    call.Call(kReadTemplateGroups, {Variant(TemplateName(process)), Variant(groupId)});
    ReadFamily(call, process.State<StagingArrays>(), kGroupColumns, "tqarntable",
               "sizeString_tqarntable");
    return true;
  });
}

void ReadTemplateProperties(platform::system::Process& process) {
  RunQarnRoutine(process, {}, [&](QarnCall& call) {
    call.Call(kReadTemplateProperties, {Variant(TemplateName(process))});
    ReadFamily(call, process.State<StagingArrays>(), kPropertyColumns, "tqarncolumn",
               "sizeString_tqarncolumn");
    return true;
  });
}

bool ReadTemplateFilters(platform::system::Process& process, const std::string& reference) {
  return ReadFilterFamily(process, reference, process.State<StagingArrays>());
}

std::optional<std::vector<StoredFilterRow>> ReadStoredFilterRows(
    platform::system::Process& process) {
  // A local StagingArrays keeps the process's arrays unchanged, and the empty reference asks for
  // all stored filters.
  StagingArrays read(process);
  if (!ReadFilterFamily(process, "", read)) return std::nullopt;
  std::vector<StoredFilterRow> stored;
  // Only a failed routine gives no value. A template with no filters leaves the fresh arrays
  // unfilled and gives an empty vector.
  if (!read.FilterGroupIds.IsArray()) return stored;
  // The row count is the upper bound plus one; the other six filter arrays are read at the same
  // indices.
  const long count = model::UpperBoundOf(read.FilterGroupIds) + 1;
  stored.reserve(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i)
    stored.push_back({.groupId = CLng(model::ElementOf(read.FilterGroupIds, i)),
                      .sequence = CLng(model::ElementOf(read.FilterSequences, i)),
                      .filterId = CLng(model::ElementOf(read.FilterIds, i)),
                      .andOr = CStr(model::ElementOf(read.FilterAndOr, i)),
                      .filterType = CStr(model::ElementOf(read.FilterTypes, i)),
                      .text = CStr(model::ElementOf(read.FilterTexts, i)),
                      .fixedValue = CLng(model::ElementOf(read.FilterFixedValues, i))});
  return stored;
}

void ReadPropertyByReference(platform::system::Process& process, const std::string& reference) {
  StagingArrays& rows = process.State<StagingArrays>();
  // All eight arrays, PropSpare included, are reset to one element before the call. A failing call
  // therefore still leaves one-element arrays rather than the previous rows.
  for (Variant* array :
       {&rows.PropGroupIds, &rows.PropSequences, &rows.PropReferences, &rows.PropColumns,
        &rows.PropDirections, &rows.PropSpare, &rows.PropGroupbys, &rows.PropDescriptions})
    *array = model::NewStagingArray(1);
  RunQarnRoutine(process, {}, [&](QarnCall& call) {
    call.Call(kReadPropertyByReference, {Variant(TemplateName(process)), Variant(reference)});
    model::ElementOf(rows.PropGroupIds, 0) = call.Output("getOgroupid");
    model::ElementOf(rows.PropSequences, 0) = call.Output("getOsequence");
    // The reference is stored from the argument, not from an output.
    model::ElementOf(rows.PropReferences, 0) = Variant(reference);
    model::ElementOf(rows.PropColumns, 0) = call.Output("getOqarncolumn");
    model::ElementOf(rows.PropDescriptions, 0) = call.Output("getOdescription");
    model::ElementOf(rows.PropDirections, 0) = call.Output("getOdirection");
    model::ElementOf(rows.PropGroupbys, 0) = call.Output("getOgroupby");
    return true;
  });
}

// Progress reaches 25 after the groups and 50 after the properties, then Build runs.
// LoadTemplateForWizard follows the same order without progress.
void LoadTemplateForSelection(platform::system::Process& process, const LoadProgress& progress) {
  ReadTemplateGroups(process, 0);
  if (progress) progress(25);
  ReadTemplateProperties(process);
  if (progress) progress(50);
  Build(process);
}

void LoadTemplateForWizard(platform::system::Process& process) {
  ReadTemplateGroups(process, 0);
  ReadTemplateProperties(process);
  Build(process);
}

FilterRead LoadTemplateForFilter(platform::system::Process& process, const std::string& reference,
                                 const LoadProgress& progress) {
  const auto show = [&](int value) {
    if (progress) progress(value);
  };
  std::int32_t group = 0;
  FilterRead filters;
  // An empty reference, or a property whose group the ERP gives as 0 or less, falls through to
  // loading the whole template.
  if (!reference.empty()) {
    ReadPropertyByReference(process, reference);
    group = GroupOfReadProperty(process);
  }
  if (group > 0) {
    // The model then holds only this field, with every filter row of the template at hand.
    ReadTemplateGroups(process, group);
    show(30);
    // With a group, all filters of the template are read and filters.reference keeps its default.
    // Only the whole-template branch records the reference.
    filters.succeeded = ReadTemplateFilters(process, "");
  } else {
    ReadTemplateGroups(process, 0);
    show(20);
    ReadTemplateProperties(process);
    show(30);
    filters = {.reference = reference, .succeeded = ReadTemplateFilters(process, reference)};
  }
  // Either branch then reports 40 and, after Build, 50, following 30 (or 20 and 30 in the
  // whole-template branch).
  show(40);
  Build(process);
  show(50);
  return filters;
}

// Only the one property of the reference is read. A group id of 0 from the ERP makes
// ReadTemplateGroups read every group.
void LoadTemplateGroupForField(platform::system::Process& process, const std::string& reference) {
  ReadPropertyByReference(process, reference);
  ReadTemplateGroups(process, GroupOfReadProperty(process));
  Build(process);
}

}  // namespace erp::Qarn
