// Rows marked for deletion, and the delete toggle that follows the selection.
#include "addin/Contact.h"

namespace addin {

Contact::Variant Contact::SetDeleteToggleButton(const ExcelRef& myExcel, std::string, RangeRef) {
  SetExcelApp(myExcel);
  return Variant();
}

Contact::Variant Contact::ToggleDeleteRecords(const ExcelRef& myExcel) {
  RequireErpSession();
  SetExcelApp(myExcel);
  return Variant();
}

}  // namespace addin
