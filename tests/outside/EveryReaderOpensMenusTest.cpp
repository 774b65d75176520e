// Knobwork's entries when a language library cannot be loaded: the menus switched to Dutch, then
// the Dutch library missing, empty or damaged, then the English one damaged too, then both back
// and the menus switched to English. Every Excel shows one set of entries, each with a caption,
// and nothing an earlier run left without a caption stays in the user's bars.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/automation/Variant.h"
#include "platform/excel/Application.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Machine.h"
#include "tests/outside/ModeStories.h"
#include "tests/outside/SwitchingDesk.h"
#include "tests/support/RuntimeWorkbooks.h"

namespace outside::stories {
namespace {

using platform::automation::Variant;

std::string LibraryPath(SwitchingDesk& desk, const char* code) {
  return platform::system::JoinPath(desk.machine().ProgramFolder(),
                                    std::string("lang\\reszdl") + code + ".dll");
}

// A library as it is left broken: no file, or the contents it is left with.
struct Breakage {
  const char* name;
  std::optional<std::string> contents;
};
const Breakage kBreakages[] = {
    {"missing", std::nullopt},
    {"empty", ""},
    {"damaged", std::string("\x7f\x00\xfe\xff\x13\n\x01\x02\xc3\n", 10)},
};

SwitchStep Breaks(const char* code, const Breakage& how, const char* standing) {
  return {"a library broken",
          [code, how](SwitchingDesk& desk) {
            auto& files = desk.machine().files();
            if (how.contents)
              files.WriteFile(LibraryPath(desk, code), *how.contents);
            else
              files.DeleteFile(LibraryPath(desk, code));
          },
          standing};
}

// Both libraries put back as they shipped.
SwitchStep BothBack(const std::vector<std::string>& shipped, const char* standing) {
  return {"both libraries back",
          [shipped](SwitchingDesk& desk) {
            desk.machine().files().WriteFile(LibraryPath(desk, "20"), shipped[0]);
            desk.machine().files().WriteFile(LibraryPath(desk, "30"), shipped[1]);
          },
          standing};
}

SwitchStep StartsAndQuits(const char* standing) {
  return {"the user starts Excel and quits it",
          [](SwitchingDesk& desk) {
            const auto excel = excel::StartUsersExcel(desk.machine());
            excel->Workbooks()->Add();
            excel->Quit();
          },
          standing};
}

// With nothing but English to read, the add-in's bars keep the Dutch names the switch gave them,
// which Knobwork cannot read now: it finds no bar for new templates and captions its File entries
// as it does without that bar, in English, in place of the Dutch ones. With no library to read
// at all, those stay and nothing is added.
constexpr const char* kEnglishOnly =
    "Qarn Nieuw | Cell: | File: New Qarn Template, New Qarn Workbook | Insert: | Tools: | Data:";

TEST(EveryReaderOpensMenus, OneSetOfCaptionedEntriesWhateverLibraryIsBroken) {
  for (const Breakage& how : kBreakages) {
    SCOPED_TRACE(how.name);
    SwitchingDesk desk;
    const std::vector<std::string> shipped = {
        desk.machine().files().ReadFile(LibraryPath(desk, "20")),
        desk.machine().files().ReadFile(LibraryPath(desk, "30"))};
    const SwitchStep story[] = {
        Switches(kDutch),
        Breaks("30", how, kEnglishOnly),
        StartsAndQuits(kEnglishOnly),
        Breaks("20", kBreakages[2], kEnglishOnly),
        StartsAndQuits(kEnglishOnly),
        StartsAndQuits(kEnglishOnly),
        BothBack(shipped, kDutch.noMode),
        StartsAndQuits(kDutch.noMode),
        Switches(kEnglish),
        StartsAndQuits(kNoMode),
    };
    for (const SwitchStep& step : story) Take(desk, step);
    EXPECT_TRUE(desk.user.AllUsed());
  }
}

// What an earlier run of Knobwork left in the user's File menu without a caption, new-template
// and new-workbook entries from each Excel started while no library could be read, goes as the
// next Excel puts the entries in place.
TEST(EveryReaderOpensMenus, EntriesWithoutACaptionAnEarlierRunLeftGoAsExcelStarts) {
  SwitchingDesk desk;
  const SwitchStep story[] = {
      {"an earlier run left entries without a caption",
       [](SwitchingDesk& desk) {
         const auto excel = excel::StartUsersExcel(desk.machine());
         const auto file = excel->CommandBars()->Item("File")->Controls();
         for (int start = 0; start < 2; ++start)
           for (const char* macro : {"AddInCode.NewQarnTemplate", "AddInCode.NewQarnSpreadsheet"})
             file->Add(Variant(office::msoControlButton))->SetOnAction(macro);
         excel->Quit();
       },
       nullptr},
      StartsAndQuits(kNoMode),
  };
  for (const SwitchStep& step : story) Take(desk, step);
}

}  // namespace
}  // namespace outside::stories
