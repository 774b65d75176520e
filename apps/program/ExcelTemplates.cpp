// The Excel side of the program folder: its base template. Filled in by the Excel file format's
// work; until then nothing is written here.
#include "ProgramFolder.h"

namespace program {

void WriteExcelTemplates(platform::system::Machine& machine, const std::string& programFolder) {
  (void)machine;
  (void)programFolder;
}

}  // namespace program
