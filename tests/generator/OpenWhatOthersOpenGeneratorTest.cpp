// A template another writer made, with form fields inside content controls, a nested table, a
// hyperlink and a smart tag: the generator finds and fills each of them like any other, in a test
// run and at runtime, and the document it makes keeps the elements around them.
#include <gtest/gtest.h>

#include <string>

#include "generator/CreateWordDocument.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "platform/system/Machine.h"
#include "tests/generator/WordFillFixture.h"
#include "tests/platform/ooxml/word/WrapperCases.h"

namespace generator {
namespace {

namespace word = platform::word;
using ApplicationSpecificStorage::CreateWordDocument;
using platform::automation::Variant;
using platform::ooxml::Package;

constexpr std::string_view kTemplate = "C:\\Users\\user\\Temp\\Offer.dot";

class OpenWhatOthersOpenGenerator : public PapermintFixture {
 protected:
  OpenWhatOthersOpenGenerator() { platform::ooxml::InstallWordFiles(machine()); }

  static std::string FieldName(std::size_t i) { return "F" + std::to_string(i + 1); }
  static std::string Value(std::size_t i) { return "v" + std::to_string(i + 1); }

  // The template: a package Word wrote, whose body is then the other writer's, one form field in
  // each kind of wrapper.
  FillingServer& Run(std::string_view runMode) {
    auto writer = word.StartWord();
    machine().files().CreateFolders(platform::system::FolderOf(kTemplate));
    writer->Documents()->Add()->SaveAs(kTemplate);
    writer->Quit();
    std::string blocks;
    const auto cases = wrapper_cases::Cases();
    for (std::size_t i = 0; i < cases.size(); ++i) blocks += cases[i].blocks(FieldName(i));
    Package package = Package::Open(machine().files(), kTemplate);
    package.WritePart("word/document.xml", wrapper_cases::DocumentXml(blocks));
    package.Save(machine().files(), kTemplate);

    auto& server = Prepare<FillingServer>(Line("1", "12", runMode, "17", "0"));
    server.readCommandString();
    server.BeginDocument();
    return server;
  }
};

TEST_F(OpenWhatOthersOpenGenerator, FormFieldsInWrappersAreFilledAndTheWrappersKept) {
  const auto cases = wrapper_cases::Cases();
  for (const std::string runMode : {"0", "1"}) {
    SCOPED_TRACE("run mode " + runMode);
    auto& server = Run(runMode);
    std::vector<std::string> names;
    std::vector<Variant> values;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      names.push_back(FieldName(i));
      values.emplace_back(Value(i));
    }
    exchange::records::AddValuesToCollection(server.Values(), names, values);
    CreateWordDocument(*process, server, Variant());
    auto document = server.Application()->ActiveDocument();
    const std::string made = platform::system::JoinPath(machine().DocumentsFolder(), "Made.docx");
    machine().files().CreateFolders(machine().DocumentsFolder());
    document->SaveAs(made);
    const std::string text = document->Content()->Text();
    const std::string xml = Package::Open(machine().files(), made).ReadPart("word/document.xml");
    for (std::size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(cases[i].name);
      EXPECT_NE(text.find("Inside " + Value(i)), std::string::npos) << text;
      // A test run shows the value as the field's result, a runtime fill types it in its place.
      const std::string shown = runMode == "0" ? Value(i) : "Inside " + Value(i);
      EXPECT_EQ(wrapper_cases::AncestorsNamed(xml, shown, cases[i].element), cases[i].depth) << xml;
    }
    EXPECT_EQ(document->FormFields()->Count(), runMode == "0" ? 5 : 0);
    EXPECT_TRUE(user.Boxes().empty());
    server.Application()->Quit(word::wdDoNotSaveChanges);
  }
}

}  // namespace
}  // namespace generator
