#include "platform/ooxml/WellFormed.h"

#include <expat.h>

#include <algorithm>
#include <memory>
#include <new>
#include <type_traits>

#include "platform/automation/Text.h"
#include "platform/ooxml/PackageErrors.h"

namespace platform::ooxml {
namespace {

using namespace std::string_view_literals;

// Joins a namespace and a local name in what expat hands over; no name or namespace XML can
// carry holds it.
constexpr XML_Char kNamespaceSeparator = '\x01';

// The text is UTF-16 by how its first characters are written, with no byte order mark to say so.
bool IsUnmarkedUtf16(std::string_view data) {
  return data.starts_with("<\0"sv) || data.starts_with("\0<"sv);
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

struct ParserDeleter {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using Parser = std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserDeleter>;

std::string Place(XML_Parser parser) {
  // expat counts columns from 0.
  return " at line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ", column " +
         std::to_string(XML_GetCurrentColumnNumber(parser) + 1);
}

// What the check holds beyond expat, told by expat's events as it reads.
class Check {
 public:
  Check(XML_Parser parser, std::string_view data)
      : parser_(parser), encodingToDeclare_(IsUnmarkedUtf16(data)) {
    XML_SetUserData(parser, this);
    XML_SetXmlDeclHandler(parser, &Check::OnDeclaration);
    XML_SetElementHandler(parser, &Check::OnStart, &Check::OnEnd);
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

  static void XMLCALL OnStart(void* data, const XML_Char*, const XML_Char**) {
    Check& check = *static_cast<Check*>(data);
    if (check.encodingToDeclare_)
      return check.Stop("UTF-16 text with neither a byte order mark nor its encoding declared");
    if (++check.depth_ > kMaxXmlDepth) check.Stop("elements nested too deeply");
  }

  static void XMLCALL OnEnd(void* data, const XML_Char*) { --static_cast<Check*>(data)->depth_; }

  static int XMLCALL OnOutsideEntity(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*,
                                     const XML_Char*) {
    return XML_STATUS_ERROR;
  }

  XML_Parser parser_;
  bool encodingToDeclare_;
  std::size_t depth_ = 0;
  std::optional<std::string> why_;
};

}  // namespace

std::optional<std::string> WhyNotWellFormed(std::string_view data) {
  if (data.size() > kMaxXmlBytes) return "too large to read as XML";
  const Parser parser(XML_ParserCreateNS(nullptr, kNamespaceSeparator));
  if (!parser) throw std::bad_alloc();
  Check check(parser.get(), data);
  if (XML_Parse(parser.get(), data.data(), static_cast<int>(data.size()), XML_TRUE) ==
      XML_STATUS_OK)
    return std::nullopt;
  if (check.why()) return check.why();
  const XML_Error error = XML_GetErrorCode(parser.get());
  if (error == XML_ERROR_NO_MEMORY) throw std::bad_alloc();
  return XML_ErrorString(error) + Place(parser.get());
}

}  // namespace platform::ooxml
