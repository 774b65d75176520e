/*
 * Drives the validator over both designed templates and reports what it removed from each template
 * and from the ERP. For each template, Validate first plants a stray marker in the file, then
 * appends a field-list entry with no marker to the ERP, then records both sets. It then runs the
 * toolhaven line and reads both sets again. TemplateKind supplies the command, the marker label
 * and the function that reads the markers, so the same steps serve Word form fields and Excel
 * Names. Markers is a sorted std::set, which lets the before-and-after comparison use
 * std::set_difference directly.
 */
#include "apps/demo/ValidatorRoad.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "apps/desktop/Desktop.h"
#include "apps/toolhaven/Toolhaven.h"
#include "erpsim/Install.h"
#include "erpsim/Server.h"
#include "platform/automation/Variant.h"
#include "platform/excel/Application.h"
#include "platform/excel/Names.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/WordConstants.h"
#include "platform/word/WordHost.h"

namespace demo {
namespace {

namespace excel = platform::excel;
namespace word = platform::word;
using platform::automation::Variant;
using Markers = std::set<std::string>;

constexpr const char* kStrayWordField = "StrayNote";
constexpr const char* kStrayExcelName = "StrayCell";
// The formula the stray Name refers to, a single cell on Sheet1.
constexpr const char* kStrayCell = "=Sheet1!$H$20";
// The reference the extra ERP entry carries; the templates have no marker of this name.
constexpr const char* kRetiredField = "RetiredField";

std::shared_ptr<word::Application> StartWord(platform::system::Machine& machine) {
  return std::dynamic_pointer_cast<word::Application>(
      machine.classes().CreateObject(word::WordHost::kProgId));
}

// The form fields of the Word template; a stray one added at its end first when asked.
Markers WordFields(platform::system::Machine& machine, const std::string& path, bool addStray) {
  auto app = StartWord(machine);
  auto document = app->Documents()->Open(path);
  if (addStray) {
    // End() - 1 lies before the document's final paragraph mark, so the stray field is collapsed
    // just inside the text; saving it before the fields are listed puts it into the returned set.
    const long end = document->Content()->End() - 1;
    document->FormFields()
        ->Add(*document->Range(end, end), word::wdFieldFormTextInput)
        ->SetName(kStrayWordField);
    document->Save();
  }
  Markers fields;
  for (const auto& field : document->FormFields()->Items()) fields.insert(field->Name());
  // Quits without saving, since any stray field was already saved.
  app->Quit(word::wdDoNotSaveChanges);
  return fields;
}

// The Names of the Excel template; a stray one added first when asked.
Markers ExcelNames(platform::system::Machine& machine, const std::string& path, bool addStray) {
  auto app = excel::Application::Start(machine);
  auto book = app->Workbooks()->Open(path, /*editable=*/true);
  if (addStray) {
    // The Name is given its refers-to formula as a Variant string, then the workbook is saved so
    // the validator sees it.
    book->Names()->Add(kStrayExcelName, Variant(kStrayCell));
    book->Save();
  }
  Markers names;
  for (const auto& name : book->Names()->Items()) names.insert(name->Name());
  // Names are collected before Close(false) discards any unsaved change.
  book->Close(false);
  app->Quit();
  return names;
}

platform::system::SqliteDatabase& ErpDatabase(platform::system::Machine& machine) {
  return erpsim::InstallErp(machine)->database();
}

// The references of the template's field list in the ERP.
Markers FieldList(platform::system::Machine& machine, const std::string& templateName) {
  auto query =
      ErpDatabase(machine).Prepare("SELECT reference FROM template_properties WHERE template = ?");
  query.Bind(1, templateName);
  Markers references;
  while (query.Step()) references.insert(query.Text(0));
  return references;
}

// An entry of the template's field list whose marker the template has not: the first field's
// column once more, at the end of its group, under a reference no marker carries.
void AddRetiredEntry(platform::system::Machine& machine, const std::string& templateName) {
  // Copies the template's first entry by group_id and sequence (LIMIT 1) into the same group with
  // sequence MAX + 1, the retired reference and groupby 0; if that group's sequences are 1 to 4,
  // the copy gets 5. A template with no entries selects no row, so nothing is inserted.
  auto insert = ErpDatabase(machine).Prepare(
      "INSERT INTO template_properties (template, group_id, sequence, reference, qarn_column, "
      "description, direction, groupby) "
      "SELECT p.template, p.group_id, (SELECT MAX(sequence) + 1 FROM template_properties "
      "WHERE template = p.template AND group_id = p.group_id), ?2, p.qarn_column, p.description, "
      "p.direction, 0 FROM template_properties p WHERE p.template = ?1 "
      "ORDER BY p.group_id, p.sequence LIMIT 1");
  insert.Bind(1, templateName).Bind(2, kRetiredField);
  // One Step executes the insert; its outcome is not checked.
  insert.Step();
}

Markers Gone(const Markers& before, const Markers& after) {
  Markers gone;
  // Keeps what is in before but not in after; both sets are already sorted, as set_difference
  // requires.
  std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                      std::inserter(gone, gone.end()));
  return gone;
}

void PrintGone(std::string_view where, std::string_view kind, const Markers& gone) {
  std::cout << "  gone from " << where << ":";
  // An empty set prints " nothing"; otherwise each marker is prefixed with kind, which is empty
  // for the ERP's list.
  if (gone.empty()) std::cout << " nothing";
  for (const auto& marker : gone) std::cout << " " << kind << marker;
  std::cout << "\n";
}

struct TemplateKind {
  const char* command;
  const char* marker;  // what the template's markers are
  // Matches the signature of WordFields and ExcelNames; the bool asks for a stray marker to be
  // added first.
  Markers (*markers)(platform::system::Machine&, const std::string&, bool);
};

void Validate(platform::system::Machine& machine, const std::string& path,
              const TemplateKind& kind) {
  const std::string name = platform::system::FileNameOf(path);
  // The order matters: the stray marker is added while reading, then the retired entry is
  // appended, then the field list is read, so before holds the stray and listed holds
  // RetiredField.
  const Markers before = kind.markers(machine, path, /*addStray=*/true);
  AddRetiredEntry(machine, name);
  const Markers listed = FieldList(machine, name);
  std::cout << "  " << name << ": " << before.size() << " " << kind.marker << "s, " << listed.size()
            << " entries in the ERP's field list, " << kRetiredField << " without its marker\n";

  // Fields joined by "@": command, the template's folder, its file name, then the two fields set
  // to 1, with a trailing "@".
  const std::string line =
      std::string(kind.command) + "@" + platform::system::FolderOf(path) + "@" + name + "@1@1@";
  std::cout << "  toolhaven '" << line << "'\n";
  const int status = toolhaven::ExitStatus(toolhaven::Run(machine, line));
  // Status 2 also prints toolhaven's usage text.
  if (status == 2) std::cout << toolhaven::kUsage;
  std::cout << "  exit status " << status << "\n";

  // The second reads pass false, so nothing new is added before comparing.
  PrintGone(name, std::string(kind.marker) + " ", Gone(before, kind.markers(machine, path, false)));
  PrintGone("the ERP's field list", "", Gone(listed, FieldList(machine, name)));
}

}  // namespace

void WalkValidatorRoad(desktop::Desktop& desktop, const std::string& wordPath,
                       const std::string& excelPath) {
  std::cout << "Toolhaven: the validator brings both demo templates and the ERP's field lists "
               "into line\n";
  auto& machine = desktop.machine();
  // Word runs first, then Excel; each Validate call reads and changes only its own template and
  // that template's ERP entries.
  Validate(machine, wordPath, {"ValidateWordTemplate", "form field", &WordFields});
  Validate(machine, excelPath, {"ValidateExcelTemplate", "Name", &ExcelNames});
}

}  // namespace demo
