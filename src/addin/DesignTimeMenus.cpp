// The entries for new templates and workbooks in Excel's File menu, and the design-time mode of a
// template being designed: the design bar and the File, Insert, Tools and "Cell" entries.
#include "addin/Contact.h"

namespace addin {

void Contact::NewQarnEntry(const ExcelRef& myExcel) {
  SetExcelApp(myExcel);
}

void Contact::RemoveNewQarnEntry(const ExcelRef& myExcel) {
  SetExcelApp(myExcel);
}

void Contact::QarnStandalone(const ExcelRef& myExcel) {
  SetExcelApp(myExcel);
}

void Contact::RemoveQarnStandalone(const ExcelRef& myExcel) {
  SetExcelApp(myExcel);
}

Contact::Variant Contact::SetPopupMenuControls(const ExcelRef& myExcel, const RangeRef&) {
  SetExcelApp(myExcel);
  return Variant();
}

}  // namespace addin
