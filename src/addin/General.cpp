#include "addin/General.h"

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

std::string RecordedLanguage(platform::system::Machine& machine) {
  std::string code;
  PassOver([&] {
    code = automation::CStr(common::GetRegistryValue(machine, common::HKEY_CURRENT_USER,
                                                     common::kProductKey, "UILANGUAGE",
                                                     common::kRegSz, Variant("")));
  });
  return code;
}

// The server of the recorded language when its library is beside the programs, else nothing.
automation::ObjectRef RecordedLanguageServer(platform::system::Process& process) {
  auto& machine = process.machine();
  const std::string code = RecordedLanguage(machine);
  if (!platform::resources::IsValidLanguageCode(code)) return nullptr;
  automation::ObjectRef server;
  PassOver([&] {
    if (machine.files().FileExists(process.app().path + "\\lang\\reszdl" + code + ".dll"))
      server = machine.classes().CreateObject("reszdl" + code + ".Resources");
  });
  return server;
}

automation::ObjectRef MakePrestowServer(platform::system::Process& process) {
  automation::ObjectRef server = RecordedLanguageServer(process);
  if (!server) PassOver([&] { server = process.machine().classes().CreateObject(kEnglishServer); });
  return server;
}

}  // namespace

std::string LoadPrestowText(platform::system::Process& process, std::int32_t number) {
  auto& state = process.State<KnobworkState>();
  if (!state.PrestowServer) state.PrestowServer = MakePrestowServer(process);
  std::string text;
  PassOver([&] {
    std::vector<Variant> args{Variant(number)};
    text = automation::CStr(automation::CallByName(state.PrestowServer, kPrestowMember,
                                                   automation::CallKind::Method, args));
  });
  return text;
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
