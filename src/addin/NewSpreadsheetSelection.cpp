// A new workbook from a template that the ERP publishes.
#include "addin/Contact.h"

namespace addin {

Contact::Variant Contact::NewSpreadsheetSelection(const ExcelRef& myExcel) {
  RequireErpSession();
  SetExcelApp(myExcel);
  return Variant();
}

}  // namespace addin
