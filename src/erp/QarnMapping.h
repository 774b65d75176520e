// Module `Qarn`: reading a template's mapping from the ERP into the staging arrays
// (model/StagingArrays.h), and the loads that read and build the model for the dialogs.
//
// Each read is one ERP call through the per-call protocol (erp/QarnProtocol.h) with TemplateName.
// A read replaces its family only when the ERP returns rows, and only after the last row has been
// read: a read that fails (shown as the protocol shows errors, an overflowing count of more than
// 32,767 rows under text 135) or returns nothing leaves the family as it was.
//
// Every caller of a load has read the template header just before. The loads catch nothing: an
// error of the build reaches the caller as 513 (model/TemplateBuild.h).
// A dialog that loads starts from an empty model (model::EmptyTemplateModel before its header
// read); the loads themselves empty nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "erp/StoredFilterRow.h"

namespace platform::system {
class Process;
}

namespace erp::Qarn {

// MappingManager 105: the group rows; 0 asks for every group of the template, another id for the
// chain of groups from its root down to it.
void ReadTemplateGroups(platform::system::Process& process, std::int32_t groupId);
// MappingManager 149: every property row of the template.
void ReadTemplateProperties(platform::system::Process& process);
// MappingManager 115: the filter rows; "" every filter of the template, else those of the field
// with that Office field name. False when the read failed (shown).
bool ReadTemplateFilters(platform::system::Process& process, const std::string& reference);
// MappingManager 115 with "": every filter row the ERP stores for the template, by field in filter
// order, without touching the staging arrays; nothing when the read failed (shown).
std::optional<std::vector<StoredFilterRow>> ReadStoredFilterRows(
    platform::system::Process& process);
// MappingManager.ReadPropertyByReference (140): the property row of one field into element 0 of
// the property family, which it first makes one empty element long (all eight arrays). A field the
// ERP does not know has group id 0.
void ReadPropertyByReference(platform::system::Process& process, const std::string& reference);

// The value a load's dialog shows on its progress bar as the load goes on.
using LoadProgress = std::function<void(int value)>;

// The field selection dialog's load: all groups (progress 25), all properties (50), the build.
void LoadTemplateForSelection(platform::system::Process& process, const LoadProgress& progress);
// The wizard's load: all groups, all properties, the build.
void LoadTemplateForWizard(platform::system::Process& process);
// Which stored filters a load read: those of the field named `reference` ("" every field's), and
// whether that read went through. A field whose filters were not read has none in the model,
// whatever the ERP stores for it.
struct FilterRead {
  std::string reference;
  bool succeeded = false;
};

// The filter editor's load. With a reference whose property has a group id above 0: that field's
// row, its group chain (30) and every filter of the template; otherwise all groups (20), all
// properties (30) and the reference's filters ("" every filter). Then 40, the build, 50.
FilterRead LoadTemplateForFilter(platform::system::Process& process, const std::string& reference,
                                 const LoadProgress& progress);
// The field properties dialogs' load when a client opens them for one field: that field's row
// and its group chain, built; no filters.
void LoadTemplateGroupForField(platform::system::Process& process, const std::string& reference);

}  // namespace erp::Qarn
