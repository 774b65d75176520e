/*
 * Custom document properties written into a package and read back: each type round-trips through
 * Save and FromBytes, property types from other suites map to the nearest type or to Other with
 * their XML kept, an empty list drops the part with its relationship and override, and malformed
 * values raise kFileCorrupt.
 */
#include "platform/ooxml/CustomProperties.h"

#include <gtest/gtest.h>

#include "ZipFixture.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Date.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/Schemas.h"

namespace platform::ooxml {
namespace {

using automation::Date;
using automation::Variant;
using ooxml_testing::BuildZip;
using ooxml_testing::ForeignDocumentEntries;
using ooxml_testing::RawEntry;

// Replaces the data of the fixture's docProps/custom.xml entry with the given properties, wrapped
// in a Properties root that declares the default namespace and the v prefix.
Package WithCustomXml(const std::string& properties) {
  auto entries = ForeignDocumentEntries();
  for (RawEntry& entry : entries)
    if (entry.name == "docProps/custom.xml")
      entry.data =
          "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/"
          "custom-properties\" xmlns:v=\"http://schemas.openxmlformats.org/officeDocument/2006/"
          "docPropsVTypes\">" +
          properties + "</Properties>";
  return Package::FromBytes(BuildZip(entries));
}

// Every property built here has the same fmtid and pid 2; only the name and the value element
// differ.
std::string Property(std::string_view name, std::string_view value) {
  return "<property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"2\" name=\"" +
         std::string(name) + "\">" + std::string(value) + "</property>";
}

TEST(CustomProperties, EachTypeSurvivesASaveAndOpen) {
  const Date when = Date::FromCivil(2024, 2, 29, 13, 45, 30);
  // Holds a tab, a control character, text shaped like an _xHHHH_ escape, and & and <. The test
  // requires it back unchanged.
  const std::string awkward = std::string("tab\there, bell \x07, literal _x0041_ & <tag>");
  const std::vector<CustomProperty> written = {
      {"Kelvane 5", CustomPropertyType::String, Variant("5.20")},
      {"Count", CustomPropertyType::Number, Variant(std::int32_t{-42})},
      {"Ratio", CustomPropertyType::Float, Variant(0.1)},
      {"Approved", CustomPropertyType::Boolean, Variant(true)},
      {"Rejected", CustomPropertyType::Boolean, Variant(false)},
      {"Due", CustomPropertyType::Date, Variant(when)},
      {"Awkward \x01 name", CustomPropertyType::String, Variant(awkward)},
      {"Linked", CustomPropertyType::String, Variant("Total"), "Total"},
  };
  // An empty package, so the custom part, its content type and its relationship all come from
  // WriteCustomProperties.
  Package package;
  WriteCustomProperties(package, written);
  const Package reopened = Package::FromBytes(package.Save());

  EXPECT_EQ(reopened.ContentTypeOf("docProps/custom.xml"), schemas::kCustomPropertiesContentType);
  const auto read = ReadCustomProperties(reopened);
  ASSERT_EQ(read.size(), written.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(written[i].name);
    EXPECT_EQ(read[i].name, written[i].name);
    EXPECT_EQ(read[i].type, written[i].type);
    EXPECT_EQ(read[i].value.Type(), written[i].value.Type());
    EXPECT_EQ(read[i].linkTarget, written[i].linkTarget);
  }
  EXPECT_EQ(read[0].value.AsString(), "5.20");
  EXPECT_EQ(*read[1].value.Get<std::int32_t>(), -42);
  EXPECT_EQ(*read[2].value.Get<double>(), 0.1);
  EXPECT_TRUE(read[3].value.AsBool());
  EXPECT_FALSE(read[4].value.AsBool());
  EXPECT_EQ(read[5].value.AsDate(), when);
  EXPECT_EQ(read[6].value.AsString(), awkward);
}

// Types from other suites are mapped: i8 5000000000, beyond int32, becomes Float; ui2 becomes
// Number; bstr becomes String; r4 becomes Float; a vector becomes Other.
TEST(CustomProperties, ReadsWhatOtherSuitesWriteAndKeepsWhatItDoesNotKnow) {
  Package package = WithCustomXml(
      Property("Big", "<v:i8>5000000000</v:i8>") + Property("Small", "<v:ui2>7</v:ui2>") +
      Property("Text", "<v:bstr>b</v:bstr>") + Property("Real", "<v:r4>2.5</v:r4>") +
      Property("When", "<v:filetime>2023-12-31T23:59:59.5Z</v:filetime>") +
      Property("List",
               "<v:vector size=\"1\" baseType=\"lpwstr\"><v:lpwstr>x</v:lpwstr></v:vector>"));
  auto read = ReadCustomProperties(package);
  ASSERT_EQ(read.size(), 6u);
  EXPECT_EQ(read[0].type, CustomPropertyType::Float);
  EXPECT_EQ(*read[0].value.Get<double>(), 5000000000.0);
  EXPECT_EQ(read[1].type, CustomPropertyType::Number);
  EXPECT_EQ(read[2].type, CustomPropertyType::String);
  EXPECT_EQ(read[3].type, CustomPropertyType::Float);
  // The filetime 23:59:59.5 gives second 59, so the fraction is not rounded up into the next
  // minute.
  EXPECT_EQ(read[4].value.AsDate().ToCivil().second, 59);
  EXPECT_EQ(read[5].type, CustomPropertyType::Other);

  // Writing back keeps Other's XML unchanged across a second read, and the written text uses the
  // vt prefix.
  WriteCustomProperties(package, read);
  const auto again = ReadCustomProperties(Package::FromBytes(package.Save()));
  ASSERT_EQ(again.size(), 6u);
  EXPECT_EQ(again[5].type, CustomPropertyType::Other);
  EXPECT_EQ(again[5].otherXml, read[5].otherXml);
  EXPECT_NE(again[5].otherXml.find("<vt:lpwstr>x</vt:lpwstr>"), std::string::npos);
}

TEST(CustomProperties, NoPropertiesMeansNoPartAndNoRelationship) {
  Package package = Package::FromBytes(BuildZip(ForeignDocumentEntries()));
  // The fixture carries exactly one custom property, so the emptying below is a real change.
  ASSERT_EQ(ReadCustomProperties(package).size(), 1u);
  WriteCustomProperties(package, {});
  const Package reopened = Package::FromBytes(package.Save());
  EXPECT_TRUE(ReadCustomProperties(reopened).empty());
  EXPECT_FALSE(reopened.HasPart("docProps/custom.xml"));
  EXPECT_EQ(reopened.RelationshipsOf("").FindByType(schemas::kCustomPropertiesRelationship),
            nullptr);
  EXPECT_EQ(reopened.contentTypes().Override("docProps/custom.xml"), nullptr);
}

// Each of these is refused: a non-number i4, a non-Boolean bool, a filetime that is not a date, a
// property without a name, and an empty value.
TEST(CustomProperties, AValueThatIsNotItsTypeIsACorruptFile) {
  for (const std::string& value :
       {Property("A", "<v:i4>twelve</v:i4>"), Property("B", "<v:bool>maybe</v:bool>"),
        Property("C", "<v:filetime>yesterday</v:filetime>"),
        std::string("<property pid=\"2\"><v:i4>1</v:i4></property>"), Property("D", "")}) {
    SCOPED_TRACE(value);
    try {
      ReadCustomProperties(WithCustomXml(value));
      ADD_FAILURE() << "accepted";
    } catch (const automation::AutomationError& error) {
      EXPECT_EQ(error.number(), kFileCorrupt);
    }
  }
}

}  // namespace
}  // namespace platform::ooxml
