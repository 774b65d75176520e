// Word on a test machine with documents as files: Word installed and the file format installed
// as its DocumentFiles service, as the programs have it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ZipFixture.h"
#include "platform/automation/AutomationError.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "platform/system/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/Fields.h"
#include "platform/word/Range.h"
#include "platform/word/WordHost.h"
#include "tests/support/TestMachine.h"

namespace platform::ooxml {

// A package of one main part holding this body.
inline std::string DocumentWithBody(const std::string& body) {
  return ooxml_testing::BuildZip(
      {{"[Content_Types].xml",
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)"},
       {"_rels/.rels",
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)"},
       {"word/document.xml",
        R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)" +
            body + "</w:body></w:document>"}});
}

// The runs of a complex field as a file writes them: a field character ("begin", "separate",
// "end") and a piece of its code.
inline std::string FieldCharRun(const char* type) {
  return std::string(R"(<w:r><w:fldChar w:fldCharType=")") + type + R"("/></w:r>)";
}
inline std::string InstrTextRun(const std::string& text) {
  return R"(<w:r><w:instrText xml:space="preserve">)" + text + "</w:instrText></w:r>";
}

class DocxTest : public ::testing::Test {
 protected:
  DocxTest() {
    word::Install(machine());
    InstallWordFiles(machine());
  }

  system::Machine& machine() { return test_.machine(); }
  system::FileSystem& files() { return machine().files(); }
  std::string Path(std::string_view name) {
    return system::JoinPath(machine().DocumentsFolder(), name);
  }
  std::shared_ptr<word::Application> StartWord() {
    return std::dynamic_pointer_cast<word::Application>(
        machine().classes().CreateObject("Word.Application"));
  }
  Package Saved(std::string_view path) { return Package::Open(files(), path); }
  // A document of one paragraph opened in Word and saved again: the fields Word found in it and
  // the main part it saved.
  struct Resaved {
    long fields = 0;
    std::string xml;
  };
  Resaved ResaveParagraph(word::Application& word, const std::string& paragraph) {
    files().CreateFolders(machine().DocumentsFolder());
    files().WriteFile(Path("Nested.docx"), DocumentWithBody("<w:p>" + paragraph + "</w:p>"));
    auto document = word.Documents()->Open(Path("Nested.docx"));
    Resaved resaved{document->Fields()->Count(), {}};
    document->SaveAs(Path("Saved.docx"));
    document->Close();
    resaved.xml = Saved(Path("Saved.docx")).ReadPart("word/document.xml");
    return resaved;
  }
  // The number and description of what f raises; 0 when nothing.
  template <class F>
  static std::pair<long, std::string> ErrorOf(F&& f) {
    try {
      f();
    } catch (const automation::AutomationError& error) {
      return {error.number(), error.description()};
    }
    return {0, {}};
  }

  testing_support::TestMachine test_;
};

}  // namespace platform::ooxml
