// The field-fetching bar and its File and "Cell" entries.
#include "addin/Contact.h"

namespace addin {

void Contact::QarnFieldFetching(const ExcelRef&) {}

void Contact::RemoveQarnFieldFetching(const ExcelRef&) {}

void Contact::QarnFieldFetchingRuntime(const ExcelRef&) {}

void Contact::RemoveQarnFieldFetchingRuntime(const ExcelRef&) {}

}  // namespace addin
