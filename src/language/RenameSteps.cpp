/*
 * Carries out rename steps one at a time, each as a Step. A Step looks its item up under the TO
 * caption and otherwise renames the FROM item to it. Logging is steered by strLogControl in the
 * process's GlossendState: a Step sets it to the item's caption in the interface language only
 * around the rename, and to "|" around the lookup and the tooltip. Statement catches automation
 * errors per statement, so one failing statement stops neither the step nor the run. Texts are
 * fetched afresh inside every lookup, so one step may register language libraries several times.
 */
#include "language/RenameSteps.h"

#include <memory>
#include <string>

#include "common/TextLoader.h"
#include "language/GlossendState.h"
#include "language/LanguageLog.h"
#include "language/LanguageTexts.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "platform/system/Machine.h"

namespace language {
namespace {

using platform::automation::AutomationError;
namespace office = platform::office;

constexpr long kTextRenameFailed = 346;
constexpr long kTextToolsEntry = 30;
constexpr std::string_view kToolsBar = "Tools";
// The marker in strLogControl that tells LogRenameFailure to write nothing.
constexpr const char* kNotLogged = "|";

enum class Language { From, To };

// A bar or a control, whose caption is its Name or its Caption.
struct Item {
  std::shared_ptr<office::CommandBar> bar;
  std::shared_ptr<office::CommandBarControl> control;

  // Find sets bar only for Bar steps and control for every other kind, so Read and Write pick the
  // bar whenever it is set.
  std::string Read() const { return bar ? bar->Name() : control->Caption(); }
  void Write(const std::string& caption) const {
    if (bar)
      bar->SetName(caption);
    else
      control->SetCaption(caption);
  }
};

class Step {
 public:
  Step(platform::system::Process& process, const RenameScope& scope, const RenameStep& step)
      : process_(process), scope_(scope), step_(step) {}

  void Run() const {
    auto& state = process_.State<GlossendState>();
    state.strLogControl = kNotLogged;
    bool present = false;
    // The TO lookup runs unlogged. Any failure leaves present false and the rename goes ahead. An
    // item found with an empty caption also counts as absent.
    Statement([&] { present = !Find(Language::To).Read().empty(); });
    if (present) return;
    // The item's caption in the user's interface language, used to name it in a failure line.
    state.strLogControl = common::GetResourceString(process_, step_.item);
    // The FROM lookup and the TO text fetch share one statement, so a failure of either writes a
    // single line.
    Statement([&] { Find(Language::From).Write(Text(Language::To, step_.item)); });
    if (step_.kind != StepKind::BarControl || !scope_.tooltips) return;
    state.strLogControl = kNotLogged;
    // The control is looked up under the TO caption the rename has just given it. A failure here
    // writes nothing, because strLogControl is back to "|".
    Statement([&] { Find(Language::To).control->SetTooltipText(Text(Language::To, step_.item)); });
  }

 private:
  // One statement under the step handler: a failure is logged (unless strLogControl says not)
  // and the step goes on with its next statement.
  template <typename Body>
  void Statement(Body body) const {
    try {
      body();
    } catch (const AutomationError&) {
      LogRenameFailure(process_, scope_.fileName);
    }
  }

  // The text in the language, fetched now; an empty one (it could not be had) is refused.
  std::string Text(Language language, long number) const {
    std::string text = language == Language::From
                           ? modGeneral::GetFromLanguageText(process_, scope_.fromCode, number)
                           : modGeneral::GetToLanguageText(process_, scope_.toCode, number);
    // Raise(5) turns an empty text into an automation error. The surrounding Statement then fails
    // instead of searching for an empty caption or writing one.
    if (text.empty()) platform::automation::Raise(5);
    return text;
  }

  std::shared_ptr<office::CommandBarControls> BarControls(const std::string& bar) const {
    return scope_.bars.Item(bar)->Controls();
  }

  // The item under its caption in the language; the bar of a control is always under its TO name.
  Item Find(Language language) const {
    switch (step_.kind) {
      case StepKind::Bar:
        return {scope_.bars.Item(Text(language, step_.item)), nullptr};
      case StepKind::BarControl:
        // The bar is always found under its TO name, because the lists rename each bar before its
        // controls. For example, BarControl 10 on bar 1 finds bar text 1 in TO, then control text
        // 10 in the requested language.
        return {nullptr,
                BarControls(Text(Language::To, step_.bar))->Item(Text(language, step_.item))};
      case StepKind::MenuControl:
        return {nullptr, BarControls(std::string(step_.menu))->Item(Text(language, step_.item))};
      case StepKind::SubmenuControl: {
        // Entry 30 on "Tools" is always found in TO, because the lists rename it with an earlier
        // MenuControl step before the entries inside it.
        auto entry = BarControls(std::string(kToolsBar))->Item(Text(Language::To, kTextToolsEntry));
        return {nullptr, office::AsPopup(entry)->Controls()->Item(Text(language, step_.item))};
      }
    }
    platform::automation::Raise(5);
  }

  platform::system::Process& process_;
  const RenameScope& scope_;
  const RenameStep& step_;
};

}  // namespace

void RunRenameSteps(platform::system::Process& process, const RenameScope& scope,
                    std::span<const RenameStep> steps) {
  // Each entry gets its own Step, which holds the scope and the entry by reference for the
  // duration of its Run.
  for (const RenameStep& step : steps) Step(process, scope, step).Run();
}

void LogRenameFailure(platform::system::Process& process, std::string_view fileName) {
  const std::string caption = process.State<GlossendState>().strLogControl;
  if (caption == kNotLogged) return;
  // Only the file and message fields are filled. The first four stay empty; the header line that
  // frmMain writes for each application carries the time, application and language names. Text 346
  // has every "%s" replaced by the caption.
  modGeneral::WriteLogLine(
      process, "", "", "", "", fileName,
      platform::automation::Replace(common::GetResourceString(process, kTextRenameFailed), "%s",
                                    caption));
}

}  // namespace language
