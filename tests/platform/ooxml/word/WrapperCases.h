// Word documents whose text stands in elements that hold text besides paragraphs and runs:
// content controls inline and around paragraphs, a table nested in a cell, a hyperlink, a smart
// tag; each holds the text "Inside " and a text form field, as the word processor writes them.
// The Word file tests and the generator's fill share them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace wrapper_cases {

inline constexpr std::string_view kDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// The main part around a body's blocks, with the document's last section properties.
inline std::string DocumentXml(std::string_view blocks) {
  return std::string(kDeclaration) +
         R"(<w:document xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
         R"(<w:body>)" +
         std::string(blocks) +
         R"(<w:sectPr><w:pgSz w:w="12240" w:h="15840"/></w:sectPr></w:body></w:document>)";
}

// A text form field showing `result`, with its bookmark.
inline std::string FormField(std::string_view name, std::string_view result) {
  const std::string n(name);
  return R"(<w:bookmarkStart w:id="0" w:name=")" + n + R"("/>)" +
         R"(<w:r><w:fldChar w:fldCharType="begin"><w:ffData><w:name w:val=")" + n +
         R"("/><w:enabled/><w:textInput/></w:ffData></w:fldChar></w:r>)"
         R"(<w:r><w:instrText xml:space="preserve"> FORMTEXT </w:instrText></w:r>)"
         R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>)" +
         std::string(result) +
         R"(</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r><w:bookmarkEnd w:id="0"/>)";
}

struct WrapperCase {
  std::string name;
  // The element that holds the text, and how many of them stand around it.
  std::string element;
  int depth = 1;
  // The body's blocks, the form field named as asked.
  std::string (*blocks)(std::string_view field);
};

inline std::vector<WrapperCase> Cases() {
  return {
      {"inline content control", "w:sdt", 1,
       [](std::string_view field) {
         return R"(<w:p><w:r><w:t xml:space="preserve">Before </w:t></w:r><w:sdt><w:sdtPr><w:alias w:val="Who"/><w:id w:val="5"/></w:sdtPr><w:sdtContent>)"
                R"(<w:r><w:t xml:space="preserve">Inside </w:t></w:r>)" +
                FormField(field, "old") + R"(</w:sdtContent></w:sdt></w:p>)";
       }},
      {"block content control", "w:sdt", 1,
       [](std::string_view field) {
         return R"(<w:sdt><w:sdtPr><w:id w:val="6"/></w:sdtPr><w:sdtContent><w:p><w:r><w:t xml:space="preserve">Inside </w:t></w:r>)" +
                FormField(field, "old") + R"(</w:p></w:sdtContent></w:sdt><w:p/>)";
       }},
      {"table nested in a cell", "w:tbl", 2,
       [](std::string_view field) {
         return R"(<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/></w:tblPr><w:tblGrid><w:gridCol w:w="4000"/></w:tblGrid><w:tr>)"
                R"(<w:tc><w:tcPr><w:tcW w:w="4000" w:type="dxa"/></w:tcPr><w:p><w:r><w:t>Outer</w:t></w:r></w:p>)"
                R"(<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/></w:tblPr><w:tblGrid><w:gridCol w:w="2000"/></w:tblGrid>)"
                R"(<w:tr><w:tc><w:tcPr><w:tcW w:w="2000" w:type="dxa"/></w:tcPr><w:p><w:r><w:t xml:space="preserve">Inside </w:t></w:r>)" +
                FormField(field, "old") +
                R"(</w:p></w:tc></w:tr></w:tbl><w:p/></w:tc></w:tr></w:tbl><w:p/>)";
       }},
      {"hyperlink", "w:hyperlink", 1,
       [](std::string_view field) {
         return R"(<w:p><w:hyperlink w:anchor="Top" w:history="1"><w:r><w:t xml:space="preserve">Inside </w:t></w:r>)" +
                FormField(field, "old") + R"(</w:hyperlink></w:p>)";
       }},
      {"smart tag", "w:smartTag", 1,
       [](std::string_view field) {
         return R"(<w:p><w:smartTag w:uri="urn:schemas-microsoft-com:office:smarttags" w:element="place"><w:smartTagPr><w:attr w:name="kind" w:val="city"/></w:smartTagPr>)"
                R"(<w:r><w:t xml:space="preserve">Inside </w:t></w:r>)" +
                FormField(field, "old") + R"(</w:smartTag></w:p>)";
       }},
  };
}

// How many elements named so stand around the first text node that holds `text` exactly; -1
// when no text node does.
inline int AncestorsNamed(const std::string& xml, std::string_view text, std::string_view name) {
  pugi::xml_document document;
  document.load_string(xml.c_str());
  const pugi::xml_node found = document.find_node([&](const pugi::xml_node& node) {
    return std::string_view(node.name()) == "w:t" && std::string_view(node.text().get()) == text;
  });
  if (!found) return -1;
  int count = 0;
  for (pugi::xml_node up = found.parent(); up; up = up.parent())
    if (std::string_view(up.name()) == name) ++count;
  return count;
}

}  // namespace wrapper_cases
