// Word files with headers and footers, as a word processor saves them: a main part whose one
// section names each header and footer part by a reference of its kind, and the parts themselves
// (the zip written byte by byte: tests/platform/ooxml/ZipFixture.h). The pieces of markup build the
// stories a test needs: a bookmarked text form field, a bookmark over text, a picture of the part's
// own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/system/FileSystem.h"
#include "tests/platform/ooxml/ZipFixture.h"

namespace header_stories {

inline constexpr std::string_view kNamespaces =
    R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")"
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")";

// A text form field with its bookmark, as the word processor writes one.
inline std::string FormField(std::string_view name, std::string_view text, int id) {
  const std::string n(name), i = std::to_string(id);
  return R"(<w:bookmarkStart w:id=")" + i + R"(" w:name=")" + n + R"("/>)" +
         R"(<w:r><w:fldChar w:fldCharType="begin"><w:ffData><w:name w:val=")" + n +
         R"("/><w:enabled/><w:calcOnExit w:val="0"/><w:textInput/></w:ffData></w:fldChar></w:r>)"
         R"(<w:r><w:instrText xml:space="preserve"> FORMTEXT </w:instrText></w:r>)"
         R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>)" +
         std::string(text) + R"(</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>)" +
         R"(<w:bookmarkEnd w:id=")" + i + R"("/>)";
}

inline std::string Bookmark(std::string_view name, std::string_view text, int id) {
  const std::string i = std::to_string(id);
  return R"(<w:bookmarkStart w:id=")" + i + R"(" w:name=")" + std::string(name) +
         R"("/><w:r><w:t>)" + std::string(text) + R"(</w:t></w:r><w:bookmarkEnd w:id=")" + i +
         R"("/>)";
}

inline std::string Text(std::string_view text) {
  return R"(<w:r><w:t xml:space="preserve">)" + std::string(text) + "</w:t></w:r>";
}

inline std::string Paragraph(const std::string& runs) {
  return "<w:p>" + runs + "</w:p>";
}

// A picture whose image the part relates under rIdPicture.
inline std::string Picture() {
  return R"(<w:r><w:drawing><wp:inline><wp:extent cx="9525" cy="9525"/><wp:docPr id="7" name="Logo"/>)"
         R"(<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture">)"
         R"(<a:blip r:embed="rIdPicture"/></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>)";
}

struct StoryPart {
  std::string name;       // "word/header1.xml"
  std::string reference;  // "headerReference" or "footerReference"
  std::string type;       // "default", "first" or "even"
  std::string blocks;     // the root's content
  bool picture = false;   // relates an image under rIdPicture
};

inline constexpr std::string_view kImagePart = "word/media/logo.png";
inline constexpr std::string_view kDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

inline std::string Relationships(const std::string& items) {
  return std::string(kDeclaration) +
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
         items + "</Relationships>";
}

inline std::string Relationship(std::string_view id, std::string_view kind,
                                std::string_view target) {
  return R"(<Relationship Id=")" + std::string(id) +
         R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)" +
         std::string(kind) + R"(" Target=")" + std::string(target) + R"("/>)";
}

// The zip entries of a template whose main text is `body` and whose one section names `parts`,
// deflated by another program than ours.
inline std::vector<ooxml_testing::RawEntry> WordFileEntries(const std::string& body,
                                                            const std::vector<StoryPart>& parts) {
  std::string types =
      std::string(kDeclaration) +
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
      R"(<Default Extension="xml" ContentType="application/xml"/><Default Extension="png" ContentType="image/png"/>)"
      R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"/>)";
  std::string related, section = "<w:sectPr>";
  std::vector<ooxml_testing::RawEntry> entries;
  bool picture = false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const StoryPart& part = parts[i];
    const std::string kind = part.reference == "headerReference" ? "header" : "footer";
    const std::string id = "rIdStory" + std::to_string(i + 1);
    types += R"(<Override PartName="/)" + part.name +
             R"(" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.)" +
             kind + R"(+xml"/>)";
    related += Relationship(id, kind, part.name.substr(5));
    section += "<w:" + part.reference + " w:type=\"" + part.type + "\" r:id=\"" + id + "\"/>";
    const std::string root = kind == "header" ? "w:hdr" : "w:ftr";
    entries.push_back({part.name, std::string(kDeclaration) + "<" + root +
                                      std::string(kNamespaces) + ">" + part.blocks + "</" + root +
                                      ">"});
    if (!part.picture) continue;
    const std::string file = part.name.substr(5);
    entries.push_back({"word/_rels/" + file + ".rels",
                       Relationships(Relationship("rIdPicture", "image", "media/logo.png"))});
    picture = true;
  }
  section += R"(<w:pgSz w:w="11906" w:h="16838"/><w:titlePg/></w:sectPr>)";
  entries.insert(
      entries.begin(),
      {{"[Content_Types].xml", types + "</Types>"},
       {"_rels/.rels", Relationships(Relationship("rId1", "officeDocument", "word/document.xml"))},
       {"word/document.xml", std::string(kDeclaration) + "<w:document" + std::string(kNamespaces) +
                                 "><w:body>" + body + section + "</w:body></w:document>"},
       {"word/_rels/document.xml.rels", Relationships(related)}});
  if (picture)
    entries.push_back({std::string(kImagePart), std::string("\x89PNG\r\n\x1a\n", 8), false});
  return entries;
}

inline std::string WordFile(const std::string& body, const std::vector<StoryPart>& parts) {
  return ooxml_testing::BuildZip(WordFileEntries(body, parts));
}

// The order confirmation as the issue tells it: the main text holds the bookmarked form fields
// OrderNumber and OrderDate; the first-page header holds the form field ItemText and the bookmark
// HeadNote, the footer the form field FootText and the bookmark FootNote.
inline std::vector<StoryPart> OrderHeaderAndFooter() {
  return {{"word/header1.xml", "headerReference", "first",
           Paragraph(Text("Item: ") + FormField("ItemText", "Item", 10)) +
               Paragraph(Bookmark("HeadNote", "Confidential", 11))},
          {"word/footer1.xml", "footerReference", "default",
           Paragraph(FormField("FootText", "Foot", 20) + Text(" ") +
                     Bookmark("FootNote", "Page note", 21))}};
}

inline std::string OrderBody() {
  return Paragraph(Text("Order ") + FormField("OrderNumber", "Number", 1)) +
         Paragraph(Text("of ") + FormField("OrderDate", "Date", 2));
}

inline void WriteOrderTemplate(platform::system::FileSystem& files, std::string_view path) {
  files.CreateFolders(platform::system::FolderOf(path));
  files.WriteFile(path, WordFile(OrderBody(), OrderHeaderAndFooter()));
}

}  // namespace header_stories
