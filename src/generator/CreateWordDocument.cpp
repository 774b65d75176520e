/*
 * Makes one Word document in two phases. Setup runs in one try block: any AutomationError there
 * records the document as not made, shows the failure and returns an empty Variant. The fill loop
 * and the finishing steps wrap each Word call in PassOver, so a failure skips only that call. Both
 * phases share the progress window, the Word application and the value collection taken from
 * MyServer.
 */
#include "generator/CreateWordDocument.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/TextLoader.h"
#include "common/TopMost.h"
#include "erp/QarnProtocol.h"
#include "exchange/records/PropertyCollection.h"
#include "generator/DocumentCreationPi.h"
#include "generator/ExpandRepeatingRows.h"
#include "generator/GeneratorStorage.h"
#include "generator/MyServer.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Text.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/MsgBox.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/FormFields.h"
#include "platform/word/Selection.h"
#include "platform/word/WordConstants.h"

namespace generator::ApplicationSpecificStorage {

namespace automation = platform::automation;
namespace forms = platform::forms;
namespace word = platform::word;
using automation::AutomationError;
using automation::Variant;

namespace {

using platform::automation::PassOver;

// Resource text for the progress label; each "%s" in it takes the document's name.
constexpr long kTextDocumentLabel = 104;
constexpr std::string_view kZeroDateTime = "12:00:00 AM";
// The cut is made by LeftUtf16, so it falls after 255 UTF-16 units.
constexpr std::size_t kTestRunResultLength = 255;

bool IsZeroDateTime(std::string_view value) {
  return erp::TrimBlanks(value) == kZeroDateTime;
}

void ToStart(word::Document& document) {
  document.ActiveWindow()->Selection()->GoTo(word::wdGoToPage, word::wdGoToFirst);
}

void Report(DocumentCreationPi& window, std::int32_t total, std::int32_t completed) {
  // UpdateProgressIndicator takes its counts by non-const reference, so these by-value parameters
  // give literals such as 10 and 1 something to bind to.
  window.UpdateProgressIndicator(total, completed);
}

// A test run keeps the form field and shows the value in it.
void FillTestField(platform::system::Process& process, word::FormField& field,
                   const exchange::records::PropertyCollectionRef& values) {
  std::string value = exchange::records::TakeNextValue(process, values, field.Name());
  if (IsZeroDateTime(value)) value.clear();
  field.SetResult(std::string(automation::LeftUtf16(value, kTestRunResultLength)));
}

// A runtime fill puts the value in place of a text input field.
void FillRuntimeField(platform::system::Process& process, word::Document& document,
                      word::FormField& field,
                      const exchange::records::PropertyCollectionRef& values) {
  if (field.Type() != word::wdFieldFormTextInput) return;
  field.Select();
  const auto selection = document.ActiveWindow()->Selection();
  // Setting the selection's text over the selected field puts the value in its place. The check
  // below reads the selection back, so it judges the text as Word now holds it.
  selection->SetText(exchange::records::TakeNextValue(process, values, field.Name()));
  if (IsZeroDateTime(selection->Text())) selection->SetText("");
}

// The failure of steps 1-11: the loop goes on without this document.
void ShowFailure(platform::system::Process& process, DocumentCreationPi& window,
                 const AutomationError& error,
                 const automation::ObjectVariable<word::Application>& application) {
  // Each clean-up step is passed over on failure, so the message still appears when the window or
  // Word cannot be reached.
  PassOver([&] { common::ResetTopMost(process.machine(), window.hWnd()); });
  forms::MsgBox(process, error.description(), forms::vbOKOnly, window.Caption());
  PassOver([&] { application->SetScreenUpdating(true); });
}

}  // namespace

Variant CreateWordDocument(platform::system::Process& process, MyServer& server,
                           const Variant& RepeatingBlocks) {
  auto window = forms::DefaultInstance<DocumentCreationPi>(process);
  automation::ObjectVariable<word::Application> application;
  std::shared_ptr<word::Document> document;
  // Stays 0 when setup fails before step 9; the fill loop uses it as the progress total.
  std::int32_t n = 0;
  exchange::records::PropertyCollectionRef values;
  try {
    application = server.Application();
    application->SetVisible(false);
    application->SetScreenUpdating(false);
    document = application->Documents()->Add(server.Template());
    window->Label1.SetCaption(automation::Replace(
        common::GetResourceString(process, kTextDocumentLabel), "%s", document->Name()));
    window->Refresh();
    ToStart(*document);
    Report(*window, 10, 1);
    if (process.State<PapermintState>().MultiDocumentMode != "1")
      ExpandRepeatingRows(process, *document, RepeatingBlocks);
    Report(*window, 10, 2);
    n = document->FormFields()->Count();
    ToStart(*document);
    values = server.FormFieldCollection();
  } catch (const AutomationError& error) {
    // AddedDocument numbers the document in the outcome text, as in "the document 2 was not made:
    // ...".
    NotDone(process, "the document " + std::to_string(server.AddedDocument()) +
                         " was not made: " + error.description());
    ShowFailure(process, *window, error, application);
    return {};
  }

  std::vector<std::shared_ptr<word::FormField>> fields;
  // The list is taken once, so runtime fills that replace fields with text do not move the fields
  // still to come. If taking the list fails, it stays empty and only the finishing steps run.
  PassOver([&] { fields = document->FormFields()->Items(); });
  // i is incremented before use. With n = 10, the first field reports 0.2 * 10 + 0.8 * 2 = 3.6,
  // rounded to 4, and the tenth reports 10.8, rounded to 11: a part above the total that the
  // window keeps within its range.
  std::int32_t i = 1;
  for (const auto& field : fields) {
    ++i;
    PassOver([&] {
      if (server.myInRuntimeMode)
        FillRuntimeField(process, *document, *field, values);
      else
        FillTestField(process, *field, values);
    });
    PassOver([&] { Report(*window, n, automation::CLng(Variant(0.2 * n + 0.8 * i))); });
  }
  PassOver([&] { document->SetAttachedTemplate(""); });
  PassOver([&] { ToStart(*document); });
  PassOver([&] { application->SetScreenUpdating(true); });
  // This call is outside PassOver, so a failing clear reaches the caller.
  process.machine().clipboard().Clear();
  return {};
}

}  // namespace generator::ApplicationSpecificStorage
