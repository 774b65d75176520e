// What a file says about a character that the model does not read itself: its run's and its
// paragraph's properties, the object it stands for, the markup around it. A file reader attaches
// one to each character it loads and the writer puts it back at the character's place, so that a
// document keeps its look however it is edited: the format travels with its character through
// insert, delete, copy and paste, and goes when the character goes.
//
// The model never looks inside the markup; it knows only which parts typed text takes over (see
// Story::InsertText). A character without a format is plain, as typed into a new document.
#pragma once

#include <memory>
#include <string>

namespace platform::word {

// The file a document was read from, as its file format keeps it (opaque to the model): the parts
// of the file that the model does not hold are written back from it.
class FileOrigin {
 public:
  virtual ~FileOrigin() = default;
};

// An element of the file that holds characters besides their paragraph and run: a content
// control, a hyperlink, a smart tag, a table nested in a cell (its table, its row and its cell,
// one wrapper each). Its characters are text of the story like any other; each of them refers to
// the innermost wrapper that holds it, so the writer can put them back into one element.
struct Wrapper {
  // The element without its content (a content control's properties, a hyperlink's target).
  std::string markup;
  // Markup that stood just before the element and holds no characters of its own.
  std::string before;
  // Whether it holds whole paragraphs (a block content control, a nested table) rather than
  // runs inside one paragraph. Wrappers of paragraphs are always outside those of runs.
  bool holdsParagraphs = false;
  // The wrapper that holds this one, or none.
  std::shared_ptr<const Wrapper> outer;
  std::shared_ptr<const FileOrigin> origin;
};

struct CharacterFormat {
  // The properties of the character's run. Text typed next to the character takes them over.
  std::string run;
  // On a mark that ends a paragraph (a paragraph, end-of-cell or end-of-row mark): the
  // paragraph's properties. A paragraph mark typed into the paragraph takes them over.
  std::string paragraph;
  // The character's own markup: what an object mark (kObjectMark) stands for; on an end-of-cell
  // or end-of-row mark, the cell's or row's properties.
  std::string markup;
  // Markup that stands just before the character and holds no characters of its own.
  std::string before;
  // The innermost wrapper that holds the character, or none.
  std::shared_ptr<const Wrapper> wrapper;
  // The file the markup came from, where it refers to other parts of that file.
  std::shared_ptr<const FileOrigin> origin;

  bool operator==(const CharacterFormat& other) const {
    return run == other.run && paragraph == other.paragraph && markup == other.markup &&
           before == other.before && wrapper == other.wrapper && origin == other.origin;
  }
};

using FormatRef = std::shared_ptr<const CharacterFormat>;

}  // namespace platform::word
