/*
 * Fills nothing: every argument goes unused and it always reports success.
 */
#include "exchange/FillWorkbook.h"

namespace exchange {

bool FillWorkbook(platform::system::Process&, platform::excel::Workbook&,
                  records::PropertyCollectionRef&, platform::automation::Variant&, std::int32_t,
                  const std::string&) {
  return true;
}

}  // namespace exchange
