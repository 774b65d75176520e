/*
 * Asks the shared check about Word and Excel together, titling its message with Glossend's title
 * text.
 */
#include "language/OfficeApplications.h"

#include "common/OfficeApplications.h"
#include "language/GlossendTexts.h"

namespace language::modGeneral {

bool OfficeApplicationsRunning(platform::system::Process& process) {
  return common::OfficeApplicationsRunning(
      process, common::kWordApplication | common::kExcelApplication, kTextTitle);
}

}  // namespace language::modGeneral
