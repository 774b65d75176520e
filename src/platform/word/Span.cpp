/*
 * Implements the members a Range and the Selection share; each reaches its story and anchor
 * through the subclass hooks StoryOf and AnchorOf, after doc() checks that the document is still
 * open. Reads and edits go straight to the Story, which moves anchors with its edits. Copy, Cut
 * and PasteHere move content through the machine's clipboard, as plain text and as a Fragment
 * under kClipboardFormat.
 */
#include "platform/word/Span.h"

#include <algorithm>
#include <any>

#include "platform/system/Machine.h"
#include "platform/word/Fields.h"
#include "platform/word/FormFields.h"
#include "platform/word/StoryCharacters.h"
#include "platform/word/Tables.h"
#include "platform/word/WordErrors.h"

namespace platform::word {

DocumentState& Span::doc() const {
  state_->CheckOpen();
  return *state_;
}

Story& Span::story() const {
  // doc() is called only for its open check, so a closed document raises before StoryOf is
  // reached.
  doc();
  return StoryOf();
}

std::shared_ptr<Anchor> Span::AnchorRef() const {
  doc();
  return AnchorOf();
}

long Span::Start() const {
  return anchor().start;
}

long Span::End() const {
  return anchor().end;
}

void Span::SetStart(long position) {
  Anchor& a = anchor();
  a.start = std::clamp(position, 0L, story().Length());
  // Example: span 5..8 with SetStart(12) in a story of length 10 becomes 10..10.
  a.end = std::max(a.end, a.start);
}

void Span::SetEnd(long position) {
  Anchor& a = anchor();
  a.end = std::clamp(position, 0L, story().Length());
  a.start = std::min(a.start, a.end);
}

std::string Span::Text() const {
  return story().Text(anchor().start, anchor().end);
}

void Span::SetText(std::string_view text) {
  Story& s = story();
  Anchor& a = anchor();
  const Story::Span inserted = s.ReplaceText(a.start, a.end, text);
  a.start = inserted.start;
  a.end = inserted.end;
}

automation::Variant Span::Information(long type) const {
  const Story& s = story();
  const Anchor& a = anchor();
  switch (type) {
    case wdWithInTable:
      return s.TableAt(a.start) != nullptr;
    case wdEndOfRangeRowNumber: {
      // A non-empty span's last character is a.end - 1, so a span ending just after a row's end
      // mark reports that row.
      const long at = a.end > a.start ? a.end - 1 : a.end;
      const Story::Table* table = s.TableAt(at);
      // Outside a table the answer is -1, as an Int32 variant like the row number.
      if (!table) return std::int32_t{-1};
      return static_cast<std::int32_t>(Story::RowIndex(s.Rows(*table), at) + 1);
    }
    default:
      RaiseBadParameter();
  }
}

void Span::Collapse(long direction) {
  Anchor& a = anchor();
  if (direction == wdCollapseEnd)
    a.start = a.end;
  else if (direction == wdCollapseStart)
    a.end = a.start;
  else
    RaiseBadParameter();
}

long Span::StoryType() const {
  return story().type();
}

std::shared_ptr<word::FormFields> Span::FormFields() const {
  Story& s = story();
  // The collections get the span's own anchor, so later moves of the span reach them.
  return std::make_shared<word::FormFields>(StoryScope{state_, &s, AnchorRef()});
}

std::shared_ptr<word::Fields> Span::Fields() const {
  Story& s = story();
  return std::make_shared<word::Fields>(StoryScope{state_, &s, AnchorRef()});
}

std::shared_ptr<word::Tables> Span::Tables() const {
  Story& s = story();
  return std::make_shared<word::Tables>(StoryScope{state_, &s, AnchorRef()});
}

void Span::Copy() const {
  const Story& s = story();
  const Anchor& a = anchor();
  if (a.empty())
    RaiseWordError(wderr::kNotAvailable,
                   "This method or property is not available because the object is empty.");
  auto& clipboard = doc().machine.clipboard();
  clipboard.Clear();
  // Both forms go on the clipboard: plain text for any reader, and the fragment that keeps fields,
  // bookmarks and rows for a paste here.
  clipboard.SetText(s.Text(a.start, a.end));
  clipboard.SetData(std::string(kClipboardFormat), s.Copy(a.start, a.end));
}

void Span::Cut() {
  Copy();
  // Copy raises on an empty span, so nothing is deleted then; the anchor is read after Copy.
  story().Delete(anchor().start, anchor().end);
}

void Span::PasteHere(bool coverPasted) {
  Story& s = story();
  Anchor& a = anchor();
  auto& clipboard = doc().machine.clipboard();
  Fragment fragment;
  // A fragment from Copy wins; otherwise plain text is turned into typed text, which drops
  // structural marks.
  if (const std::any* data = clipboard.GetData(kClipboardFormat)) {
    fragment = std::any_cast<Fragment>(*data);
  } else {
    fragment.characters = TypedText(clipboard.GetText());
    if (fragment.characters.empty())
      RaiseWordError(wderr::kNotAvailable,
                     "This method or property is not available because the clipboard is empty "
                     "or not valid.");
  }
  DocumentContent& content = *doc().content;
  // Whole rows pasted while the span starts in a table go above its row, and the anchor is not
  // reset to cover them.
  if (fragment.IsRows() && s.TableAt(a.start)) {
    content.Paste(s, a.start, fragment);
    return;
  }
  // A span reaching the story's end goes through PasteToEnd instead of a delete then paste.
  const Story::Span pasted = a.end == s.Length() ? content.PasteToEnd(s, a.start, fragment) : [&] {
    s.Delete(a.start, a.end);
    return content.Paste(s, a.start, fragment);
  }();
  // Example: pasting 4 characters over 10..12 gives pasted 10..14; a Range ends on 10..14, the
  // Selection on 14..14.
  a.start = coverPasted ? pasted.start : pasted.end;
  a.end = pasted.end;
}

}  // namespace platform::word
