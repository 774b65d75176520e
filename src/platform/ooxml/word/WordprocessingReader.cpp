#include "platform/ooxml/word/WordprocessingReader.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/ooxml/CustomProperties.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/Schemas.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/word/CommandBarsPart.h"
#include "platform/ooxml/word/HeaderFooterParts.h"
#include "platform/ooxml/word/Markup.h"
#include "platform/ooxml/word/PackageOrigin.h"
#include "platform/ooxml/word/SectionPage.h"
#include "platform/ooxml/word/WordNames.h"
#include "platform/ooxml/word/WordSchemas.h"
#include "platform/word/StoryCharacters.h"

namespace platform::ooxml {
namespace {

using word::CharacterFormat;
using word::FieldData;
using word::FormatRef;
using word::FormFieldData;
using word::Fragment;
namespace ws = word_schemas;

// Elements between runs that hold no characters: kept before the character that follows them.
constexpr std::string_view kMarkers[] = {"proofErr",
                                         "permStart",
                                         "permEnd",
                                         "commentRangeStart",
                                         "commentRangeEnd",
                                         "moveFromRangeStart",
                                         "moveFromRangeEnd",
                                         "moveToRangeStart",
                                         "moveToRangeEnd",
                                         "customXmlInsRangeStart",
                                         "customXmlInsRangeEnd",
                                         "customXmlDelRangeStart",
                                         "customXmlDelRangeEnd",
                                         "customXmlMoveFromRangeStart",
                                         "customXmlMoveFromRangeEnd",
                                         "customXmlMoveToRangeStart",
                                         "customXmlMoveToRangeEnd"};

bool IsMarker(std::string_view local) {
  return std::find(std::begin(kMarkers), std::end(kMarkers), local) != std::end(kMarkers);
}

// Elements that hold text of the story inside a paragraph or around paragraphs: content controls,
// hyperlinks, smart tags and custom markup. Their text is read as the story's; the element
// itself is kept as a wrapper of its characters (platform/word/CharacterFormat.h).
bool IsWrapper(std::string_view local) {
  return local == "sdt" || local == "hyperlink" || local == "smartTag" || local == "customXml";
}

// The children of a wrapper or cell that hold its properties, kept with the wrapper.
bool IsProperties(std::string_view local) {
  return local == "sdtPr" || local == "sdtEndPr" || local == "smartTagPr" ||
         local == "customXmlPr" || local == "tcPr";
}

bool IsMainContentType(std::string_view type) {
  return type == ws::kDocumentContentType || type == ws::kTemplateContentType ||
         type == ws::kMacroDocumentContentType || type == ws::kMacroTemplateContentType;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

long TextInputType(std::string_view value) {
  if (value == "number") return 1;
  if (value == "date") return 2;
  if (value == "currentDate") return 3;
  if (value == "currentTime") return 4;
  if (value == "calculated") return 5;
  return word::wdRegularText;
}

// The field type Word gives a field by the first word of its code.
long FieldTypeOfCode(std::string_view code) {
  const std::size_t start = code.find_first_not_of(' ');
  if (start == std::string_view::npos) return word::wdFieldEmpty;
  const std::string first = Upper(code.substr(start, code.find(' ', start) - start));
  if (first == "FORMTEXT") return word::wdFieldFormTextInput;
  if (first == "FORMCHECKBOX") return 71;  // wdFieldFormCheckBox
  if (first == "FORMDROPDOWN") return 83;  // wdFieldFormDropDown
  if (first == "PAGE") return word::wdFieldPage;
  return word::wdFieldEmpty;
}

class StoryReader {
 public:
  // `bookmarkNames` holds the names (folded) of the bookmarks the document's stories read so far
  // keep: a name is the document's once.
  StoryReader(const pugi::xml_node& root, std::shared_ptr<const word::FileOrigin> origin,
              ModelBudget& budget, std::set<std::string>& bookmarkNames)
      : w_(root, ws::kMainNamespace),
        origin_(std::move(origin)),
        budget_(budget),
        bookmarkNames_(bookmarkNames) {}

  const NamespaceNames& names() const { return w_; }

  Fragment ReadBody(const pugi::xml_node& body) {
    pugi::xml_node sectionProperties = body.last_child();
    while (sectionProperties && sectionProperties.type() != pugi::node_element)
      sectionProperties = sectionProperties.previous_sibling();
    // The document's last section properties belong to the document, not to a paragraph: the
    // writer takes them from the file it writes into.
    if (!w_.Is(sectionProperties, "sectPr")) sectionProperties = {};
    return ReadStory(body, sectionProperties);
  }

  // A header's or footer's part: its root holds the story's blocks.
  Fragment ReadHeaderFooter(const pugi::xml_node& root) { return ReadStory(root, {}); }

 private:
  enum class Block { Paragraph, Other, Marker };

  struct OpenField {
    long begin;
    long separator = -1;
    std::optional<FormFieldData> form;
  };

  Fragment ReadStory(const pugi::xml_node& container, const pugi::xml_node& sectionProperties) {
    const bool endsInParagraph = ReadBlocks(container, false, sectionProperties);
    BreakOpenFields();
    // What follows the last paragraph stays after it; a story ends in a paragraph mark, as every
    // story does, so one is added where the body's last paragraph cannot hold what follows it.
    if (!endsInParagraph || !KeepAfterLastParagraph()) EmitMark(word::kParagraphMark, {});
    return Finish();
  }

  // --- Blocks ---------------------------------------------------------------------------------

  // The blocks of a body, cell or wrapper (leaving out `skip` and properties); true when the
  // last of them ends in a paragraph.
  bool ReadBlocks(const pugi::xml_node& parent, bool inCell, const pugi::xml_node& skip = {}) {
    bool endsInParagraph = false;
    for (const pugi::xml_node& child : parent.children()) {
      if (child.type() != pugi::node_element || child == skip || IsProperties(w_.Local(child)))
        continue;
      const Block block = ReadBlock(child, inCell);
      if (block != Block::Marker) endsInParagraph = block == Block::Paragraph;
    }
    return endsInParagraph;
  }

  Block ReadBlock(const pugi::xml_node& node, bool inCell) {
    const std::string_view local = w_.Local(node);
    if (local == "p") {
      ReadParagraph(node);
      return Block::Paragraph;
    }
    if (local == "bookmarkStart" || local == "bookmarkEnd") {
      if (!Bookmark(node)) pendingBlocks_.push_back(KeepMarkup(node));
      return Block::Marker;
    }
    if (IsMarker(local)) {
      pendingBlocks_.push_back(KeepMarkup(node));
      return Block::Marker;
    }
    if (local == "tbl" && !inCell && IsPlainTable(node)) {
      ReadTable(node);
      return Block::Other;
    }
    if (local == "tbl" && inCell && IsNestedTable(node)) {
      ReadNestedTable(node);
      return Block::Other;
    }
    if (IsWrapper(local) && EndsInStoryBlock(ContentOf(node), inCell))
      return ReadBlockWrapper(node, inCell) ? Block::Paragraph : Block::Other;
    // Content controls without text, section breaks of other writers and whatever else stands
    // between paragraphs: kept before the next paragraph.
    pendingBlocks_.push_back(KeepMarkup(node));
    return Block::Other;
  }

  // Whether the blocks of a content read into the story end in one the story holds (a paragraph,
  // a table, a wrapper of those), so that nothing kept as markup is left at its end.
  bool EndsInStoryBlock(const pugi::xml_node& content, bool inCell) const {
    pugi::xml_node last = content.last_child();
    for (; last; last = last.previous_sibling()) {
      if (last.type() != pugi::node_element) continue;
      const std::string_view local = w_.Local(last);
      if (local != "bookmarkStart" && local != "bookmarkEnd" && !IsMarker(local) &&
          !IsProperties(local))
        break;
    }
    if (!last) return false;
    const std::string_view local = w_.Local(last);
    if (local == "p") return true;
    if (local == "tbl") return inCell ? IsNestedTable(last) : IsPlainTable(last);
    return IsWrapper(local) && EndsInStoryBlock(ContentOf(last), inCell);
  }

  // What a wrapper holds: a content control's content, the other wrappers' own children.
  pugi::xml_node ContentOf(const pugi::xml_node& wrapper) const {
    return w_.Is(wrapper, "sdt") ? w_.Child(wrapper, "sdtContent") : wrapper;
  }

  // A content control or custom markup around paragraphs and tables; true when it ends in a
  // paragraph.
  bool ReadBlockWrapper(const pugi::xml_node& node, bool inCell) {
    Enter(WrapperShell(node), true);
    const bool endsInParagraph = ReadBlocks(ContentOf(node), inCell);
    // Markers after its last paragraph stay inside it.
    if (endsInParagraph) KeepAfterLastParagraph();
    Leave();
    return endsInParagraph;
  }

  // Puts the blocks waiting for a paragraph after the last paragraph read, when that paragraph is
  // the last of the current wrapper (or of the body); false when it cannot.
  bool KeepAfterLastParagraph() {
    if (pendingBlocks_.empty()) return true;
    if (chars_.empty() || chars_.back() != word::kParagraphMark) return false;
    const auto last = Format(chars_.size() - 1);
    if (last->wrapper != wrapper_) return false;
    auto mark = std::make_shared<CharacterFormat>(*last);
    mark->markup += "<k:after xmlns:k=\"" + std::string(ws::kMarkupNamespace) + "\">" +
                    TakeBlocks() + "</k:after>";
    formats_.back() = std::move(mark);
    return true;
  }

  void ReadParagraph(const pugi::xml_node& paragraph) {
    const std::string shell = KeepShell(paragraph, {"pPr"});
    for (const pugi::xml_node& child : paragraph.children()) ReadInline(child);
    CharacterFormat mark;
    mark.paragraph = shell;
    EmitMark(word::kParagraphMark, std::move(mark));
  }

  // A paragraph mark, end-of-cell or end-of-row mark, with the blocks and markers before it.
  void EmitMark(char c, CharacterFormat format) {
    format.markup += TakeBlocks();
    Emit(c, Make(std::move(format)));
  }

  std::string TakeBlocks() {
    std::string joined;
    for (const std::string& block : pendingBlocks_) joined += block;
    pendingBlocks_.clear();
    return joined;
  }

  // --- Runs -----------------------------------------------------------------------------------

  void ReadInline(const pugi::xml_node& node) {
    if (node.type() != pugi::node_element) return;
    const std::string_view local = w_.Local(node);
    if (local == "pPr") return;
    if (local == "r") return ReadRun(node);
    // A simple field inside another field's code is kept whole: read as a field, it would be
    // written back as one with its result in the outer field's code.
    if (local == "fldSimple" && !InFieldCode()) return ReadSimpleField(node);
    if (local == "bookmarkStart" || local == "bookmarkEnd") {
      if (!Bookmark(node)) pendingInline_ += KeepMarkup(node);
      return;
    }
    if (IsMarker(local)) {
      pendingInline_ += KeepMarkup(node);
      return;
    }
    if (IsWrapper(local) && HoldsCharacters(ContentOf(node))) return ReadInlineWrapper(node);
    // Tracked changes, equations, wrappers without text and anything unknown: one object, kept
    // whole.
    CharacterFormat object;
    object.markup = KeepMarkup(node);
    Emit(word::kObjectMark, Make(std::move(object)));
  }

  // Whether what a wrapper of runs holds gives the story at least one character.
  bool HoldsCharacters(const pugi::xml_node& content) const {
    for (const pugi::xml_node& child : content.children()) {
      if (child.type() != pugi::node_element) continue;
      const std::string_view local = w_.Local(child);
      if (local == "bookmarkStart" || local == "bookmarkEnd" || local == "pPr" || IsMarker(local) ||
          IsProperties(local))
        continue;
      if (local != "r" || RunHoldsCharacters(child)) return true;
    }
    return false;
  }

  bool RunHoldsCharacters(const pugi::xml_node& run) const {
    for (const pugi::xml_node& child : run.children()) {
      if (child.type() != pugi::node_element) continue;
      const std::string_view local = w_.Local(child);
      if (local == "rPr" || local == "lastRenderedPageBreak") continue;
      if ((local == "t" || local == "instrText") && *child.text().get() == '\0') continue;
      return true;
    }
    return false;
  }

  void ReadInlineWrapper(const pugi::xml_node& node) {
    Enter(WrapperShell(node), false);
    for (const pugi::xml_node& child : ContentOf(node).children())
      if (!IsProperties(w_.Local(child))) ReadInline(child);
    Leave();
  }

  void ReadRun(const pugi::xml_node& run) {
    const std::string shell = KeepShell(run, {"rPr"});
    FormatRef format;
    if (!shell.empty()) {
      CharacterFormat plain;
      plain.run = shell;
      format = Make(std::move(plain));
    }
    for (const pugi::xml_node& child : run.children()) {
      if (child.type() != pugi::node_element) continue;
      const std::string_view local = w_.Local(child);
      if (local == "rPr") continue;
      if (local == "t" || local == "instrText") {
        EmitText(child.text().get(), format);
      } else if (local == "tab" && !child.first_attribute()) {
        Emit('\t', format);
      } else if ((local == "br" || local == "cr") && !child.first_attribute()) {
        Emit('\v', format);
      } else if (local == "br" && IsPageBreak(child)) {
        Emit('\f', format);
      } else if (local == "fldChar") {
        FieldCharacter(run, child, shell);
      } else if (local == "lastRenderedPageBreak") {
        // Where the last layout broke the page: Word works it out anew on every save.
      } else {
        // Pictures, drawings, symbols, note references and anything unknown: an object, kept as
        // a run of its own with the run's properties.
        CharacterFormat object;
        object.run = shell;
        object.markup = KeepShellWith(run, {"rPr"}, child);
        Emit(word::kObjectMark, Make(std::move(object)));
      }
    }
  }

  bool IsPageBreak(const pugi::xml_node& br) const {
    const pugi::xml_attribute type = w_.Attribute(br, "type");
    return type && std::string_view(type.value()) == "page" && !type.next_attribute() &&
           br.first_attribute() == type;
  }

  void EmitText(std::string_view text, const FormatRef& format) {
    for (char c : text) {
      // Line ends and other control characters in text are blanks to Word; they must not make
      // structure in the story.
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t') c = ' ';
      Emit(c, format);
    }
  }

  // --- Fields ---------------------------------------------------------------------------------

  void FieldCharacter(const pugi::xml_node& run, const pugi::xml_node& fieldChar,
                      const std::string& shell) {
    CharacterFormat mark;
    mark.run = shell;
    mark.markup = KeepShellWith(run, {"rPr"}, fieldChar);
    FormatRef format = Make(std::move(mark));
    const std::string_view type = w_.Attribute(fieldChar, "fldCharType").value();
    if (type == "begin") {
      OpenField field{Position()};
      if (const pugi::xml_node data = w_.Child(fieldChar, "ffData")) field.form = FormData(data);
      openFields_.push_back(std::move(field));
      Emit(word::kFieldBegin, format);
    } else if (type == "separate" && !openFields_.empty() && openFields_.back().separator < 0) {
      openFields_.back().separator = Position();
      Emit(word::kFieldSeparator, format);
    } else if (type == "end" && !openFields_.empty()) {
      EndField(format);
    } else {
      // A mark without its field: kept as it stands.
      Emit(word::kObjectMark, format);
    }
  }

  void EndField(const FormatRef& format) {
    OpenField field = std::move(openFields_.back());
    openFields_.pop_back();
    const long end = Position() + 1;
    Emit(word::kFieldEnd, format);
    FieldData data;
    data.type = FieldTypeOfCode(Code(field));
    if (data.type == word::wdFieldFormTextInput || data.type == 71 || data.type == 83)
      data.form = field.form.value_or(FormFieldData{});
    fields_.push_back({field.begin, end, std::move(data)});
  }

  // The field's code without the fields nested in it.
  std::string Code(const OpenField& field) const {
    const long stop = field.separator >= 0 ? field.separator : Position() - 1;
    std::string code;
    int depth = 0;
    for (long i = field.begin + 1; i < stop; ++i) {
      const char c = chars_[static_cast<std::size_t>(i)];
      if (c == word::kFieldBegin) ++depth;
      if (depth == 0 && c != word::kFieldEnd) code += c;
      if (c == word::kFieldEnd && depth > 0) --depth;
    }
    return code;
  }

  FormFieldData FormData(const pugi::xml_node& data) const {
    FormFieldData form;
    form.name = w_.Attribute(w_.Child(data, "name"), "val").value();
    if (const pugi::xml_node enabled = w_.Child(data, "enabled")) form.enabled = OnOff(enabled);
    if (const pugi::xml_node input = w_.Child(data, "textInput")) {
      form.textInput.type = TextInputType(w_.Attribute(w_.Child(input, "type"), "val").value());
      form.textInput.defaultText = w_.Attribute(w_.Child(input, "default"), "val").value();
      form.textInput.format = w_.Attribute(w_.Child(input, "format"), "val").value();
    }
    return form;
  }

  bool OnOff(const pugi::xml_node& node) const {
    const pugi::xml_attribute value = w_.Attribute(node, "val");
    if (!value) return true;
    const std::string_view text = value.value();
    return text != "0" && text != "false" && text != "off";
  }

  void ReadSimpleField(const pugi::xml_node& field) {
    openFields_.push_back(OpenField{Position()});
    const std::size_t depth = openFields_.size();
    Emit(word::kFieldBegin, {});
    EmitText(w_.Attribute(field, "instr").value(), {});
    openFields_.back().separator = Position();
    Emit(word::kFieldSeparator, {});
    for (const pugi::xml_node& child : field.children()) ReadInline(child);
    if (openFields_.size() == depth)
      EndField({});
    else
      Emit(word::kObjectMark, {});
  }

  bool InFieldCode() const { return !openFields_.empty() && openFields_.back().separator < 0; }

  // Fields cannot cross a cell or a table: marks of fields still open there are kept as objects.
  void BreakOpenFields() {
    for (const OpenField& field : openFields_) {
      chars_[static_cast<std::size_t>(field.begin)] = word::kObjectMark;
      if (field.separator >= 0)
        chars_[static_cast<std::size_t>(field.separator)] = word::kObjectMark;
    }
    openFields_.clear();
  }

  // --- Bookmarks ------------------------------------------------------------------------------

  // False for a bookmark end without its start, which is kept as markup.
  bool Bookmark(const pugi::xml_node& node) {
    const std::string id = w_.Attribute(node, "id").value();
    if (w_.Is(node, "bookmarkStart")) {
      const std::string name = w_.Attribute(node, "name").value();
      if (!name.empty() && !openBookmarks_.contains(id))
        openBookmarks_.emplace(id, Fragment::BookmarkPiece{Position(), 0, name, Columns(node)});
      return true;
    }
    const auto open = openBookmarks_.find(id);
    if (open == openBookmarks_.end()) return false;
    Fragment::BookmarkPiece bookmark = std::move(open->second);
    openBookmarks_.erase(open);
    bookmark.end = Position();
    if (bookmarkNames_.size() >= static_cast<std::size_t>(kMaxBookmarks))
      RaiseCorrupt("the document holds too many bookmarks");
    if (bookmarkNames_.insert(automation::FoldCase(bookmark.name)).second)
      bookmarks_.push_back(std::move(bookmark));
    return true;
  }

  // The columns of a bookmark over table columns; none unless both ends are column numbers.
  std::optional<word::BookmarkColumns> Columns(const pugi::xml_node& start) const {
    const auto column = [&](const char* local) -> std::optional<long> {
      const std::string_view text = w_.Attribute(start, local).value();
      long value = -1;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < 0)
        return std::nullopt;
      return value;
    };
    const auto first = column("colFirst"), last = column("colLast");
    if (!first || !last) return std::nullopt;
    return word::BookmarkColumns{*first, *last};
  }

  // --- Tables ---------------------------------------------------------------------------------

  // A table of rows of cells, which the model holds; anything else in a table (content controls
  // around rows or cells, rows without cells) keeps the whole table as markup.
  bool IsPlainTable(const pugi::xml_node& table) const {
    long rows = 0;
    for (const pugi::xml_node& child : table.children()) {
      if (child.type() != pugi::node_element) continue;
      const std::string_view local = w_.Local(child);
      if (local == "tblPr" || local == "tblGrid" || local == "bookmarkStart" ||
          local == "bookmarkEnd")
        continue;
      if (local != "tr") return false;
      ++rows;
      long cells = 0;
      for (const pugi::xml_node& part : child.children()) {
        if (part.type() != pugi::node_element) continue;
        const std::string_view name = w_.Local(part);
        if (name == "tc")
          ++cells;
        else if (name != "tblPrEx" && name != "trPr" && name != "bookmarkStart" &&
                 name != "bookmarkEnd")
          return false;
      }
      if (cells == 0) return false;
    }
    return rows > 0;
  }

  void ReadTable(const pugi::xml_node& table) {
    BreakOpenFields();
    const long start = Position();
    word::TableProperties properties;
    properties.markup = TakeBlocks() + KeepShell(table, {"tblPr", "tblGrid"});
    properties.origin = origin_;
    for (const pugi::xml_node& column : w_.Child(table, "tblGrid").children()) {
      if (!w_.Is(column, "gridCol")) continue;
      const std::string_view text = w_.Attribute(column, "w").value();
      double twips = 0;
      std::from_chars(text.data(), text.data() + text.size(), twips);
      if (!(twips >= 0 && twips < 1e7)) twips = 0;
      properties.columnWidths.push_back(twips / 20.0);
    }
    for (const pugi::xml_node& child : table.children()) {
      const std::string_view local = w_.Local(child);
      if (local == "tr") ReadRow(child);
      if (local == "bookmarkStart" || local == "bookmarkEnd") Bookmark(child);
    }
    tables_.push_back({start, Position(), std::move(properties)});
  }

  void ReadRow(const pugi::xml_node& row) {
    for (const pugi::xml_node& child : row.children()) {
      const std::string_view local = w_.Local(child);
      if (local == "tc") ReadCell(child);
      if (local == "bookmarkStart" || local == "bookmarkEnd") Bookmark(child);
    }
    CharacterFormat mark;
    mark.markup = KeepShell(row, {"tblPrEx", "trPr"});
    EmitMark(word::kRowEndMark, std::move(mark));
  }

  void ReadCell(const pugi::xml_node& cell) {
    BreakOpenFields();
    // A cell without properties is kept bare, so that the writer gives it none of its own.
    std::string shell = KeepShell(cell, {"tcPr"});
    if (shell.empty()) shell = KeepBare(cell);
    const bool endsInParagraph = ReadBlocks(cell, true);
    BreakOpenFields();
    if (endsInParagraph && pendingBlocks_.empty() && pendingInline_.empty() &&
        chars_.back() == word::kParagraphMark) {
      // The cell's last paragraph mark is its end-of-cell mark.
      CharacterFormat mark = *Format(chars_.size() - 1);
      mark.markup = shell + mark.markup;
      chars_.back() = word::kCellEndMark;
      formats_.back() = Make(std::move(mark));
    } else {
      CharacterFormat mark;
      mark.markup = shell;
      EmitMark(word::kCellEndMark, std::move(mark));
    }
  }

  // A table in a cell: its text is the cell's, its table, rows and cells wrappers of it. Only
  // tables whose every cell ends in a paragraph or table, so none loses its last element.
  bool IsNestedTable(const pugi::xml_node& table) const {
    if (!IsPlainTable(table)) return false;
    for (const pugi::xml_node& row : table.children())
      for (const pugi::xml_node& cell : row.children())
        if (w_.Is(cell, "tc") && !EndsInStoryBlock(cell, true)) return false;
    return true;
  }

  void ReadNestedTable(const pugi::xml_node& table) {
    Enter(ShellOrBare(table, KeepShell(table, {"tblPr", "tblGrid"})), true);
    for (const pugi::xml_node& row : table.children()) {
      const std::string_view local = w_.Local(row);
      if (local == "bookmarkStart" || local == "bookmarkEnd") Bookmark(row);
      if (local != "tr") continue;
      Enter(ShellOrBare(row, KeepShell(row, {"tblPrEx", "trPr"})), true);
      for (const pugi::xml_node& cell : row.children()) {
        const std::string_view part = w_.Local(cell);
        if (part == "bookmarkStart" || part == "bookmarkEnd") Bookmark(cell);
        if (part != "tc") continue;
        Enter(ShellOrBare(cell, KeepShell(cell, {"tcPr"})), true);
        if (ReadBlocks(cell, true)) KeepAfterLastParagraph();
        Leave();
      }
      Leave();
    }
    Leave();
  }

  // --- Wrappers -------------------------------------------------------------------------------

  std::string ShellOrBare(const pugi::xml_node& element, std::string shell) const {
    return shell.empty() ? KeepBare(element) : shell;
  }

  std::string WrapperShell(const pugi::xml_node& wrapper) const {
    return ShellOrBare(wrapper,
                       KeepShell(wrapper, {"sdtPr", "sdtEndPr", "smartTagPr", "customXmlPr"}));
  }

  // Characters emitted from now on are held by a new innermost wrapper; what stood just before it
  // and waits for a character goes with it.
  void Enter(std::string shell, bool holdsParagraphs) {
    auto wrapper = std::make_shared<word::Wrapper>();
    wrapper->markup = std::move(shell);
    wrapper->before = holdsParagraphs ? TakeBlocks() : std::exchange(pendingInline_, {});
    wrapper->holdsParagraphs = holdsParagraphs;
    wrapper->outer = wrapper_;
    wrapper->origin = origin_;
    budget_.Charge(sizeof(word::Wrapper) + wrapper->markup.size() + wrapper->before.size());
    wrapper_ = std::move(wrapper);
    wrapperOnly_.reset();
  }

  void Leave() {
    wrapper_ = wrapper_->outer;
    wrapperOnly_.reset();
  }

  // --- The stream -----------------------------------------------------------------------------

  long Position() const { return static_cast<long>(chars_.size()); }

  // A format for a character read now: held by the current wrapper unless it names its own.
  FormatRef Make(CharacterFormat format) const {
    if (!format.wrapper) format.wrapper = wrapper_;
    if (format.run.empty() && format.paragraph.empty() && format.markup.empty() &&
        format.before.empty() && !format.wrapper)
      return nullptr;
    format.origin = origin_;
    budget_.Charge(sizeof(CharacterFormat) + format.run.size() + format.paragraph.size() +
                   format.markup.size() + format.before.size());
    return std::make_shared<const CharacterFormat>(std::move(format));
  }

  // The format of a character, never null.
  std::shared_ptr<const CharacterFormat> Format(std::size_t at) const {
    const FormatRef& format = formats_[at];
    return format ? format : std::make_shared<const CharacterFormat>();
  }

  void Emit(char c, FormatRef format) {
    if (Position() >= kMaxStoryCharacters) RaiseCorrupt("the document is too long");
    // The character, its format, and the story's copy of both.
    budget_.Charge(2 * (1 + sizeof(FormatRef)));
    if (!format && wrapper_) {
      if (!wrapperOnly_) wrapperOnly_ = Make({});
      format = wrapperOnly_;
    }
    if (!pendingInline_.empty()) {
      CharacterFormat with = format ? *format : CharacterFormat{};
      with.before = std::move(pendingInline_);
      pendingInline_.clear();
      format = Make(std::move(with));
    }
    chars_ += c;
    formats_.push_back(std::move(format));
  }

  Fragment Finish() {
    Fragment fragment;
    fragment.characters = std::move(chars_);
    fragment.formats = std::move(formats_);
    fragment.fields = std::move(fields_);
    fragment.bookmarks = std::move(bookmarks_);
    fragment.tables = std::move(tables_);
    return fragment;
  }

  NamespaceNames w_;
  std::shared_ptr<const word::FileOrigin> origin_;
  ModelBudget& budget_;
  std::string chars_;
  std::vector<FormatRef> formats_;
  std::vector<Fragment::FieldPiece> fields_;
  std::vector<Fragment::BookmarkPiece> bookmarks_;
  std::vector<Fragment::TablePiece> tables_;
  std::vector<OpenField> openFields_;
  std::map<std::string, Fragment::BookmarkPiece> openBookmarks_;
  std::set<std::string>& bookmarkNames_;
  std::vector<std::string> pendingBlocks_;
  std::string pendingInline_;
  std::shared_ptr<const word::Wrapper> wrapper_;  // the innermost wrapper open, if any
  FormatRef wrapperOnly_;  // the format of a plain character inside it, made once
};

// --- The parts around the main story ------------------------------------------------------------

long PropertyType(CustomPropertyType type) {
  switch (type) {
    case CustomPropertyType::Number:
      return office::msoPropertyTypeNumber;
    case CustomPropertyType::Boolean:
      return office::msoPropertyTypeBoolean;
    case CustomPropertyType::Date:
      return office::msoPropertyTypeDate;
    case CustomPropertyType::Float:
      return office::msoPropertyTypeFloat;
    default:
      return office::msoPropertyTypeString;
  }
}

void ReadProperties(const Package& package, word::DocumentContent& content) {
  for (CustomProperty& property : ReadCustomProperties(package)) {
    // Values of other kinds stay in the file; the writer keeps them.
    if (property.type == CustomPropertyType::Other) continue;
    office::PropertyRecord record;
    record.name = std::move(property.name);
    record.type = PropertyType(property.type);
    record.value = std::move(property.value);
    record.linkToContent = !property.linkTarget.empty();
    record.linkSource = std::move(property.linkTarget);
    content.properties()->Put(std::move(record));
  }
}

bool IsDefaultTemplate(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return automation::EqualsIgnoreCase(name, "Normal.dot") ||
         automation::EqualsIgnoreCase(name, "Normal.dotm") ||
         automation::EqualsIgnoreCase(name, "Normal.dotx");
}

void ReadAttachedTemplate(const Package& package, const std::string& main,
                          word::DocumentContent& content) {
  const auto settings = package.RelatedPart(main, ws::kSettingsRelationship);
  if (!settings || !package.HasPart(*settings)) return;
  const pugi::xml_document document = package.ReadXml(*settings);
  const pugi::xml_node root = document.document_element();
  const NamespaceNames w(root, ws::kMainNamespace), r(root, ws::kRelationshipsNamespace);
  const pugi::xml_node attached = w.Child(root, "attachedTemplate");
  if (!attached) return;
  const Relationship* relationship =
      package.RelationshipsOf(*settings).Find(r.Attribute(attached, "id").value());
  if (!relationship) return;
  const std::string path = TemplatePathOfTarget(relationship->target);
  if (!IsDefaultTemplate(path)) content.SetAttachedTemplate(path);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string TemplatePathOfTarget(std::string_view target) {
  for (const std::string_view scheme : {"file:///", "file://"})
    if (target.size() >= scheme.size() &&
        automation::EqualsIgnoreCase(target.substr(0, scheme.size()), scheme)) {
      target.remove_prefix(scheme.size());
      break;
    }
  std::string path;
  for (std::size_t i = 0; i < target.size(); ++i) {
    const char c = target[i];
    if (c == '%' && i + 2 < target.size() && HexValue(target[i + 1]) >= 0 &&
        HexValue(target[i + 2]) >= 0) {
      path += static_cast<char>(HexValue(target[i + 1]) * 16 + HexValue(target[i + 2]));
      i += 2;
    } else {
      path += c == '/' ? '\\' : c;
    }
  }
  return path;
}

namespace {

void LoadStory(word::Story& story, const Fragment& fragment, const std::string& part) {
  try {
    story.Load(fragment);
  } catch (const automation::AutomationError& error) {
    RaiseCorrupt(part + ": " + error.description());
  }
}

// Each header and footer the sections name becomes a story of its own, read as the main story
// is; its source is its part, which its markup's references belong to. A part whose root is no
// header or footer cannot be read as one, and refuses the file as a malformed part does: taken
// for an empty header, its bookmarks would count as missing from the document.
void ReadHeadersAndFooters(const Package& package, const std::string& main,
                           const pugi::xml_node& body, const NamespaceNames& w,
                           const std::shared_ptr<const word::FileOrigin>& origin,
                           ModelBudget& budget, std::set<std::string>& bookmarkNames,
                           word::DocumentContent& content) {
  for (const HeaderFooterPart& part : HeaderFooterPartsOf(package, main, body, w)) {
    const pugi::xml_document document = package.ReadXml(part.name, budget);
    const pugi::xml_node root = document.document_element();
    auto source = std::make_shared<const PartOrigin>(origin, part.name);
    StoryReader reader(root, source, budget, bookmarkNames);
    if (!reader.names().Is(root, "hdr") && !reader.names().Is(root, "ftr"))
      RaiseCorrupt(part.name + ": not a header or footer");
    word::Story& story = content.AddStory(part.storyType);
    LoadStory(story, reader.ReadHeaderFooter(root), part.name);
    story.SetSource(std::move(source));
  }
}

std::unique_ptr<word::DocumentContent> ReadMainStory(const Package& package,
                                                     std::shared_ptr<const word::FileOrigin> origin,
                                                     const ModelLimits& limits) {
  ModelBudget budget(limits);
  const std::string main = MainPartOf(package);
  if (!IsMainContentType(package.ContentTypeOf(main)))
    RaiseCorrupt("the package holds no Word document");
  const pugi::xml_document document = package.ReadXml(main, budget);
  const pugi::xml_node root = document.document_element();
  std::set<std::string> bookmarkNames;
  StoryReader reader(root, origin, budget, bookmarkNames);
  if (!reader.names().Is(root, "document")) RaiseCorrupt(main + ": not a Word document");
  const pugi::xml_node body = reader.names().Child(root, "body");
  if (!body) RaiseCorrupt(main + ": the document has no body");

  auto content = std::make_unique<word::DocumentContent>();
  LoadStory(content->MainStory(), reader.ReadBody(body), main);
  ReadHeadersAndFooters(package, main, body, reader.names(), origin, budget, bookmarkNames,
                        *content);
  if (const auto page = ReadPageSetup(body, reader.names())) content->SetPageSetup(*page);
  ReadProperties(package, *content);
  ReadAttachedTemplate(package, main, *content);
  content->commandBars() = ReadCommandBars(package);
  content->SetOrigin(std::move(origin));
  return content;
}

}  // namespace

std::unique_ptr<word::DocumentContent> ReadWordDocument(
    const Package& package, std::shared_ptr<const word::FileOrigin> origin,
    const ModelLimits& limits) {
  return ReadingFile([&] { return ReadMainStory(package, std::move(origin), limits); });
}

}  // namespace platform::ooxml
