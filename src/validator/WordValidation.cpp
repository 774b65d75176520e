// The Word validator: a template's bookmarks and the ERP's field list brought into line.
//
// Stage A starts Word, stage B opens the template and reads the field list (a failure there is
// shown with its own message, and Word is closed unsaved), stage C does the rest, passing over
// each failing step without a message.
#include <memory>
#include <vector>

#include "common/TextLoader.h"
#include "platform/automation/AutomationError.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"
#include "platform/word/Application.h"
#include "platform/word/Bookmarks.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/Fields.h"
#include "platform/word/Range.h"
#include "platform/word/WordConstants.h"
#include "validator/FieldList.h"
#include "validator/OfficeApplication.h"
#include "validator/mldMain.h"

namespace validator::mldMain {

namespace automation = platform::automation;
namespace forms = platform::forms;
namespace word = platform::word;
using automation::AutomationError;
using automation::PassOver;

namespace {

constexpr std::string_view kWordProgId = "Word.application";

// The unlisted bookmarks of the main text, gathered before any field goes: deleting a form field
// deletes its bookmark, so a walk of the live collection would step over the bookmark after each
// one deleted. Bookmarks of headers, footers and the other stories are never looked at.
std::vector<std::shared_ptr<word::Bookmark>> UnlistedBookmarks(word::Document& document,
                                                               const KnownSet& known) {
  std::vector<std::shared_ptr<word::Bookmark>> all, unlisted;
  PassOver([&] { all = document.Bookmarks()->Items(); });
  for (const auto& bookmark : all)
    PassOver([&] {
      if (bookmark->StoryType() == word::wdMainTextStory && !known.Contains(bookmark->Name()))
        unlisted.push_back(bookmark);
    });
  return unlisted;
}

// The first field inside the bookmark's range, deleted through the document's fields by its
// index; a form field takes its bookmark with it. A range without a field loses nothing.
void DeleteFirstField(word::Document& document, const word::Bookmark& bookmark) {
  const auto fields = bookmark.Range()->Fields();
  if (fields->Count() == 0) return;
  const long index = fields->Item(1)->Index();
  document.Fields()->Item(index)->Delete();
}

// Deletes the fields of the unlisted bookmarks; true when there was one (the template changed,
// even where nothing could be deleted). An empty field list leaves the template as it is: the ERP
// answers one for a template name it does not know, and every bookmark would count as unlisted.
bool RemoveUnknownFields(word::Document& document, const std::vector<FieldListEntry>& entries) {
  if (entries.empty()) return false;
  const auto unlisted = UnlistedBookmarks(document, KnownSet(entries));
  for (const auto& bookmark : unlisted) PassOver([&] { DeleteFirstField(document, *bookmark); });
  return !unlisted.empty();
}

void CloseUnsavedAndQuit(word::Application& word) {
  PassOver([&] { word.ActiveDocument()->Close(word::wdDoNotSaveChanges); });
  PassOver([&] { word.Quit(); });
}

}  // namespace

bool ValidateWordTemplate(platform::system::Process& process, std::string& folder,
                          std::string& file, bool& RemoveMissingFromErp,
                          bool& RemoveUnknownFromTemplate) {
  std::shared_ptr<word::Application> word;
  try {
    word = CreateApplication<word::Application>(process, kWordProgId);
  } catch (const AutomationError&) {
    forms::MsgBox(process, common::GetResourceString(process, kTextWordDoesNotStart),
                  forms::vbCritical | forms::vbOKOnly,
                  common::GetResourceString(process, kTextTitle));
    return false;
  }
  std::shared_ptr<word::Document> document;
  std::vector<FieldListEntry> entries;
  try {
    word->ChangeFileOpenDirectory(folder);
    word->Documents()->Open(file);
    document = word->ActiveDocument();
    word->SetVisible(false);
    entries = ReconcileFieldList(
        process, file, RemoveMissingFromErp, {},
        [&](const std::string& reference) { return document->Bookmarks()->Exists(reference); });
  } catch (const AutomationError& error) {
    forms::MsgBox(process, error.description(), forms::vbCritical | forms::vbOKOnly);
    CloseUnsavedAndQuit(*word);
    return false;
  }
  const bool changed = RemoveUnknownFromTemplate && RemoveUnknownFields(*document, entries);
  if (changed) {
    // A save refused (a read-only template) is not passed over: the run failed, and says why.
    try {
      word->ActiveDocument()->Close(word::wdSaveChanges);
    } catch (const AutomationError& error) {
      forms::MsgBox(process, error.description(), forms::vbCritical | forms::vbOKOnly);
      CloseUnsavedAndQuit(*word);
      return false;
    }
  }
  CloseUnsavedAndQuit(*word);
  return true;
}

}  // namespace validator::mldMain
