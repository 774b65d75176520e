// Writes the document fuzzer's seeds into a folder: a document as another suite writes it and
// one as this system writes it, so that the fuzzer starts from sound files and damages them.
#include <fstream>
#include <iostream>
#include <string>

#include "ZipFixture.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/word/WordprocessingWriter.h"
#include "platform/word/DocumentContent.h"

using namespace platform::ooxml;

namespace {

// Writes the bytes in binary mode, so that line endings inside the zip or XML reach the file
// unchanged; the temporary stream is flushed and closed at the end of the statement.
void Write(const std::string& folder, const std::string& name, const std::string& bytes) {
  std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
}

// A body with what the reader knows and what it keeps as markup.
constexpr const char* kBody =
    R"(<w:body><w:p><w:pPr><w:pStyle w:val="Title"/></w:pPr><w:proofErr w:type="spellStart"/>)"
    R"(<w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve">Dear </w:t><w:tab/><w:br/></w:r>)"
    R"(<w:bookmarkStart w:id="1" w:name="Name"/><w:r><w:fldChar w:fldCharType="begin"><w:ffData>)"
    R"(<w:name w:val="Name"/><w:enabled/><w:textInput><w:default w:val="x"/></w:textInput>)"
    R"(</w:ffData></w:fldChar></w:r><w:r><w:instrText> FORMTEXT </w:instrText></w:r>)"
    R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>x</w:t></w:r>)"
    R"(<w:r><w:fldChar w:fldCharType="end"/></w:r><w:bookmarkEnd w:id="1"/>)"
    R"(<w:hyperlink r:id="rId4"><w:r><w:t>link</w:t></w:r></w:hyperlink>)"
    R"(<w:fldSimple w:instr=" PAGE "><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p>)"
    R"(<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/></w:tblPr><w:tblGrid><w:gridCol w:w="2000"/>)"
    R"(<w:gridCol w:w="3000"/></w:tblGrid><w:tr><w:trPr><w:tblHeader/></w:trPr><w:tc><w:tcPr>)"
    R"(<w:tcW w:w="2000" w:type="dxa"/></w:tcPr><w:p><w:r><w:t>a</w:t></w:r></w:p><w:p/></w:tc>)"
    R"(<w:tc><w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:p><w:r><w:drawing><wp:inline/>)"
    R"(</w:drawing></w:r></w:p></w:tc></w:tr></w:tbl><w:sdt><w:sdtContent><w:p/></w:sdtContent>)"
    R"(</w:sdt><w:p><w:pPr><w:sectPr/></w:pPr></w:p><w:sectPr><w:pgSz w:w="12240"/></w:sectPr>)"
    R"(</w:body>)";

}  // namespace

int main(int argc, char** argv) {
  // Exactly one argument, the target folder, is accepted; any other count prints the usage and
  // exits with 2.
  if (argc != 2) {
    std::cerr << "usage: ooxml_word_fuzz_seeds <folder>\n";
    return 2;
  }
  const std::string folder = argv[1];
  // The same vector serves twice: first zipped as the other suite wrote it, then edited in place,
  // so foreign.docx must be written before the main part is replaced.
  auto entries = ooxml_testing::ForeignDocumentEntries();
  Write(folder, "foreign.docx", ooxml_testing::BuildZip(entries));
  // Only the main part changes, to kBody inside a w:document root that declares the w, r and wp
  // prefixes kBody uses; every other entry stays as the foreign suite wrote it.
  for (auto& entry : entries)
    if (entry.name == "word/document.xml")
      entry.data =
          R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
          R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
          R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing">)" +
          std::string(kBody) + "</w:document>";
  Write(folder, "rich.docx", ooxml_testing::BuildZip(entries));
  // The bare main part is written too, as a seed for the fuzzer's path that wraps input starting
  // with "<" into a package of its own.
  for (const auto& entry : entries)
    if (entry.name == "word/document.xml") Write(folder, "rich.xml", entry.data);

  // The model builds this seed directly, so own.dot holds the writer's own output rather than any
  // foreign markup.
  platform::word::DocumentContent content;
  platform::word::Story& story = content.MainStory();
  story.InsertText(0, "Offer\nTotal\n");
  // The 2 by 2 table goes in one character before the story's end, after the text inserted above.
  story.InsertTable(story.Length() - 1, 2, 2);
  content.AddTextFormField(story, 0, 0);
  // The bookmark is added last, so that Length() already counts the table and the form field it
  // must span.
  story.AddBookmark("Whole", 0, story.Length());
  content.SetAttachedTemplate("C:\\Templates\\Base.dot");
  // A command bar holding one default control gives the template a command bar record to write.
  platform::office::CommandBarRecord bar;
  bar.name = "Bar";
  bar.controls.push_back({});
  content.commandBars().push_back(bar);
  Package own;
  // Written as a Template with no origin package, unlike the fuzzer, which passes the package it
  // read.
  WriteWordDocument(own, content, WordFileKind::Template, nullptr);
  Write(folder, "own.dot", own.Save());
  return 0;
}
