/*
 * Builds the question shown before an insert location moves into another table's row group, and
 * moves Excel's selection to a typed or picked location while keeping the dialog usable. The texts
 * come from the resource strings, and table descriptions come from the model tree in `process`.
 * The two location functions handle Excel's AutomationError differently. GoToTypedLocation shows
 * the error and rolls back to the last accepted location. PickCell restores the form and passes
 * the error on.
 */
#include "designer/writer/InsertLocation.h"

#include "common/AddInMacros.h"
#include "common/TextLoader.h"
#include "model/DesignerContext.h"
#include "model/PublicDeclarations.h"
#include "model/Tree.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TextBox.h"
#include "platform/system/Process.h"

namespace designer::writer {

namespace {

constexpr long kTextOtherTablesQuestion = 216;
constexpr long kTextRemoveYes = 217;
constexpr long kTextRemoveNo = 218;
constexpr long kTextOtherTablesWhy = 219;

}  // namespace

std::string OtherTablesQuestion(platform::system::Process& process, const std::string& groupTable,
                                const std::vector<std::string>& labels) {
  const auto text = [&](long number) { return common::GetResourceString(process, number); };
  std::string list;
  // The first label is preceded by a line break and two blanks, the rest by ", ": {"A", "B"} gives
  // "\r  A, B", and no labels give "".
  for (const auto& label : labels) list += (list.empty() ? "\r  " : ", ") + label;
  const auto root = process.State<model::Tree>().GetRootNode(groupTable);
  // The quotes belong to the pattern, so the quoted placeholder as a whole is replaced by the
  // description.
  std::string prompt = platform::automation::Replace(text(kTextOtherTablesQuestion), "'%s'",
                                                     root ? root->Description : groupTable);
  return platform::automation::Replace(prompt, "%t", list) + "\r\r" + text(kTextOtherTablesWhy) +
         "\r" + text(kTextRemoveYes) + "\r" + text(kTextRemoveNo);
}

bool GoToTypedLocation(platform::system::Process& process, platform::forms::TextBox& box,
                       const std::string& lastLocation, const std::string& title) {
  using platform::automation::AutomationError;
  try {
    model::GoToExcelCell(process, box.Text());
    return true;
  } catch (const AutomationError& error) {
    platform::forms::MsgBox(process, error.description(), platform::forms::vbExclamation, title);
  }
  // Reached only on failure, since success returns above; box and selection go back together so
  // they show the same cell.
  box.SetText(lastLocation);
  // A failure to return to the last location is swallowed, so the designer sees one message, not
  // two.
  try {
    model::GoToExcelCell(process, lastLocation);
  } catch (const AutomationError&) {
  }
  return false;
}

std::string PickCell(platform::system::Process& process, platform::forms::Form& form,
                     const std::string& location) {
  // Kept before minimising so that both the normal and the error path restore the state the form
  // had, not a fixed one.
  const int windowState = form.WindowState();
  form.SetWindowState(platform::forms::vbMinimized);
  std::string picked;
  try {
    picked = common::GetReferenceCell(process.State<model::DesignerContext>().Excel(), location);
  } catch (const platform::automation::AutomationError&) {
    form.SetWindowState(windowState);
    throw;
  }
  form.SetWindowState(windowState);
  return picked;
}

}  // namespace designer::writer
