/*
 * Writes a model story back into a part's body as WordprocessingML. Write first marks which
 * characters are field code and sorts bookmark starts and ends by position. It then walks the text
 * table by table and paragraph by paragraph, opening wrapper elements (content controls, custom
 * markup) through Enter, so consecutive blocks in one wrapper share it. Tables, rows, cells,
 * paragraphs and runs start from the markup the model kept, adopting relationships of other
 * origins through Append. Where no markup was kept, they are built fresh with names under prefix_.
 * Text gathers in text_ until its run or kind changes, and bookmarks get ids last, once every kept
 * id is known.
 */
#include "platform/ooxml/word/StoryWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/ooxml/Xml.h"
#include "platform/ooxml/word/Markup.h"
#include "platform/ooxml/word/WordSchemas.h"
#include "platform/word/StoryCharacters.h"

namespace platform::ooxml {
namespace {

using word::FormatRef;

bool IsAfterWrapper(const pugi::xml_node& element) {
  // An "after" element declaring k as the markup namespace holds blocks that WriteParagraph writes
  // after its paragraph.
  return LocalName(element) == "after" &&
         std::string_view(element.attribute("xmlns:k").value()) == word_schemas::kMarkupNamespace;
}

const char* TextInputTypeName(long type) {
  // Any value not listed, 0 included, gives "regular".
  switch (type) {
    case 1:
      return "number";
    case 2:
      return "date";
    case 3:
      return "currentDate";
    case 4:
      return "currentTime";
    case 5:
      return "calculated";
    default:
      return "regular";
  }
}

// Characters XML cannot hold, which no text of a document holds either.
bool Writable(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Control characters other than tab are dropped, while bytes from 0x80 up pass, so UTF-8 text
  // stays whole.
  return u >= 0x20 || c == '\t';
}

long Twips(double points) {
  // Points are clamped to 0 through 1e6 and multiplied by 20: 7.2 pt gives 144 twips, and a
  // negative width gives 0.
  return std::lround(std::clamp(points, 0.0, 1e6) * 20.0);
}

const word::FileOrigin* OriginOf(const FormatRef& format) {
  return format ? format->origin.get() : nullptr;
}

// The innermost wrapper of paragraphs that holds a character (its paragraph's container).
const word::Wrapper* ParagraphsWrapperOf(const FormatRef& format) {
  // The walk passes run wrappers until it reaches one that holds paragraphs, or none.
  const word::Wrapper* wrapper = format ? format->wrapper.get() : nullptr;
  while (wrapper && !wrapper->holdsParagraphs) wrapper = wrapper->outer.get();
  return wrapper;
}

// The innermost wrapper of runs that holds a character, or none.
const word::Wrapper* RunsWrapperOf(const FormatRef& format) {
  const word::Wrapper* wrapper = format ? format->wrapper.get() : nullptr;
  // Only the innermost wrapper is looked at. If it holds paragraphs, the character has no run
  // wrapper.
  return wrapper && !wrapper->holdsParagraphs ? wrapper : nullptr;
}

// The wrappers of one kind from the innermost out, outermost first.
std::vector<const word::Wrapper*> Chain(const word::Wrapper* innermost) {
  std::vector<const word::Wrapper*> chain;
  // The chain stops at the first wrapper of the other kind, so run wrappers never bring in a
  // paragraph-level content control.
  const bool paragraphs = innermost && innermost->holdsParagraphs;
  for (; innermost && innermost->holdsParagraphs == paragraphs; innermost = innermost->outer.get())
    chain.push_back(innermost);
  // Reversed so index 0 is the outermost, the order in which Enter opens them.
  std::reverse(chain.begin(), chain.end());
  return chain;
}

}  // namespace

std::string StoryWriter::Name(std::string_view local) const {
  return prefix_.empty() ? std::string(local) : prefix_ + ":" + std::string(local);
}

pugi::xml_node StoryWriter::Append(pugi::xml_node parent, const pugi::xml_node& element,
                                   const word::FileOrigin* origin) {
  // Kept bookmark ids are noted before adoption, so NumberBookmarks avoids them.
  pugi::xml_node node = AppendMarkup(parent, element);
  NoteBookmarkIds(node);
  // Markup from the home origin, or from no origin, keeps its references as they are.
  if (origin && origin != home_) foreign_.Adopt(node, *origin);
  return node;
}

pugi::xml_node StoryWriter::Append(pugi::xml_node parent, const pugi::xml_node& element,
                                   const FormatRef& format) {
  return Append(parent, element, OriginOf(format));
}

void StoryWriter::AppendAll(pugi::xml_node parent, const std::string& markup,
                            const word::FileOrigin* origin) {
  if (markup.empty()) return;
  const pugi::xml_document document = ParseMarkup(markup);
  // Kept markup may hold several elements in a row; nodes other than elements are skipped.
  for (const pugi::xml_node& element : document.document_element().children())
    if (element.type() == pugi::node_element) Append(parent, element, origin);
}

// --- Wrappers -----------------------------------------------------------------------------------

pugi::xml_node StoryWriter::Enter(OpenWrappers& open, const word::Wrapper* innermost) {
  // With the same innermost wrapper, the current container is returned and the open run stays, so
  // a run can go on across characters.
  if (innermost == open.innermost) return open.open.empty() ? open.root : open.open.back().second;
  // A run cannot cross a wrapper's edge, so any change of wrapper closes it.
  CloseRun();
  open.innermost = innermost;
  const auto chain = Chain(innermost);
  // The wrappers open outside the root (a cell's table's) are not opened again.
  std::size_t skip = 0;
  while (skip < chain.size() && skip < open.base.size() && chain[skip] == open.base[skip]) ++skip;
  std::size_t kept = 0;
  // Open wrappers that still match the chain are kept and the rest are left, so later content goes
  // to their parent. With [A, B] open and the chain [A, C], A is kept, B is left and C opens
  // inside A.
  while (kept < open.open.size() && skip + kept < chain.size() &&
         open.open[kept].first == chain[skip + kept])
    ++kept;
  open.open.resize(kept);
  for (std::size_t i = skip + kept; i < chain.size(); ++i) {
    const pugi::xml_node parent = open.open.empty() ? open.root : open.open.back().second;
    open.open.emplace_back(chain[i], OpenWrapper(parent, *chain[i]));
  }
  return open.open.empty() ? open.root : open.open.back().second;
}

// Appends a wrapper's element and gives the node its content goes into. What stood before it in
// its file is written the first time it opens.
pugi::xml_node StoryWriter::OpenWrapper(pugi::xml_node parent, const word::Wrapper& wrapper) {
  // opened_ lasts the whole write, so a wrapper opened again after a table does not repeat its
  // leading markup.
  if (opened_.insert(&wrapper).second) AppendAll(parent, wrapper.before, wrapper.origin.get());
  const pugi::xml_document markup = ParseMarkup(wrapper.markup);
  pugi::xml_node element =
      Append(parent, markup.document_element().first_child(), wrapper.origin.get());
  // A content control takes its content in a new sdtContent with the sdt's prefix; other wrappers
  // take it directly.
  if (LocalName(element) != "sdt") return element;
  const std::string_view prefix = PrefixOf(element.name());
  const std::string content = prefix.empty() ? "sdtContent" : std::string(prefix) + ":sdtContent";
  return element.append_child(content.c_str());
}

void StoryWriter::Write(pugi::xml_node body, const word::Story& story) {
  // story_ gives the helpers that follow their formats and characters.
  story_ = &story;
  const std::string& chars = story.characters();
  const long length = story.Length();

  // A character is code when it lies in the code of any field around it: a field nested in
  // another's code is code whole, its result too (a TC entry's SEQ numbers), while a field in
  // another's result has a result of its own.
  code_.assign(chars.size(), false);
  for (const auto& field : story.fields()) {
    const auto parts = story.Parts(field);
    // A field without a separator has code up to its end mark.
    const long codeEnd = parts.separator >= 0 ? parts.separator : parts.endMark;
    // The begin mark itself is not code. With begin at 10 and separator at 20, characters 11 to 19
    // are code.
    for (long i = parts.begin + 1; i < codeEnd; ++i) code_[i] = true;
    // Form data is looked up by this start position when WriteFieldMark writes a begin mark.
    if (field.data.form) formFields_[field.span->start] = &field.data;
  }
  const auto& bookmarks = story.bookmarks();
  for (std::size_t b = 0; b < bookmarks.size(); ++b) {
    const auto& span = *bookmarks[b].span;
    events_.push_back({span.start, 1, b, true});
    // At one position the ends of non-empty bookmarks (order 0) come before starts (1), and the
    // end of an empty bookmark (2) after its start.
    events_.push_back({span.end, span.empty() ? 2 : 0, b, false});
  }
  std::sort(events_.begin(), events_.end(), [](const auto& a, const auto& b) {
    return a.position != b.position ? a.position < b.position : a.order < b.order;
  });

  std::vector<const word::Story::Table*> tables;
  for (const auto& table : story.tables()) tables.push_back(&table);
  std::size_t nextTable = 0;
  long pos = 0;
  OpenWrappers blocks{body};
  while (pos < length) {
    // A table is written whole when the walk reaches its start, and the walk goes on after its
    // end.
    if (nextTable < tables.size() && tables[nextTable]->span->start == pos) {
      const word::Story::Table& table = *tables[nextTable++];
      // A table's rows are held by what holds the table.
      const word::Wrapper* holder =
          ParagraphsWrapperOf(story.formats()[story.Rows(table).front().mark]);
      WriteTable(Enter(blocks, holder), table, holder);
      pos = table.span->end;
      continue;
    }
    long mark = static_cast<long>(chars.find(word::kParagraphMark, static_cast<std::size_t>(pos)));
    // With no paragraph mark left, the last paragraph ends at the story's last character.
    if (mark < 0) mark = length - 1;
    WriteParagraph(Enter(blocks, ParagraphsWrapperOf(story.formats()[mark])), pos, mark);
    pos = mark + 1;
  }
  // Bookmarks at or after the story's end are written at the end of the body.
  Bookmarks(body, length);
  // Ids are given only after all kept markup, which may use some ids, has been appended.
  NumberBookmarks();
}

// --- Tables -------------------------------------------------------------------------------------

void StoryWriter::WriteTable(pugi::xml_node parent, const word::Story::Table& table,
                             const word::Wrapper* holder) {
  const auto& widths = table.properties.columnWidths;
  pugi::xml_node tbl;
  // Kept table markup may hold elements besides the table; the first tbl becomes the table, and
  // the rest are appended in order.
  if (!table.properties.markup.empty()) {
    const pugi::xml_document markup = ParseMarkup(table.properties.markup);
    const word::FileOrigin* origin = table.properties.origin.get();
    for (const pugi::xml_node& element : markup.document_element().children()) {
      if (element.type() != pugi::node_element) continue;
      if (LocalName(element) == "tbl" && !tbl)
        tbl = Append(parent, element, origin);
      else
        Append(parent, element, origin);
    }
  }
  if (!tbl) {
    // A table the model made: full width, single borders, as Word inserts one.
    tbl = parent.append_child(Name("tbl").c_str());
    pugi::xml_node properties = tbl.append_child(Name("tblPr").c_str());
    pugi::xml_node width = properties.append_child(Name("tblW").c_str());
    width.append_attribute(Name("w").c_str()) = "0";
    width.append_attribute(Name("type").c_str()) = "auto";
    pugi::xml_node borders = properties.append_child(Name("tblBorders").c_str());
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
      pugi::xml_node border = borders.append_child(Name(side).c_str());
      border.append_attribute(Name("val").c_str()) = "single";
      border.append_attribute(Name("sz").c_str()) = "4";
      border.append_attribute(Name("space").c_str()) = "0";
      border.append_attribute(Name("color").c_str()) = "auto";
    }
  }
  // The grid follows the model's column widths; one that already does is kept as it is.
  pugi::xml_node grid = ChildByLocalName(tbl, "tblGrid");
  // The kept grid fits only if it has one gridCol per model width, each of the same twips.
  bool gridFits = grid;
  std::size_t columns = 0;
  for (const pugi::xml_node& column : grid.children()) {
    if (LocalName(column) != "gridCol") continue;
    long twips = 0;  // a column without a width reads as 0 wide
    for (const pugi::xml_attribute& attribute : column.attributes())
      if (attribute.name() == Name("w") || std::string_view(attribute.name()).ends_with(":w")) {
        const std::string_view text = attribute.value();
        // A value that does not parse leaves twips at 0.
        std::from_chars(text.data(), text.data() + text.size(), twips);
      }
    // Widths of 72 and 144 points fit a grid of 1440 and 2880 twips.
    if (columns >= widths.size() || twips != Twips(widths[columns])) gridFits = false;
    ++columns;
  }
  if (columns != widths.size()) gridFits = false;
  if (!gridFits) {
    if (grid) tbl.remove_child(grid);
    const pugi::xml_node properties = ChildByLocalName(tbl, "tblPr");
    // The new grid goes right after the table properties, as the schema orders them, or first when
    // there are none.
    grid = properties ? tbl.insert_child_after(Name("tblGrid").c_str(), properties)
                      : tbl.prepend_child(Name("tblGrid").c_str());
    // A column without a width (as a file may have it) stays without one.
    for (const double width : widths) {
      pugi::xml_node column = grid.append_child(Name("gridCol").c_str());
      if (width > 0)
        column.append_attribute(Name("w").c_str()) = std::to_string(Twips(width)).c_str();
    }
  }

  // Each row's end-mark format holds the kept tr markup.
  for (const auto& row : story_->Rows(table)) {
    const FormatRef& rowFormat = story_->formats()[row.mark];
    pugi::xml_node tr;
    if (rowFormat && !rowFormat->markup.empty()) {
      const pugi::xml_document markup = ParseMarkup(rowFormat->markup);
      for (const pugi::xml_node& element : markup.document_element().children())
        if (LocalName(element) == "tr" && !tr) tr = Append(tbl, element, rowFormat);
    }
    if (!tr) tr = tbl.append_child(Name("tr").c_str());
    for (std::size_t c = 0; c < row.cells.size(); ++c)
      WriteCell(tr, row.cells[c], c < widths.size() ? widths[c] : 0, holder);
    // Bookmarks up to the row mark go at the end of the row, after its cells.
    Bookmarks(tr, row.mark);
  }
}

void StoryWriter::WriteCell(pugi::xml_node row, const word::Story::Cell& cell, double width,
                            const word::Wrapper* holder) {
  const FormatRef& format = story_->formats()[cell.mark];
  pugi::xml_node tc;
  if (format && !format->markup.empty()) {
    const pugi::xml_document markup = ParseMarkup(format->markup);
    for (const pugi::xml_node& element : markup.document_element().children())
      if (LocalName(element) == "tc") {
        tc = Append(row, element, format);
        break;
      }
  }
  if (!tc) {
    tc = row.append_child(Name("tc").c_str());
    // A fresh cell gets its width in dxa, the twips Twips gives.
    pugi::xml_node w = tc.append_child(Name("tcPr").c_str()).append_child(Name("tcW").c_str());
    w.append_attribute(Name("w").c_str()) = std::to_string(Twips(width)).c_str();
    w.append_attribute(Name("type").c_str()) = "dxa";
  }
  const std::string& chars = story_->characters();
  // The table's wrappers are given as the base and as the innermost, so paragraphs in the holder
  // go straight into the cell without opening them again.
  OpenWrappers blocks{tc, Chain(holder), {}, holder};
  long pos = cell.start;
  for (;;) {
    long mark = static_cast<long>(chars.find(word::kParagraphMark, static_cast<std::size_t>(pos)));
    // The cell's last paragraph ends at the cell mark, even when no paragraph mark precedes it.
    if (mark < 0 || mark > cell.mark) mark = cell.mark;
    WriteParagraph(Enter(blocks, ParagraphsWrapperOf(story_->formats()[mark])), pos, mark);
    if (mark == cell.mark) break;
    pos = mark + 1;
  }
}

// --- Paragraphs and runs ------------------------------------------------------------------------

void StoryWriter::WriteParagraph(pugi::xml_node parent, long start, long mark) {
  const FormatRef& markFormat = story_->formats()[mark];
  pugi::xml_document after;
  if (markFormat && !markFormat->markup.empty()) {
    // Blocks before the paragraph; a cell's own properties are its cell's, written there.
    const pugi::xml_document markup = ParseMarkup(markFormat->markup);
    for (const pugi::xml_node& element : markup.document_element().children()) {
      if (element.type() != pugi::node_element || LocalName(element) == "tc") continue;
      // After blocks are kept aside and written once the paragraph is complete.
      if (IsAfterWrapper(element))
        after.append_copy(element);
      else
        Append(parent, element, markFormat);
    }
  }
  pugi::xml_node paragraph;
  if (markFormat && !markFormat->paragraph.empty()) {
    const pugi::xml_document shell = ParseMarkup(markFormat->paragraph);
    paragraph = Append(parent, shell.document_element().first_child(), markFormat);
  } else {
    // Without kept paragraph markup, a plain p is written.
    paragraph = parent.append_child(Name("p").c_str());
  }
  OpenWrappers inlines{paragraph};
  pugi::xml_node container = paragraph;
  for (long i = start; i <= mark; ++i) {
    const FormatRef& format = story_->formats()[i];
    // A bookmark that ends where a wrapper ends stays inside it, one that starts where a wrapper
    // starts goes inside it.
    Bookmarks(container, i, true);
    // At the paragraph mark, every run wrapper closes.
    container = Enter(inlines, i == mark ? nullptr : RunsWrapperOf(format));
    Bookmarks(container, i);
    // Markup that stood before a character is written outside any run.
    if (format && !format->before.empty()) {
      CloseRun();
      AppendAll(container, format->before, OriginOf(format));
    }
    if (i == mark) break;
    const char c = story_->characters()[i];
    if (c == word::kObjectMark) {
      CloseRun();
      // An object mark writes its kept markup whole, with no text of its own.
      if (format) AppendAll(container, format->markup, OriginOf(format));
    } else if (c == word::kFieldBegin || c == word::kFieldSeparator || c == word::kFieldEnd) {
      CloseRun();
      WriteFieldMark(container, i);
    } else {
      AddCharacter(container, i);
    }
  }
  CloseRun();
  // The after blocks are unwrapped from their after element and follow the paragraph in its
  // parent.
  for (const pugi::xml_node& wrapper : after.children())
    for (const pugi::xml_node& element : wrapper.children())
      if (element.type() == pugi::node_element) Append(parent, element, markFormat);
}

void StoryWriter::WriteFieldMark(pugi::xml_node paragraph, long pos) {
  const char c = story_->characters()[pos];
  const char* type = c == word::kFieldBegin       ? "begin"
                     : c == word::kFieldSeparator ? "separate"
                                                  : "end";
  const FormatRef& format = story_->formats()[pos];
  pugi::xml_node fieldChar;
  if (format && !format->markup.empty()) {
    const pugi::xml_document markup = ParseMarkup(format->markup);
    const pugi::xml_node run = markup.document_element().first_child();
    const pugi::xml_node kept = ChildByLocalName(run, "fldChar");
    // The kept run is reused only if its fldChar type matches the mark, so a mark that changed
    // kind is written fresh.
    bool same = false;
    for (const pugi::xml_attribute& attribute : kept.attributes())
      if (std::string_view(attribute.name()).ends_with("fldCharType"))
        same = std::string_view(attribute.value()) == type;
    if (same) fieldChar = ChildByLocalName(Append(paragraph, run, format), "fldChar");
  }
  if (!fieldChar) {
    // The fresh fldChar gets a run of its own, closed at once so no text joins it.
    OpenRun(paragraph, format);
    fieldChar = run_.append_child(Name("fldChar").c_str());
    fieldChar.append_attribute(Name("fldCharType").c_str()) = type;
    CloseRun();
  }
  // Only a begin mark carries form field data.
  if (c != word::kFieldBegin) return;
  if (const auto form = formFields_.find(pos); form != formFields_.end())
    MergeFormData(fieldChar, *form->second);
}

// Writes what the model holds of a form field into its form field data, keeping what it does not
// hold (help texts, macros, the maximum length).
void StoryWriter::MergeFormData(pugi::xml_node fieldChar, const word::FieldData& data) {
  const word::FormFieldData& form = *data.form;
  pugi::xml_node ffData = ChildByLocalName(fieldChar, "ffData");
  if (!ffData) ffData = fieldChar.prepend_child(Name("ffData").c_str());
  auto replace = [&](const char* local, pugi::xml_node parent) {
    pugi::xml_node old = ChildByLocalName(parent, local);
    // The new element takes the old one's place before the old one is removed, which keeps the
    // siblings' order; the old one's content is dropped.
    pugi::xml_node fresh = old ? parent.insert_child_before(Name(local).c_str(), old)
                               : parent.append_child(Name(local).c_str());
    if (old) parent.remove_child(old);
    return fresh;
  };
  replace("name", ffData).append_attribute(Name("val").c_str()) = form.name.c_str();
  pugi::xml_node enabled = replace("enabled", ffData);
  // An enabled element without a value reads as enabled, so only a disabled field writes "0".
  if (!form.enabled) enabled.append_attribute(Name("val").c_str()) = "0";
  // Only a text input field has textInput data to write.
  if (data.type != word::wdFieldFormTextInput) return;
  pugi::xml_node input = ChildByLocalName(ffData, "textInput");
  if (!input) input = ffData.append_child(Name("textInput").c_str());
  pugi::xml_document kept;
  const pugi::xml_node maxLength = ChildByLocalName(input, "maxLength");
  if (maxLength) kept.append_copy(maxLength);
  while (input.first_child()) input.remove_child(input.first_child());
  if (form.textInput.type != word::wdRegularText)
    input.append_child(Name("type").c_str()).append_attribute(Name("val").c_str()) =
        TextInputTypeName(form.textInput.type);
  if (!form.textInput.defaultText.empty())
    input.append_child(Name("default").c_str()).append_attribute(Name("val").c_str()) =
        form.textInput.defaultText.c_str();
  if (kept.first_child()) input.append_copy(kept.first_child());
  if (!form.textInput.format.empty())
    input.append_child(Name("format").c_str()).append_attribute(Name("val").c_str()) =
        form.textInput.format.c_str();
}

void StoryWriter::OpenRun(pugi::xml_node paragraph, const FormatRef& format) {
  const std::string* shell = format && !format->run.empty() ? &format->run : nullptr;
  if (run_) {
    // Equal run markup continues the open run, so two characters with the same shell share one r
    // element.
    const bool same = shell == runShell_ || (shell && runShell_ && *shell == *runShell_);
    if (same) return;
    CloseRun();
  }
  if (shell) {
    const pugi::xml_document markup = ParseMarkup(*shell);
    run_ = Append(paragraph, markup.document_element().first_child(), format);
  } else {
    run_ = paragraph.append_child(Name("r").c_str());
  }
  runShell_ = shell;
}

void StoryWriter::AddCharacter(pugi::xml_node paragraph, long pos) {
  const char c = story_->characters()[pos];
  OpenRun(paragraph, story_->formats()[pos]);
  // A tab becomes tab, a vertical tab a line break, and a form feed a page break; any text before
  // them is flushed first, to keep the order.
  if (c == '\t' || c == '\v' || c == '\f') {
    FlushText();
    pugi::xml_node node = run_.append_child(Name(c == '\t' ? "tab" : "br").c_str());
    if (c == '\f') node.append_attribute(Name("type").c_str()) = "page";
    return;
  }
  // A character XML cannot hold is dropped without closing the run.
  if (!Writable(c)) return;
  // Code and result text go in separate elements, so a change of kind flushes the text gathered so
  // far.
  if (!text_.empty() && textIsCode_ != code_[pos]) FlushText();
  textIsCode_ = code_[pos];
  text_ += c;
}

void StoryWriter::FlushText() {
  if (text_.empty()) return;
  pugi::xml_node node = run_.append_child(Name(textIsCode_ ? "instrText" : "t").c_str());
  // Leading, trailing or doubled spaces need xml:space="preserve" to be read back as written.
  if (text_.front() == ' ' || text_.back() == ' ' || text_.find("  ") != std::string::npos)
    node.append_attribute("xml:space") = "preserve";
  node.text().set(text_.c_str());
  text_.clear();
}

void StoryWriter::CloseRun() {
  if (!run_) return;
  FlushText();
  run_ = pugi::xml_node();
  runShell_ = nullptr;
}

// --- Bookmarks ----------------------------------------------------------------------------------

void StoryWriter::Bookmarks(pugi::xml_node parent, long position, bool endsOnly) {
  while (nextEvent_ < events_.size() && events_[nextEvent_].position <= position) {
    // With endsOnly, it stops at events of this position other than non-empty ends, so only those
    // ends go before the wrapper changes.
    if (endsOnly && events_[nextEvent_].position == position && events_[nextEvent_].order != 0)
      break;
    const BookmarkEvent& event = events_[nextEvent_++];
    // Bookmark elements stand beside runs, never inside them.
    CloseRun();
    pugi::xml_node node =
        parent.append_child(Name(event.start ? "bookmarkStart" : "bookmarkEnd").c_str());
    // The node is kept so NumberBookmarks can add its id and name later.
    bookmarkNodes_.emplace_back(node, event.bookmark);
  }
}

void StoryWriter::NoteBookmarkIds(const pugi::xml_node& markup) {
  ForEachElement(markup, [&](const pugi::xml_node& node) {
    const std::string_view local = LocalName(node);
    if (local != "bookmarkStart" && local != "bookmarkEnd") return;
    for (const pugi::xml_attribute& attribute : node.attributes()) {
      const std::string_view name = attribute.name();
      // An id attribute is matched with or without a prefix.
      if (name != "id" && !name.ends_with(":id")) continue;
      long id = 0;
      const std::string_view text = attribute.value();
      // A value that does not parse counts as id 0.
      std::from_chars(text.data(), text.data() + text.size(), id);
      usedIds_.insert(id);
    }
  });
}

// Ids are given once all kept markup is in, so that none repeats an id it uses.
void StoryWriter::NumberBookmarks() {
  // -1 marks a bookmark with no id yet; the start and end of one bookmark share their id.
  std::vector<long> ids(story_->bookmarks().size(), -1);
  long next = 0;
  for (auto& [node, bookmark] : bookmarkNodes_) {
    if (ids[bookmark] < 0) {
      while (usedIds_.contains(next)) ++next;
      ids[bookmark] = next++;
    }
    // The id comes first, as Word writes it; a start also gets the name and the columns.
    node.append_attribute(Name("id").c_str()) = std::to_string(ids[bookmark]).c_str();
    if (LocalName(node) != "bookmarkStart") continue;
    const word::Story::Bookmark& record = story_->bookmarks()[bookmark];
    node.append_attribute(Name("name").c_str()) = record.name.c_str();
    if (!record.columns) continue;
    node.append_attribute(Name("colFirst").c_str()) = std::to_string(record.columns->first).c_str();
    node.append_attribute(Name("colLast").c_str()) = std::to_string(record.columns->last).c_str();
  }
}

}  // namespace platform::ooxml
