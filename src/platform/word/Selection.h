// Selection: the insertion point or selected span of a document's window. Lines are paragraphs
// (nothing is laid out on a page); inside a table a line down is the cell below, and below the
// last row the paragraph after the table.
#pragma once

#include <optional>
#include <string_view>

#include "platform/automation/Object.h"
#include "platform/word/Span.h"

namespace platform::word {

class Range;

class Selection : public automation::Object, public Span {
 public:
  explicit Selection(std::shared_ptr<DocumentState> state);
  std::string TypeName() const override { return "Selection"; }

  // wdGoToBookmark with Name: selects the bookmark (kBookmarkDoesNotExist when the document has
  // none of that name). wdGoToPage: the document is one page, so the start of the main story.
  // Returns a range over the new selection.
  std::shared_ptr<word::Range> GoTo(long what, std::optional<long> which = {},
                                    std::optional<long> count = {}, std::string_view name = {});
  // Moves the active end down by lines (wdLine or wdParagraph); the number of lines moved.
  long MoveDown(long unit = wdLine, long count = 1, long extend = wdMove);
  // To the end of the line (wdLine: before the paragraph's mark) or of the story (wdStory); the
  // number of characters moved.
  long EndKey(long unit = wdLine, long extend = wdMove);
  // Replaces the selection with a paragraph mark and stands after it.
  void TypeParagraph();
  // Widens the selection to the whole table rows it touches (kNotAvailable outside a table).
  void SelectRow();
  // Pastes over the selection and stands after what was pasted.
  void Paste() { PasteHere(false); }
  std::shared_ptr<word::Range> Range() const;

 protected:
  Story& StoryOf() const override { return *state()->selectionStory; }
  std::shared_ptr<Anchor> AnchorOf() const override { return state()->selection; }
};

}  // namespace platform::word
