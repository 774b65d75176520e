// The members that a Range and the Selection share: a span of one story of an open document,
// which follows the edits made around it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/automation/Variant.h"
#include "platform/word/DocumentState.h"

namespace platform::word {

class Fields;
class FormFields;
class Tables;

// The clipboard format under which Copy and Cut leave a Fragment (beside its plain text).
inline constexpr std::string_view kClipboardFormat = "Word.Fragment";

class Span {
 public:
  virtual ~Span() = default;

  long Start() const;
  long End() const;
  // Start past End moves End along, End before Start moves Start along; both stay in the story.
  void SetStart(long position);
  void SetEnd(long position);
  // Field results without their codes; end-of-cell and end-of-row marks as "\r" chr(7).
  std::string Text() const;
  // Replaces the span's content; the span then covers the new text.
  void SetText(std::string_view text);
  // wdWithInTable: Boolean; wdEndOfRangeRowNumber: the table row of the span's end, -1 outside a
  // table. Other kinds raise kBadParameter.
  automation::Variant Information(long type) const;
  void Collapse(long direction = wdCollapseStart);
  long StoryType() const;

  std::shared_ptr<word::FormFields> FormFields() const;
  std::shared_ptr<word::Fields> Fields() const;
  std::shared_ptr<word::Tables> Tables() const;

  // Through the machine's clipboard, carrying fields, bookmarks and table rows. Copy of an empty
  // span raises kNotAvailable; so does Paste of an empty clipboard.
  void Copy() const;
  void Cut();

  const std::shared_ptr<DocumentState>& state() const { return state_; }
  // The story and anchor the span stands on; raises kDisconnected once the document is closed.
  Story& story() const;
  Anchor& anchor() const { return *AnchorRef(); }
  std::shared_ptr<Anchor> AnchorRef() const;

 protected:
  virtual Story& StoryOf() const = 0;
  virtual std::shared_ptr<Anchor> AnchorOf() const = 0;

  explicit Span(std::shared_ptr<DocumentState> state) : state_(std::move(state)) {}
  DocumentState& doc() const;
  // Whole table rows go above the row the span starts in; anything else replaces the span. The
  // span then covers the pasted content (a range) or stands after it (the selection).
  void PasteHere(bool coverPasted);

 private:
  std::shared_ptr<DocumentState> state_;
};

}  // namespace platform::word
