#include "platform/ooxml/excel/XmlText.h"

#include <charconv>
#include <cstdint>

#include "platform/ooxml/Xml.h"

namespace platform::ooxml::excel {
namespace {

bool NeedsOfficeEscape(std::string_view text) {
  for (unsigned char c : text)
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c >= 0x80) return NeedsXmlEscape(text);
  return text.find("_x") != std::string_view::npos;
}

// `quotes`: whether a double quote becomes "&quot;", as an attribute value needs.
void AppendEscaped(std::string& out, std::string_view text, bool quotes) {
  std::string escaped;
  if (NeedsOfficeEscape(text)) {
    escaped = EscapeXmlText(text);
    text = escaped;
  }
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char* entity = nullptr;
    switch (c) {
      case '&':
        entity = "&amp;";
        break;
      case '<':
        entity = "&lt;";
        break;
      case '>':
        entity = "&gt;";
        break;
      case '"':
        if (!quotes) continue;
        entity = "&quot;";
        break;
      case '\r':
        entity = "&#13;";
        break;
      case '\n':
        entity = "&#10;";
        break;
      case '\t':
        entity = "&#9;";
        break;
      default:
        continue;
    }
    out.append(text.substr(plain, i - plain));
    out += entity;
    plain = i + 1;
  }
  out.append(text.substr(plain));
}

}  // namespace

void AppendXmlText(std::string& out, std::string_view text) {
  AppendEscaped(out, text, true);
}

void AppendElementText(std::string& out, std::string_view text) {
  AppendEscaped(out, text, false);
}

std::string TreeElementText(std::string_view text) {
  std::string escaped = NeedsOfficeEscape(text) ? EscapeXmlText(text) : std::string(text);
  for (std::size_t at = escaped.find('\r'); at != std::string::npos; at = escaped.find('\r', at))
    escaped.replace(at, 1, "_x000D_");
  return escaped;
}

void AppendAttribute(std::string& out, std::string_view name, std::string_view value) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendXmlText(out, value);
  out += '"';
}

std::string UnescapeOfficeText(std::string text) {
  if (text.find("_x") == std::string::npos) return text;
  return UnescapeXmlText(text);
}

std::string EscapedName(std::string_view name) {
  return NeedsXmlEscape(name) ? EscapeXmlText(name) : std::string(name);
}

std::string UnescapeNameText(std::string text) {
  if (text.find("_x") == std::string::npos) return text;
  return UnescapeNeededXmlText(text);
}

bool NeedsPreserve(std::string_view text) {
  if (text.empty()) return false;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  return blank(text.front()) || blank(text.back());
}

void AppendNumber(std::string& out, double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace platform::ooxml::excel
