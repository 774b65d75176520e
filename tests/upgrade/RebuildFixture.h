// The template rebuild on a test machine: Word writing its files as packages on the machine's disk
// (with a way to make a read or a write of a file fail), a base template of a chosen version with
// a bar and a header in the user's templates folder, and templates with text and form fields.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/office/CommandBarRecords.h"
#include "platform/office/DocumentProperties.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/DocumentFiles.h"
#include "platform/word/Documents.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/WordConstants.h"
#include "platform/word/WordHost.h"
#include "tests/upgrade/RewendleFixture.h"

namespace upgrade {

// The machine's Word files, with hooks that run before a file is read and before and after one is
// written: a test makes a step fail there.
class HookedDocumentFiles : public platform::word::DocumentFiles {
 public:
  using Hook = std::function<void(std::string_view path)>;
  Hook beforeRead, beforeWrite, afterWrite;

  std::unique_ptr<platform::word::DocumentContent> Read(platform::system::Machine& machine,
                                                        std::string_view path) override {
    if (beforeRead) beforeRead(path);
    return files_.Read(machine, path);
  }
  void Write(platform::system::Machine& machine, std::string_view path,
             const platform::word::DocumentContent& content) override {
    if (beforeWrite) beforeWrite(path);
    files_.Write(machine, path, content);
    if (afterWrite) afterWrite(path);
  }

 private:
  platform::ooxml::DocxFiles files_;
};

inline constexpr const char* kTemplate = "C:\\Templates\\Offer.dot";
inline constexpr const char* kTemplateText = "Dear \rYour order  is ready.\r";
inline constexpr const char* kHeaderXml =
    R"(<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:p><w:r><w:t>Base header</w:t></w:r></w:p></w:hdr>)";

class RewendleRebuildTest : public RewendleTest {
 protected:
  RewendleRebuildTest() { InstallWord(); }
  explicit RewendleRebuildTest(const std::function<void(platform::system::MachineOptions&)>& change)
      : RewendleTest(change) {
    InstallWord();
  }

  HookedDocumentFiles& wordFiles() { return *wordFiles_; }
  std::string BasePath() {
    return machine().UserTemplatesFolder() + "\\Qarn Related Word Template - Base.dot";
  }

  static platform::office::CommandBarRecord BaseBar() {
    platform::office::CommandBarRecord bar;
    bar.name = "Qarn";
    bar.visible = true;
    bar.controls.push_back({.caption = "Insert Qarn Fields", .onAction = "InsertFields"});
    return bar;
  }

  // The base template: a line of its own text, "Kelvane 5" when given, a bar and a header part.
  void WriteBase(std::optional<std::int32_t> version) {
    WriteWordFile(BasePath(), [&](platform::word::Document& document) {
      document.Content()->SetText("Base text\r");
      SetVersion(document, version);
      document.state()->content->commandBars() = {BaseBar()};
    });
    auto package = platform::ooxml::Package::Open(machine().files(), BasePath());
    package.WritePart("word/header1.xml", kHeaderXml,
                      "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml");
    package.RelationshipsOf("word/document.xml")
        .Add("http://schemas.openxmlformats.org/officeDocument/2006/relationships/header",
             "header1.xml");
    package.Save(machine().files(), BasePath());
  }

  // A template: two paragraphs with the form fields "Customer" and "OrderNo", "Kelvane 5" when
  // given.
  void WriteTemplate(const std::string& path, std::optional<std::int32_t> version) {
    WriteWordFile(path, [&](platform::word::Document& document) {
      document.Content()->SetText(kTemplateText);
      const long order = static_cast<long>(std::string_view(kTemplateText).find("  ")) + 1;
      document.FormFields()
          ->Add(*document.Range(order, order), platform::word::wdFieldFormTextInput)
          ->SetName("OrderNo");
      document.FormFields()
          ->Add(*document.Range(5, 5), platform::word::wdFieldFormTextInput)
          ->SetName("Customer");
      SetVersion(document, version);
    });
  }

  std::string Bytes(const std::string& path) { return machine().files().ReadFile(path); }
  // The main story's text as Word shows it.
  std::string MainText(const std::string& path) {
    auto word = StartWord();
    const std::string text = word->Documents()->Open(path)->Content()->Text();
    word->Quit(platform::word::wdDoNotSaveChanges);
    return text;
  }
  std::shared_ptr<platform::word::Application> StartWord() {
    return std::dynamic_pointer_cast<platform::word::Application>(
        machine().classes().CreateObject(platform::word::WordHost::kProgId));
  }
  bool WordRunning() { return machine().windows().FindWindowA("OpusApp") != 0; }
  // Every entry of a folder as the host has it (Office's owner files and our work files
  // included).
  std::set<std::string> HostEntries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(machine().files().HostPath(folder)))
      names.insert(entry.path().filename().string());
    return names;
  }
  std::set<std::string> TempEntries() { return HostEntries(machine().GetTempPathA()); }

  // Types the path and clicks Convert, as the user does; what the conversion gave.
  bool ClickConvert(frmMain& window, const std::string& path) {
    window.txtTemplateName.SetText(path);
    window.cmdConvert.UserClick();
    return window.converted;
  }

 private:
  void InstallWord() {
    platform::word::Install(machine());
    wordFiles_ =
        &static_cast<HookedDocumentFiles&>(machine().SetService<platform::word::DocumentFiles>(
            std::make_unique<HookedDocumentFiles>()));
  }

  static void SetVersion(platform::word::Document& document, std::optional<std::int32_t> version) {
    if (version)
      document.CustomDocumentProperties()->Add("Kelvane 5", false,
                                               platform::office::msoPropertyTypeNumber, *version);
  }

  void WriteWordFile(const std::string& path,
                     const std::function<void(platform::word::Document&)>& fill) {
    auto word = StartWord();
    auto document = word->Documents()->Add();
    fill(*document);
    document->SaveAs(path);
    word->Quit(platform::word::wdDoNotSaveChanges);
  }

  HookedDocumentFiles* wordFiles_ = nullptr;
};

}  // namespace upgrade
