/*
 * Moves and reshapes the document's selection, whose story and anchor live in the shared
 * DocumentState. Cursor moves find a target position with LineBelow or ParagraphMark, then
 * MoveActiveEnd either collapses the anchor there or moves only its end. GoTo, TypeParagraph and
 * SelectRow set the bounds directly or through the document, and Range wraps the current bounds in
 * a separately tracked Range.
 */
#include "platform/word/Selection.h"

#include <algorithm>

#include "platform/word/Range.h"
#include "platform/word/WordErrors.h"

namespace platform::word {
namespace {

// The position a line below pos, keeping the offset into the paragraph where it can.
long NextParagraph(const Story& story, long pos, long mark) {
  // mark ends the paragraph that holds pos, so next is the first position of the paragraph below.
  const long next = mark + 1;
  if (story.TableAt(next)) return next;
  const long offset = pos - story.ParagraphStart(pos);
  // Keeps the column where it fits: pos 7 in a paragraph from 5 gives offset 2, and with next 20
  // whose mark is 21 the result is min(22, 21), the mark.
  return std::min(next + offset, story.ParagraphMark(next));
}

long LineBelow(const Story& story, long pos) {
  if (const Story::Table* table = story.TableAt(pos)) {
    const auto rows = story.Rows(*table);
    const auto r = static_cast<std::size_t>(Story::RowIndex(rows, pos));
    const auto& cells = rows[r].cells;
    std::size_t c = 0;
    while (c < cells.size() && pos > cells[c].mark) ++c;
    if (c < cells.size()) {
      const long mark = story.ParagraphMark(pos);
      if (mark < cells[c].mark) return NextParagraph(story, pos, mark);
    }
    if (r + 1 < rows.size()) {
      const auto& below = rows[r + 1].cells;
      // The row below may have fewer cells, so c is capped at its last one; from a row end mark
      // this also picks the last cell.
      return below[std::min(c, below.size() - 1)].start;
    }
    return table->span->end;
  }
  const long mark = story.ParagraphMark(pos);
  // There is no line below the story's last paragraph, so pos comes back unchanged, which MoveDown
  // takes as the end of travel.
  if (mark >= story.Length() - 1) return pos;
  return NextParagraph(story, pos, mark);
}

void MoveActiveEnd(Anchor& a, long to, long extend) {
  if (extend == wdExtend) {
    a.end = to;
    a.start = std::min(a.start, a.end);
  } else if (extend == wdMove) {
    a.start = a.end = to;
  } else {
    RaiseBadParameter();
  }
}

}  // namespace

Selection::Selection(std::shared_ptr<DocumentState> state) : Span(std::move(state)) {}

std::shared_ptr<word::Range> Selection::GoTo(long what, std::optional<long> which,
                                             std::optional<long> count, std::string_view name) {
  DocumentState& d = doc();
  if (what == wdGoToBookmark) {
    const auto ref = d.content->FindBookmark(name);
    if (!ref) RaiseWordError(wderr::kBookmarkDoesNotExist, "This bookmark does not exist.");
    const Anchor& span = *ref->story->FindBookmark(ref->id)->span;
    d.Select(*ref->story, span.start, span.end);
  } else if (what == wdGoToPage) {
    // which and count are ignored: any page goes to the main story's start.
    d.Select(d.content->MainStory(), 0, 0);
  } else {
    RaiseBadParameter();
  }
  return Range();
}

long Selection::MoveDown(long unit, long count, long extend) {
  if (unit != wdLine && unit != wdParagraph) RaiseBadParameter();
  const Story& s = story();
  Anchor& a = anchor();
  long pos = a.end, moved = 0;
  for (; moved < count; ++moved) {
    const long next = LineBelow(s, pos);
    // moved counts only real steps: count 5 from the second-last paragraph returns 1.
    if (next == pos) break;
    pos = next;
  }
  MoveActiveEnd(a, pos, extend);
  return moved;
}

long Selection::EndKey(long unit, long extend) {
  const Story& s = story();
  Anchor& a = anchor();
  long to;
  // For an end at Length(), ParagraphMark clamps back to the last mark, and max keeps the end
  // where it is.
  if (unit == wdLine)
    to = std::max(a.end, s.ParagraphMark(a.end));
  else if (unit == wdStory)
    to = s.Length() - 1;
  else
    RaiseBadParameter();
  // Measured from the old end: an end at 3 moving to a mark at 10 reports 7.
  const long moved = to - a.end;
  MoveActiveEnd(a, to, extend);
  return moved;
}

void Selection::TypeParagraph() {
  Story& s = story();
  Anchor& a = anchor();
  s.Delete(a.start, a.end);
  const Story::Span typed = s.InsertText(a.start, "\r");
  a.start = a.end = typed.end;
}

void Selection::SelectRow() {
  const Story& s = story();
  Anchor& a = anchor();
  const Story::Table* table = s.TableAt(a.start);
  if (!table)
    RaiseWordError(wderr::kNotAvailable,
                   "This method or property is not available because the object does not refer "
                   "to a table.");
  const auto rows = s.Rows(*table);
  // last is the final covered character (a.start when empty), capped inside the table; e.g. 10..10
  // uses 10 and 10..15 uses 14.
  const long last = std::min(std::max(a.start, a.end - 1), table->span->end - 1);
  a.start = rows[Story::RowIndex(rows, a.start)].start;
  a.end = rows[Story::RowIndex(rows, last)].end();
}

std::shared_ptr<word::Range> Selection::Range() const {
  return std::make_shared<word::Range>(state(), story(), anchor().start, anchor().end);
}

}  // namespace platform::word
