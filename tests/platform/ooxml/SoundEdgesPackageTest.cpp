// A part kept unread under a wrong stored checksum is checked as readers of office files read XML
// before it is written anew: what they take (UTF-16 text, a document type) is written anew, what
// they refuse (names that break the rules of namespaces) refuses the save naming the part.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "WrongChecksum.h"
#include "platform/ooxml/WellFormed.h"
#include "tests/support/PeakMemory.h"

namespace platform::ooxml {
namespace {

using ooxml_testing::RawEntry;
using testing_support::PeakMegabytes;

constexpr std::string_view kDrawingNamespace =
    "http://schemas.openxmlformats.org/drawingml/2006/main";

// ASCII text as UTF-16, with or without its byte order mark.
std::string Utf16(std::string_view ascii, bool bigEndian = false, bool mark = true) {
  std::string out = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
  for (char c : ascii) out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return out;
}

std::string Nested(int depth) {
  std::string out;
  for (int i = 0; i < depth; ++i) out += "<a>";
  for (int i = 0; i < depth; ++i) out += "</a>";
  return out;
}

// Entities of ten times the one before, ten deep: ten billion characters from a few hundred.
std::string ExpandingWithoutEnd() {
  std::string declarations = R"(<!ENTITY e0 "xxxxxxxxxx">)";
  for (int level = 1; level < 10; ++level) {
    std::string value;
    for (int i = 0; i < 10; ++i) value += "&e" + std::to_string(level - 1) + ";";
    declarations += "<!ENTITY e" + std::to_string(level) + " \"" + value + "\">";
  }
  return "<!DOCTYPE a [" + declarations + "]><a>&e9;</a>";
}

std::string Theme(std::string_view inside) {
  return std::string(R"(<a:theme xmlns:a=")") + std::string(kDrawingNamespace) +
         R"(" name="Office">)" + std::string(inside) + "</a:theme>";
}

TEST(SoundEdgesPackage, AKeptPartUnderAWrongChecksumIsReadAsOfficeReadersReadXml) {
  const std::string customXml = Utf16(R"(<?xml version="1.0" encoding="UTF-16" standalone="no"?>)"
                                      R"(<root xmlns="urn:example"><item>caf&#233;</item></root>)");
  const std::string svg =
      R"(<?xml version="1.0" encoding="UTF-8"?>)"
      R"(<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" )"
      R"("http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd" [ <!ENTITY ns "urn:x"> ]>)"
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><title>&ns;</title></svg>)";
  const ooxml_testing::WrongChecksumCase cases[] = {
      {"custom XML in UTF-16 with its mark and declaration", "customXml/item1.xml", customXml,
       false},
      {"an SVG image with a document type", "word/media/image2.svg", svg, false},
      {"a theme with an element named a:", "word/theme/theme1.xml", Theme("<a:/>"), true},
      {"a theme with an undeclared prefix", "word/theme/theme1.xml", Theme("<b:themeElements/>"),
       true},
  };
  std::vector<RawEntry> entries = ooxml_testing::ForeignDocumentEntries();
  ASSERT_EQ(entries.front().name, "[Content_Types].xml");
  std::string& types = entries.front().data;
  types.insert(types.find("<Default "),
               R"(<Default Extension="svg" ContentType="image/svg+xml"/>)");
  ooxml_testing::CheckWrongChecksumCases(
      entries, cases,
      " is damaged: its stored checksum is wrong and its data cannot be read as XML");
}

TEST(SoundEdgesPackage, TheCheckTakesWhatXmlWithNamespacesAllowsAndNothingElse) {
  const struct {
    const char* what;
    std::string data;
    bool wellFormed;
  } cases[] = {
      {"a plain document", "<a/>", true},
      {"UTF-8 with its mark", "\xEF\xBB\xBF<a>\xC3\xA9</a>", true},
      {"UTF-16 big-endian without its mark, its encoding declared",
       Utf16("<?xml version='1.0' encoding='UTF-16'?><a/>", true, false), true},
      {"UTF-16 with neither its mark nor its encoding declared",
       Utf16("<?xml version='1.0'?><a/>", true, false), false},
      {"UTF-16 with neither its mark nor a declaration", Utf16("<a/>", false, false), false},
      {"UTF-16 with neither its mark nor a declaration, a blank first",
       Utf16(" <r/>", false, false), false},
      {"UTF-16 big-endian with neither its mark nor a declaration, a line feed first",
       Utf16("\n<r/>", true, false), false},
      {"UTF-16 with a surrogate on its own",
       Utf16("<a>") + std::string("\x00\xD8", 2) + Utf16("</a>", false, false), false},
      {"a declaration naming another encoding",
       R"(<?xml version="1.0" encoding="ISO-8859-1"?><a/>)", false},
      {"a version of XML other than 1", R"(<?xml version="2.0"?><a/>)", false},
      {"a byte outside UTF-8", "<a>\xFF</a>", false},
      {"a control character", "<a>\x01</a>", false},
      {"a reference to a control character", "<a>&#1;</a>", false},
      {"the prefixes xml and a declared one",
       R"(<p:a xmlns:p="urn:p" xml:space="preserve" p:b="1"/>)", true},
      {"a prefix declared with no namespace", R"(<a xmlns:p=""/>)", false},
      {"a name with two colons", R"(<p:a:b xmlns:p="urn:p"/>)", false},
      {"a name beginning with a colon", "<:a/>", false},
      {"an undeclared prefix on an attribute", R"(<a p:b="1"/>)", false},
      {"a prefix used outside the element declaring it", R"(<a><b xmlns:p="urn:p"/><p:c/></a>)",
       false},
      {"an attribute given twice", R"(<a b="1" b="2"/>)", false},
      {"two prefixes of one namespace naming one attribute",
       R"(<a xmlns:p="urn:x" xmlns:q="urn:x" p:b="1" q:b="2"/>)", false},
      {"the xml namespace bound to another prefix",
       R"(<a xmlns:p="http://www.w3.org/XML/1998/namespace"/>)", false},
      {"the xml prefix bound to its namespace written with a reference",
       R"(<a xmlns:xml="http://www.w3.org/XML/1998/&#110;amespace" xml:lang="en"/>)", true},
      {"a namespace written with a reference making two attributes one",
       R"(<a xmlns:p="urn:x" xmlns:q="urn:&#120;" p:b="1" q:b="2"/>)", false},
      {"end tags that do not match", "<a><b></a></b>", false},
      {"two root elements", "<a/><b/>", false},
      {"text after the root", "<a/>text", false},
      {"an entity nobody declared", "<a>&nbsp;</a>", false},
      {"an entity the document type declares", R"(<!DOCTYPE a [<!ENTITY e "x">]><a>&e;</a>)", true},
      {"declarations of an element, attributes and a notation",
       R"(<!DOCTYPE a [<!ELEMENT a (#PCDATA|b)*><!ATTLIST a c CDATA #IMPLIED d (x|y) 'x'>)"
       R"(<!NOTATION n SYSTEM "n">]><a/>)",
       true},
      {"an element declaration without its content", "<!DOCTYPE a [<!ELEMENT a>]><a/>", false},
      {"an entity that refers to itself through another",
       R"(<!DOCTYPE a [<!ENTITY x "&y;"><!ENTITY y "&x;">]><a>&x;</a>)", false},
      {"an entity holding a start tag alone", R"(<!DOCTYPE a [<!ENTITY e "<b>">]><a>&e;</a>)",
       false},
      {"an entity holding \"<\" in an attribute",
       R"(<!DOCTYPE a [<!ENTITY e "&#60;">]><a b="&e;"/>)", false},
      {"an outside entity in an attribute",
       R"(<!DOCTYPE a [<!ENTITY e SYSTEM "e.xml">]><a b="&e;"/>)", false},
      {"an outside entity in content, never fetched",
       R"(<!DOCTYPE a [<!ENTITY e SYSTEM "e.xml">]><a>&e;</a>)", false},
      {"an unparsed entity in content",
       R"(<!DOCTYPE a [<!NOTATION n SYSTEM "n"><!ENTITY e SYSTEM "e.png" NDATA n>]><a>&e;</a>)",
       false},
      {"an entity holding an element of an undeclared prefix",
       R"(<!DOCTYPE a [<!ENTITY e "<p:b/>">]><a>&e;</a>)", false},
      {"an entity holding an element of a prefix declared where it is used",
       R"(<!DOCTYPE a [<!ENTITY e "<p:b/>">]><a xmlns:p="urn:p">&e;</a>)", true},
      // Where a parameter entity is referred to, an undeclared one breaks no rule of form.
      {"a parameter entity nobody declared", "<!DOCTYPE a [%p;]><a/>", true},
      // Namespaces ask for a URI, but no reader refuses the document for one that is not.
      {"a namespace that is not a URI reference", R"(<a xmlns="urn:a b"/>)", true},
      {"a UTF-16 byte order mark its declaration gainsays",
       Utf16(R"(<?xml version="1.0" encoding="UTF-8"?><a/>)"), false},
      {"a UTF-8 byte order mark its declaration gainsays",
       "\xEF\xBB\xBF"
       R"(<?xml version="1.0" encoding="UTF-16"?><a/>)",
       false},
      {"an entity declarations kept outside may declare",
       R"(<!DOCTYPE a SYSTEM "a.dtd"><a>&e;</a>)", true},
      {"\"<\" in an attribute", R"(<a b="<"/>)", false},
      {"\"]]>\" in text", "<a>]]></a>", false},
      {"\"--\" in a comment", "<a><!-- a -- b --></a>", false},
      {"a CDATA section, a comment and an instruction", "<a><![CDATA[<&]]><!-- c --><?p x?></a>",
       true},
      {"an XML declaration out of place", R"(<a/><?xml version="1.0"?>)", false},
      {"nesting as deep as a part is read", Nested(256), true},
      {"nesting deeper than any part is read", Nested(257), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto why = WhyNotWellFormed(c.data);
    EXPECT_EQ(!why.has_value(), c.wellFormed) << why.value_or("");
  }
}

// An element given `attributes` namespaced attributes by default, used `uses` times: expat
// hands each use every default again, and its guard on expansion counts none of them.
std::string DefaultAttributesUsedAgain(int attributes, int uses) {
  std::string declarations = "<!ATTLIST e";
  for (int i = 0; i < attributes; ++i) declarations += " p:a" + std::to_string(i) + " CDATA ''";
  std::string elements;
  for (int i = 0; i < uses; ++i) elements += "<e/>";
  return "<!DOCTYPE r [" + declarations + ">]><r xmlns:p='urn:p'>" + elements + "</r>";
}

// `elements` elements whose attribute holds `references` references to an entity of `length`
// characters: within expat's guard on expansion while each reference (3 characters) stands
// for fewer than a hundred, yet handing the check a hundred times the part.
std::string EntityInAttributes(std::size_t length, int references, int elements) {
  std::string value;
  for (int i = 0; i < references; ++i) value += "&e;";
  std::string content;
  for (int i = 0; i < elements; ++i) content += "<a v='" + value + "'/>";
  return "<!DOCTYPE r [<!ENTITY e '" + std::string(length, 'x') + "'>]><r>" + content + "</r>";
}

// An element given by default a namespace of `length` characters, used `uses` times: expat binds
// it again at each use, copying it, and hands the check nothing of it.
std::string DefaultNamespaceUsedAgain(std::size_t length, int uses) {
  std::string elements;
  for (int i = 0; i < uses; ++i) elements += "<e/>";
  return "<!DOCTYPE r [<!ATTLIST e xmlns:p CDATA 'urn:" + std::string(length, 'x') + "'>]><r>" +
         elements + "</r>";
}

// An element with `attributes` attributes declared without a default, used `uses` times: expat
// walks them all at each use, and hands the check none of them.
std::string ImpliedAttributesUsedAgain(int attributes, int uses) {
  std::string declarations = "<!ATTLIST e";
  for (int i = 0; i < attributes; ++i) declarations += " a" + std::to_string(i) + " CDATA #IMPLIED";
  std::string elements;
  elements.reserve(4 * static_cast<std::size_t>(uses));
  for (int i = 0; i < uses; ++i) elements += "<e/>";
  return "<!DOCTYPE r [" + declarations + ">]><r>" + elements + "</r>";
}

TEST(SoundEdgesPackage, APartBuiltToGrowWithoutEndIsRefusedInBoundedTimeAndMemory) {
  const struct {
    const char* what;
    std::string data;
    const char* why;
  } cases[] = {
      {"entities ten times the one before, ten deep", ExpandingWithoutEnd(), "amplification"},
      {"elements nested a million deep", Nested(1'000'000), "nested too deeply"},
      {"ten thousand default attributes used ten thousand times",
       DefaultAttributesUsedAgain(10'000, 10'000), "more names, attributes and text"},
      {"a thousand default attributes used a hundred thousand times",
       DefaultAttributesUsedAgain(1'000, 100'000), "more names, attributes and text"},
      {"attribute values of entities amplified just under expat's factor",
       EntityInAttributes(290, 100, 20'000), "more names, attributes and text"},
      {"an entity of 100,000 characters 100,000 times in one attribute",
       EntityInAttributes(100'000, 100'000, 1), "more memory needed than allowed"},
      {"a default namespace of a million characters given to 250,000 elements",
       DefaultNamespaceUsedAgain(1'000'000, 250'000), "more names, attributes and text"},
      {"twenty thousand attributes declared on an element used three million times",
       ImpliedAttributesUsedAgain(20'000, 3'000'000), "more names, attributes and text"},
  };
  std::vector<RawEntry> entries = ooxml_testing::ForeignDocumentEntries();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Package package = Package::FromBytes(ooxml_testing::BuildZip(
        ooxml_testing::WithWrongChecksum(entries, "customXml/item1.xml", c.data)));
    const long before = PeakMegabytes();
    // Processor time, not the wall clock's: a loaded machine stretches the one, not the other.
    const std::clock_t start = std::clock();
    std::string refusal;
    try {
      package.Save();
    } catch (const automation::AutomationError& error) {
      refusal = error.description();
    }
    EXPECT_LT(std::clock() - start, 2 * CLOCKS_PER_SEC);
    EXPECT_LT(PeakMegabytes() - before, 160);
    EXPECT_NE(refusal.find("customXml/item1.xml is damaged: its stored checksum is wrong and "
                           "its data cannot be read as XML ("),
              std::string::npos)
        << refusal;
    EXPECT_NE(refusal.find(c.why), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(" at line "), std::string::npos) << refusal;
  }
}

// The memory the check takes stays within the machine's model limit, whatever the part's size
// would allow it.
TEST(SoundEdgesPackage, ThePartIsCheckedWithinTheModelLimit) {
  const std::string data = "<a>" + std::string(4 << 20, 'x') + "</a>";
  Package package = Package::FromBytes(ooxml_testing::BuildZip(ooxml_testing::WithWrongChecksum(
      ooxml_testing::ForeignDocumentEntries(), "customXml/item1.xml", data)));
  EXPECT_NO_THROW(package.Save());
  ModelLimits limits;
  limits.maxModelBytes = 2 << 20;
  package.SetLimits(limits);
  try {
    package.Save();
    ADD_FAILURE() << "saved";
  } catch (const automation::AutomationError& error) {
    EXPECT_NE(error.description().find("customXml/item1.xml is damaged"), std::string::npos);
    EXPECT_NE(error.description().find("more memory needed than allowed"), std::string::npos)
        << error.description();
    EXPECT_EQ(error.description().find(" at line "), std::string::npos)
        << "expat had not taken the text in: there is no place to name";
  }
}

// Whatever the data names outside itself stays unread: an outside entity, the declarations a
// document type names, an outside parameter entity. A watch on the file tells of any opening.
TEST(SoundEdgesPackage, AFileThatTheDataNamesIsNeverOpened) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kelvane-outside-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "outside.xml").string();
  std::ofstream(file) << "<b/>";
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, file.c_str(), IN_OPEN | IN_ACCESS), 0);
  auto opened = [&] {
    std::array<char, 4096> events{};
    return ::read(watch, events.data(), events.size()) > 0;
  };
  const struct {
    std::string data;
    bool wellFormed;
  } cases[] = {
      {R"(<!DOCTYPE a [<!ENTITY e SYSTEM ")" + file + R"(">]><a>&e;</a>)", false},
      {R"(<!DOCTYPE a [<!ENTITY e SYSTEM "file://)" + file + R"(">]><a>&e;</a>)", false},
      {R"(<!DOCTYPE a SYSTEM ")" + file + R"("><a>&e;</a>)", true},
      {R"(<!DOCTYPE a [<!ENTITY % p SYSTEM ")" + file + R"(">%p;]><a/>)", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    EXPECT_EQ(!WhyNotWellFormed(c.data).has_value(), c.wellFormed);
    EXPECT_FALSE(opened());
  }
  std::ifstream(file).get();
  EXPECT_TRUE(opened()) << "the watch sees an opening";
  ::close(watch);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform::ooxml
