// The template's usage properties and the design bar's test and publish controls.
#include "addin/Contact.h"

namespace addin {

Contact::Variant Contact::HandleTestControls(const ExcelRef& myExcel, const WorkbookRef&, bool) {
  SetExcelApp(myExcel);
  return Variant();
}

}  // namespace addin
