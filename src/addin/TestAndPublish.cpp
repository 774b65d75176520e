// Testing a template in the ERP or in Excel, publishing it, and going from a test workbook back to
// its template.
#include "addin/Contact.h"

namespace addin {

void Contact::GoToTemplate(const ExcelRef&) {}

void Contact::CopyColumnWidthsToTemplate(const ExcelRef&) {}

Contact::Variant Contact::TestQarnTemplateInQarn(const ExcelRef& myExcel) {
  RequireErpSession();
  SetExcelApp(myExcel);
  return Variant();
}

Contact::Variant Contact::TestQarnTemplateInExcel(const ExcelRef& myExcel) {
  RequireErpSession();
  SetExcelApp(myExcel);
  return Variant();
}

Contact::Variant Contact::PublishQarnTemplate(const ExcelRef& myExcel) {
  RequireErpSession();
  SetExcelApp(myExcel);
  return Variant();
}

}  // namespace addin
