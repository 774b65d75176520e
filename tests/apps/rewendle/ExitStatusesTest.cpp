// The rewendle program's exit status and its line on standard error, for template paths and
// desktop states a caller meets, with the files that changed: none where the path was refused,
// whether by the window's check or because the path box could not take it as written (it keeps
// its first 256 bytes and acts on control characters as keys, so that another template
// would be converted).
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "apps/rewendle/Rewendle.h"
#include "platform/automation/AutomationError.h"
#include "platform/system/FileSystem.h"
#include "tests/upgrade/RebuildFixture.h"
#include "upgrade/ConversionLog.h"

namespace rewendle {
namespace {

namespace forms = platform::forms;
namespace fs = std::filesystem;

class ExitStatusesRewendle : public upgrade::RewendleRebuildTest {
 protected:
  ExitStatusesRewendle() {
    WriteBase(5);
    machine().files().CreateFolders(deepFolder);
  }

  // Both templates of version 3, and no backup of either.
  void WriteTemplates() {
    for (const std::string& folder : {std::string("C:\\Templates"), deepFolder})
      for (const auto& entry : fs::directory_iterator(machine().files().HostPath(folder)))
        if (entry.path().extension().string().starts_with(".bk")) fs::remove(entry.path());
    WriteTemplate(upgrade::kTemplate, 3);
    WriteTemplate(deepTemplate, 3);
  }

  // Every file of the templates' folders with its bytes (the deep folder's named "deep\..."), and
  // the conversion log.
  std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> files;
    for (const std::string& folder : {std::string("C:\\Templates"), deepFolder})
      for (const auto& entry : fs::directory_iterator(machine().files().HostPath(folder)))
        if (entry.is_regular_file()) {
          const std::string name = entry.path().filename().string();
          files[(folder == deepFolder ? "deep\\" : "") + name] = Bytes(folder + "\\" + name);
        }
    auto process = machine().StartProcess({.exeName = "LogPath"});
    const std::string log = upgrade::modGeneral::LogFilePath(*process);
    files["log"] = machine().files().FileExists(log) ? Bytes(log) : "";
    return files;
  }

  // A folder deep enough that its template's path is 256 characters, as much as the box holds.
  const std::string deepFolder = "C:\\Templates\\" + std::string(233, 'f');
  const std::string deepTemplate = deepFolder + "\\Offer.dot";
};

TEST_F(ExitStatusesRewendle, TheStatusTheLineAndTheFilesChangedAgree) {
  ASSERT_EQ(deepTemplate.size(), 256u);
  const std::string start = "rebuilds a Word template";
  const std::string question = "has version 3; the current base template has version 5";
  const struct {
    const char* name;
    std::string path;
    bool backup;
    std::vector<std::pair<long, std::string>> answers;  // the boxes, in order
    int status;
    std::string err;  // its first line; the usage follows a refusal
    std::vector<std::string> changed;
  } cases[] = {
      {"converted",
       upgrade::kTemplate,
       true,
       {{forms::vbOK, start}, {forms::vbYes, question}, {forms::vbOK, "has been converted"}},
       0,
       "",
       {"Offer.dot", "Offer.dot.bk1", "log"}},
      {"a path of 256 characters, all the box holds",
       deepTemplate,
       false,
       {{forms::vbOK, start}, {forms::vbYes, question}, {forms::vbOK, "has been converted"}},
       0,
       "",
       {"deep\\Offer.dot", "log"}},
      {"a path of 257 characters, whose first 256 name another template",
       deepTemplate + "x",
       true,
       {},
       2,
       "rewendle: the template path is 257 bytes long; the path box holds 256",
       {}},
      {"a backspace, which the box would act on",
       "C:\\Templates\\A\bOffer.dot",
       true,
       {},
       2,
       "rewendle: the template path holds a backspace",
       {}},
      {"an escape",
       "C:\\Templates\\Offer.dot\x1b",
       true,
       {},
       2,
       "rewendle: the template path holds an escape",
       {}},
      {"a template that is not there",
       "C:\\Templates\\Missing.dot",
       true,
       {{forms::vbOK, start}, {forms::vbOK, upgrade::kNotFound}},
       2,
       "usage: rewendle",
       {}},
      {"the question answered No",
       upgrade::kTemplate,
       true,
       {{forms::vbOK, start}, {forms::vbNo, question}},
       1,
       "rewendle: the template C:\\Templates\\Offer.dot was not converted",
       {}},
      {"a rebuild whose write fails",
       upgrade::kTemplate,
       false,
       {{forms::vbOK, start}, {forms::vbYes, question}, {forms::vbOK, "disk is full"}},
       1,
       "rewendle: the template C:\\Templates\\Offer.dot was not converted",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wordFiles().beforeWrite = {};
    WriteTemplates();
    if (std::string_view(c.name) == "a rebuild whose write fails")
      wordFiles().beforeWrite = [](std::string_view) {
        platform::automation::Raise(61, "Word", "The disk is full.");
      };
    for (const auto& [answer, prompt] : c.answers) user.WillAnswer(answer, prompt);
    const std::size_t boxes = user.Boxes().size();
    const auto before = Files();
    std::ostringstream out, err;
    EXPECT_EQ(rewendle::Run(machine(), {c.path, c.backup}, out, err), c.status);
    EXPECT_TRUE(user.AllUsed());
    EXPECT_EQ(user.Boxes().size(), boxes + c.answers.size());
    const std::string text = err.str();
    EXPECT_EQ(text.substr(0, c.err.size()), c.err) << text;
    if (c.status == 2) {
      EXPECT_TRUE(text.ends_with(kUsage)) << text;
    } else {
      EXPECT_EQ(text.find('\n') + 1, text.size()) << "one line at most: " << text;
    }
    const auto after = Files();
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : after)
      if (!before.contains(name) || before.at(name) != bytes) changed.push_back(name);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(machine().RunningProcess(kExeName), nullptr) << "the window unloaded";
  }
}

}  // namespace
}  // namespace rewendle
