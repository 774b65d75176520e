// A story of the model written as the body of a word-processing part: paragraphs, runs, tables,
// fields and bookmarks from the model, the kept markup of the characters' formats at their
// places. Characters of one run format make one run; a field's code is written as field code.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/ooxml/word/ForeignParts.h"
#include "platform/word/Story.h"

namespace platform::ooxml {

class StoryWriter {
 public:
  // `prefix` is the prefix the part's root binds to the main namespace, "w" as a rule; `home`
  // the origin of the package written (markup of other origins brings its parts along).
  StoryWriter(std::string prefix, const word::FileOrigin* home, ForeignParts& foreign)
      : prefix_(std::move(prefix)), home_(home), foreign_(foreign) {}

  void Write(pugi::xml_node body, const word::Story& story);

 private:
  struct BookmarkEvent {
    long position;
    int order;  // 0 the end of a bookmark that holds text, 1 a start, 2 the end of an empty one
    std::size_t bookmark;
    bool start;
  };

  // The wrappers (content controls, hyperlinks, nested tables) open at one level: in the body or
  // a cell around paragraphs, in a paragraph around runs. A cell's root is already inside the
  // wrappers that hold its table (`base`).
  struct OpenWrappers {
    pugi::xml_node root;
    std::vector<const word::Wrapper*> base;
    // Each open wrapper with the node its content goes into, outermost first.
    std::vector<std::pair<const word::Wrapper*, pugi::xml_node>> open;
    const word::Wrapper* innermost = nullptr;  // what the open wrappers end in
  };

  std::string Name(std::string_view local) const;
  // Kept markup appended at its place, with the parts it refers to when it came from elsewhere.
  pugi::xml_node Append(pugi::xml_node parent, const pugi::xml_node& element,
                        const word::FileOrigin* origin);
  pugi::xml_node Append(pugi::xml_node parent, const pugi::xml_node& element,
                        const word::FormatRef& format);
  void AppendAll(pugi::xml_node parent, const std::string& markup, const word::FileOrigin* origin);

  // Closes and opens wrappers so that what follows is inside `innermost` and the wrappers
  // around it (of its kind); gives the node to write into.
  pugi::xml_node Enter(OpenWrappers& open, const word::Wrapper* innermost);
  pugi::xml_node OpenWrapper(pugi::xml_node parent, const word::Wrapper& wrapper);

  // `holder`: the innermost wrapper of paragraphs that holds the table, or none.
  void WriteTable(pugi::xml_node parent, const word::Story::Table& table,
                  const word::Wrapper* holder);
  void WriteCell(pugi::xml_node row, const word::Story::Cell& cell, double width,
                 const word::Wrapper* holder);
  void WriteParagraph(pugi::xml_node parent, long start, long mark);
  void WriteFieldMark(pugi::xml_node paragraph, long pos);
  void MergeFormData(pugi::xml_node fieldChar, const word::FieldData& data);
  void AddCharacter(pugi::xml_node paragraph, long pos);
  void OpenRun(pugi::xml_node paragraph, const word::FormatRef& format);
  void FlushText();
  void CloseRun();
  // Writes the bookmarks that start or end up to `position`; with `endsOnly`, at `position`
  // itself only the ends of bookmarks over text.
  void Bookmarks(pugi::xml_node parent, long position, bool endsOnly = false);
  void NumberBookmarks();
  void NoteBookmarkIds(const pugi::xml_node& markup);

  std::string prefix_;
  const word::FileOrigin* home_;
  ForeignParts& foreign_;

  const word::Story* story_ = nullptr;
  std::vector<bool> code_;                             // whether a position is field code
  std::map<long, const word::FieldData*> formFields_;  // by the position of the begin mark
  std::vector<BookmarkEvent> events_;
  std::size_t nextEvent_ = 0;
  std::vector<std::pair<pugi::xml_node, std::size_t>> bookmarkNodes_;
  std::set<long> usedIds_;                 // bookmark ids of kept markup
  std::set<const word::Wrapper*> opened_;  // wrappers whose markup before them is written

  pugi::xml_node run_;
  const std::string* runShell_ = nullptr;
  std::string text_;
  bool textIsCode_ = false;
};

}  // namespace platform::ooxml
