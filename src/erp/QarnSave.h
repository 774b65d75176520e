// Module `Qarn`: saving the template model to the ERP. The model is flattened into the staging
// arrays (model/TemplateFlatten.h) and each family is sent by its own ERP procedure, its rows as
// parallel input lists of the bridge, filled row by row before the call.
//
// A refusal (a non-empty message output) is shown unchanged, an error is shown as the protocol
// shows errors (erp/QarnProtocol.h), and the save goes on with the next family; the result says
// whether every family sent was stored, for a caller that must not take a failed write for a
// stored one (callers may ignore it). The model itself is not changed by a save.
#pragma once

#include <cstdint>
#include <span>

#include "erp/StoredFilterRow.h"
#include "model/Nodes.h"

namespace platform::system {
class Process;
}

namespace erp::Qarn {

// Flattens every root table occurrence with everything below it, then sends the families the
// flags ask for, in the order groups, properties, filters, each only when it has rows. A model
// without root occurrences sends nothing. The flattening fills all three families whatever the
// flags; a family that is not sent keeps the flattened rows followed by spare elements. A family
// of more than 32,767 rows cannot be counted in 16 bits: the save raises an overflow (6) to the
// caller before any family is sent.
// `keptFilters` are stored rows of fields whose filters the model does not hold; they follow the
// model's own filter rows in the same write, as the ERP gave them. True when every family sent
// was stored (nothing to send is no failure).
bool SaveTemplateStructure(platform::system::Process& process, bool saveGroups, bool saveProperties,
                           bool saveFilters, std::span<const StoredFilterRow> keptFilters = {});

// MappingManager 114: rows 0 to count - 1 of GroupIds, GroupTables, GroupParents, GroupConditions
// and GroupRepeatings (lists tgroup, tqarntable, tparentgroup, tcondition, trepeating).
bool WriteTemplateGroups(platform::system::Process& process, std::int16_t& count);
// MappingManager 126: the property rows (lists tgroup, tsequence, treference, tqarncolumn,
// tdirection, tgroupby). A count of 0 becomes 1 in the caller's variable: the row at index 0 is
// sent.
bool WriteTemplateProperties(platform::system::Process& process, std::int16_t& count);
// MappingManager 154: the filter rows (lists tgroup, tsequence, tfilterid, tandorconstraint,
// tfiltertype, tfilters, tfixedvalue).
bool WriteTemplateFilters(platform::system::Process& process, std::int16_t& count);

// Sends the one property row of a field (the Excel field properties dialog's save): the six sent
// property arrays become that one row; PropDescriptions and PropSpare keep what they hold.
void SaveSingleProperty(platform::system::Process& process, const model::PropertyNode& node);

}  // namespace erp::Qarn
