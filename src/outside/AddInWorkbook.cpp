#include "outside/AddInWorkbook.h"

#include <algorithm>

#include "outside/AddInCode.h"
#include "outside/AddInEvents.h"
#include "outside/AddInToolbars.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/ExcelService.h"
#include "platform/excel/Install.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"

namespace outside {
namespace {

using platform::automation::Variant;

// The macros the system's code runs or binds to menu entries, and those of the add-in's own
// toolbar buttons (AddInToolbars.h); those without a body in AddInCode only record their runs.
constexpr const char* kKnownMacros[] = {"GetReferenceCell",
                                        "ResetMWBStartedProperties",
                                        "ResetInteractiveProperties",
                                        "SetInteractiveProperties",
                                        "SetIgnoreEvents",
                                        "RemoveQarnGroupExpansion",
                                        "RetrieveData",
                                        "NewQarnTemplate",
                                        "NewQarnSpreadsheet",
                                        "FilterQarnData",
                                        "QarnFieldProperties",
                                        "QarnTemplateProperties",
                                        "InsertQarnFields",
                                        "InsertQarnFieldsWizard",
                                        "TestQarnTemplateInExcel",
                                        "TestQarnTemplate",
                                        "Publish",
                                        "SaveToQarn",
                                        "UndoRetrieveQarnData",
                                        "ToggleDeleteRecords",
                                        "GoToTemplate",
                                        "CopyColumnWidthsToTemplate",
                                        "QarnSpreadsheetCalcProperties",
                                        "LinkCellToReturnToQarn",
                                        "SaveLinkAndReturnToQarn",
                                        "SaveAndLinkToQarn",
                                        "ReturnToQarn",
                                        "UnlinkFromQarn",
                                        "OpenQarnTemplate",
                                        "SaveQarnTemplate"};

// A name with a dot counts as already qualified, so "GetReferenceCell" becomes
// "AddInCode.GetReferenceCell" while "Other.GetReferenceCell" stays a separate macro.
std::string Qualified(std::string_view macro) {
  if (macro.find('.') != std::string_view::npos) return std::string(macro);
  return std::string(AddInWorkbook::kModule) + "." + std::string(macro);
}

class StandInCode : public platform::excel::WorkbookCode {
 public:
  using Lookup = std::function<const platform::excel::Macro*(std::string_view)>;
  explicit StandInCode(Lookup lookup) : lookup_(std::move(lookup)) {}
  const platform::excel::Macro* Find(std::string_view procedure) const override {
    return lookup_(procedure);
  }

 private:
  Lookup lookup_;
};

}  // namespace

AddInWorkbook::AddInWorkbook() : state_(std::make_shared<State>()) {
  // Known names first get no body, then AddInCode's bodies replace theirs, then SetIgnoreEvents
  // replaces any body AddInCode gave it; the spelling kept for each name is the first one
  // registered.
  for (const char* name : kKnownMacros) Script(name, nullptr);
  for (auto& [name, body] : AddInMacros()) Script(name, std::move(body));
  Script("SetIgnoreEvents",
         [weak = std::weak_ptr<State>(state_)](platform::excel::Application& excel,
                                               std::vector<Variant>& arguments) {
           const auto state = weak.lock();
           const auto session = state ? SessionOf(*state, excel) : nullptr;
           // Run in an Excel without a live session, the macro returns Empty and changes no flag.
           if (!session) return Variant();
           const bool ignored = session->ignoreEvents;
           session->ignoreEvents =
               platform::automation::CBool(arguments.empty() ? Variant() : arguments.front());
           // Only a change from True to False hands events back; setting False again, or setting
           // True, calls nothing.
           if (ignored && !session->ignoreEvents) EventsHandedBack(session);
           return Variant();
         });
}

std::shared_ptr<AddInSession> AddInWorkbook::SessionOf(State& state,
                                                       const platform::excel::Application& excel) {
  // Ended sessions are pruned on every lookup, so a session whose add-in has closed is never
  // returned.
  std::erase_if(state.sessions, [](const auto& session) { return session->ended; });
  for (const auto& session : state.sessions)
    if (session->excel.lock().get() == &excel) return session;
  return nullptr;
}

bool AddInWorkbook::IgnoresEvents(const platform::excel::Application& excel) const {
  const auto session = SessionOf(*state_, excel);
  return session && session->ignoreEvents;
}

std::size_t AddInWorkbook::SessionsIn(const platform::excel::Application& excel) const {
  // Being const, this does not prune, so it skips ended sessions itself.
  return static_cast<std::size_t>(std::ranges::count_if(state_->sessions, [&](const auto& session) {
    return !session->ended && session->excel.lock().get() == &excel;
  }));
}

void AddInWorkbook::Script(std::string_view macro, Body body) {
  const std::string name = Qualified(macro);
  const std::string key = platform::automation::FoldCase(name);
  // A later Script of the same folded name replaces the body but keeps the first spelling:
  // Script("getreferencecell", b) after construction still records runs as
  // "AddInCode.GetReferenceCell".
  state_->bodies[key] = std::move(body);
  state_->spelling.try_emplace(key, name);
}

void AddInWorkbook::Returns(std::string_view macro, Variant result) {
  Script(macro, [result](platform::excel::Application&, std::vector<Variant>&) { return result; });
}

std::vector<AddInWorkbook::MacroRun> AddInWorkbook::RunsOf(std::string_view macro) const {
  const std::string name = Qualified(macro);
  std::vector<MacroRun> found;
  for (const MacroRun& run : state_->runs)
    if (platform::automation::EqualsIgnoreCase(run.macro, name)) found.push_back(run);
  return found;
}

std::vector<std::string> AddInWorkbook::RunNames() const {
  std::vector<std::string> names;
  for (const MacroRun& run : state_->runs) names.push_back(run.macro);
  return names;
}

std::shared_ptr<platform::excel::WorkbookCode> AddInWorkbook::Code() const {
  // One recording macro per name, made when first looked up; kept with the code object.
  auto macros = std::make_shared<std::map<std::string, platform::excel::Macro>>();
  std::weak_ptr<State> weak = state_;
  return std::make_shared<StandInCode>(
      [weak, macros](std::string_view procedure) -> const platform::excel::Macro* {
        auto state = weak.lock();
        if (!state) return nullptr;
        const std::string key = platform::automation::FoldCase(Qualified(procedure));
        // Names never scripted are unknown to Excel; a name whose body was taken away with nullptr
        // is still found and still records its runs.
        if (!state->bodies.contains(key)) return nullptr;
        auto [it, inserted] = macros->try_emplace(key);
        if (inserted)
          it->second = [weak, key](platform::excel::Application& excel,
                                   std::vector<Variant>& arguments) -> Variant {
            auto state = weak.lock();
            if (!state) return Variant();
            // The run is recorded before the body runs, with the arguments as passed, so a body
            // that changes its by-reference arguments does not alter the record.
            state->runs.push_back({state->spelling[key], arguments});
            // The body is copied out before the call, so a body that rescripts its own macro is
            // not destroyed while it runs.
            const Body body = state->bodies[key];
            return body ? body(excel, arguments) : Variant();
          };
        // std::map nodes never move, so the pointer returned stays valid as more macros are made.
        return &it->second;
      });
}

std::function<void(platform::excel::Application&)> AddInWorkbook::Opening() const {
  return [weak = std::weak_ptr<State>(state_)](platform::excel::Application& excel) {
    MakeAddInToolbars(excel);
    const auto state = weak.lock();
    if (!state) return;
    std::erase_if(state->sessions, [](const auto& session) { return session->ended; });
    state->sessions.push_back(ListenToExcel(
        excel,
        [weak] {
          const auto held = weak.lock();
          return held && held->handlesEvents;
        },
        state->modeHolder));
    const auto found = state->bodies.find(platform::automation::FoldCase(Qualified(kAutoOpen)));
    // Auto_Open's body is called directly, not through the recording wrapper, so it never appears
    // among the runs; with no body nothing runs.
    if (found == state->bodies.end() || !found->second) return;
    const Body body = found->second;
    std::vector<Variant> arguments;
    body(excel, arguments);
  };
}

std::function<void(platform::excel::Application&)> AddInWorkbook::Closing() const {
  return [weak = std::weak_ptr<State>(state_)](platform::excel::Application& excel) {
    const auto state = weak.lock();
    if (const auto session = state ? SessionOf(*state, excel) : nullptr) AddInClosing(*session);
  };
}

std::string InstallAddIn(platform::system::Machine& machine, const AddInWorkbook& addIn) {
  platform::excel::Install(machine);
  platform::excel::AddInDefinition definition;
  definition.fullName =
      platform::system::JoinPath(machine.ProgramFolder(), AddInWorkbook::kFileName);
  definition.installed = true;
  // The code object is made once here and each call returns the same one, so every Excel shares
  // one set of recording macros.
  definition.code = [code = addIn.Code()] { return code; };
  definition.opened = addIn.Opening();
  definition.closing = addIn.Closing();
  machine.Service<platform::excel::ExcelService>().AddAddIn(definition);
  return definition.fullName;
}

}  // namespace outside
