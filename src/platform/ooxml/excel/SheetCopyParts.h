// The parts a copy of a sheet takes with it when it is written to a part of its own, as Excel's
// sheet copy does: each table as a new part with a new id and the name the copy gave it as it
// was made (the original's with the first free number appended, "Records" -> "Records2", as
// TableCopyName.h says), the
// drawing as a new part with its charts as new parts (pictures share the original's image parts),
// and external hyperlinks under the same targets. Each is taken as it stood for the record the
// copy holds (its own edited texts, else the workbook's, else as stored), under new relationships
// of the copy's part. Other relationships of the original (the comments' drawing, pivot tables,
// controls) are not taken.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/ooxml/Package.h"
#include "platform/ooxml/excel/KeptParts.h"

namespace platform::ooxml::excel {

// The original's relationship ids the copy has now, each to the copy's own id.
using CopiedRelationships = std::map<std::string, std::string>;

class SheetCopyParts {
 public:
  // `package`: the one being written; `workbookEdits`: the workbook's edited parts (charts);
  // `names`: the workbook's defined names, which tables may not take.
  SheetCopyParts(Package& package, const EditedParts* workbookEdits,
                 const std::set<std::string>& names);

  // Writes the copy's parts for the sheet record `kept` under relationships of `copyPart`.
  CopiedRelationships Copy(const KeptSheet& kept, const std::string& copyPart);

 private:
  struct Source;
  // The copy's relationship for one of the original's, named by its element `element`; nullopt
  // when the copy does not take it.
  std::optional<std::string> CopyRelationship(Source& source, std::string_view element,
                                              const Relationship& relationship,
                                              const std::string& copyPart);
  std::string CopyTable(Source& source, const std::string& part);
  std::string CopyTree(Source& source, const std::string& part, std::string text);
  std::string TextOf(const Source& source, const std::string& part) const;
  void ClaimTables();
  std::string FreeTableName(const std::string& name);

  Package& package_;
  const EditedParts* workbookEdits_;
  std::set<std::string> tableNames_;  // folded, with the defined names
  unsigned long lastTableId_ = 0;
  bool tablesClaimed_ = false;
  // The package the records were read from, by its bytes.
  std::map<const std::string*, std::unique_ptr<Package>> sources_;
};

// The first "<stem><n><extension>" that is not a part yet.
std::string NewPartName(const Package& package, std::string_view stem, std::string_view extension);

// An element of the original sheet with the relationship ids it names (r:id ...) put to the copy's;
// nullopt when it names one the copy does not have.
std::optional<std::string> WithCopiedRelationships(const std::string& xml,
                                                   const CopiedRelationships& ids);

}  // namespace platform::ooxml::excel
