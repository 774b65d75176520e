// What the reader keeps of a workbook file beyond the model, hung on the model as its FileData
// and used by the writer to write the file back with everything the model does not understand.
//
// The workbook keeps the file's bytes: the writer starts from that package, so every part the
// model does not own (themes, drawings, printer settings, custom XML, macros ...) is copied as it
// was stored. A sheet keeps the elements of its part that the model does not own (page setup,
// conditional formats, merged cells, hyperlinks, drawings ...) as XML text in their place.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/excel/FileData.h"
#include "platform/excel/SheetModel.h"
#include "platform/ooxml/CustomProperties.h"
#include "platform/ooxml/EncryptedFile.h"
#include "platform/ooxml/excel/Styles.h"

namespace platform::ooxml::excel {

// A non-worksheet sheet of the workbook (a chart sheet, a dialog sheet), with its relationship
// and part kept. It keeps its place after the worksheets that stood before it in the file.
struct KeptSheetEntry {
  std::string xml;  // the <sheet> element
  std::string relationshipId;
  unsigned long sheetId = 0;
  std::vector<platform::excel::SheetId> after;  // the worksheets before it, in the file's order
};

// A tab of the workbook: a worksheet of the model, or a kept sheet by its relationship id.
struct KeptTab {
  platform::excel::SheetId sheet = 0;
  std::string otherSheet;
};

// Parts of the package rewritten since the file was read, because what they name places with
// followed a structural edit (a table's range, a picture's anchor, a chart's series): their texts
// by part name, which the writer puts in place of the stored ones.
using EditedParts = std::map<std::string, std::shared_ptr<const std::string>>;

struct KeptWorkbook : platform::excel::FileData {
  std::shared_ptr<const std::string> bytes;  // the package as read
  // How the file was encrypted, to save it so again; null when it was not.
  std::shared_ptr<const PackageEncryption> encryption;
  std::string workbookPart;
  std::string mainContentType;
  std::string stylesPart;              // empty when the file had none
  std::string sharedStringsPart;       // empty when the file had none
  std::string sharedStringNamespaces;  // declarations the kept rich texts may use
  KeptStyles styles;
  std::vector<KeptSheetEntry> otherSheets;
  // The tabs the workbook view named (active, first shown) and the model's active sheet as read:
  // while the model's active sheet is that one, the file's tabs stand, of whatever kind, and so
  // do the sheets' own selected marks (a group of tabs).
  std::optional<KeptTab> activeTab, firstTab;
  platform::excel::SheetId activeSheetRead = 0;
  // Defined names the model cannot hold (names it refuses, names of non-worksheet sheets), as
  // <definedName> elements.
  std::vector<std::string> otherNames;
  // Custom properties of a kind the model does not hold.
  std::vector<CustomProperty> otherProperties;
  // The package's charts that no worksheet's drawing holds (those of chart sheets), whose series
  // name cells of any sheet, and its pivot caches, whose source does.
  std::vector<std::string> chartParts;
  std::vector<std::string> pivotCacheParts;
  EditedParts editedParts;

  // The names it keeps, its charts and pivot caches after the edit, and after a sheet's name
  // changed (see KeptEdits.cpp).
  std::shared_ptr<const platform::excel::FileData> AfterEdit(
      std::uint64_t holder, const platform::excel::FormulaEdit& edit) const override;
  std::shared_ptr<const platform::excel::FileData> AfterRename(std::uint64_t holder,
                                                               std::string_view from,
                                                               std::string_view to) const override;
  // The names it keeps, after a table's columns took new names.
  std::shared_ptr<const platform::excel::FileData> WithColumnsRenamed(
      std::uint64_t holder, const platform::excel::RenamedTableColumns& renamed) const override;
};

// An element of a sheet part, kept in its place: `slot` is its position among the worksheet's
// known elements (see SheetLayout.h).
struct KeptElement {
  int slot = 0;
  std::string name;  // local name
  std::string xml;
  bool usesRelationships = false;  // refers to the sheet's relationships (r:id ...)
};

// A part a sheet's relationships name.
struct RelatedPart {
  std::string relationshipId, part;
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
  // The relationship of the comments part, which the model writes again (empty: none), and that
  // of the VML drawing the sheet's legacyDrawing names (empty: none), where the notes' shapes
  // live beside form controls; the drawing is the model's only while the sheet has comments.
  std::string commentsRelationship;
  std::string legacyDrawingId;
  // The parts of the sheet that name its cells (its tables, pivot tables, drawing), read from
  // `package` when an edit moves cells; their edited texts once one did.
  std::shared_ptr<const std::string> package;
  std::vector<RelatedPart> tableParts;
  std::vector<RelatedPart> pivotTableParts;
  std::string drawingPart;  // empty: none
  // The charts of its drawing: their series name cells of any sheet. A copy of the sheet takes
  // them as they stand for its record.
  std::vector<std::string> chartParts;
  EditedParts editedParts;
  // The names a copy's tables take (by their parts), given as the sheet was copied.
  std::map<std::string, std::string> copiedTableNames;
  // Relationships of the sheet's part that the writer leaves out: those of tables and pivot
  // tables whose cells all went, as Excel deletes such a table.
  std::vector<std::string> droppedRelationships;

  // Its elements, validations and parts after the edit (see KeptEdits.cpp).
  std::shared_ptr<const platform::excel::FileData> AfterEdit(
      std::uint64_t holder, const platform::excel::FormulaEdit& edit) const override;
  // Its formulas and charts after a sheet's name changed (see SheetNameEdits.h).
  std::shared_ptr<const platform::excel::FileData> AfterRename(std::uint64_t holder,
                                                               std::string_view from,
                                                               std::string_view to) const override;
  // Its tables' names, and itself held by a copy with them named anew (see KeptEdits.cpp).
  std::vector<platform::excel::TableHeader> TableHeaders() const override;
  std::shared_ptr<const platform::excel::FileData> WithColumnsRenamed(
      std::uint64_t holder, const platform::excel::RenamedTableColumns& renamed) const override;
  std::vector<Table> Tables() const override;
  std::shared_ptr<const platform::excel::FileData> WithTableNames(
      const std::map<std::string, std::string>& names) const override;
  // The columns of its tables that the edit deletes (see SheetTables.h).
  std::vector<platform::excel::DeletedTableColumns> DeletedColumns(
      const platform::excel::FormulaEdit& edit) const override;
  // Held by the sheet it was read into, the table's part is edited; held by a copy, the name the
  // copy writes its table with changes.
  std::shared_ptr<const platform::excel::FileData> WithTableRenamed(
      std::uint64_t holder, std::string_view from, std::string_view to) const override;
  // Why Excel refuses the edit of this sheet for what the record holds (see KeptEdits.cpp).
  std::string Refusal(const platform::excel::FormulaEdit& edit) const override;
  // Its elements after cells of the sheet were copied onto it (see PasteEdits.h).
  std::shared_ptr<const platform::excel::FileData> AfterPaste(
      std::uint64_t holder, const platform::excel::PastedCells& paste) const override;
  std::uint64_t PasteBytes(std::uint64_t holder,
                           const platform::excel::PastedCells& paste) const override;
};

}  // namespace platform::ooxml::excel
