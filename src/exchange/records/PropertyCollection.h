// The values of one document, or of one fill of a workbook, on their way from the record fetch to
// the document writers: queued by field name, in record order.
//
// A PropertyCollection holds, in order of addition and at positions from 1, one item per field
// name. Its keys are the names exactly as the ERP sends them with the values (the Excel Name of
// the field's cell, or the Word form-field name) and compare without regard to letter case; a
// name that is not there raises 5. An item is a ValueQueue of the field's values, oldest first,
// positions from 1 (text, Long, Double or Date as the record fetch made them), or a single value,
// which the readers give as text and never take.
//
// Both are automation collections: the generator hands its collection by reference to the workbook
// server, which reads, takes and reorders values on that very object, so the generator gets it
// back with the values the fill used gone. A key is found without a scan, and the first value of a
// queue is taken in the same time however many follow it.
//
// The operations are shared by the workbook server and the generator (one implementation); the
// missing-field text comes from the text group of the process that asks (text 105 of
// GetCellbarrow in the server, of GetPapermint in the generator).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/automation/Array.h"
#include "platform/automation/Collection.h"
#include "platform/automation/ObjectVariable.h"
#include "platform/automation/Variant.h"

namespace platform::system {
class Process;
}

namespace exchange::records {

using PropertyCollection = platform::automation::Collection;
using ValueQueue = platform::automation::Collection;
// The caller's reference to a collection: Nothing until the first value arrives.
using PropertyCollectionRef = platform::automation::ObjectVariable<PropertyCollection>;

// names(i) gets values(i), for i from 0 to the last name: appended to the name's queue, which is
// made (with the collection itself, when the reference is Nothing) on the name's first value. A
// name that occurs several times, in one call or in several, collects its values in one queue in
// the order of the calls and of the indexes. Nothing happens when names is empty or names(0) is
// the empty text; a step that fails for one name (a value missing at its index, a name that
// cannot be a key) is skipped and the loop goes on. Reports nothing.
void AddValuesToCollection(PropertyCollectionRef& collection, std::span<const std::string> names,
                           std::span<const platform::automation::Variant> values);

// The first value of the name's queue as text (ValueText), taken from the queue. When there is no
// queue under the name, or it is empty, GetSingleValue instead. Never fails.
std::string TakeNextValue(platform::system::Process& process,
                          const PropertyCollectionRef& collection, std::string_view name);

// The item under the name as text (CStr under the user's regional settings); the missing-field
// text when there is none or it is no single value (a queue): text 105 of the process's text
// group with every "%s" replaced by the name (letter case counts). Never fails.
std::string GetSingleValue(platform::system::Process& process,
                           const PropertyCollectionRef& collection, std::string_view name);

// Every queued value of the name as text, in a 2-D array rows 0 to n-1 by one column 0; a text
// that is exactly "12:00:00 AM" becomes "". The queue stays as it was. A missing name (5), an
// item that is no queue (424, or 13 for another object) and an empty queue (9, no rows to make)
// raise to the caller, which decides. Counts are 32-bit: a record column of more than 32,767
// values is read whole.
platform::automation::Array GetValueColumn(platform::system::Process& process,
                                           const PropertyCollectionRef& collection,
                                           std::string_view name);

// A queued value as the documents show it: the runtime's CStr under the user's regional settings,
// but the zero date-time, which the record fetch stores for a date or time field that holds no
// date, as the empty text under any settings.
std::string ValueText(platform::system::Process& process,
                      const platform::automation::Variant& value);

}  // namespace exchange::records
