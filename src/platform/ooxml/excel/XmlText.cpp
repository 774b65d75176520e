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

}  // namespace

void AppendXmlText(std::string& out, std::string_view text) {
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
