#include "platform/ooxml/excel/Comments.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/excel/PlaceEdits.h"
#include "platform/ooxml/excel/SheetReader.h"
#include "platform/ooxml/excel/SpreadsheetSchemas.h"
#include "platform/ooxml/excel/XmlText.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

// "96pt", "128px", "1.5in" as points; nullopt for anything else.
std::optional<double> Points(std::string_view text) {
  static constexpr std::pair<std::string_view, double> kUnits[] = {
      {"pt", 1.0}, {"px", 0.75}, {"in", 72.0}, {"cm", 72.0 / 2.54}, {"mm", 72.0 / 25.4}};
  for (const auto& [unit, factor] : kUnits)
    if (text.ends_with(unit)) {
      const std::string_view number = text.substr(0, text.size() - unit.size());
      double value = 0;
      const auto [end, error] =
          std::from_chars(number.data(), number.data() + number.size(), value);
      if (error != std::errc() || end != number.data() + number.size() || !(value >= 0) ||
          value > 1e6)
        return std::nullopt;
      return value * factor;
    }
  return std::nullopt;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() &&
         (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
    s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

struct Shape {
  double width = CellComment{}.width;
  double height = CellComment{}.height;
  bool visible = false;
  std::string xml;  // the shape as the file wrote it
};

// Whether a kept fragment can be written under this writer's own prefixes: its elements are in
// the prefixes given.
bool OnlyPrefixes(const pugi::xml_node& node, std::initializer_list<std::string_view> prefixes) {
  const std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  const std::string_view prefix =
      colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
  if (std::find(prefixes.begin(), prefixes.end(), prefix) == prefixes.end()) return false;
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_element && !OnlyPrefixes(child, prefixes)) return false;
  return true;
}

// Whether an element and everything in it are in the namespace given, attributes unprefixed (or
// xml:), so that they can be written in the default namespace of that one.
bool AllIn(const pugi::xml_node& element, std::string_view uri) {
  if (NamespaceOf(element) != uri) return false;
  for (const pugi::xml_attribute& attribute : element.attributes()) {
    const std::string_view name = attribute.name();
    if (name.find(':') != std::string_view::npos && !name.starts_with("xml:") &&
        !name.starts_with("xmlns:"))
      return false;
  }
  for (pugi::xml_node child : element.children())
    if (child.type() == pugi::node_element && !AllIn(child, uri)) return false;
  return true;
}

// The element with its prefixes and namespace declarations taken off.
void Unprefix(pugi::xml_node element) {
  element.set_name(std::string(LocalName(element)).c_str());
  for (pugi::xml_attribute attribute = element.first_attribute(); attribute;) {
    const pugi::xml_attribute next = attribute.next_attribute();
    const std::string_view name = attribute.name();
    if (name == "xmlns" || name.starts_with("xmlns:")) element.remove_attribute(attribute);
    attribute = next;
  }
  for (pugi::xml_node child : element.children())
    if (child.type() == pugi::node_element) Unprefix(child);
}

// A comment's text (its runs, their fonts) as the file wrote it, to be written back in the comments
// part's default namespace, whatever prefix the file gave it; empty when it holds markup of
// another namespace.
std::string KeptText(const pugi::xml_node& text, std::string_view uri) {
  std::string kept;
  for (pugi::xml_node child : text.children()) {
    if (child.type() != pugi::node_element) continue;
    if (!AllIn(child, uri)) return {};
    pugi::xml_document copy;
    pugi::xml_node element = copy.append_copy(child);
    Unprefix(element);
    kept += SerializeXmlNode(element);
  }
  return kept;
}

// The size and visibility a note shape's style gives.
void ReadShapeStyle(std::string_view style, Shape& shape) {
  while (!style.empty()) {
    const std::size_t semi = style.find(';');
    const std::string_view item = style.substr(0, semi);
    style = semi == std::string_view::npos ? std::string_view() : style.substr(semi + 1);
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view key = Trim(item.substr(0, colon));
    const std::string_view value = Trim(item.substr(colon + 1));
    if (key == "width") {
      if (auto points = Points(value)) shape.width = *points;
    } else if (key == "height") {
      if (auto points = Points(value)) shape.height = *points;
    }
  }
}

bool IsNote(const pugi::xml_node& shape) {
  return LocalName(shape) == "shape" &&
         std::string_view(ChildByLocalName(shape, "ClientData").attribute("ObjectType").value()) ==
             "Note";
}

// The note shapes of a VML drawing by (row, column), 1-based.
std::map<std::pair<long, long>, Shape> ReadShapes(std::string_view vml) {
  std::map<std::pair<long, long>, Shape> shapes;
  if (vml.empty()) return shapes;
  pugi::xml_document document;
  try {
    document = ParseXml(vml, "vml");
  } catch (const automation::AutomationError&) {
    return shapes;
  }
  auto visit = [&](auto& self, const pugi::xml_node& node) -> void {
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (LocalName(child) != "shape") {
        self(self, child);
        continue;
      }
      if (!IsNote(child)) continue;
      const pugi::xml_node data = ChildByLocalName(child, "ClientData");
      // A shape of no cell of the sheet is no note of ours.
      const auto row = LineNumber(ChildByLocalName(data, "Row").text().get(), kMaxRows);
      const auto column = LineNumber(ChildByLocalName(data, "Column").text().get(), kMaxColumns);
      if (!row || !column) continue;
      Shape shape;
      shape.visible = static_cast<bool>(ChildByLocalName(data, "Visible"));
      ReadShapeStyle(child.attribute("style").value(), shape);
      // The text box's own markup has no prefix.
      if (OnlyPrefixes(child, {"v", "o", "x", ""})) shape.xml = SerializeXmlNode(child);
      shapes[{*row + 1, *column + 1}] = std::move(shape);
    }
  };
  visit(visit, document);
  return shapes;
}

constexpr std::string_view kVml = "urn:schemas-microsoft-com:vml";
constexpr std::string_view kOffice = "urn:schemas-microsoft-com:office:office";
constexpr std::string_view kExcel = "urn:schemas-microsoft-com:office:excel";
// The text box shape every note takes its defaults from.
constexpr std::string_view kNoteType =
    "<v:shapetype id=\"_x0000_t202\" coordsize=\"21600,21600\" o:spt=\"202\" "
    "path=\"m,l,21600r21600,l21600,xe\"><v:stroke joinstyle=\"miter\"/>"
    "<v:path gradientshapeok=\"t\" o:connecttype=\"rect\"/></v:shapetype>";

// A drawing the file had, without its notes: its other shapes and settings stay. Empty when
// there was none or it cannot be read, or binds the prefixes notes are written in otherwise.
struct KeptDrawing {
  pugi::xml_document document;
  std::set<std::string> ids;  // of the shapes kept
  int block = 1;              // the drawing's block of shape ids
};

KeptDrawing ReadKeptDrawing(std::string_view vml) {
  KeptDrawing kept;
  if (vml.empty()) return kept;
  try {
    kept.document = ParseXml(vml, "vml");
  } catch (const automation::AutomationError&) {
    return kept;
  }
  pugi::xml_node root = kept.document.document_element();
  static constexpr std::pair<const char*, std::string_view> kPrefixes[] = {
      {"xmlns:v", kVml}, {"xmlns:o", kOffice}, {"xmlns:x", kExcel}};
  for (const auto& [prefix, uri] : kPrefixes)
    if (const pugi::xml_attribute bound = root.attribute(prefix); bound && bound.value() != uri) {
      kept.document.reset();
      return kept;
    }
  for (const auto& [prefix, uri] : kPrefixes)
    if (!root.attribute(prefix)) root.append_attribute(prefix) = std::string(uri).c_str();
  auto visit = [&](auto& self, pugi::xml_node node) -> void {
    for (pugi::xml_node child = node.first_child(); child;) {
      const pugi::xml_node next = child.next_sibling();
      if (child.type() == pugi::node_element) {
        if (IsNote(child)) {
          node.remove_child(child);
        } else {
          if (const pugi::xml_attribute id = child.attribute("id")) kept.ids.insert(id.value());
          if (LocalName(child) == "idmap") {
            const long block = std::atol(child.attribute("data").value());
            if (block > 0 && block < 1000000) kept.block = static_cast<int>(block);
          }
          self(self, child);
        }
      }
      child = next;
    }
  };
  visit(visit, root);
  return kept;
}

// The kept drawing with these note shapes added; empty when there is no drawing, or it would
// hold no shape at all.
std::string Drawing(KeptDrawing& kept, const std::string& notes) {
  pugi::xml_node root = kept.document.document_element();
  if (!root) return {};
  bool shapes = !notes.empty();
  for (pugi::xml_node child : root.children())
    shapes |= child.type() == pugi::node_element && LocalName(child) != "shapelayout" &&
              LocalName(child) != "shapetype";
  if (!shapes) return {};
  std::string text = SerializeXml(kept.document);
  if (notes.empty()) return text;
  const bool noteType =
      std::any_of(root.children().begin(), root.children().end(), [](const pugi::xml_node& child) {
        return std::string_view(child.attribute("id").value()) == "_x0000_t202";
      });
  const std::size_t end = text.rfind("</");
  if (end == std::string::npos) return {};
  text.insert(end, (noteType ? std::string() : std::string(kNoteType)) + notes);
  return text;
}

void AppendPoints(std::string& out, double points) {
  AppendNumber(out, std::round(points * 100) / 100);
  out += "pt";
}

// The lines an anchor's values count, in its order: left column, offset, top row, offset, right
// column, offset, bottom row, offset (0 for an offset, which no edit moves).
long AnchorLines(std::size_t i) {
  return i % 4 == 0 ? kMaxColumns : i % 4 == 2 ? kMaxRows : 0;
}

// A note box's anchor as the file wrote it; nullopt when it is not one, or places the box off
// the sheet, where it stays as stored.
std::optional<std::vector<long>> AnchorValues(std::string_view text) {
  std::vector<long> values;
  while (!text.empty() && values.size() < 8) {
    const std::size_t comma = text.find(',');
    const std::string_view item = Trim(text.substr(0, comma));
    long value = 0;
    if (const long lines = AnchorLines(values.size())) {
      const auto line = LineNumber(item, lines);
      if (!line) return std::nullopt;
      value = *line;
    } else if (std::from_chars(item.data(), item.data() + item.size(), value).ptr !=
               item.data() + item.size()) {
      return std::nullopt;
    }
    values.push_back(value);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  if (values.size() != 8 || !text.empty()) return std::nullopt;
  return values;
}

// A kept note's box moved as far as its cell moved since the file placed it (rows or columns
// inserted or deleted), within the sheet.
void MoveAnchor(pugi::xml_node data, long row, long column) {
  const auto fileRow = LineNumber(ChildByLocalName(data, "Row").text().get(), kMaxRows);
  const auto fileColumn = LineNumber(ChildByLocalName(data, "Column").text().get(), kMaxColumns);
  pugi::xml_node anchor = ChildByLocalName(data, "Anchor");
  if (!fileRow || !fileColumn || !anchor) return;
  const long rows = row - 1 - *fileRow;
  const long columns = column - 1 - *fileColumn;
  if (rows == 0 && columns == 0) return;
  const auto values = AnchorValues(anchor.text().get());
  if (!values) return;
  std::string moved;
  for (std::size_t i = 0; i < values->size(); ++i) {
    const long lines = AnchorLines(i);
    const long shift = i % 4 == 0 ? columns : i % 4 == 2 ? rows : 0;
    const long value =
        lines ? std::clamp((*values)[i] + shift, 0L, lines - 1) : std::max(0L, (*values)[i]);
    moved += (i ? ", " : "") + std::to_string(value);
  }
  anchor.text().set(moved.c_str());
}

// A kept note shape for the comment as it is now: its id, its cell, and its size and visibility
// where the model changed them; the rest (box colours, position, fonts) as the file had it.
std::string KeptShape(const CellComment& note, long row, long column, const std::string& id) {
  pugi::xml_document document;
  try {
    document = ParseXml(note.fileShape, "vml");
  } catch (const automation::AutomationError&) {
    return {};
  }
  pugi::xml_node shape = document.document_element();
  pugi::xml_node data = ChildByLocalName(shape, "ClientData");
  if (!data) return {};
  Shape before;
  before.visible = static_cast<bool>(ChildByLocalName(data, "Visible"));
  ReadShapeStyle(shape.attribute("style").value(), before);
  if (!shape.attribute("id")) shape.append_attribute("id");
  shape.attribute("id") = id.c_str();
  auto setText = [&](std::string_view name, long value) {
    pugi::xml_node node = ChildByLocalName(data, name);
    if (!node) node = data.append_child(("x:" + std::string(name)).c_str());
    node.text() = std::to_string(value).c_str();
  };
  MoveAnchor(data, row, column);
  setText("Row", row - 1);
  setText("Column", column - 1);
  if (before.width != note.width || before.height != note.height ||
      before.visible != note.visible) {
    // The size and visibility are written anew; the other settings of the style stay.
    std::string style;
    std::string_view old = shape.attribute("style").value();
    while (!old.empty()) {
      const std::size_t semi = old.find(';');
      const std::string_view item = old.substr(0, semi);
      old = semi == std::string_view::npos ? std::string_view() : old.substr(semi + 1);
      const std::string_view key = Trim(item.substr(0, item.find(':')));
      if (key == "width" || key == "height" || key == "visibility" || key.empty()) continue;
      style += std::string(item) + ";";
    }
    style += "width:";
    AppendPoints(style, note.width);
    style += ";height:";
    AppendPoints(style, note.height);
    style += note.visible ? ";visibility:visible" : ";visibility:hidden";
    if (!shape.attribute("style")) shape.append_attribute("style");
    shape.attribute("style") = style.c_str();
    if (pugi::xml_node visible = ChildByLocalName(data, "Visible"); visible && !note.visible)
      data.remove_child(visible);
    if (!ChildByLocalName(data, "Visible") && note.visible) data.append_child("x:Visible");
  }
  return SerializeXmlNode(shape);
}

}  // namespace

void ReadComments(std::string_view commentsXml, std::string_view commentsPart,
                  std::string_view vmlText, SheetModel& sheet, ModelBudget& budget) {
  HeldBytes trees(budget);
  trees.Set(2 * (commentsXml.size() + vmlText.size()) + XmlTreeBytes(commentsXml) +
            XmlTreeBytes(vmlText));
  const pugi::xml_document document = ParseXml(commentsXml, commentsPart);
  const pugi::xml_node root = document.document_element();
  if (LocalName(root) != "comments")
    RaiseCorrupt(std::string(commentsPart) + ": not a comments part");
  const auto shapes = ReadShapes(vmlText);
  std::vector<std::string> authors;
  for (pugi::xml_node author : ChildByLocalName(root, "authors").children())
    if (author.type() == pugi::node_element && LocalName(author) == "author")
      authors.push_back(author.text().get());
  for (pugi::xml_node comment : ChildByLocalName(root, "commentList").children()) {
    if (comment.type() != pugi::node_element || LocalName(comment) != "comment") continue;
    long row = 0, column = 0;
    if (!ParseCellReference(comment.attribute("ref").value(), row, column))
      RaiseCorrupt(std::string(commentsPart) + ": a comment without its cell");
    std::string text;
    const pugi::xml_node textNode = ChildByLocalName(comment, "text");
    auto gather = [&](auto& self, const pugi::xml_node& node) -> void {
      for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (LocalName(child) == "rPh") continue;
        if (LocalName(child) == "t")
          text += child.text().get();
        else
          self(self, child);
      }
    };
    gather(gather, textNode);
    CellComment note;
    note.text = UnescapeOfficeText(std::move(text));
    const long long authorId = comment.attribute("authorId").as_llong(-1);
    const bool authored = authorId >= 0 && static_cast<std::size_t>(authorId) < authors.size();
    // Each comment holds its author's name, however many share it: charged before it is copied.
    budget.Charge(kCellModelBytes + sizeof(CellExtras) + note.text.size() +
                  (authored ? authors[static_cast<std::size_t>(authorId)].size() : 0));
    if (authored) note.author = authors[static_cast<std::size_t>(authorId)];
    note.fileText = KeptText(textNode, NamespaceOf(root));
    if (const auto shape = shapes.find({row, column}); shape != shapes.end()) {
      note.width = shape->second.width;
      note.height = shape->second.height;
      note.visible = shape->second.visible;
      note.fileShape = shape->second.xml;
    }
    budget.Charge(note.fileText.size() + note.fileShape.size());
    sheet.GetOrCreateCell(row, column).Extras().comment = std::move(note);
  }
}

CommentParts WriteComments(const SheetModel& sheet, int drawingNumber, std::string_view keptVml) {
  CommentParts parts;
  std::string list;
  std::string shapes;
  std::vector<std::string_view> authors;
  int count = 0;
  KeptDrawing kept = ReadKeptDrawing(keptVml);
  if (kept.document.document_element()) drawingNumber = kept.block;
  // A note's shape id, in the drawing's block and taken by no shape kept.
  long shapeNumber = 0;
  auto nextId = [&] {
    std::string id;
    do id = "_x0000_s" + std::to_string(drawingNumber * 1024 + ++shapeNumber);
    while (kept.ids.contains(id));
    return id;
  };
  for (const auto& [row, data] : sheet.rows())
    for (const Cell& cell : data.cells) {
      const CellComment* note = cell.comment();
      if (!note) continue;
      ++count;
      auto author = std::find(authors.begin(), authors.end(), note->author);
      if (author == authors.end()) author = authors.insert(authors.end(), note->author);
      list += "<comment ref=\"" + ColumnLetters(cell.column) + std::to_string(row) +
              "\" authorId=\"" + std::to_string(author - authors.begin()) + "\"><text>";
      if (note->fileText.empty()) {
        list += "<r><t xml:space=\"preserve\">";
        AppendXmlText(list, note->text);
        list += "</t></r>";
      } else {
        list += note->fileText;
      }
      list += "</text></comment>";

      const std::string id = nextId();
      if (!note->fileShape.empty())
        if (const std::string kept = KeptShape(*note, row, cell.column, id); !kept.empty()) {
          shapes += kept;
          continue;
        }

      // The shape sits to the right of its cell; the anchor counts columns of 64 pixels and
      // rows of 17.
      const long widthPx = std::lround(note->width * 4 / 3);
      const long heightPx = std::lround(note->height * 4 / 3);
      const long left = cell.column, leftOffset = 15;
      const long top = std::max(0L, row - 2), topOffset = 10;
      const long right = left + (leftOffset + widthPx) / 64,
                 rightOffset = (leftOffset + widthPx) % 64;
      const long bottom = top + (topOffset + heightPx) / 17,
                 bottomOffset = (topOffset + heightPx) % 17;
      shapes += "<v:shape id=\"" + id +
                "\" type=\"#_x0000_t202\" style=\"position:absolute;margin-left:0;margin-top:0;"
                "width:";
      AppendPoints(shapes, note->width);
      shapes += ";height:";
      AppendPoints(shapes, note->height);
      shapes += ";z-index:" + std::to_string(count) +
                (note->visible ? ";visibility:visible" : ";visibility:hidden") +
                "\" fillcolor=\"#ffffe1\" o:insetmode=\"auto\"><v:fill color2=\"#ffffe1\"/>"
                "<v:shadow on=\"t\" color=\"black\" obscured=\"t\"/>"
                "<v:path o:connecttype=\"none\"/><v:textbox style=\"mso-direction-alt:auto\">"
                "<div style=\"text-align:left\"></div></v:textbox>"
                "<x:ClientData ObjectType=\"Note\"><x:MoveWithCells/><x:SizeWithCells/>"
                "<x:Anchor>" +
                std::to_string(left) + ", " + std::to_string(leftOffset) + ", " +
                std::to_string(top) + ", " + std::to_string(topOffset) + ", " +
                std::to_string(right) + ", " + std::to_string(rightOffset) + ", " +
                std::to_string(bottom) + ", " + std::to_string(bottomOffset) +
                "</x:Anchor><x:AutoFill>False</x:AutoFill><x:Row>" + std::to_string(row - 1) +
                "</x:Row><x:Column>" + std::to_string(cell.column - 1) + "</x:Column>" +
                (note->visible ? "<x:Visible/>" : "") + "</x:ClientData></v:shape>";
    }
  if (count == 0) {
    parts.vml = Drawing(kept, {});
    return parts;
  }
  parts.comments =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<comments xmlns=\"" +
      std::string(schemas::kMainNamespace) + "\"><authors>";
  for (std::string_view author : authors) {
    parts.comments += "<author>";
    AppendXmlText(parts.comments, author);
    parts.comments += "</author>";
  }
  parts.comments += "</authors><commentList>" + list + "</commentList></comments>";
  parts.vml = Drawing(kept, shapes);
  if (parts.vml.empty())
    parts.vml = "<xml xmlns:v=\"" + std::string(kVml) + "\" xmlns:o=\"" + std::string(kOffice) +
                "\" xmlns:x=\"" + std::string(kExcel) +
                "\"><o:shapelayout v:ext=\"edit\"><o:idmap v:ext=\"edit\" data=\"" +
                std::to_string(drawingNumber) + "\"/></o:shapelayout>" + std::string(kNoteType) +
                shapes + "</xml>";
  return parts;
}

}  // namespace platform::ooxml::excel
