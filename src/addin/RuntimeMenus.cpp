// Runtime mode, for a workbook made from a template: the runtime bar, the Data menu's entries, the
// test workbook's bar, and the button states.
#include "addin/Contact.h"

namespace addin {

void Contact::QarnStandaloneRuntime(const ExcelRef& myExcel) {
  SetExcelApp(myExcel);
}

void Contact::RemoveQarnStandaloneRuntime(const ExcelRef& myExcel) {
  SetExcelApp(myExcel);
}

void Contact::DisableQarnStandaloneRuntime(const ExcelRef& myExcel, bool, bool, bool, long, bool) {
  SetExcelApp(myExcel);
}

}  // namespace addin
