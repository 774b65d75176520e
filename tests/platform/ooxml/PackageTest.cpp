/*
 * Tests of the package layer over a zip archive: a foreign package built by the fixture is read
 * for parts, content types and relationships; saving copies untouched entries as stored; new
 * packages are built; parts are removed; and bad part names are refused. Further tests cover the
 * part-name helpers that resolve and write relationship targets, and the XML helpers that escape
 * text and refuse document type declarations. Failures surface as AutomationError, whose number
 * the tests compare through ErrorNumber.
 */
#include "platform/ooxml/Package.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ZipFixture.h"
#include "platform/automation/AutomationError.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/PartName.h"
#include "platform/ooxml/Schemas.h"
#include "platform/ooxml/Xml.h"

namespace platform::ooxml {
namespace {

using automation::AutomationError;
using ooxml_testing::BuildZip;
using ooxml_testing::ForeignDocumentEntries;
using ooxml_testing::ReadStoredEntries;
using ::testing::ElementsAre;

constexpr std::string_view kDocumentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
constexpr std::string_view kStylesRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";

// Returns 0 when the action raises nothing, so a comparison with an expected error number fails
// instead of passing; other exception types propagate.
long ErrorNumber(const std::function<void()>& action) {
  try {
    action();
  } catch (const AutomationError& error) {
    return error.number();
  }
  return 0;
}

TEST(Package, ReadsPartsContentTypesAndRelationshipsOfAForeignPackage) {
  const Package package = Package::FromBytes(BuildZip(ForeignDocumentEntries()));

  // Parts come in stored order; [Content_Types].xml and relationships parts are not listed.
  EXPECT_THAT(package.PartNames(),
              ElementsAre("word/document.xml", "word/styles.xml", "word/header1.xml",
                          "word/media/image1.png", "docProps/custom.xml"));
  EXPECT_TRUE(package.HasPart("WORD/Document.xml"));  // part names ignore letter case
  EXPECT_FALSE(package.HasPart("_rels/.rels"));       // the package manages relationships
  EXPECT_EQ(package.ContentTypeOf("word/document.xml"), kDocumentType);
  EXPECT_EQ(package.ContentTypeOf("word/media/image1.png"), "image/png");
  // An extension with neither a default nor an override gives an empty type rather than an error.
  EXPECT_EQ(package.ContentTypeOf("word/media/image1.gif"), "");

  // The empty source stands for the package itself, whose relationships live in _rels/.rels.
  const auto main = package.RelatedPart("", schemas::kOfficeDocumentRelationship);
  ASSERT_TRUE(main);
  EXPECT_EQ(*main, "word/document.xml");
  const Relationships& relationships = package.RelationshipsOf(*main);
  EXPECT_EQ(relationships.items().size(), 4u);
  EXPECT_EQ(package.RelatedPart(*main, kStylesRelationship), "word/styles.xml");
  const Relationship* link = relationships.Find("rId4");
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->targetMode, TargetMode::External);
  EXPECT_EQ(link->target, "https://example.org/a%20b");
  // An external target resolves to no part.
  EXPECT_FALSE(package.TargetPart(*main, *link));

  // Whitespace-only text is content.
  const pugi::xml_document document = package.ReadXml(*main);
  // The spaces around the text survive parsing.
  EXPECT_STREQ(document.select_node("//w:t").node().text().get(), "  Hello  ");
  EXPECT_EQ(package.ReadPart("word/media/image1.png").size(), 29u);
}

TEST(Package, SavingKeepsUntouchedPartsAsTheyWereStored) {
  const std::string original = BuildZip(ForeignDocumentEntries());
  Package package = Package::FromBytes(original);
  pugi::xml_document document = package.ReadXml("word/document.xml");
  document.select_node("//w:t").node().text().set("Changed");
  package.WriteXml("word/document.xml", document);

  const std::string saved = package.Save();
  const auto before = ReadStoredEntries(original);
  const auto after = ReadStoredEntries(saved);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(before[i].name);
    EXPECT_EQ(after[i].name, before[i].name);  // the order is kept
    if (before[i].name == "word/document.xml") {
      // Only the rewritten part changes; every other entry keeps its method, checksum and
      // compressed bytes.
      EXPECT_NE(after[i].compressed, before[i].compressed);
      continue;
    }
    EXPECT_EQ(after[i].method, before[i].method);
    EXPECT_EQ(after[i].crc, before[i].crc);
    EXPECT_EQ(after[i].compressed, before[i].compressed);
  }
  const Package reopened = Package::FromBytes(saved);
  EXPECT_STREQ(reopened.ReadXml("word/document.xml").select_node("//w:t").node().text().get(),
               "Changed");
  EXPECT_EQ(reopened.ContentTypeOf("word/document.xml"), kDocumentType);
}

TEST(Package, BuildsANewPackageWithContentTypesAndRelationships) {
  Package package;
  package.WritePart("word/document.xml", "<w:document xmlns:w=\"urn:w\"/>", kDocumentType);
  package.WritePart("word/styles.xml", "<w:styles xmlns:w=\"urn:w\"/>");  // the xml default
  package.contentTypes().SetDefault("png", "image/png");
  package.WritePart("word/media/logo.png", std::string("\x89PNG", 4), "image/png");
  package.RelationshipsOf("").Add(schemas::kOfficeDocumentRelationship, "word/document.xml");
  // Ids are given in order of addition, starting at rId1.
  Relationships& document = package.RelationshipsOf("word/document.xml");
  EXPECT_EQ(document.Add(std::string(kStylesRelationship), "styles.xml"), "rId1");
  EXPECT_EQ(document.Add("urn:link", "https://example.org/", TargetMode::External), "rId2");
  // An id already in use is refused with kKeyAlreadyInCollection.
  EXPECT_EQ(ErrorNumber([&] {
              document.Add({"rId1", "urn:x", "x.xml"});
            }),
            automation::err::kKeyAlreadyInCollection);

  const std::string saved = package.Save();
  EXPECT_EQ(package.Save(), saved);  // the same package gives the same bytes
  const Package reopened = Package::FromBytes(saved);
  EXPECT_THAT(reopened.PartNames(),
              ElementsAre("word/document.xml", "word/styles.xml", "word/media/logo.png"));
  // The content types part is written as the first entry.
  EXPECT_EQ(ReadStoredEntries(saved).front().name, "[Content_Types].xml");
  EXPECT_EQ(reopened.ContentTypeOf("word/document.xml"), kDocumentType);
  EXPECT_EQ(reopened.ContentTypeOf("word/styles.xml"), "application/xml");
  // The png default set above covers logo.png, so the save writes no override for it.
  EXPECT_EQ(reopened.contentTypes().Override("word/media/logo.png"), nullptr)
      << "the extension's default already says it";
  EXPECT_EQ(reopened.RelatedPart("", schemas::kOfficeDocumentRelationship), "word/document.xml");
  const Relationships& rels = reopened.RelationshipsOf("word/document.xml");
  ASSERT_EQ(rels.items().size(), 2u);
  EXPECT_EQ(rels.items()[1].targetMode, TargetMode::External);
  EXPECT_EQ(reopened.RelatedPart("word/document.xml", kStylesRelationship), "word/styles.xml");
}

TEST(Package, RemovingAPartTakesItsRelationshipsAndOverrideAlong) {
  Package package = Package::FromBytes(BuildZip(ForeignDocumentEntries()));
  package.RemovePart("word/document.xml");
  Relationships& rels = package.RelationshipsOf("");
  // The package's own relationship to the removed document is dropped here by hand.
  rels.Remove("rId1");

  const Package reopened = Package::FromBytes(package.Save());
  EXPECT_FALSE(reopened.HasPart("word/document.xml"));
  // Relationships of a missing part come back empty rather than raising.
  EXPECT_TRUE(reopened.RelationshipsOf("word/document.xml").empty());
  EXPECT_EQ(reopened.contentTypes().Override("word/document.xml"), nullptr);
  for (const auto& entry : ReadStoredEntries(package.Save()))
    EXPECT_NE(entry.name, "word/_rels/document.xml.rels");
  // The foreign package's root kept one relationship besides the one removed.
  EXPECT_EQ(reopened.RelationshipsOf("").items().size(), 1u);
}

TEST(Package, RefusesPartNamesItCannotWrite) {
  Package package;
  // The names cover parent segments, absolute and drive paths, backslashes, empty segments, the
  // empty name, and the names reserved for content types and relationships.
  for (std::string_view name : {"../evil.xml", "/abs.xml", "C:/x.xml", "a\\b.xml", "a//b.xml", "",
                                "[Content_Types].xml", "_rels/.rels", "word/_rels/x.xml.rels"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ErrorNumber([&] { package.WritePart(name, "<x/>", "application/xml"); }),
              automation::err::kInvalidProcedureCall);
  }
  EXPECT_EQ(ErrorNumber([&] { package.WritePart("notes.unknown", "x"); }),
            automation::err::kInvalidProcedureCall)
      << "a part needs a content type";
  EXPECT_EQ(ErrorNumber([&] { package.RelationshipsOf("../x.xml"); }),
            automation::err::kInvalidProcedureCall);
}

// ResolveTarget resolves against the source's folder, treats a leading slash as the package root,
// collapses "." and "..", and gives nullopt for a target that climbs above the root, uses
// backslashes or is empty.
TEST(PartName, ResolvesAndWritesRelationshipTargets) {
  struct Case {
    std::string_view source, target;
    std::optional<std::string> part;
  };
  const Case cases[] = {
      {"", "word/document.xml", "word/document.xml"},
      {"word/document.xml", "styles.xml", "word/styles.xml"},
      {"word/document.xml", "media/image1.png", "word/media/image1.png"},
      {"word/document.xml", "../customXml/item1.xml", "customXml/item1.xml"},
      {"xl/worksheets/sheet1.xml", "/xl/comments1.xml", "xl/comments1.xml"},
      {"xl/worksheets/sheet1.xml", "./../drawings/./d1.xml", "xl/drawings/d1.xml"},
      {"word/document.xml", "../../etc/passwd", std::nullopt},
      {"word/document.xml", "..\\x.xml", std::nullopt},
      {"word/document.xml", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " -> " + std::string(c.target));
    EXPECT_EQ(ResolveTarget(c.source, c.target), c.part);
    // The round trip is checked only for plain relative targets, since RelativeTarget spells "./"
    // and "/" forms differently; testing c.part first keeps front() off the empty target.
    if (c.part && c.target.front() != '/' && c.target.find('.') != 0) {
      EXPECT_EQ(ResolveTarget(c.source, RelativeTarget(c.source, *c.part)), c.part);
    }
  }
  // From xl/worksheets the comment part one folder up is reached with "../".
  EXPECT_EQ(RelativeTarget("xl/worksheets/sheet1.xml", "xl/comments1.xml"), "../comments1.xml");
  EXPECT_EQ(RelationshipsPartOf("word/document.xml"), "word/_rels/document.xml.rels");
  // The root relationships part has the empty source; a part that is not a relationships part has
  // none.
  EXPECT_EQ(SourceOfRelationshipsPart("_rels/.rels"), "");
  EXPECT_EQ(SourceOfRelationshipsPart("word/_rels/document.xml.rels"), "word/document.xml");
  EXPECT_EQ(SourceOfRelationshipsPart("word/document.xml"), std::nullopt);
}

TEST(Xml, EscapesWhatXmlCannotCarry) {
  // The control byte becomes _x0001_, the tab is kept, and the underscore of a literal _x0041_ is
  // escaped as _x005F_ so unescaping does not read it as an escape.
  const std::string text = "a\x01z\tb _x0041_";
  const std::string escaped = EscapeXmlText(text);
  EXPECT_EQ(escaped, "a_x0001_z\tb _x005F_x0041_");
  EXPECT_EQ(UnescapeXmlText(escaped), text);
  // An escape decodes to its character in UTF-8, here two bytes.
  EXPECT_EQ(UnescapeXmlText("_x00E9_"), "\xC3\xA9");
}

// A part that declares a document type is refused whatever it declares: nothing it names is
// expanded or fetched.
TEST(Xml, RefusesADocumentTypeDeclaration) {
  // Nested entities that multiply on expansion, plus an external entity naming a file; the second
  // text has a prolog and a comment before a bare declaration, so the refusal depends on neither
  // entities nor position.
  const std::string laughs =
      "<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;\">"
      "<!ENTITY ext SYSTEM \"file:///etc/passwd\">]><lolz>&lol2;&ext;</lolz>";
  for (const std::string& text :
       {laughs, std::string("<?xml version=\"1.0\"?>\n<!-- c --><!DOCTYPE lolz><lolz/>")}) {
    try {
      ParseXml(text, "laughs.xml");
      ADD_FAILURE() << "parsed " << text;
    } catch (const automation::AutomationError& error) {
      EXPECT_EQ(error.number(), kFileCorrupt);
      // The description starts with the part name given to ParseXml.
      EXPECT_NE(error.description().find("laughs.xml: a document type declaration"),
                std::string::npos)
          << error.description();
    }
  }
}

}  // namespace
}  // namespace platform::ooxml
