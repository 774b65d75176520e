// One story of a document (the main text, a header, a footer) as Word keeps it: a character
// stream (see StoryCharacters.h) with the bookmarks, fields and tables that lie in it. Every
// bookmark, field, table, range and selection is an Anchor that the story moves with each edit,
// so they stay on their text whatever is inserted or deleted before, after or inside them.
//
// The story is plain document data: it knows nothing of applications or windows, so a file
// reader can fill it (Load) and a writer read it (Snapshot).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/FoldedIndex.h"
#include "platform/word/Anchor.h"
#include "platform/word/Fragment.h"

namespace platform::word {

class Story {
 public:
  using Id = std::uint64_t;

  struct Bookmark {
    Id id;
    std::string name;
    std::shared_ptr<Anchor> span;
    std::optional<BookmarkColumns> columns;
  };
  // A field's span runs from its begin mark to one past its end mark.
  struct Field {
    Id id;
    FieldData data;
    std::shared_ptr<Anchor> span;
  };
  // A table's span runs from its first cell's first character to one past its last row's mark.
  struct Table {
    Id id;
    TableProperties properties;
    std::shared_ptr<Anchor> span;
  };
  struct Cell {
    long start;  // first character of the content
    long mark;   // the end-of-cell mark
  };
  struct Row {
    long start;
    long mark;  // the end-of-row mark
    std::vector<Cell> cells;
    long end() const { return mark + 1; }
  };
  struct FieldParts {
    long begin;
    long separator;  // -1 when the field has no result
    long endMark;
  };
  // Whether a bookmark name is taken elsewhere in the document (pasted bookmarks are dropped then).
  using NameTaken = std::function<bool(std::string_view name)>;

  explicit Story(long storyType);
  Story(const Story&) = delete;
  Story& operator=(const Story&) = delete;

  // Runs after every change of the story's content.
  void OnChange(std::function<void()> listener) { changed_ = std::move(listener); }

  long type() const { return type_; }
  // The place in a file the story was read from and is written back into (a header's or footer's
  // part; opaque to the model); null for the main story and for a story made in memory.
  const std::shared_ptr<const FileOrigin>& source() const { return source_; }
  // Whether the story still holds what its source holds: nothing changed since it was read, so
  // its file format can leave the source as it stands.
  bool AsRead() const { return asRead_; }
  // Binds the story to its source; `asRead` says whether the story holds what the source holds
  // (any change afterwards clears it).
  void SetSource(std::shared_ptr<const FileOrigin> source, bool asRead = true) {
    source_ = std::move(source);
    asRead_ = asRead;
  }
  const std::string& characters() const { return chars_; }
  // One per character (null for a plain one); see CharacterFormat.
  const std::vector<FormatRef>& formats() const { return formats_; }
  long Length() const { return static_cast<long>(chars_.size()); }

  // --- Reading --------------------------------------------------------------------------------
  // Range.Text of [start, end): field results without codes, cell and row marks as "\r" chr(7).
  std::string Text(long start, long end) const;
  // The first position of the paragraph (or cell paragraph) that holds pos.
  long ParagraphStart(long pos) const;
  // The mark that ends the paragraph that holds pos.
  long ParagraphMark(long pos) const;

  const std::vector<Table>& tables() const { return tables_; }
  const Table* FindTable(Id id) const;
  // The table whose span holds pos, or null.
  const Table* TableAt(long pos) const;
  std::vector<Row> Rows(const Table& table) const;
  // 0-based index of the row of `rows` that holds pos (its cells or its end-of-row mark).
  static long RowIndex(const std::vector<Row>& rows, long pos);

  const std::vector<Field>& fields() const { return fields_; }
  Field* FindField(Id id);
  const Field* FindField(Id id) const;
  // Replaces what a field keeps beside its characters (a form field's name or text input).
  void SetFieldData(Id id, FieldData data);
  FieldParts Parts(const Field& field) const;
  std::string Result(const Field& field) const;
  // Whether pos lies inside a field, after its begin mark and up to its end mark.
  bool InsideField(long pos) const;

  const std::vector<Bookmark>& bookmarks() const { return bookmarks_; }
  const Bookmark* FindBookmark(Id id) const;
  // Letter case is ignored, as in Word.
  const Bookmark* FindBookmark(std::string_view name) const;
  // Adds a bookmark over [start, end); one of the same name in this story is replaced.
  Id AddBookmark(std::string name, long start, long end);
  void RemoveBookmark(Id id);
  void RenameBookmark(Id id, std::string name);

  // --- Editing --------------------------------------------------------------------------------
  // An anchor over [start, end) that follows every edit for as long as the caller holds it.
  std::shared_ptr<Anchor> Track(long start, long end, bool caret = false);

  struct Span {
    long start;
    long end;
  };
  // Inserts typed text (see TypedText) at pos; paragraph marks inside a cell stay in the cell.
  // The text takes the run properties of the character before pos in its paragraph (else of the
  // one at pos), and a paragraph mark in it the properties of the paragraph it splits.
  Span InsertText(long pos, std::string_view text);
  // Deletes [start, end) and types text in its place. Text that takes the place of characters of
  // one wrapper (a content control, a hyperlink) goes into it, as in Word.
  Span ReplaceText(long start, long end, std::string_view text);
  // Inserts a fragment at pos. Whole rows inserted inside a table go above the row at pos; a
  // fragment that holds tables goes outside tables only, starting a new paragraph. Bookmarks whose
  // name is taken stay out; the fields keep their data, form-field names included.
  Span Insert(long pos, const Fragment& fragment, const NameTaken& taken = {});
  // Deletes [start, end). A field touched at either end is deleted whole; a bookmark whose text is
  // all deleted goes with it; rows wholly inside go, and of other cells only the content; the
  // paragraph mark before a table that stays and the story's last paragraph mark are kept.
  void Delete(long start, long end);
  // Replaces [start, end of story) with a fragment, as Word pastes over a span that takes in the
  // story's last paragraph mark: a fragment that ends in a paragraph mark brings the story's last
  // mark with it (its look included), so no empty paragraph is left after it.
  Span ReplaceToEnd(long start, const Fragment& fragment, const NameTaken& taken = {});
  // The fragment of [start, end); a span across cells widens to whole rows.
  Fragment Copy(long start, long end) const;

  // A table of rows x columns at pos, a new paragraph before it unless pos starts one; its
  // columns share `width` (points) equally.
  Id InsertTable(long pos, long rows, long columns, double width = 432.0);
  // A new column at the right edge of every row, as wide as the last one and formatted as it.
  void AddColumn(Id table);
  void SetColumnWidths(Id table, std::vector<double> widths);
  // Replaces a field's result with typed text, formatted as the old result's first character; the
  // field and its bookmark stay.
  void SetResult(Id field, std::string_view text);

  // --- Whole story ----------------------------------------------------------------------------
  Fragment Snapshot() const { return Copy(0, Length()); }
  // Replaces the whole content. The fragment must end in a paragraph mark and be well formed
  // (raises kCommandFailed otherwise), since it may come from a file.
  void Load(const Fragment& content);

 private:
  struct Segment {
    long start;
    long end;
  };

  void Changed();
  // Inserts characters with their formats (one per character), or as typed text when none given.
  void InsertRaw(long pos, std::string_view text, const std::vector<FormatRef>& formats = {});
  std::vector<FormatRef> TypedFormats(long pos, std::string_view text) const;
  // Puts the characters of span into the wrapper (their paragraph marks into the wrapper of
  // paragraphs that holds it).
  void PutInto(Span span, const std::shared_ptr<const Wrapper>& wrapper);
  void EraseRaw(long start, long end);
  void AdoptPieces(long pos, const Fragment& fragment, bool withTables, const NameTaken& taken);
  void ExpandOverFields(long& start, long& end) const;
  void ExpandOverRows(long& start, long& end) const;
  std::vector<Segment> EraseSegments(long start, long end) const;
  void DropEmptyRecords(const std::vector<Id>& coveredBookmarks);
  void CheckInsertPosition(long pos) const;
  void SortRecords();
  Table* MutableTable(Id id);
  Id AppendBookmark(std::string name, std::shared_ptr<Anchor> span,
                    std::optional<BookmarkColumns> columns = {});
  // Bookmarks by name: kept up as bookmarks are added, removed and renamed, rebuilt at the next
  // lookup after an edit dropped several. (Ids grow with each record made, so bookmarks_ is in id
  // order and a bookmark is found by its id with a binary search.)
  void IndexBookmarks() const;
  void InvalidateBookmarkIndex() { bookmarkIndexValid_ = false; }
  // Takes the bookmark's name out of the index when the index holds it for that bookmark.
  void UnindexBookmark(const Bookmark& bookmark);

  long type_;
  std::shared_ptr<const FileOrigin> source_;
  bool asRead_ = false;
  std::string chars_;
  std::vector<FormatRef> formats_;  // parallel to chars_
  std::vector<Bookmark> bookmarks_;
  mutable bool bookmarkIndexValid_ = false;
  mutable automation::FoldedIndex<Id> bookmarkNames_;
  std::vector<Field> fields_;  // in order of their begin marks
  std::vector<Table> tables_;  // in story order
  std::vector<std::weak_ptr<Anchor>> anchors_;
  std::size_t sweepAt_ = 64;  // anchors_ is cleared of released anchors when it grows this long
  std::function<void()> changed_;
  Id nextId_ = 1;
};

// Checks that a fragment is well formed: a format for every character or none, tables made of
// whole rows, fields with matching marks inside one cell, bookmarks within it. Raises
// kCommandFailed with what is wrong.
void CheckFragment(const Fragment& fragment);

}  // namespace platform::word
