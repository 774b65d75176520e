// A designer process with an open ERP session on the demo company, for the tests of the `Qarn`
// routines: the designer context and the model at hand, the protocol steps read from the call log,
// and a scripted user: a box the test did not announce with ExpectBox fails the test.
#pragma once

#include <vector>

#include "erp/DIVereve.h"
#include "erpsim/DemoCompany.h"
#include "model/DesignerContext.h"
#include "model/Tree.h"
#include "tests/erp/ErpTestProcess.h"
#include "tests/support/ScriptedUser.h"

namespace erp {

class QarnTestProcess : public ErpTestProcess {
 protected:
  QarnTestProcess() {
    EXPECT_TRUE(DIVereve::EnsureErpSession(*process));
    erp.log().Clear();
  }
  model::DesignerContext& context() { return process->State<model::DesignerContext>(); }
  model::Tree& tree() { return process->State<model::Tree>(); }

  // Opens one of the demo templates as its host would: template name and host kind.
  void Open(std::string_view templateName, std::int16_t hostKind) {
    context().TemplateName = std::string(templateName);
    context().HostKind = hostKind;
  }
  void OpenWordDemo() { Open(erpsim::kDemoWordTemplate, model::kWord); }
  void OpenExcelDemo() { Open(erpsim::kDemoExcelTemplate, model::kExcel); }

  // The protocol steps the log holds, session chain left out.
  std::vector<erpsim::Step> Steps() {
    std::vector<erpsim::Step> steps;
    for (const auto& entry : erp.server().log().entries())
      if (entry.step != erpsim::Step::SessionChain) steps.push_back(entry.step);
    return steps;
  }
  // The arguments of the only call of a procedure, as the log shows them.
  std::vector<std::string> ArgumentsOf(platform::bridge::ProcedureClass procedureClass,
                                       long dispatchId) {
    const auto calls = erp.log().CallsOf(procedureClass, dispatchId);
    EXPECT_EQ(calls.size(), 1u);
    std::vector<std::string> arguments;
    if (!calls.empty())
      for (const auto& argument : calls[0].arguments) arguments.push_back(Describe(argument));
    return arguments;
  }
  // The next box shows (a text containing) this prompt; the user answers OK.
  void ExpectBox(std::string prompt) { scripted.WillAnswer(platform::forms::vbOK, prompt); }
  // The prompts of the boxes shown since the last call; Title(i) gives their titles.
  std::vector<std::string> Prompts() {
    const auto& boxes = scripted.Boxes();
    lastBoxes_.assign(boxes.begin() + static_cast<long>(seenBoxes_), boxes.end());
    seenBoxes_ = boxes.size();
    std::vector<std::string> prompts;
    for (const auto& box : lastBoxes_) prompts.push_back(box.prompt);
    return prompts;
  }
  std::string Title(std::size_t i) const {
    return i < lastBoxes_.size() ? lastBoxes_[i].title : "(no box)";
  }

  testing_support::ScriptedUser& scripted = testing_support::ScriptedUser::InstallOn(m.machine());

 private:
  std::size_t seenBoxes_ = 0;
  std::vector<testing_support::ShownBox> lastBoxes_;
};

// The protocol as it stands, and with the reset before the output is released.
inline std::vector<erpsim::Step> ProtocolSteps(bool resetFirst = false) {
  using enum erpsim::Step;
  if (resetFirst)
    return {Create, Reset, AddManager, SetContext, Call, Reset, ReleaseOutput, Release};
  return {Create, Reset, AddManager, SetContext, Call, ReleaseOutput, Reset, Release};
}

}  // namespace erp
