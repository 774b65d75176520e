// A template of 20,000 paragraphs, every tenth with a text form field (2,000 in all), rebuilt on
// the base template through the upgrade window's conversion, its numbered backup included: from
// the click on Convert to the closing message. It should take under 2 s in a Release build.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/forms/Forms.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "platform/resources/ResourceServer.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/DocumentState.h"
#include "platform/word/Documents.h"
#include "platform/word/FormFields.h"
#include "platform/word/Story.h"
#include "platform/word/StoryCharacters.h"
#include "platform/word/WordConstants.h"
#include "platform/word/WordHost.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/TestMachine.h"
#include "upgrade/frmMain.h"

namespace {

namespace forms = platform::forms;
namespace word = platform::word;

// With one text form field on every tenth paragraph, 20,000 paragraphs give 2,000 fields, and the
// check after the timing loop expects that count back.
constexpr int kParagraphs = 20000;
constexpr int kFieldEvery = 10;
// The same path is written by WriteTemplate, restored before each iteration and handed to the
// conversion.
constexpr const char* kTemplate = "C:\\Templates\\Large.dot";

// The template's main story as a file reader would hand it over.
word::Fragment LargeStory() {
  word::Fragment story;
  // Fields go on paragraphs 0, 10, 20 and so on, after the paragraph's text and before its
  // paragraph mark.
  for (int p = 0; p < kParagraphs; ++p) {
    story.characters += "Paragraph " + std::to_string(p) + " of the offer, with some words. ";
    if (p % kFieldEvery == 0) {
      // The start is taken before the field's characters are appended, so the field and its
      // bookmark cover the whole run from the begin mark to the end mark.
      const long start = story.Length();
      story.characters += std::string(1, word::kFieldBegin) + " FORMTEXT " + word::kFieldSeparator +
                          "value" + word::kFieldEnd;
      word::FieldData data;
      data.type = word::wdFieldFormTextInput;
      // Paragraph 30 gives "Field3"; the bookmark below takes the same name as the form field.
      const std::string name = "Field" + std::to_string(p / kFieldEvery);
      data.form = word::FormFieldData{name, {}, true};
      story.fields.push_back({start, story.Length(), data});
      story.bookmarks.push_back({start, story.Length(), name, std::nullopt});
    }
    story.characters += word::kParagraphMark;
  }
  return story;
}

// Builds the template once through the simulated Word, with the large story and a numeric custom
// property, then quits without saving again, since SaveAs has already written the file.
void WriteTemplate(platform::system::Machine& machine) {
  auto app = std::dynamic_pointer_cast<word::Application>(
      machine.classes().CreateObject(word::WordHost::kProgId));
  auto document = app->Documents()->Add();
  document->state()->content->MainStory().Load(LargeStory());
  document->CustomDocumentProperties()->Add("Kelvane 5", false,
                                            platform::office::msoPropertyTypeNumber, 3);
  // The folder has to exist before SaveAs can write into it.
  machine.files().CreateFolders("C:\\Templates");
  document->SaveAs(kTemplate);
  app->Quit(word::wdDoNotSaveChanges);
}

void BM_RebuildLargeTemplate(benchmark::State& state) {
  testing_support::TestMachine test;
  auto& machine = test.machine();
  platform::resources::Install(machine);
  test.InstallLanguageLibraries();
  word::Install(machine);
  platform::ooxml::InstallWordFiles(machine);
  test.InstallBaseTemplates();
  auto& user = testing_support::ScriptedUser::InstallOn(machine);
  WriteTemplate(machine);
  // The template's bytes before any conversion, written back before every iteration so each run
  // converts the same input.
  const std::string original = machine.files().ReadFile(kTemplate);
  auto process = machine.StartProcess({.exeName = "Rewendle", .title = "Rewendle"});
  // Answers the message box the window shows before it loads.
  user.WillAnswer(forms::vbOK);
  auto window = forms::New<upgrade::frmMain>(*process);
  window->Show();
  for (auto _ : state) {
    // Setup stays out of the timing: the template is restored, every "*.bk*" file left by the
    // previous run's backup is deleted, and the two answers the conversion will ask for are
    // queued.
    state.PauseTiming();
    machine.files().WriteFile(kTemplate, original);
    for (const auto& name : machine.files().ListFiles("C:\\Templates", "*.bk*"))
      machine.files().DeleteFile("C:\\Templates\\" + name);
    user.WillAnswer(forms::vbYes).WillAnswer(forms::vbOK);
    state.ResumeTiming();
    // Only the conversion is timed.
    if (!window->ConvertTemplate(kTemplate)) state.SkipWithError("the conversion failed");
  }
  auto app = std::dynamic_pointer_cast<word::Application>(
      machine.classes().CreateObject(word::WordHost::kProgId));
  // Checked once, after the last iteration, on the template as the last conversion left it.
  if (app->Documents()->Open(kTemplate)->FormFields()->Count() != kParagraphs / kFieldEvery)
    state.SkipWithError("the form fields did not come through");
  app->Quit(word::wdDoNotSaveChanges);
  window->Unload();
}
// Results are reported in milliseconds.
BENCHMARK(BM_RebuildLargeTemplate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
