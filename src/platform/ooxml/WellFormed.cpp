#include "platform/ooxml/WellFormed.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "platform/automation/Text.h"
#include "platform/ooxml/BoundedParser.h"
#include "platform/ooxml/PackageErrors.h"

namespace platform::ooxml {
namespace {

// Joins a namespace and a local name in what expat hands over; no name or namespace XML can
// carry holds it.
constexpr XML_Char kNamespaceSeparator = '\x01';

// What the check may take, by the part's size: expat's memory (its copy of the text, the
// declarations, the names and values it builds), and what expat hands the check (names with
// their namespaces, attributes with the defaults declared for them, text, and for each
// attribute declared those of its element declared before), each item counted at least
// kHandedItemBytes; each namespace binding expat makes (a declaration written or given by
// default) with its namespace; and each attribute declared for an element, at every use of the
// element, at a byte (expat walks them all to find the defaults). Far above what any real part
// needs (a part of small elements in a long namespace hands some ten times its size), low enough
// that a part built to expand is stopped within a second or two.
constexpr std::uint64_t kMemoryPerByte = 4;
constexpr std::uint64_t kMemoryBeyond = 32ull << 20;
constexpr std::uint64_t kHandedPerByte = 32;
constexpr std::uint64_t kHandedBeyond = 16ull << 20;
constexpr std::uint64_t kHandedItemBytes = 16;

// The text is UTF-16 by how its first two bytes are written, as expat reads them (a 0 byte in
// either; a byte order mark has none), with no byte order mark to say so.
bool IsUnmarkedUtf16(std::string_view data) {
  return data.size() >= 2 && (data[0] == '\0' || data[1] == '\0');
}

bool IsVersionOne(std::string_view version) {
  return version.size() > 2 && version.starts_with("1.") &&
         std::all_of(version.begin() + 2, version.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// The package rules allow only these; expat itself would take ISO-8859-1 and US-ASCII too.
bool IsUtf8OrUtf16(std::string_view encoding) {
  return automation::EqualsIgnoreCase(encoding, "UTF-8") ||
         (encoding.size() >= 6 && automation::EqualsIgnoreCase(encoding.substr(0, 6), "UTF-16"));
}

// Where expat stood, when it stood anywhere: refused memory before it took in the text, it has no
// place to name.
std::string Place(XML_Parser parser) {
  if (XML_GetCurrentByteIndex(parser) < 0) return {};
  // expat counts columns from 0.
  return " at line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ", column " +
         std::to_string(XML_GetCurrentColumnNumber(parser) + 1);
}

// What the check holds beyond expat, told by expat's events as it reads.
class Check {
 public:
  Check(XML_Parser parser, std::string_view data)
      : parser_(parser),
        encodingToDeclare_(IsUnmarkedUtf16(data)),
        handedLimit_(kHandedPerByte * data.size() + kHandedBeyond) {
    XML_SetUserData(parser, this);
    XML_SetXmlDeclHandler(parser, &Check::OnDeclaration);
    XML_SetElementHandler(parser, &Check::OnStart, &Check::OnEnd);
    XML_SetCharacterDataHandler(parser, &Check::OnText);
    XML_SetAttlistDeclHandler(parser, &Check::OnAttributeDeclared);
    XML_SetStartNamespaceDeclHandler(parser, &Check::OnNamespaceBound);
    // Declarations kept outside are never read, nor an outside entity: a reference to one
    // refuses the data, and nothing is opened.
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetExternalEntityRefHandler(parser, &Check::OnOutsideEntity);
  }

  const std::optional<std::string>& why() const { return why_; }

 private:
  // The first reason stands: expat may still report an event or two after it stops.
  void Stop(std::string_view why) {
    if (why_) return;
    why_ = std::string(why) + Place(parser_);
    XML_StopParser(parser_, XML_FALSE);
  }

  static void XMLCALL OnDeclaration(void* data, const XML_Char* version, const XML_Char* encoding,
                                    int /*standalone*/) {
    Check& check = *static_cast<Check*>(data);
    if (!version || !IsVersionOne(version)) return check.Stop("a version of XML other than 1");
    if (encoding && !IsUtf8OrUtf16(encoding))
      return check.Stop("an encoding other than UTF-8 or UTF-16");
    if (encoding) check.encodingToDeclare_ = false;
  }

  // Counts what expat handed over; past the part's allowance the check stops.
  void Hand(std::uint64_t bytes) {
    handed_ += bytes;
    if (handed_ > handedLimit_) Stop("more names, attributes and text than its size allows");
  }

  static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    Check& check = *static_cast<Check*>(data);
    if (check.encodingToDeclare_)
      return check.Stop("UTF-16 text with neither a byte order mark nor its encoding declared");
    if (++check.depth_ > kMaxXmlDepth) return check.Stop("elements nested too deeply");
    std::uint64_t bytes = kHandedItemBytes + std::strlen(name);
    for (const XML_Char** at = attributes; *at; ++at) bytes += kHandedItemBytes + std::strlen(*at);
    if (!check.declared_.empty()) {
      const auto declared = check.declared_.find(LocalName(name, kNamespaceSeparator));
      if (declared != check.declared_.end()) bytes += declared->second;
    }
    check.Hand(bytes);
  }

  static void XMLCALL OnNamespaceBound(void* data, const XML_Char*, const XML_Char* uri) {
    static_cast<Check*>(data)->Hand(kHandedItemBytes + (uri ? std::strlen(uri) : 0));
  }

  static void XMLCALL OnText(void* data, const XML_Char*, int length) {
    static_cast<Check*>(data)->Hand(static_cast<std::uint64_t>(length));
  }

  static void XMLCALL OnEnd(void* data, const XML_Char*) { --static_cast<Check*>(data)->depth_; }

  // expat looks through an element's attributes declared so far as it declares another: those
  // are counted as handed.
  static void XMLCALL OnAttributeDeclared(void* data, const XML_Char* element, const XML_Char*,
                                          const XML_Char*, const XML_Char*, int) {
    Check& check = *static_cast<Check*>(data);
    check.Hand(kHandedItemBytes + check.declared_[std::string(LocalName(element, ':'))]++);
  }

  // The name after its prefix or namespace. Elements are declared by the name they are written
  // with and started by namespace and local name: attributes declared for elements of one local
  // name under several prefixes are counted for each of them.
  static std::string_view LocalName(std::string_view name, XML_Char separator) {
    const auto mark = name.rfind(separator);
    return mark == std::string_view::npos ? name : name.substr(mark + 1);
  }

  static int XMLCALL OnOutsideEntity(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*,
                                     const XML_Char*) {
    return XML_STATUS_ERROR;
  }

  XML_Parser parser_;
  bool encodingToDeclare_;
  std::size_t depth_ = 0;
  std::uint64_t handed_ = 0;
  std::uint64_t handedLimit_;
  // Attributes declared so far, by element's local name.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  std::unordered_map<std::string, std::uint64_t, Hash, std::equal_to<>> declared_;
  std::optional<std::string> why_;
};

}  // namespace

std::optional<std::string> WhyNotWellFormed(std::string_view data, const ModelLimits& limits) {
  if (data.size() > kMaxXmlBytes) return "too large to read as XML";
  constexpr std::string_view kTooMuch = "more memory needed than allowed";
  BoundedParser parser(std::min(kMemoryPerByte * data.size() + kMemoryBeyond, limits.maxModelBytes),
                       kNamespaceSeparator);
  if (!parser.get()) return std::string(kTooMuch);
  Check check(parser.get(), data);
  if (parser.Parse(data) == XML_STATUS_OK) return std::nullopt;
  if (check.why()) return check.why();
  const XML_Error error = XML_GetErrorCode(parser.get());
  if (error == XML_ERROR_NO_MEMORY) return std::string(kTooMuch) + Place(parser.get());
  return XML_ErrorString(error) + Place(parser.get());
}

}  // namespace platform::ooxml
