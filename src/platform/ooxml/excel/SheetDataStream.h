// A worksheet part read a piece at a time, so that a sheet of any size is never held whole. The
// part is pulled from its source a chunk at a time; the text before <sheetData> and after it (the
// sheet's other elements, small, read as a tree) is kept, and what sheetData holds is given out
// in windows that end between its elements, each of which a scanner reads on its own. Only the
// current window (about a chunk, or one row larger than that) is held at a time.
//
// Windows are cut between sheetData's children, or in the text between them, found by the markup
// alone (tags, quoted attribute values, comments, CDATA sections, processing instructions), so
// that a "</row>" inside a text never cuts one; whether the markup is sound is the scanner's to
// check. A part that is not sound raises kFileCorrupt naming it.
//
// What the stream holds beyond one window (the text around sheetData, an element larger than a
// window, the texts it gives out) is held in the budget (HeldBytes) before it grows, so that a
// part that would take more than the model may still hold is refused before it is read further.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ooxml/ModelLimits.h"
#include "platform/ooxml/PartSource.h"

namespace platform::ooxml::excel {

class SheetDataStream {
 public:
  // Reads the part up to sheetData's content.
  SheetDataStream(PartSource& source, std::string_view partName, ModelBudget& budget);
  SheetDataStream(const SheetDataStream&) = delete;
  SheetDataStream& operator=(const SheetDataStream&) = delete;

  // Whether the part holds a sheetData.
  bool found() const { return found_; }
  // When it does: the part up to sheetData, as an empty sheetData that the elements open around
  // it close, for what the cells need to know ahead of them (the columns' formats).
  std::string Head();
  // The next window of sheetData's content, valid until the next call; false once all is given.
  bool NextWindow(std::string_view& window);
  // Once every window is given: the part with an empty sheetData in place of the cells (the whole
  // part when it holds none).
  std::string Skeleton();

  // What is pulled from the source at a time; a window is given once it holds about this much.
  static constexpr std::size_t kChunk = 1 << 20;
  // What the stream holds of a part without a word to the budget: a window as rows smaller than a
  // chunk make it (the chunk pulled and the buffer at the size its growth gives it).
  static constexpr std::size_t kWindowBytes = 4 * kChunk;

 private:
  enum class Phase { Before, Content, After, Done };
  enum class Markup { Text, StartTag, EndTag, Comment, Cdata, Instruction, Declaration };

  // Appends a chunk of the part to the buffer; false at the part's end.
  bool Fill();
  // A "<sheetData" start tag found, walked as far as `scanned` (inside a value quoted by `quote`
  // when that is not 0).
  struct Candidate {
    std::size_t start, nameEnd;  // of the qualified name
    std::size_t scanned;
    char quote;
  };
  void FindStart();
  // The next candidate in `xml` from `from`; when there is none, `from` says where to look on once
  // more is read, and `more` whether a name cut by the end of what is read needs that.
  std::optional<Candidate> NextCandidate(std::string_view xml, std::size_t& from, bool& more) const;
  // Walks the markup from scanned_ as far as the buffer allows.
  void Track();
  void TrackText();
  void TrackTag();
  void TrackUntil(std::string_view end);
  void ReadRest();
  // Holds in the budget what the stream's texts take beyond a window, and `growing` more.
  void Hold(std::size_t growing = 0);
  // Makes room in `text` (one of the stream's) for `size` bytes: the old and the new room are
  // held at once while it grows, and `also` beside them.
  void Reserve(std::string& text, std::size_t size, std::size_t also = 0);
  [[noreturn]] void Fail(std::string_view what) const;

  PartSource& source_;
  std::string partName_;
  HeldBytes held_;
  std::string buffer_;
  std::unique_ptr<char[]> chunk_;  // what the source fills
  bool ended_ = false;             // the source is read to its end
  bool found_ = false;
  Phase phase_ = Phase::Before;
  std::string before_, after_, qualifiedName_;
  // In the content: the window given last starts at windowStart_; scanned_ is how far the markup
  // was walked, in the state markup_ at nesting depth_; cut_ is the last place between elements.
  std::size_t windowStart_ = 0, scanned_ = 0, cut_ = 0, depth_ = 0;
  Markup markup_ = Markup::Text;
  char quote_ = 0;
  // Where the end tag being walked starts; where sheetData's end tag starts and what follows it,
  // once found.
  std::size_t tagStart_ = 0, endTag_ = std::string::npos, afterEndTag_ = 0;
};

}  // namespace platform::ooxml::excel
