// What the reader keeps of a workbook file beyond the model, hung on the model as its FileData
// and used by the writer to write the file back with everything the model does not understand.
//
// The workbook keeps the file's bytes: the writer starts from that package, so every part the
// model does not own (themes, drawings, printer settings, custom XML, macros ...) is copied as it
// was stored. A sheet keeps the elements of its part that the model does not own (page setup,
// conditional formats, merged cells, hyperlinks, drawings ...) as XML text in their place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/excel/FileData.h"
#include "platform/excel/SheetModel.h"
#include "platform/ooxml/CustomProperties.h"
#include "platform/ooxml/excel/Styles.h"

namespace platform::ooxml::excel {

// A non-worksheet sheet of the workbook (a chart sheet, a dialog sheet): listed after the
// worksheets, with its relationship and part kept.
struct KeptSheetEntry {
  std::string xml;  // the <sheet> element
  std::string relationshipId;
  unsigned long sheetId = 0;
};

struct KeptWorkbook : platform::excel::FileData {
  std::shared_ptr<const std::string> bytes;  // the package as read
  std::string workbookPart;
  std::string mainContentType;
  std::string stylesPart;              // empty when the file had none
  std::string sharedStringsPart;       // empty when the file had none
  std::string sharedStringNamespaces;  // declarations the kept rich texts may use
  KeptStyles styles;
  std::vector<KeptSheetEntry> otherSheets;
  // Defined names the model cannot hold (names it refuses, names of non-worksheet sheets), as
  // <definedName> elements.
  std::vector<std::string> otherNames;
  // Custom properties of a kind the model does not hold.
  std::vector<CustomProperty> otherProperties;
};

// An element of a sheet part, kept in its place: `slot` is its position among the worksheet's
// known elements (see SheetLayout.h).
struct KeptElement {
  int slot = 0;
  std::string name;  // local name
  std::string xml;
  bool usesRelationships = false;  // refers to the sheet's relationships (r:id ...)
};

struct KeptSheet : platform::excel::FileData {
  platform::excel::SheetId sheetId = 0;  // the sheet it was read into; a copy has another id
  std::string part;
  unsigned long fileSheetId = 0;  // the sheet's id in the file (the calculation chain uses it)
  // The worksheet element's attributes (namespace declarations, mc:Ignorable ...), as text.
  std::string rootAttributes;
  std::vector<KeptElement> elements;
  // Validations over too many cells to put on each (see SheetReader.h), as <dataValidation>.
  std::vector<std::string> otherValidations;
  // The <dataValidations> element's own attributes but its count (disablePrompts ...), as text.
  std::string validationsAttributes;
  // The relationships of the comments the model owns, dropped when the sheet is written.
  std::vector<std::string> commentRelationships;
};

}  // namespace platform::ooxml::excel
