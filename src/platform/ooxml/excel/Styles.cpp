#include "platform/ooxml/excel/Styles.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "platform/excel/Palette.h"
#include "platform/ooxml/MarkupCompatibility.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/excel/SpreadsheetSchemas.h"
#include "platform/ooxml/excel/XmlText.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

// Line styles Excel has beyond those the model names.
constexpr long xlDashDot = 4;
constexpr long xlDashDotDot = 5;
constexpr long xlSlantDashDot = 13;

struct LineKind {
  std::string_view name;
  long lineStyle;
  long weight;
};

constexpr LineKind kLineKinds[] = {{"thin", xlContinuous, xlThin},
                                   {"medium", xlContinuous, xlMedium},
                                   {"thick", xlContinuous, xlThick},
                                   {"hair", xlContinuous, xlHairline},
                                   {"dashed", xlDash, xlThin},
                                   {"mediumDashed", xlDash, xlMedium},
                                   {"dotted", xlDot, xlThin},
                                   {"double", xlDouble, xlThick},
                                   {"dashDot", xlDashDot, xlThin},
                                   {"mediumDashDot", xlDashDot, xlMedium},
                                   {"dashDotDot", xlDashDotDot, xlThin},
                                   {"mediumDashDotDot", xlDashDotDot, xlMedium},
                                   {"slantDashDot", xlSlantDashDot, xlMedium}};

struct PatternKind {
  std::string_view name;
  long pattern;
};

constexpr PatternKind kPatterns[] = {
    {"solid", xlSolid},        {"darkGray", -4126},     {"mediumGray", -4125},
    {"lightGray", -4124},      {"gray125", 17},         {"gray0625", 18},
    {"darkHorizontal", -4128}, {"darkVertical", -4166}, {"darkDown", -4121},
    {"darkUp", -4162},         {"darkGrid", 9},         {"darkTrellis", 10},
    {"lightHorizontal", 11},   {"lightVertical", 12},   {"lightDown", 13},
    {"lightUp", 14},           {"lightGrid", 15},       {"lightTrellis", 16}};

struct BuiltIn {
  long id;
  std::string_view code;
  bool writable;  // the same in every locale, so written by its id
};

constexpr BuiltIn kBuiltIns[] = {
    {0, "General", true},
    {1, "0", true},
    {2, "0.00", true},
    {3, "#,##0", true},
    {4, "#,##0.00", true},
    {5, "$#,##0_);($#,##0)", false},
    {6, "$#,##0_);[Red]($#,##0)", false},
    {7, "$#,##0.00_);($#,##0.00)", false},
    {8, "$#,##0.00_);[Red]($#,##0.00)", false},
    {9, "0%", true},
    {10, "0.00%", true},
    {11, "0.00E+00", true},
    {12, "# ?/?", true},
    {13, "# ?\?/?\?", true},  // "\?" keeps "??/" from reading as a trigraph
    {14, "m/d/yyyy", false},
    {15, "d-mmm-yy", false},
    {16, "d-mmm", false},
    {17, "mmm-yy", false},
    {18, "h:mm AM/PM", false},
    {19, "h:mm:ss AM/PM", false},
    {20, "h:mm", false},
    {21, "h:mm:ss", false},
    {22, "m/d/yyyy h:mm", false},
    {37, "#,##0 ;(#,##0)", false},
    {38, "#,##0 ;[Red](#,##0)", false},
    {39, "#,##0.00;(#,##0.00)", false},
    {40, "#,##0.00;[Red](#,##0.00)", false},
    {41, R"(_(* #,##0_);_(* \(#,##0\);_(* "-"_);_(@_))", false},
    {42, R"(_("$"* #,##0_);_("$"* \(#,##0\);_("$"* "-"_);_(@_))", false},
    {43, R"(_(* #,##0.00_);_(* \(#,##0.00\);_(* "-"??_);_(@_))", false},
    {44, R"(_("$"* #,##0.00_);_("$"* \(#,##0.00\);_("$"* "-"??_);_(@_))", false},
    {45, "mm:ss", false},
    {46, "[h]:mm:ss", false},
    {47, "mmss.0", false},
    {48, "##0.0E+0", false},
    {49, "@", true}};

constexpr long kFirstCustomFormat = 164;

[[noreturn]] void Fail(std::string_view partName, std::string_view what) {
  RaiseCorrupt(std::string(partName) + ": " + std::string(what));
}

long IntAttribute(const pugi::xml_node& node, const char* name, long fallback,
                  std::string_view partName) {
  const std::optional<long> value = LongAttribute(node, name, fallback);
  if (!value) Fail(partName, "a number that is not one");
  return *value;
}

// An on/off element such as <b/> or <b val="0"/>.
bool Flag(const pugi::xml_node& parent, std::string_view name) {
  const pugi::xml_node node = ChildByLocalName(parent, name);
  if (!node) return false;
  const std::string_view val = node.attribute("val").value();
  return !(val == "0" || val == "false");
}

// The colour index of a palette entry of the file: 0..7 and 8..63 both name colour indexes, the
// system colours past them do not.
long IndexedColor(long n, long automatic) {
  if (n >= 0 && n <= 7) return n + 1;
  if (n >= 8 && n <= 63) return n - 7;
  return automatic;
}

// The colour index nearest to a colour given by RGB value or theme (with its tint).
long NearestIndex(const pugi::xml_node& color, long automatic) {
  std::optional<std::uint32_t> rgb;
  if (const pugi::xml_attribute value = color.attribute("rgb"))
    rgb = ParseRgb(value.value());
  else if (const pugi::xml_attribute theme = color.attribute("theme"))
    rgb = StandardThemeColor(theme.as_int(-1));
  if (!rgb) return automatic;
  return NearestColorIndex(ApplyTint(*rgb, color.attribute("tint").as_double(0)));
}

ColorValue ReadColor(const pugi::xml_node& color, long automatic) {
  ColorValue value{automatic, {}};
  if (!color) return value;
  const pugi::xml_attribute indexed = color.attribute("indexed");
  bool onlyIndexed = true;
  for (pugi::xml_attribute attribute : color.attributes()) {
    onlyIndexed = onlyIndexed && std::string_view(attribute.name()) == "indexed";
    if (!value.file.empty()) value.file += ' ';
    value.file += attribute.name();
    value.file += "=\"";
    AppendXmlText(value.file, attribute.value());
    value.file += '"';
  }
  if (color.attribute("auto").as_bool()) return value;
  if (indexed) {
    value.index = IndexedColor(indexed.as_int(-1), automatic);
    // A palette entry is all the index says; a system colour stays as the file named it.
    if (onlyIndexed && value.index != automatic) value.file.clear();
    return value;
  }
  value.index = NearestIndex(color, automatic);
  return value;
}

void WriteColor(std::string& out, std::string_view element, const ColorValue& color) {
  if (!color.file.empty()) {
    out += '<';
    out += element;
    out += ' ';
    out += color.file;
    out += "/>";
    return;
  }
  if (color.index < 1 || color.index > 56) return;
  out += '<';
  out += element;
  out += " indexed=\"" + std::to_string(color.index + 7) + "\"/>";
}

// Where a font's settings go in its element, as Excel writes them; those the model edits are
// b, i, strike, sz, color and name.
constexpr std::string_view kFontBeforeSize[] = {"condense", "extend", "outline",
                                                "shadow",   "u",      "vertAlign"};

FontFormat ReadFont(const pugi::xml_node& node) {
  FontFormat font;
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = LocalName(child);
    if (name == "b" || name == "i" || name == "strike" || name == "sz" || name == "color" ||
        name == "name")
      continue;
    const bool before = std::find(std::begin(kFontBeforeSize), std::end(kFontBeforeSize), name) !=
                        std::end(kFontBeforeSize);
    (before ? font.fileBeforeSize : font.fileAfterName) += SerializeXmlNode(child);
  }
  if (const pugi::xml_node name = ChildByLocalName(node, "name"))
    font.name = name.attribute("val").value();
  if (const pugi::xml_node size = ChildByLocalName(node, "sz")) {
    const double sz = size.attribute("val").as_double(10);
    if (sz >= 1 && sz <= 409) font.size = sz;
  }
  font.bold = Flag(node, "b");
  font.italic = Flag(node, "i");
  font.strikethrough = Flag(node, "strike");
  font.color = ReadColor(ChildByLocalName(node, "color"), xlAutomatic);
  return font;
}

InteriorFormat ReadFill(const pugi::xml_node& node) {
  InteriorFormat interior;
  const pugi::xml_node pattern = ChildByLocalName(node, "patternFill");
  if (!pattern) {
    // A gradient: kept as it is until the interior is set.
    if (ChildByLocalName(node, "gradientFill")) interior.fileFill = SerializeXmlNode(node);
    return interior;
  }
  const std::string_view type = pattern.attribute("patternType").value();
  const ColorValue fg = ReadColor(ChildByLocalName(pattern, "fgColor"), xlAutomatic);
  const ColorValue bg = ReadColor(ChildByLocalName(pattern, "bgColor"), xlAutomatic);
  if (type == "solid") {
    interior.pattern = xlSolid;
    interior.color = fg;
    interior.patternColor = bg;
    return interior;
  }
  for (const PatternKind& kind : kPatterns)
    if (kind.name == type) {
      interior.pattern = kind.pattern;
      interior.color = bg;
      if (bg.index == xlAutomatic && bg.file.empty()) interior.color.index = xlColorIndexNone;
      interior.patternColor = fg;
    }
  return interior;
}

BorderLine ReadLine(const pugi::xml_node& node) {
  BorderLine line;
  if (!node) return line;
  const std::string_view style = node.attribute("style").value();
  for (const LineKind& kind : kLineKinds)
    if (kind.name == style) {
      line.lineStyle = kind.lineStyle;
      line.weight = kind.weight;
      line.color = ReadColor(ChildByLocalName(node, "color"), xlAutomatic);
    }
  return line;
}

std::array<BorderLine, kEdgeCount> ReadBorder(const pugi::xml_node& node) {
  std::array<BorderLine, kEdgeCount> lines{};
  auto edge = [&](std::string_view name, std::string_view alias) {
    pugi::xml_node found = ChildByLocalName(node, name);
    if (!found) found = ChildByLocalName(node, alias);
    return ReadLine(found);
  };
  lines[static_cast<int>(Edge::Left)] = edge("left", "start");
  lines[static_cast<int>(Edge::Right)] = edge("right", "end");
  lines[static_cast<int>(Edge::Top)] = edge("top", "top");
  lines[static_cast<int>(Edge::Bottom)] = edge("bottom", "bottom");
  const BorderLine diagonal = ReadLine(ChildByLocalName(node, "diagonal"));
  if (node.attribute("diagonalDown").as_bool())
    lines[static_cast<int>(Edge::DiagonalDown)] = diagonal;
  if (node.attribute("diagonalUp").as_bool()) lines[static_cast<int>(Edge::DiagonalUp)] = diagonal;
  return lines;
}

template <class T>
std::vector<T> ReadList(const pugi::xml_node& root, std::string_view list, std::string_view item,
                        T (*read)(const pugi::xml_node&)) {
  std::vector<T> items;
  for (pugi::xml_node child : ChildByLocalName(root, list).children())
    if (child.type() == pugi::node_element && LocalName(child) == item)
      items.push_back(read(child));
  return items;
}

template <class T>
const T& At(const std::vector<T>& items, long index, const T& fallback, std::string_view partName) {
  if (items.empty() && index == 0) return fallback;
  if (index < 0 || static_cast<std::size_t>(index) >= items.size())
    Fail(partName, "a format that refers to a missing entry");
  return items[static_cast<std::size_t>(index)];
}

// The apply* attributes of each xf of a list, as written.
std::vector<std::string> ReadApplyFlags(const pugi::xml_node& root, std::string_view list) {
  std::vector<std::string> flags;
  for (pugi::xml_node xf : ChildByLocalName(root, list).children()) {
    if (xf.type() != pugi::node_element || LocalName(xf) != "xf") continue;
    std::string& out = flags.emplace_back();
    for (pugi::xml_attribute attribute : xf.attributes())
      if (std::string_view(attribute.name()).starts_with("apply")) {
        out += ' ' + std::string(attribute.name()) + "=\"";
        AppendXmlText(out, attribute.value());
        out += '"';
      }
  }
  return flags;
}

// Whether a built-in id is the one written for `code` (so it need not be kept).
bool WritesAs(long id, std::string_view code) {
  for (const BuiltIn& builtIn : kBuiltIns)
    if (builtIn.id == id) return builtIn.writable && builtIn.code == code;
  return false;
}

// The attributes of a format record that the model owns (or the writer makes). A cell format's
// flags for its alignment and protection, which the model never edits, are the file's: they say
// whether the cell keeps its own or takes its named style's.
constexpr std::string_view kOwnedXfAttributes[] = {"numFmtId",  "fontId",    "fillId",
                                                   "borderId",  "xfId",      "applyNumberFormat",
                                                   "applyFont", "applyFill", "applyBorder"};
constexpr std::string_view kAlignmentAndProtectionFlags[] = {"applyAlignment", "applyProtection"};
// Each of them as written, by the element whose use it flags.
constexpr std::pair<std::string_view, std::string_view> kApplies[] = {
    {"alignment", " applyAlignment=\""}, {"protection", " applyProtection=\""}};

// A format record's attributes that the model does not own, as they are to be written back.
std::string UnownedAttributes(const pugi::xml_node& xf, bool cellXf) {
  const auto& kOwned = kOwnedXfAttributes;
  std::string out;
  for (const pugi::xml_attribute& attribute : xf.attributes()) {
    const std::string_view name = attribute.name();
    if (std::find(std::begin(kOwned), std::end(kOwned), name) != std::end(kOwned)) continue;
    // A named style's flags are kept apart (KeptStyles::styleXfFlags).
    if (!cellXf &&
        std::find(std::begin(kAlignmentAndProtectionFlags), std::end(kAlignmentAndProtectionFlags),
                  name) != std::end(kAlignmentAndProtectionFlags))
      continue;
    out += ' ';
    out += name;
    out += "=\"";
    AppendXmlText(out, attribute.value());
    out += '"';
  }
  return out;
}

std::vector<CellStyle> ReadXfs(const pugi::xml_node& root, std::string_view list,
                               std::string_view partName,
                               const std::map<long, std::string>& customFormats,
                               const std::vector<FontFormat>& fonts,
                               const std::vector<InteriorFormat>& fills,
                               const std::vector<std::array<BorderLine, kEdgeCount>>& borders) {
  std::vector<CellStyle> xfs;
  const CellStyle defaults;
  for (pugi::xml_node xf : ChildByLocalName(root, list).children()) {
    if (xf.type() != pugi::node_element || LocalName(xf) != "xf") continue;
    CellStyle style;
    const long numFmtId = IntAttribute(xf, "numFmtId", 0, partName);
    if (const auto custom = customFormats.find(numFmtId); custom != customFormats.end()) {
      style.numberFormat = custom->second;
    } else {
      if (const std::string_view code = BuiltInNumberFormat(numFmtId); !code.empty())
        style.numberFormat = std::string(code);
      if (numFmtId > 0 && numFmtId < kFirstCustomFormat && !WritesAs(numFmtId, style.numberFormat))
        style.fileNumberFormatId = numFmtId;
    }
    style.font = At(fonts, IntAttribute(xf, "fontId", 0, partName), defaults.font, partName);
    style.interior =
        At(fills, IntAttribute(xf, "fillId", 0, partName), defaults.interior, partName);
    style.borders =
        At(borders, IntAttribute(xf, "borderId", 0, partName), defaults.borders, partName);
    style.styleXf = std::max(0L, IntAttribute(xf, "xfId", 0, partName));
    for (pugi::xml_node child : xf.children())
      if (child.type() == pugi::node_element) style.fileExtras += SerializeXmlNode(child);
    style.fileAttributes = UnownedAttributes(xf, list == "cellXfs");
    xfs.push_back(std::move(style));
  }
  return xfs;
}

// The lists the writer builds: each distinct font, fill, border and number format once.
template <class T>
class Interned {
 public:
  explicit Interned(std::vector<T> initial = {}) : items_(std::move(initial)) {
    for (std::size_t i = 0; i < items_.size(); ++i) index_.emplace(items_[i], i);
  }
  std::size_t Id(const T& item) {
    const auto [it, added] = index_.emplace(item, items_.size());
    if (added) items_.push_back(item);
    return it->second;
  }
  const std::vector<T>& items() const { return items_; }

 private:
  std::vector<T> items_;
  std::map<T, std::size_t> index_;
};

void WriteFont(std::string& out, const FontFormat& font) {
  out += "<font>";
  if (font.bold) out += "<b/>";
  if (font.italic) out += "<i/>";
  if (font.strikethrough) out += "<strike/>";
  out += font.fileBeforeSize;
  out += "<sz val=\"";
  AppendNumber(out, font.size);
  out += "\"/>";
  WriteColor(out, "color", font.color);
  out += "<name val=\"";
  AppendXmlText(out, font.name);
  out += "\"/>";
  out += font.fileAfterName;
  out += "</font>";
}

bool HasColor(const ColorValue& color) {
  return !color.file.empty() || (color.index >= 1 && color.index <= 56);
}

void WriteFill(std::string& out, const InteriorFormat& interior) {
  if (!interior.fileFill.empty()) {
    out += interior.fileFill;
    return;
  }
  std::string_view type = "none";
  for (const PatternKind& kind : kPatterns)
    if (kind.pattern == interior.pattern) type = kind.name;
  // Solid in no colour is what a cell gets from ColorIndex xlNone and then Pattern xlSolid (the
  // data cell of a field written back): no fill. A solid fill without its colour would show in
  // the automatic foreground colour, black, and read back as automatic.
  if (interior.pattern == xlSolid && !HasColor(interior.color)) type = "none";
  std::string colors;
  if (type == "solid") {
    WriteColor(colors, "fgColor", interior.color);
    WriteColor(colors, "bgColor", interior.patternColor);
  } else if (type != "none") {
    WriteColor(colors, "fgColor", interior.patternColor);
    WriteColor(colors, "bgColor", interior.color);
  }
  out += "<fill><patternFill patternType=\"";
  out += type;
  out += colors.empty() ? "\"/></fill>" : "\">" + colors + "</patternFill></fill>";
}

void WriteLine(std::string& out, std::string_view element, const BorderLine& line) {
  out += '<';
  out += element;
  std::string_view style;
  if (line.lineStyle != xlNone) {
    for (const LineKind& kind : kLineKinds)
      if (kind.lineStyle == line.lineStyle && (style.empty() || kind.weight == line.weight))
        style = kind.name;
    if (style.empty()) style = "thin";
  }
  if (style.empty()) {
    out += "/>";
    return;
  }
  out += " style=\"";
  out += style;
  out += "\">";
  WriteColor(out, "color", line.color);
  out += "</";
  out += element;
  out += '>';
}

// The Strict form names the left and right edges by where a line starts and ends (as the usual
// form also may); the usual form is written as every reader of it knows it.
void WriteBorder(std::string& out, const std::array<BorderLine, kEdgeCount>& lines,
                 StyleForm form) {
  const BorderLine& down = lines[static_cast<int>(Edge::DiagonalDown)];
  const BorderLine& up = lines[static_cast<int>(Edge::DiagonalUp)];
  const bool strict = form == StyleForm::Strict;
  out += "<border";
  if (down.lineStyle != xlNone) out += " diagonalDown=\"1\"";
  if (up.lineStyle != xlNone) out += " diagonalUp=\"1\"";
  out += '>';
  WriteLine(out, strict ? "start" : "left", lines[static_cast<int>(Edge::Left)]);
  WriteLine(out, strict ? "end" : "right", lines[static_cast<int>(Edge::Right)]);
  WriteLine(out, "top", lines[static_cast<int>(Edge::Top)]);
  WriteLine(out, "bottom", lines[static_cast<int>(Edge::Bottom)]);
  WriteLine(out, "diagonal", down.lineStyle != xlNone ? down : up);
  out += "</border>";
}

// The first font is the workbook's standard font (the default format's); the first two fills are
// the ones every workbook has.
struct XfLists {
  explicit XfLists(const CellStyle& standard) : fonts({standard.font}) {}

  Interned<FontFormat> fonts;
  Interned<InteriorFormat> fills{
      {InteriorFormat{}, InteriorFormat{{xlColorIndexNone, {}}, 17, {}, {}}}};
  Interned<std::array<BorderLine, kEdgeCount>> borders{{std::array<BorderLine, kEdgeCount>{}}};
  long styleXfCount = 1;
  std::map<std::string, long> customFormats;
  std::string xfs;

  long FormatId(const CellStyle& style) {
    const std::string& code = style.numberFormat;
    if (style.fileNumberFormatId >= 0) {
      const std::string_view read = BuiltInNumberFormat(style.fileNumberFormatId);
      if (code == (read.empty() ? std::string_view("General") : read))
        return style.fileNumberFormatId;
    }
    for (const BuiltIn& builtIn : kBuiltIns)
      if (builtIn.writable && builtIn.code == code) return builtIn.id;
    return CustomFormatId(code);
  }

  // The id the part gives a code of its own: one id for each code, numbered from the first id
  // that names no built-in format.
  long CustomFormatId(const std::string& code) {
    const auto [it, added] =
        customFormats.emplace(code, kFirstCustomFormat + static_cast<long>(customFormats.size()));
    return it->second;
  }

  // The differential formats (of conditional formats and tables) as read, their own number
  // formats given the ids the cell formats' codes now have, so that no id names two codes.
  std::string Renumbered(const std::string& dxfs) {
    pugi::xml_document document = ParseXml(dxfs, "dxfs");
    bool changed = false;
    for (pugi::xml_node dxf : document.document_element().children()) {
      pugi::xml_node format = ChildByLocalName(dxf, "numFmt");
      pugi::xml_attribute id = format.attribute("numFmtId");
      if (!id || id.as_llong(0) < kFirstCustomFormat) continue;
      const long renumbered = CustomFormatId(format.attribute("formatCode").value());
      changed = changed || renumbered != id.as_llong(0);
      id.set_value(renumbered);
    }
    return changed ? SerializeXmlNode(document.document_element()) : dxfs;
  }

  // `flags`: the apply* attributes the file gave a record it made, written instead of the
  // model's own.
  void Add(const CellStyle& style, bool cellXf, const std::string* flags = nullptr) {
    xfs += "<xf numFmtId=\"" + std::to_string(FormatId(style)) + "\" fontId=\"" +
           std::to_string(fonts.Id(style.font)) + "\" fillId=\"" +
           std::to_string(fills.Id(style.interior)) + "\" borderId=\"" +
           std::to_string(borders.Id(style.borders)) + "\"";
    if (cellXf)
      xfs += " xfId=\"" + std::to_string(style.styleXf < styleXfCount ? style.styleXf : 0) +
             "\" applyNumberFormat=\"1\" applyFont=\"1\" applyFill=\"1\" applyBorder=\"1\"";
    if (flags) {
      xfs += *flags;
    } else {
      // A flag the file gave stands; a format it did not flag applies what it holds.
      for (const auto& [element, flag] : kApplies)
        if (style.fileExtras.find(element) != std::string::npos &&
            style.fileAttributes.find(flag) == std::string::npos) {
          xfs += flag;
          xfs += "1\"";
        }
    }
    xfs += style.fileAttributes;
    if (style.fileExtras.empty()) {
      xfs += "/>";
    } else {
      xfs += '>';
      xfs += style.fileExtras;
      xfs += "</xf>";
    }
  }
};

}  // namespace

// The lists of the style sheet the model reads; what follows them is kept as written.
constexpr std::string_view kStylesRead[] = {"numFmts", "fonts",        "fills",
                                            "borders", "cellStyleXfs", "cellXfs"};

std::string_view BuiltInNumberFormat(long id) {
  for (const BuiltIn& builtIn : kBuiltIns)
    if (builtIn.id == id) return builtIn.code;
  return {};
}

std::vector<StyleId> ReadStyles(pugi::xml_document document, std::string_view partName,
                                StyleTable& styles, KeptStyles& kept) {
  const pugi::xml_node root = document.document_element();
  if (LocalName(root) != "styleSheet") Fail(partName, "not a style sheet");
  ResolveAlternateContent(root, kStylesRead, schemas::kUnderstoodNamespaces);
  for (pugi::xml_attribute attribute : root.attributes())
    AppendAttribute(kept.rootAttributes, attribute.name(), attribute.value());
  std::map<long, std::string> customFormats;
  for (pugi::xml_node format : ChildByLocalName(root, "numFmts").children())
    if (format.type() == pugi::node_element && LocalName(format) == "numFmt")
      customFormats[IntAttribute(format, "numFmtId", 0, partName)] =
          format.attribute("formatCode").value();
  const auto fonts = ReadList<FontFormat>(root, "fonts", "font", ReadFont);
  const auto fills = ReadList<InteriorFormat>(root, "fills", "fill", ReadFill);
  const auto borders =
      ReadList<std::array<BorderLine, kEdgeCount>>(root, "borders", "border", ReadBorder);
  kept.styleXfs = ReadXfs(root, "cellStyleXfs", partName, customFormats, fonts, fills, borders);
  kept.styleXfFlags = ReadApplyFlags(root, "cellStyleXfs");
  const std::vector<CellStyle> cellXfs =
      ReadXfs(root, "cellXfs", partName, customFormats, fonts, fills, borders);
  // The first cell format is the format of every cell without one of its own.
  if (!cellXfs.empty()) styles.SetDefault(cellXfs.front());
  std::vector<StyleId> ids;
  ids.reserve(cellXfs.size());
  for (const CellStyle& style : cellXfs) ids.push_back(styles.Intern(style));
  for (pugi::xml_node child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = LocalName(child);
    if (std::ranges::find(kStylesRead, name) != std::end(kStylesRead)) continue;
    kept.elements.emplace_back(std::string(name), SerializeXmlNode(child));
  }
  return ids;
}

std::string WriteStyles(const StyleTable& styles, const KeptStyles* kept, StyleForm form) {
  XfLists lists(styles.Get(0));
  if (kept && !kept->styleXfs.empty())
    lists.styleXfCount = static_cast<long>(kept->styleXfs.size());
  for (StyleId id = 0; id < styles.size(); ++id) lists.Add(styles.Get(id), true);
  const std::string cellXfs = std::move(lists.xfs);
  lists.xfs.clear();
  if (kept && !kept->styleXfs.empty())
    for (std::size_t i = 0; i < kept->styleXfs.size(); ++i)
      lists.Add(kept->styleXfs[i], false,
                i < kept->styleXfFlags.size() ? &kept->styleXfFlags[i] : nullptr);
  else
    lists.Add(CellStyle{}, false);
  const std::string styleXfs = std::move(lists.xfs);
  std::vector<std::pair<std::string, std::string>> elements;
  if (kept) {
    elements = kept->elements;
    for (auto& [name, xml] : elements)
      if (name == "dxfs") xml = lists.Renumbered(xml);
  }

  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<styleSheet";
  // The file's declarations stay (its kept elements may use them); the elements written here
  // are in the default namespace.
  const std::string rootAttributes = kept ? kept->rootAttributes : std::string();
  if (rootAttributes.find(" xmlns=\"") == std::string::npos)
    out += " xmlns=\"" + std::string(schemas::kMainNamespace) + "\"";
  out += rootAttributes;
  out += '>';
  if (!lists.customFormats.empty()) {
    std::vector<const std::pair<const std::string, long>*> byId;
    for (const auto& entry : lists.customFormats) byId.push_back(&entry);
    std::sort(byId.begin(), byId.end(), [](auto* a, auto* b) { return a->second < b->second; });
    out += "<numFmts count=\"" + std::to_string(byId.size()) + "\">";
    for (const auto* entry : byId) {
      out += "<numFmt numFmtId=\"" + std::to_string(entry->second) + "\" formatCode=\"";
      AppendXmlText(out, entry->first);
      out += "\"/>";
    }
    out += "</numFmts>";
  }
  out += "<fonts count=\"" + std::to_string(lists.fonts.items().size()) + "\">";
  for (const FontFormat& font : lists.fonts.items()) WriteFont(out, font);
  out += "</fonts><fills count=\"" + std::to_string(lists.fills.items().size()) + "\">";
  for (const InteriorFormat& fill : lists.fills.items()) WriteFill(out, fill);
  out += "</fills><borders count=\"" + std::to_string(lists.borders.items().size()) + "\">";
  for (const auto& border : lists.borders.items()) WriteBorder(out, border, form);
  out += "</borders><cellStyleXfs count=\"" +
         std::to_string(kept && !kept->styleXfs.empty() ? kept->styleXfs.size() : 1) + "\">";
  out += styleXfs;
  out += "</cellStyleXfs><cellXfs count=\"" + std::to_string(styles.size()) + "\">";
  out += cellXfs;
  out += "</cellXfs>";
  bool hasCellStyles = false;
  for (const auto& [name, xml] : elements) {
    hasCellStyles = hasCellStyles || name == "cellStyles";
    out += xml;
  }
  if (!hasCellStyles) {
    // The Normal style goes right after the cell formats.
    const std::string normal =
        "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
        "</cellStyles>";
    out.insert(out.find("</cellXfs>") + 10, normal);
  }
  out += "</styleSheet>";
  return out;
}

}  // namespace platform::ooxml::excel
