#include "addin/General.h"

#include <algorithm>
#include <vector>

#include "addin/Captions.h"
#include "addin/ErrorsIgnored.h"
#include "addin/KnobworkState.h"
#include "common/RegistryValues.h"
#include "common/TextLoader.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/excel/Application.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBars.h"
#include "platform/resources/LanguageLibrary.h"
#include "platform/system/Machine.h"

namespace addin {

namespace automation = platform::automation;
namespace office = platform::office;
using automation::Variant;

namespace {

constexpr std::string_view kPrestowMember = "GetPrestow";
constexpr long kTextRefreshQuestion = 150;
constexpr long kTextRefreshQuestionDetail = 151;
constexpr std::string_view kEnglishServer = "reszdl20.Resources";

// The language the language switch last put the system's captions in.
constexpr std::string_view kSwitchedLanguage = "UILANGUAGE OFFICE";

// "UILANGUAGE": the language of the user's texts; "UILANGUAGE OFFICE": the switched one.
std::string LanguageValue(platform::system::Machine& machine, std::string_view value) {
  std::string code;
  PassOver([&] {
    code = automation::CStr(common::GetRegistryValue(machine, common::HKEY_CURRENT_USER,
                                                     common::kProductKey, value, common::kRegSz,
                                                     Variant("")));
  });
  return code;
}

// The server of a language when its library is beside the programs, else nothing.
automation::ObjectRef LanguageServer(platform::system::Process& process, const std::string& code) {
  auto& machine = process.machine();
  if (!platform::resources::IsValidLanguageCode(code)) return nullptr;
  automation::ObjectRef server;
  PassOver([&] {
    if (machine.files().FileExists(process.app().path + "\\lang\\reszdl" + code + ".dll"))
      server = machine.classes().CreateObject("reszdl" + code + ".Resources");
  });
  return server;
}

automation::ObjectRef MakePrestowServer(platform::system::Process& process) {
  automation::ObjectRef server =
      LanguageServer(process, LanguageValue(process.machine(), "UILANGUAGE"));
  if (!server) PassOver([&] { server = process.machine().classes().CreateObject(kEnglishServer); });
  return server;
}

std::string PrestowTextOf(const automation::ObjectRef& server, std::int32_t number) {
  std::string text;
  PassOver([&] {
    std::vector<Variant> args{Variant(number)};
    text = automation::CStr(
        automation::CallByName(server, kPrestowMember, automation::CallKind::Method, args));
  });
  return text;
}

}  // namespace

std::string LoadPrestowText(platform::system::Process& process, std::int32_t number) {
  auto& state = process.State<KnobworkState>();
  // A switch since the server was made registered the library of its language: a server made
  // now answers in it, as the bars are.
  const std::string switched = LanguageValue(process.machine(), kSwitchedLanguage);
  if (switched != state.PrestowServerSwitch) state.PrestowServer = nullptr;
  if (!state.PrestowServer) {
    state.PrestowServer = MakePrestowServer(process);
    state.PrestowServerSwitch = switched;
  }
  return PrestowTextOf(state.PrestowServer, number);
}

std::vector<std::string> PrestowCaptions(platform::system::Process& process, std::int32_t number) {
  auto& state = process.State<KnobworkState>();
  const std::string switched = LanguageValue(process.machine(), kSwitchedLanguage);
  auto& server = state.SwitchedPrestowServers[switched];
  if (!server) server = LanguageServer(process, switched);
  std::vector<std::string> captions;
  for (const std::string& caption :
       {server ? PrestowTextOf(server, number) : std::string(), LoadPrestowText(process, number)})
    if (!caption.empty() && std::find(captions.begin(), captions.end(), caption) == captions.end())
      captions.push_back(caption);
  return captions;
}

std::string QuestionToRefresh(platform::system::Process& process) {
  return common::GetResourceString(process, kTextRefreshQuestion) + "\r\r" +
         common::GetResourceString(process, kTextRefreshQuestionDetail);
}

void SetupMenuButton(const automation::ObjectVariable<office::CommandBarButton>& button,
                     bool beginGroup, std::string_view caption, std::string_view macro,
                     const automation::ObjectVariable<office::CommandBarButton>& faceSource) {
  if (!faceSource.IsNothing()) {
    PassOver([&] { faceSource->CopyFace(); });
    PassOver([&] { button->PasteFace(); });
  }
  PassOver([&] { button->SetBeginGroup(beginGroup); });
  PassOver([&] { button->SetCaption(std::string(caption)); });
  PassOver([&] { button->SetOnAction(std::string(macro)); });
}

void GetMainMenuIndexes(platform::system::Process& process, std::int32_t& fileIndex,
                        std::int32_t& insertIndex, std::int32_t& toolsIndex) {
  const auto menuBar =
      process.State<KnobworkState>().ExcelApp->CommandBars()->Item(kWorksheetMenuBar);
  const auto indexOf = [&](long id) {
    return static_cast<std::int32_t>(menuBar->FindControl(Variant(), Variant(id))->Index());
  };
  fileIndex = indexOf(kFileMenuId);
  insertIndex = indexOf(kInsertMenuId);
  toolsIndex = indexOf(kToolsMenuId);
}

}  // namespace addin
