// What a workbook file held that the model has no place for (themes, drawings, page setup,
// conditional formats, styles the model does not edit ...). The file format that read a workbook
// hangs its own record of these on the model (the workbook's and each sheet's `fileData`) and
// finds it again when it writes the workbook, so that they are written back unchanged. Nothing
// else looks inside: it is shared, never changed, and a copy of the model shares it too.
#pragma once

namespace platform::excel {

class FileData {
 public:
  virtual ~FileData() = default;
};

}  // namespace platform::excel
