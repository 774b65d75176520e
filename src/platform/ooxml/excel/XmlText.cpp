/*
 * Builds escaped XML text by hand for the parts written without a tree, and undoes Office's
 * "_xHHHH_" escape when they are read. Writing first decides whether the Xml.h escape is needed at
 * all: for control characters, non-ASCII bytes, or a literal "_x" a reader would mistake for an
 * escape. It then replaces markup characters, tabs and line breaks with entities in one pass that
 * copies the plain runs between them. Reading either undoes every escape, undoes only those a
 * writer needs, or, for formulas, undoes every escape in quoted texts and only the needed ones
 * elsewhere.
 */
#include "platform/ooxml/excel/XmlText.h"

#include <charconv>
#include <cstdint>

#include "platform/ooxml/Xml.h"

namespace platform::ooxml::excel {
namespace {

// The byte scan is a cheap prefilter: NeedsXmlEscape is called only when a control character other
// than tab, LF or CR, or a byte of 0x80 or above, appears. Otherwise only a literal "_x" calls for
// escaping.
bool NeedsOfficeEscape(std::string_view text) {
  for (unsigned char c : text)
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c >= 0x80) return NeedsXmlEscape(text);
  return text.find("_x") != std::string_view::npos;
}

// `quotes`: whether a double quote becomes "&quot;", as an attribute value needs.
void AppendEscaped(std::string& out, std::string_view text, bool quotes) {
  // `escaped` owns the escaped copy, so `text` can view it for the rest of the function.
  std::string escaped;
  if (NeedsOfficeEscape(text)) {
    escaped = EscapeXmlText(text);
    text = escaped;
  }
  // `plain` marks the start of the run not yet copied; each character that needs an entity flushes
  // that run and then appends the entity. For example, "a<b" appends "a", "&lt;", then "b".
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

// One past the end of the text ("...") or quoted name ('...') whose quote is at `at`: its
// closing quote, a doubled one inside standing for the character.
std::size_t QuotedEnd(std::string_view formula, std::size_t at) {
  // A doubled quote is stepped over as one character, and an unclosed quote runs to the formula's
  // end. For `"a""b"` starting at 0, the result is 6.
  const char quote = formula[at];
  for (std::size_t i = at + 1; i < formula.size(); ++i) {
    if (formula[i] != quote) continue;
    if (i + 1 < formula.size() && formula[i + 1] == quote) {
      ++i;
      continue;
    }
    return i + 1;
  }
  return formula.size();
}

// One past the end of the brackets opening at `at` (a structured reference, "[1]" of another
// workbook), brackets inside them counted and "'" escaping the character after it.
std::size_t BracketsEnd(std::string_view formula, std::size_t at) {
  // Depth counts from the bracket at `at`, so "[a[b]]" ends after its last ']'. An apostrophe
  // skips the next character, so an escaped bracket is not counted, and unbalanced brackets run to
  // the end.
  int depth = 0;
  for (std::size_t i = at; i < formula.size(); ++i) {
    if (formula[i] == '\'') {
      ++i;
    } else if (formula[i] == '[') {
      ++depth;
    } else if (formula[i] == ']' && --depth == 0) {
      return i + 1;
    }
  }
  return formula.size();
}

}  // namespace

void AppendXmlText(std::string& out, std::string_view text) {
  AppendEscaped(out, text, true);
}

void AppendElementText(std::string& out, std::string_view text) {
  AppendEscaped(out, text, false);
}

// The text is escaped once, then each remaining CR becomes "_x000D_". The search resumes at the
// replacement, which holds no CR.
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

// Text without "_x" cannot hold an escape, so it is returned without a call.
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

// Walks the formula once. Each double-quoted text is fully unescaped as cell text, and the run
// before it is unescaped as names are. Quoted names and bracketed parts are stepped over whole, so
// a '"' inside them starts no text, and they stay in the run treated as names. In
// `'a"b'!A1&"_x0041_"`, only the last text is fully unescaped.
std::string UnescapeFormulaText(std::string text) {
  if (text.find("_x") == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  const std::string_view formula = text;
  std::size_t from = 0;  // where the part not yet unescaped begins
  for (std::size_t i = 0; i < formula.size();) {
    switch (formula[i]) {
      case '"': {
        out += UnescapeNeededXmlText(formula.substr(from, i - from));
        const std::size_t end = QuotedEnd(formula, i);
        out += UnescapeXmlText(formula.substr(i, end - i));
        from = i = end;
        break;
      }
      case '\'':
        i = QuotedEnd(formula, i);
        break;
      case '[':
        i = BracketsEnd(formula, i);
        break;
      default:
        ++i;
    }
  }
  out += UnescapeNeededXmlText(formula.substr(from));
  return out;
}

bool NeedsPreserve(std::string_view text) {
  if (text.empty()) return false;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  return blank(text.front()) || blank(text.back());
}

// to_chars without a format gives the shortest text that reads back exactly, at most 24 characters
// for a double, so 32 is enough.
void AppendNumber(std::string& out, double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace platform::ooxml::excel
