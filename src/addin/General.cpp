#include "addin/General.h"

#include <algorithm>
#include <initializer_list>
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
#include "platform/resources/ResourceServer.h"
#include "platform/system/Machine.h"

namespace addin {

namespace automation = platform::automation;
namespace office = platform::office;
using automation::Variant;

namespace {

constexpr std::string_view kPrestowMember = "GetPrestow";
constexpr std::string_view kKnobworkMember = "GetKnobwork";
constexpr long kTextRefreshQuestion = 150;
constexpr long kTextRefreshQuestionDetail = 151;
constexpr std::string_view kEnglish = "20";

// The language the language switch last put the system's menus in, and the user's language (the
// text loaders record it).
constexpr std::string_view kSwitchedLanguage = "UILANGUAGE OFFICE";
constexpr std::string_view kUsersLanguage = "UILANGUAGE";

std::string LanguageValue(platform::system::Machine& machine, std::string_view value) {
  std::string code;
  PassOver([&] {
    code = automation::CStr(common::GetRegistryValue(machine, common::HKEY_CURRENT_USER,
                                                     common::kProductKey, value, common::kRegSz,
                                                     Variant("")));
  });
  return code;
}

std::string LibraryOf(platform::system::Process& process, std::string_view code) {
  return process.app().path + "\\lang\\reszdl" + std::string(code) + ".dll";
}

// The server of a language's captions, made on its library's own file so that no later
// registration of another library changes what it answers; nothing while its library is missing,
// empty or damaged (the next caption tries again). A code that is no language code is passed
// over: it could change the path.
automation::ObjectRef CaptionServer(platform::system::Process& process, std::string_view code) {
  if (!platform::resources::IsValidLanguageCode(code)) return nullptr;
  auto& server = process.State<KnobworkState>().CaptionServers[std::string(code)];
  if (!server)
    PassOver([&] {
      server = platform::resources::LoadServerOf(process.machine(), LibraryOf(process, code));
    });
  return server;
}

// The first code whose library beside the programs can be loaded, else English.
std::string FirstLanguageLoaded(platform::system::Process& process,
                                std::initializer_list<std::string_view> codes) {
  for (std::string_view code : codes)
    if (CaptionServer(process, code)) return std::string(code);
  return std::string(kEnglish);
}

std::string UsersCaptionLanguage(platform::system::Process& process) {
  return FirstLanguageLoaded(process, {LanguageValue(process.machine(), kUsersLanguage)});
}

// A caption of a language: the text of its server, "" while it has none.
std::string CaptionIn(platform::system::Process& process, const std::string& code,
                      std::string_view member, std::int32_t number) {
  const automation::ObjectRef server = CaptionServer(process, code);
  if (!server) return {};
  std::string text;
  PassOver([&] {
    std::vector<Variant> args{Variant(number)};
    text = automation::CStr(
        automation::CallByName(server, member, automation::CallKind::Method, args));
  });
  return text;
}

// The caption in the captions' language, then in the user's, each once and none empty.
std::vector<std::string> CaptionsOf(platform::system::Process& process, std::string_view member,
                                    std::int32_t number) {
  std::vector<std::string> captions;
  for (const std::string& code : {CaptionLanguage(process), UsersCaptionLanguage(process)}) {
    const std::string caption = CaptionIn(process, code, member, number);
    if (!caption.empty() && std::find(captions.begin(), captions.end(), caption) == captions.end())
      captions.push_back(caption);
  }
  return captions;
}

// The first of those captions, "" when there is none.
std::string FirstCaptionOf(platform::system::Process& process, std::string_view member,
                           std::int32_t number) {
  const std::vector<std::string> captions = CaptionsOf(process, member, number);
  return captions.empty() ? std::string() : captions.front();
}

}  // namespace

std::string CaptionLanguage(platform::system::Process& process) {
  auto& state = process.State<KnobworkState>();
  auto& machine = process.machine();
  const std::string switched = LanguageValue(machine, kSwitchedLanguage);
  const std::string users = LanguageValue(machine, kUsersLanguage);
  const std::string from = switched + "\n" + users;
  if (state.CaptionLanguageCode.empty() || from != state.CaptionLanguageFrom) {
    state.CaptionLanguageCode = FirstLanguageLoaded(process, {switched, users});
    state.CaptionLanguageFrom = from;
  }
  return state.CaptionLanguageCode;
}

std::string LoadPrestowText(platform::system::Process& process, std::int32_t number) {
  return FirstCaptionOf(process, kPrestowMember, number);
}

std::vector<std::string> PrestowCaptions(platform::system::Process& process, std::int32_t number) {
  return CaptionsOf(process, kPrestowMember, number);
}

std::string KnobworkCaption(platform::system::Process& process, std::int32_t number) {
  return FirstCaptionOf(process, kKnobworkMember, number);
}

std::vector<std::string> KnobworkCaptions(platform::system::Process& process, std::int32_t number) {
  return CaptionsOf(process, kKnobworkMember, number);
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
