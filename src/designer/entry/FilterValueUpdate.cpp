/*
 * Sends a template's new filter values to the ERP inside one routine run by erp::RunQarnRoutine on
 * a FilterUpdateManager procedure object. A FilterUpdateList is created, and array elements 0 to
 * length - 1 are each passed to its addString_ifilter method. Procedure 114 is then called with
 * the template name and the list. The counter checks follow a 16-bit loop, so a long array fails
 * with overflow.
 */
#include "designer/entry/FilterValueUpdate.h"

#include <limits>
#include <vector>

#include "erp/QarnProtocol.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/DispatchObject.h"
#include "platform/bridge/BridgeClasses.h"
#include "platform/system/Machine.h"

namespace designer::entry {

namespace bridge = platform::bridge;
using platform::automation::ObjectRef;
using platform::automation::Raise;
using platform::automation::Variant;

namespace {

constexpr long kUpdateFilterValues = 114;
constexpr long kTextFilterEditorCaption = 164;

// Element i of the filter array, read as the runtime reads newFilter(i).
const Variant& Element(const Variant& newFilter, long i) {
  // A non-array argument raises type mismatch only on the first access, so a length of zero or
  // less never checks the type.
  if (!newFilter.IsArray()) Raise(platform::automation::err::kTypeMismatch);
  return newFilter.AsArray()(i);
}

}  // namespace

void SendFilterValues(platform::system::Process& process, const std::string& templateName,
                      const Variant& newFilter, std::int32_t length) {
  erp::QarnVariation variation;
  variation.managerClass = bridge::ProcedureClass::FilterUpdateManager;
  variation.ownObject = true;
  variation.resetBeforeReleasingOutput = true;
  variation.otherErrorTitle = kTextFilterEditorCaption;
  erp::RunQarnRoutine(process, variation, [&](erp::QarnCall& call) {
    const ObjectRef list = process.machine().classes().CreateObject(
        bridge::FindInputListClass("FilterUpdateList")->clsid);
    // For i = 0 To length - 1 with a 16-bit counter: the end value must fit the counter, and the
    // step past 32,767 overflows.
    const std::int64_t last = static_cast<std::int64_t>(length) - 1;
    // Length 40,000 gives last 39,999, which is above 32,767 and raises before any element is
    // added. Length 0 gives last -1, so the loop is skipped and procedure 114 still runs with an
    // empty list.
    if (last > std::numeric_limits<std::int16_t>::max() ||
        last < std::numeric_limits<std::int16_t>::min())
      Raise(platform::automation::err::kOverflow);
    for (std::int32_t i = 0; i <= last; ++i) {
      std::vector<Variant> value{Element(newFilter, i)};
      platform::automation::CallByName(list, "addString_ifilter",
                                       platform::automation::CallKind::Method, value);
      // With length 32,768 every element 0 to 32,767 is added, then this raises on the last one,
      // so procedure 114 never runs.
      if (i == std::numeric_limits<std::int16_t>::max())
        Raise(platform::automation::err::kOverflow);
    }
    call.Call(kUpdateFilterValues, {Variant(templateName), Variant(list)});
    return true;
  });
}

}  // namespace designer::entry
