/*
 * Keeps a story as a character string with a parallel vector of formats, plus bookmark, field and
 * table records whose spans are anchors registered in anchors_. InsertRaw and EraseRaw are the
 * low-level edits: each changes chars_ and formats_ together, then shifts every live anchor, which
 * keeps records, ranges and the selection on their text. Readers such as Text, Rows and Parts
 * derive structure by scanning characters for cell, row and field marks inside a record's span.
 * Bookmarks stay in id order for binary search beside a name index rebuilt on demand, and Changed
 * clears the as-read flag and notifies the listener.
 */
#include "platform/word/Story.h"

#include <algorithm>

#include "platform/automation/Collection.h"
#include "platform/word/StoryCharacters.h"
#include "platform/word/WordErrors.h"
#include "platform/word/Wrappers.h"

namespace platform::word {

// CRLF and a lone LF each become one paragraph mark, and cell, row and field marks and the object
// mark are dropped, so typed text never carries them. Example: "a\r\nb\n" becomes a, mark, b,
// mark.
std::string TypedText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += kParagraphMark;
      ++i;
    } else if (c == '\n') {
      out += kParagraphMark;
    } else if (c != kCellEndMark && c != kRowEndMark && c != kFieldBegin && c != kFieldSeparator &&
               c != kFieldEnd && c != kObjectMark) {
      out += c;
    }
  }
  return out;
}

// A new story holds one paragraph mark with a null format; ParagraphStart and ParagraphMark clamp
// to Length() - 1, which needs that last character.
Story::Story(long storyType) : type_(storyType), chars_(1, kParagraphMark), formats_(1) {}

void Story::Changed() {
  asRead_ = false;
  // asRead_ is cleared before the listener runs, so a listener already sees the story as changed.
  if (changed_) changed_();
}

// --- Reading ------------------------------------------------------------------------------------

std::string Story::Text(long start, long end) const {
  start = std::clamp(start, 0L, Length());
  end = std::clamp(end, start, Length());
  // One flag per position in [start, end), set for characters of field codes and end marks.
  std::vector<bool> hidden(static_cast<std::size_t>(end - start), false);
  auto hide = [&](long from, long to) {
    // Clipped to [start, end), so a field straddling the range hides only its part inside it.
    for (long i = std::max(from, start); i < std::min(to, end); ++i) hidden[i - start] = true;
  };
  for (const Field& field : fields_) {
    if (field.span->end <= start || field.span->start >= end) continue;
    const FieldParts parts = Parts(field);
    // Hides the begin mark through the separator (or through the end mark when there is no
    // result), then the end mark, leaving the result. Example: begin 4, separator 9, end mark 15
    // hide 4..9 and 15.
    hide(parts.begin, (parts.separator >= 0 ? parts.separator : parts.endMark) + 1);
    hide(parts.endMark, parts.endMark + 1);
  }
  std::string text;
  for (long i = start; i < end; ++i) {
    if (hidden[i - start]) continue;
    const char c = chars_[i];
    // Cell and row end marks both read as kEndOfCellText.
    if (c == kCellEndMark || c == kRowEndMark)
      text += kEndOfCellText;
    else
      text += c;
  }
  return text;
}

long Story::ParagraphStart(long pos) const {
  // pos is clamped to the last character, so a position at Length() finds the last paragraph.
  pos = std::clamp(pos, 0L, Length() - 1);
  // Scans back from pos - 1: a mark there means pos itself starts a paragraph.
  for (long i = pos - 1; i >= 0; --i)
    if (EndsParagraph(chars_[i])) return i + 1;
  return 0;
}

long Story::ParagraphMark(long pos) const {
  pos = std::clamp(pos, 0L, Length() - 1);
  // pos itself can be the mark; with none found the last character is returned.
  for (long i = pos; i < Length(); ++i)
    if (EndsParagraph(chars_[i])) return i;
  return Length() - 1;
}

const Story::Table* Story::FindTable(Id id) const {
  for (const Table& table : tables_)
    if (table.id == id) return &table;
  return nullptr;
}

Story::Table* Story::MutableTable(Id id) {
  for (Table& table : tables_)
    if (table.id == id) return &table;
  return nullptr;
}

const Story::Table* Story::TableAt(long pos) const {
  for (const Table& table : tables_)
    if (table.span->start <= pos && pos < table.span->end) return &table;
  return nullptr;
}

std::vector<Story::Row> Story::Rows(const Table& table) const {
  std::vector<Row> rows;
  // Example: a, cell mark, b, cell mark, row mark at 10..14 give one row starting at 10, with
  // cells {10,11} and {12,13} and mark 14.
  Row row{table.span->start, 0, {}};
  long cellStart = table.span->start;
  for (long i = table.span->start; i < table.span->end; ++i) {
    if (chars_[i] == kCellEndMark) {
      row.cells.push_back({cellStart, i});
      cellStart = i + 1;
    } else if (chars_[i] == kRowEndMark) {
      row.mark = i;
      rows.push_back(std::move(row));
      row = Row{i + 1, 0, {}};
      cellStart = i + 1;
    }
  }
  return rows;
}

long Story::RowIndex(const std::vector<Row>& rows, long pos) {
  // The first row whose end mark is at or after pos holds it; a pos past every row falls to the
  // last row.
  for (std::size_t r = 0; r < rows.size(); ++r)
    if (pos <= rows[r].mark) return static_cast<long>(r);
  return static_cast<long>(rows.size()) - 1;
}

Story::Field* Story::FindField(Id id) {
  for (Field& field : fields_)
    if (field.id == id) return &field;
  return nullptr;
}

const Story::Field* Story::FindField(Id id) const {
  return const_cast<Story*>(this)->FindField(id);
}

void Story::SetFieldData(Id id, FieldData data) {
  // An unknown id changes nothing but still calls Changed.
  if (Field* field = FindField(id)) field->data = std::move(data);
  Changed();
}

Story::FieldParts Story::Parts(const Field& field) const {
  // The end mark is the span's last character, since the span runs one past it.
  FieldParts parts{field.span->start, -1, field.span->end - 1};
  int depth = 0;
  // Nested fields raise depth, so only this field's separator counts: begin, begin, sep, end, sep,
  // end at 0..5 picks 4.
  for (long i = parts.begin + 1; i < parts.endMark; ++i) {
    if (chars_[i] == kFieldBegin) ++depth;
    if (chars_[i] == kFieldEnd) --depth;
    if (chars_[i] == kFieldSeparator && depth == 0) {
      parts.separator = i;
      break;
    }
  }
  return parts;
}

std::string Story::Result(const Field& field) const {
  const FieldParts parts = Parts(field);
  // A field without a separator has no result and gives an empty string.
  if (parts.separator < 0) return {};
  return Text(parts.separator + 1, parts.endMark);
}

bool Story::InsideField(long pos) const {
  for (const Field& field : fields_)
    if (field.span->start < pos && pos < field.span->end) return true;
  return false;
}

void Story::IndexBookmarks() const {
  // Rebuilt only when marked invalid, from every bookmark in id order.
  if (bookmarkIndexValid_) return;
  bookmarkNames_.Clear();
  for (const Bookmark& bookmark : bookmarks_) bookmarkNames_.Insert(bookmark.name, bookmark.id);
  bookmarkIndexValid_ = true;
}

void Story::UnindexBookmark(const Bookmark& bookmark) {
  // An invalid index is rebuilt from bookmarks_ at the next lookup, so there is nothing to update.
  if (!bookmarkIndexValid_) return;
  // Erased only when the index maps the name to this bookmark, so another bookmark's entry under
  // that name stays.
  if (const Id* indexed = bookmarkNames_.Find(bookmark.name); indexed && *indexed == bookmark.id)
    bookmarkNames_.Erase(bookmark.name);
}

const Story::Bookmark* Story::FindBookmark(Id id) const {
  // Binary search relies on bookmarks_ being in id order: ids only grow, records are appended, and
  // erasing keeps order.
  const auto found =
      std::lower_bound(bookmarks_.begin(), bookmarks_.end(), id,
                       [](const Bookmark& bookmark, Id wanted) { return bookmark.id < wanted; });
  return found != bookmarks_.end() && found->id == id ? &*found : nullptr;
}

const Story::Bookmark* Story::FindBookmark(std::string_view name) const {
  IndexBookmarks();
  const Id* id = bookmarkNames_.Find(name);
  // Name to id through the index, then id to record.
  return id ? FindBookmark(*id) : nullptr;
}

Story::Id Story::AppendBookmark(std::string name, std::shared_ptr<Anchor> span,
                                std::optional<BookmarkColumns> columns) {
  const Id id = nextId_++;
  bookmarks_.push_back({id, std::move(name), std::move(span), columns});
  // A valid index is kept current; an invalid one picks the bookmark up when rebuilt.
  if (bookmarkIndexValid_) bookmarkNames_.Insert(bookmarks_.back().name, id);
  return id;
}

Story::Id Story::AddBookmark(std::string name, long start, long end) {
  // A bookmark of the same name is removed first, so a name is held by one bookmark of this story.
  if (const Bookmark* existing = FindBookmark(name)) RemoveBookmark(existing->id);
  start = std::clamp(start, 0L, Length());
  // end is clamped to at least start, so a reversed pair gives an empty bookmark at start.
  end = std::clamp(end, start, Length());
  const Id id = AppendBookmark(std::move(name), Track(start, end));
  Changed();
  return id;
}

void Story::RemoveBookmark(Id id) {
  if (const Bookmark* bookmark = FindBookmark(id)) {
    UnindexBookmark(*bookmark);
    // The pointer becomes an index for erase; later records shift down and stay in id order.
    bookmarks_.erase(bookmarks_.begin() + (bookmark - bookmarks_.data()));
  }
  Changed();
}

void Story::RenameBookmark(Id id, std::string name) {
  if (const Bookmark* found = FindBookmark(id)) {
    UnindexBookmark(*found);
    // FindBookmark gives a const pointer, so the mutable record is reached by its index.
    Bookmark& bookmark = bookmarks_[static_cast<std::size_t>(found - bookmarks_.data())];
    bookmark.name = std::move(name);
    if (bookmarkIndexValid_) bookmarkNames_.Insert(bookmark.name, id);
  }
  Changed();
}

// --- Anchors ------------------------------------------------------------------------------------

std::shared_ptr<Anchor> Story::Track(long start, long end, bool caret) {
  auto anchor = std::make_shared<Anchor>();
  anchor->start = start;
  anchor->end = end;
  anchor->caret = caret;
  // Released anchors are swept out now and then, not on every call, so that loading a story with
  // many bookmarks and fields does not cost the square of their number.
  if (anchors_.size() >= sweepAt_) {
    std::erase_if(anchors_, [](const std::weak_ptr<Anchor>& a) { return a.expired(); });
    // The next sweep waits for double the survivors plus 64: 100 live anchors set it at 264
    // entries.
    sweepAt_ = 2 * anchors_.size() + 64;
  }
  // Only a weak pointer is kept: a released anchor is skipped by edits and removed at a sweep.
  anchors_.push_back(anchor);
  return anchor;
}

std::vector<FormatRef> Story::TypedFormats(long pos, std::string_view text) const {
  // Typed text continues the run it is typed into, as in Word; a paragraph mark typed into a
  // paragraph gives the new paragraph the same properties.
  const bool atParagraphStart = pos == 0 || EndsParagraph(chars_[pos - 1]);
  // At the story's end there is no character at pos, so the last character's format stands in.
  const FormatRef& next = formats_[std::min(pos, Length() - 1)];
  const FormatRef& runSource = atParagraphStart ? next : formats_[pos - 1];
  // Paragraph properties come from the mark that ends the paragraph pos is in.
  const FormatRef& markSource = formats_[ParagraphMark(pos)];
  FormatRef plain, mark;
  // Plain text takes only the run properties and origin; a null or empty run leaves plain null, a
  // plain character.
  if (runSource && !runSource->run.empty()) {
    CharacterFormat format;
    format.run = runSource->run;
    format.origin = runSource->origin;
    plain = std::make_shared<const CharacterFormat>(std::move(format));
  }
  if (markSource && !markSource->paragraph.empty()) {
    // The mark gets the typed run properties plus the split paragraph's, its origin falling back
    // to the mark's own.
    CharacterFormat format = plain ? *plain : CharacterFormat{};
    format.paragraph = markSource->paragraph;
    if (!format.origin) format.origin = markSource->origin;
    mark = std::make_shared<const CharacterFormat>(std::move(format));
  } else {
    // Without paragraph properties a typed mark is formatted like the plain text.
    mark = plain;
  }
  // Text typed inside a content control or hyperlink goes into it, text typed at its edge does
  // not; a new paragraph stays in the content control or cell it splits.
  plain = WithWrapper(
      plain, atParagraphStart ? ParagraphsWrapper(next) : CommonWrapper(formats_[pos - 1], next));
  mark = WithWrapper(mark, ParagraphsWrapper(markSource));
  std::vector<FormatRef> formats;
  formats.reserve(text.size());
  // Each character gets one of the two shared formats, a paragraph mark the mark's one.
  for (const char c : text) formats.push_back(c == kParagraphMark ? mark : plain);
  return formats;
}

void Story::InsertRaw(long pos, std::string_view text, const std::vector<FormatRef>& formats) {
  const long length = static_cast<long>(text.size());
  // Empty text leaves everything, anchors included, untouched.
  if (length == 0) return;
  const auto at = formats_.begin() + pos;
  // A format list of any other length, the empty default included, means typed formats are
  // computed here.
  if (formats.size() == text.size())
    formats_.insert(at, formats.begin(), formats.end());
  else {
    // Computed before formats_ and chars_ change, so it reads the text around pos as it was.
    auto typed = TypedFormats(pos, text);
    formats_.insert(at, typed.begin(), typed.end());
  }
  chars_.insert(static_cast<std::size_t>(pos), text);
  for (const auto& weak : anchors_) {
    const auto anchor = weak.lock();
    if (!anchor) continue;
    // An empty anchor moves only when text goes before it, or at it for a caret: a caret at 5 with
    // 3 inserted at 5 becomes 8..8, a non-caret stays 5..5.
    if (anchor->empty()) {
      if (pos < anchor->start || (pos == anchor->start && anchor->caret)) {
        anchor->start += length;
        anchor->end += length;
      }
      continue;
    }
    // Text at a non-empty anchor's start goes inside only with growsAtStart, and text at its end
    // stays outside. Example: 5..9 with 2 inserted at 5 becomes 7..11, at 9 stays 5..9.
    if (pos < anchor->start || (pos == anchor->start && !anchor->growsAtStart))
      anchor->start += length;
    if (pos < anchor->end) anchor->end += length;
  }
}

void Story::EraseRaw(long start, long end) {
  if (end <= start) return;
  chars_.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  // formats_ loses the same span, so it stays one entry per character.
  formats_.erase(formats_.begin() + start, formats_.begin() + end);
  // Positions inside the erased part collapse to start, later ones shift left: erasing 4..7 maps 2
  // to 2, 5 to 4 and 9 to 6.
  auto map = [&](long x) { return x <= start ? x : (x >= end ? x - (end - start) : start); };
  for (const auto& weak : anchors_) {
    const auto anchor = weak.lock();
    if (!anchor) continue;
    anchor->start = map(anchor->start);
    anchor->end = map(anchor->end);
  }
}

void Story::SortRecords() {
  // Stable sorts keep the earlier order of records that share a start.
  auto byStart = [](const auto& a, const auto& b) { return a.span->start < b.span->start; };
  std::stable_sort(fields_.begin(), fields_.end(), byStart);
  std::stable_sort(tables_.begin(), tables_.end(), byStart);
}

}  // namespace platform::word
