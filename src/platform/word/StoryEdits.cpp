// Editing a story: insert, delete, copy, tables and field results, and loading a whole story.
#include <algorithm>
#include <unordered_set>

#include "platform/automation/Collection.h"
#include "platform/word/Story.h"
#include "platform/word/StoryCharacters.h"
#include "platform/word/WordErrors.h"
#include "platform/word/Wrappers.h"

namespace platform::word {
namespace {

// The width of the text between the margins of a default page, which a new table shares out.
constexpr double kPageTextWidth = 432.0;

}  // namespace

// The text goes through TypedText, so the fragment has no fields, tables or bookmarks and Insert
// takes its plain branch. The result is the span the new characters occupy.
Story::Span Story::InsertText(long pos, std::string_view text) {
  Fragment fragment;
  fragment.characters = TypedText(text);
  return Insert(pos, fragment);
}

// The span is made the same way Delete makes it, so the wrapper is read from characters that are
// actually removed.
Story::Span Story::ReplaceText(long start, long end, std::string_view text) {
  // The span Delete takes: never the story's last mark, and fields whole.
  start = std::clamp(start, 0L, Length() - 1);
  end = std::clamp(end, start, Length() - 1);
  ExpandOverFields(start, end);
  // The wrapper common to the first and last removed characters is read before Delete erases their
  // formats. An empty span has no characters to read, so it holds nothing.
  const WrapperRef held = start < end ? CommonWrapper(formats_[start], formats_[end - 1]) : nullptr;
  Delete(start, end);
  // After the delete, start is where the removed span began, so the new text takes its place.
  const Span span = InsertText(start, text);
  // Puts the new text back into the content control or hyperlink that held the whole old span.
  if (held) PutInto(span, held);
  return span;
}

// Paragraph marks take the wrapper that ParagraphsWrapper derives. Every other character takes the
// wrapper itself.
void Story::PutInto(Span span, const WrapperRef& wrapper) {
  const WrapperRef paragraphs = ParagraphsWrapper(wrapper);
  for (long i = span.start; i < span.end; ++i)
    formats_[i] = WithWrapper(formats_[i], chars_[i] == kParagraphMark ? paragraphs : wrapper);
}

// Only the end-of-row mark is refused. An end-of-cell mark is a valid place to insert, since text
// there joins the cell's content.
void Story::CheckInsertPosition(long pos) const {
  if (const Table* table = TableAt(pos)) {
    const auto rows = Rows(*table);
    if (pos == rows[RowIndex(rows, pos)].mark)
      RaiseWordError(wderr::kNotAvailable, "This is not a valid action for the end of a row.");
  }
}

// The fragment is checked before anything changes. The position is clamped below the story's last
// mark, so nothing is ever inserted after it.
Story::Span Story::Insert(long pos, const Fragment& fragment, const NameTaken& taken) {
  CheckFragment(fragment);
  pos = std::clamp(pos, 0L, Length() - 1);
  CheckInsertPosition(pos);
  // An empty fragment changes nothing and does not call Changed.
  if (fragment.characters.empty()) return {pos, pos};
  const Table* table = TableAt(pos);
  if (fragment.tables.empty()) {
    // Text without tables goes in as it is. Its fields and bookmarks are shifted by pos.
    InsertRaw(pos, fragment.characters, fragment.formats);
    AdoptPieces(pos, fragment, false, taken);
  } else if (table && fragment.IsRows()) {
    const auto rows = Rows(*table);
    // The rows go before the row that holds pos. For example, a pos in the middle of row 2 makes
    // the new rows come ahead of row 2.
    pos = rows[RowIndex(rows, pos)].start;
    const Id id = table->id;
    InsertRaw(pos, fragment.characters, fragment.formats);
    // The record is found again by id after the insert rather than through the earlier pointer.
    // Only widths for columns past the table's current count are copied, so existing widths stay
    // as they are.
    auto& widths = MutableTable(id)->properties.columnWidths;
    const auto& more = fragment.tables[0].properties.columnWidths;
    for (std::size_t c = widths.size(); c < more.size(); ++c) widths.push_back(more[c]);
    // withTables is false, so the fragment's table records are not added and the table keeps one
    // record.
    AdoptPieces(pos, fragment, false, taken);
  } else {
    if (table || InsideField(pos))
      RaiseWordError(wderr::kTableNotAllowedHere, "A table cannot be inserted here.");
    // A table must start a paragraph. When the fragment opens with a table and pos is
    // mid-paragraph, a paragraph mark is put first and pos moves past it. For example, at "ab|c\r"
    // the story becomes "ab\r", then the table, then "c\r". The returned span leaves that mark
    // out.
    if (fragment.tables.front().start == 0 && pos != ParagraphStart(pos)) {
      InsertRaw(pos, std::string(1, kParagraphMark));
      ++pos;
    }
    InsertRaw(pos, fragment.characters, fragment.formats);
    AdoptPieces(pos, fragment, true, taken);
  }
  Changed();
  // The span starts after any added paragraph mark and covers exactly the fragment's characters.
  return {pos, pos + fragment.Length()};
}

void Story::AdoptPieces(long pos, const Fragment& fragment, bool withTables,
                        const NameTaken& taken) {
  // Piece offsets are relative to the fragment, so they are shifted by pos. Each field gets a
  // fresh id.
  for (const auto& piece : fragment.fields)
    fields_.push_back({nextId_++, piece.data, Track(pos + piece.start, pos + piece.end)});
  if (withTables)
    for (const auto& piece : fragment.tables) {
      auto span = Track(pos + piece.start, pos + piece.end);
      // Set on every table's anchor. Insert's row branch places new rows at a row's start, and for
      // the first row that is the table's start.
      span->growsAtStart = true;
      tables_.push_back({nextId_++, piece.properties, std::move(span)});
    }
  for (const auto& piece : fragment.bookmarks) {
    // A bookmark whose name the callback reports as taken, or which the story already has, is
    // skipped. The existing bookmark keeps the name.
    if ((taken && taken(piece.name)) || FindBookmark(piece.name)) continue;
    AppendBookmark(piece.name, Track(pos + piece.start, pos + piece.end), piece.columns);
  }
  // Records are sorted again after appending, because EraseSegments walks tables_ in story order.
  SortRecords();
}

// The span grows until no field has just one of its ends inside it. A span wholly inside a field,
// or wholly around one, is left as it is. Example: for a field [3,10) and span [2,6), the begin is
// inside but the end is not, so the span becomes [2,10). The loop repeats because widening can
// newly cut another field.
void Story::ExpandOverFields(long& start, long& end) const {
  for (bool grown = true; grown;) {
    grown = false;
    for (const Field& field : fields_) {
      const bool beginInside = start <= field.span->start && field.span->start < end;
      const bool endInside = start < field.span->end && field.span->end <= end;
      if (beginInside != endInside) {
        start = std::min(start, field.span->start);
        end = std::max(end, field.span->end);
        grown = true;
      }
    }
  }
}

// Widens a span that crosses cells to the whole rows it touches. True when the span lies inside
// one cell's content, which then copies as plain content.
static bool WithinOneCell(const Story& story, long start, long end) {
  // The span is not in one cell if it starts outside a table, or if its last character lies in
  // another table.
  const Story::Table* table = story.TableAt(start);
  if (!table || table != story.TableAt(end - 1)) return false;
  // A cell's range here stops at its end-of-cell mark. A span that takes in the mark therefore
  // counts as crossing cells and is widened to whole rows.
  for (const auto& row : story.Rows(*table))
    for (const auto& cell : row.cells)
      if (cell.start <= start && end <= cell.mark) return true;
  return false;
}

// Start and end are widened on their own, so a span reaching from one table into another takes
// whole rows in both.
void Story::ExpandOverRows(long& start, long& end) const {
  if (const Table* table = TableAt(start)) {
    const auto rows = Rows(*table);
    start = rows[RowIndex(rows, start)].start;
  }
  if (const Table* table = TableAt(end - 1)) {
    const auto rows = Rows(*table);
    // end() is used so that the end-of-row mark of the last touched row is included.
    end = rows[RowIndex(rows, end - 1)].end();
  }
}

// The span is split into pieces that can be erased without breaking a table. Tables fully covered
// go whole, together with any text before them. In a partly covered table, only fully covered rows
// go whole, and elsewhere only cell content up to each end-of-cell mark goes. Paragraph marks just
// before tables that survive are spared, so those tables still start a paragraph.
std::vector<Story::Segment> Story::EraseSegments(long start, long end) const {
  std::vector<Segment> segments;
  std::vector<long> kept;  // paragraph marks before tables that stay
  long cur = start;
  for (const Table& table : tables_) {
    const long ts = table.span->start, te = table.span->end;
    const bool precededByMark = ts > 0 && chars_[ts - 1] == kParagraphMark;
    // A table outside the span still needs its preceding mark protected, since the span may end
    // just after that mark.
    if (te <= start || ts >= end) {
      if (precededByMark) kept.push_back(ts - 1);
      continue;
    }
    const auto rows = Rows(table);
    const bool whole = std::all_of(rows.begin(), rows.end(), [&](const Row& row) {
      return start <= row.start && row.end() <= end;
    });
    if (whole) {
      // cur is at least start, and a whole table starts at or after start, so this piece also
      // takes the text between the previous piece and the table.
      segments.push_back({std::min(cur, ts), te});
    } else {
      if (precededByMark) kept.push_back(ts - 1);
      if (cur < ts) segments.push_back({cur, ts});
      for (const Row& row : rows) {
        if (start <= row.start && row.end() <= end) {
          segments.push_back({row.start, row.end()});
          continue;
        }
        for (const Cell& cell : row.cells) {
          // The piece stops before the cell mark, so the cell stays but its content in the span is
          // removed.
          const long a = std::max(start, cell.start), b = std::min(end, cell.mark);
          if (a < b) segments.push_back({a, b});
        }
      }
    }
    // Pieces are produced in ascending order because tables_ is sorted. cur marks where the next
    // piece of plain text begins.
    cur = std::max(cur, te);
  }
  if (cur < end) segments.push_back({cur, end});

  // Cut the kept marks out of the segments.
  std::vector<Segment> result;
  // The kept marks are ascending, so each one splits the remaining segment and the rest continues
  // past it.
  for (Segment segment : segments) {
    for (long mark : kept) {
      if (mark < segment.start || mark >= segment.end) continue;
      if (segment.start < mark) result.push_back({segment.start, mark});
      segment.start = mark + 1;
    }
    if (segment.start < segment.end) result.push_back(segment);
  }
  return result;
}

// The end is clamped to Length() - 1, so the story's last paragraph mark is never deleted. An
// empty span returns without Changed.
void Story::Delete(long start, long end) {
  start = std::clamp(start, 0L, Length() - 1);
  end = std::clamp(end, start, Length() - 1);
  if (start >= end) return;
  ExpandOverFields(start, end);
  std::vector<Id> covered;
  // A bookmark is noted before erasing if the span covers it. A non-empty one must lie wholly
  // inside. An empty one must sit strictly inside, so one at either edge survives.
  for (const Bookmark& bookmark : bookmarks_) {
    const Anchor& span = *bookmark.span;
    if (span.empty() ? (start < span.start && span.start < end)
                     : (start <= span.start && span.end <= end))
      covered.push_back(bookmark.id);
  }
  const auto segments = EraseSegments(start, end);
  // Erasing from the last piece back keeps the earlier pieces' positions valid.
  for (auto it = segments.rbegin(); it != segments.rend(); ++it) EraseRaw(it->start, it->end);
  DropEmptyRecords(covered);
  Changed();
}

// A bookmark is removed only if it is both empty and one the delete covered, so a bookmark that
// was already empty elsewhere stays. A field or table whose span is empty is removed regardless.
void Story::DropEmptyRecords(const std::vector<Id>& coveredBookmarks) {
  const auto dropped = std::erase_if(bookmarks_, [&](const Bookmark& bookmark) {
    return bookmark.span->empty() && std::find(coveredBookmarks.begin(), coveredBookmarks.end(),
                                               bookmark.id) != coveredBookmarks.end();
  });
  if (dropped > 0) InvalidateBookmarkIndex();
  std::erase_if(fields_, [](const Field& field) { return field.span->empty(); });
  std::erase_if(tables_, [](const Table& table) { return table.span->empty(); });
}

// Delete stops before the story's last mark, so that mark survives. Example: on "ab\r" from 1,
// inserting "X\r" gives "aX\r\r" with span [1,3). The last mark sits at 3, the span ends there, so
// it is erased and the story becomes "aX\r".
Story::Span Story::ReplaceToEnd(long start, const Fragment& fragment, const NameTaken& taken) {
  Delete(start, Length());
  const Span inserted = Insert(start, fragment, taken);
  const long lastMark = Length() - 1;
  if (!fragment.characters.ends_with(kParagraphMark) || inserted.end != lastMark) return inserted;
  // The story's own last mark, now after the fragment's, goes.
  EraseRaw(lastMark, Length());
  Changed();
  return inserted;
}

Fragment Story::Copy(long start, long end) const {
  // Unlike Delete, the span may include the story's last paragraph mark.
  start = std::clamp(start, 0L, Length());
  end = std::clamp(end, start, Length());
  Fragment fragment;
  if (start == end) return fragment;
  ExpandOverFields(start, end);
  // A span inside one cell copies as plain content. Anything crossing cells is widened to whole
  // rows, so the fragment holds only complete rows.
  const bool oneCell = WithinOneCell(*this, start, end);
  if (!oneCell) ExpandOverRows(start, end);
  fragment.characters = chars_.substr(start, end - start);
  fragment.formats.assign(formats_.begin() + start, formats_.begin() + end);
  for (const Field& field : fields_)
    if (start <= field.span->start && field.span->end <= end)
      fragment.fields.push_back({field.span->start - start, field.span->end - start, field.data});
  // Text out of one cell is no longer in columns: a bookmark over it is one over text.
  for (const Bookmark& bookmark : bookmarks_)
    if (start <= bookmark.span->start && bookmark.span->end <= end)
      fragment.bookmarks.push_back({bookmark.span->start - start, bookmark.span->end - start,
                                    bookmark.name, oneCell ? std::nullopt : bookmark.columns});
  // Tables that overlap the span are clipped to it and made relative. After widening to rows, the
  // clipped part is whole rows.
  if (!oneCell)
    for (const Table& table : tables_)
      if (table.span->start < end && start < table.span->end)
        fragment.tables.push_back({std::max(start, table.span->start) - start,
                                   std::min(end, table.span->end) - start, table.properties});
  return fragment;
}

Story::Id Story::InsertTable(long pos, long rows, long columns, double width) {
  // Rows may number from 1 to 32767 and columns from 1 to 63. Any other count raises kBadParameter
  // before the story changes.
  if (rows < 1 || rows > 32767 || columns < 1 || columns > 63)
    RaiseWordError(wderr::kBadParameter, "The number of rows or columns is out of range.");
  pos = std::clamp(pos, 0L, Length() - 1);
  if (TableAt(pos) || InsideField(pos))
    RaiseWordError(wderr::kTableNotAllowedHere, "A table cannot be inserted here.");
  Fragment fragment;
  // Every cell is empty: just its end-of-cell mark, with each row closed by an end-of-row mark.
  // For 2 rows of 3 columns that is 8 characters.
  for (long r = 0; r < rows; ++r)
    fragment.characters +=
        std::string(static_cast<std::size_t>(columns), kCellEndMark) + kRowEndMark;
  TableProperties properties;
  // The given width is shared equally among the columns. For example, 432 over 3 columns gives 144
  // each.
  properties.columnWidths.assign(static_cast<std::size_t>(columns), width / columns);
  fragment.tables.push_back({0, fragment.Length(), std::move(properties)});
  const Span span = Insert(pos, fragment);
  // The span starts after any paragraph mark that Insert added, so the table found there is the
  // new one.
  return TableAt(span.start)->id;
}

void Story::AddColumn(Id id) {
  Table* table = MutableTable(id);
  if (!table) return;
  const auto rows = Rows(*table);
  // Rows are walked from last to first, so inserting a mark does not move the marks of rows still
  // to come. Each new cell takes the format of the character before the row mark.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    InsertRaw(it->mark, std::string(1, kCellEndMark), {formats_[it->mark - 1]});
  auto& widths = MutableTable(id)->properties.columnWidths;
  // The new column copies the last column's width, or the default page text width when no widths
  // are stored.
  widths.push_back(widths.empty() ? kPageTextWidth : widths.back());
  Changed();
}

void Story::SetColumnWidths(Id id, std::vector<double> widths) {
  // The widths are stored as given, without matching them to the number of cells. Changed runs
  // even when no table has this id.
  if (Table* table = MutableTable(id)) table->properties.columnWidths = std::move(widths);
  Changed();
}

void Story::SetResult(Id id, std::string_view text) {
  const Field* field = FindField(id);
  if (!field) return;
  FieldParts parts = Parts(*field);
  // A field with no separator gets one before its end mark. Its parts are then read again, because
  // the end mark has moved.
  if (parts.separator < 0) {
    InsertRaw(parts.endMark, std::string(1, kFieldSeparator));
    parts = Parts(*FindField(id));
  }
  // The new result looks as the old one did, as in Word: it takes the run properties of the old
  // result's first character, and stays in the content control or hyperlink that holds the field.
  const FormatRef& first = parts.separator + 1 < parts.endMark ? formats_[parts.separator + 1]
                                                               : formats_[parts.separator];
  // When the result is empty, its look comes from the separator.
  const WrapperRef held = CommonWrapper(formats_[parts.separator], formats_[parts.endMark]);
  FormatRef look;
  // Only the run properties and origin are carried over to the new characters.
  if (first && !first->run.empty()) {
    CharacterFormat format;
    format.run = first->run;
    format.origin = first->origin;
    look = std::make_shared<const CharacterFormat>(std::move(format));
  }
  // The removed span lies wholly inside the field, so ExpandOverFields leaves it as it is.
  Delete(parts.separator + 1, parts.endMark);
  const Span span = InsertText(parts.separator + 1, text);
  if (look)
    for (long i = span.start; i < span.end; ++i)
      if (chars_[i] != kParagraphMark) formats_[i] = look;
  if (held) PutInto(span, held);
}

void Story::Load(const Fragment& content) {
  CheckFragment(content);
  // Every story must end in a paragraph mark that no edit removes. Content without one is refused
  // before anything is cleared.
  if (content.characters.empty() || content.characters.back() != kParagraphMark)
    RaiseWordError(wderr::kCommandFailed,
                   "The document content is not valid: a story must end in a paragraph mark.");
  bookmarks_.clear();
  InvalidateBookmarkIndex();
  fields_.clear();
  tables_.clear();
  chars_ = content.characters;
  formats_ = content.formats;
  // CheckFragment allows a fragment without formats, so the formats are padded to one entry per
  // character.
  formats_.resize(chars_.size());
  // Anchors still held elsewhere are clamped into the new text rather than dropped, so existing
  // ranges stay usable.
  for (const auto& weak : anchors_)
    if (const auto anchor = weak.lock()) {
      anchor->start = std::clamp(anchor->start, 0L, Length());
      anchor->end = std::clamp(anchor->end, anchor->start, Length());
    }
  AdoptPieces(0, content, true, {});
  Changed();
}

void CheckFragment(const Fragment& fragment) {
  auto bad = [](const std::string& what) {
    RaiseWordError(wderr::kCommandFailed, "The document content is not valid: " + what + ".");
  };
  const std::string& chars = fragment.characters;
  const long length = fragment.Length();
  if (!fragment.formats.empty() && fragment.formats.size() != chars.size())
    bad("the characters and their formats do not match");
  std::vector<bool> inTable(chars.size(), false);
  long previousEnd = 0;
  for (const auto& table : fragment.tables) {
    // Tables must be non-empty, inside the text and in ascending order without overlap.
    if (table.start < previousEnd || table.start >= table.end || table.end > length)
      bad("a table lies outside the text or over another table");
    // A row end mark before a table lets one table follow another directly.
    if (table.start > 0 && chars[table.start - 1] != kParagraphMark &&
        chars[table.start - 1] != kRowEndMark)
      bad("a table does not start a paragraph");
    if (chars[table.end - 1] != kRowEndMark) bad("a table does not end with a whole row");
    for (long i = table.start; i < table.end; ++i) {
      if (chars[i] == kRowEndMark && (i == table.start || chars[i - 1] != kCellEndMark))
        bad("a table row has no cells");
      inTable[i] = true;
    }
    previousEnd = table.end;
  }
  std::vector<std::pair<long, long>> pairs;
  std::vector<long> open;
  // One pass pairs field marks with a stack, so nested fields pair inside out. Each pair runs from
  // its begin mark to just past its end mark.
  for (long i = 0; i < length; ++i) {
    const char c = chars[i];
    if ((c == kCellEndMark || c == kRowEndMark) && !inTable[i])
      bad("a cell mark lies outside a table");
    if ((c == kCellEndMark || c == kRowEndMark) && !open.empty()) bad("a field crosses a cell");
    if (c == kFieldSeparator && open.empty()) bad("a field separator lies outside a field");
    if (c == kFieldBegin) open.push_back(i);
    if (c == kFieldEnd) {
      if (open.empty()) bad("a field end has no beginning");
      pairs.emplace_back(open.back(), i + 1);
      open.pop_back();
    }
  }
  if (!open.empty()) bad("a field has no end");
  std::vector<std::pair<long, long>> pieces;
  for (const auto& field : fragment.fields) pieces.emplace_back(field.start, field.end);
  std::sort(pairs.begin(), pairs.end());
  std::sort(pieces.begin(), pieces.end());
  // The fragment's field records must match the marks exactly, as sorted sets of spans.
  if (pairs != pieces) bad("the fields do not match the field marks");
  std::unordered_set<std::string> names;
  for (const auto& bookmark : fragment.bookmarks) {
    if (bookmark.name.empty() || bookmark.start < 0 || bookmark.start > bookmark.end ||
        bookmark.end > length)
      bad("a bookmark lies outside the text");
    // Names are compared case-insensitively, so two names that differ only in case are refused.
    if (!names.insert(automation::FoldCase(bookmark.name)).second)
      bad("two bookmarks are named " + bookmark.name);
  }
}

}  // namespace platform::word
