// Document: one open document of an Application, with its window and selection.
//
// A document with unsaved changes that is closed without a SaveChanges argument asks the
// machine's user agent, as Word asks its user: Yes saves (asking for a file name when the
// document has none), No drops the changes, Cancel keeps the document open and raises
// kCommandFailed. A change is never dropped or kept without someone having said so.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/automation/Object.h"
#include "platform/office/DocumentProperties.h"
#include "platform/word/DocumentState.h"

namespace platform::word {

class Application;
class Bookmarks;
class Fields;
class FormFields;
class Range;
class Selection;
class Tables;

class Window : public automation::Object {
 public:
  explicit Window(std::shared_ptr<DocumentState> state);
  std::string TypeName() const override { return "Window"; }

  std::shared_ptr<word::Selection> Selection() const;

 private:
  std::shared_ptr<DocumentState> state_;
  std::shared_ptr<word::Selection> selection_;
};

class Document : public automation::Object {
 public:
  Document(std::weak_ptr<Application> application, std::shared_ptr<DocumentState> state);
  std::string TypeName() const override { return "Document"; }

  // "Document1" ... until the document is saved, then its file name.
  std::string Name() const;
  // The path and file name; the Name while the document has no file.
  std::string FullName() const;
  // The folder of the file; empty while the document has none.
  std::string Path() const;

  std::shared_ptr<word::Bookmarks> Bookmarks() const;
  std::shared_ptr<word::FormFields> FormFields() const;
  std::shared_ptr<word::Fields> Fields() const;
  std::shared_ptr<word::Tables> Tables() const;
  // The main story, whole.
  std::shared_ptr<word::Range> Content() const;
  // A range of the main story; omitted ends give the story's.
  std::shared_ptr<word::Range> Range(std::optional<long> start = {},
                                     std::optional<long> end = {}) const;
  std::shared_ptr<office::DocumentProperties> CustomDocumentProperties() const;
  // The attached template's file name ("Normal.dot" for the default one). Setting "" attaches the
  // default template; a name without a folder is taken from the user templates folder.
  std::string AttachedTemplate() const;
  void SetAttachedTemplate(std::string_view nameOrPath);
  std::shared_ptr<Window> ActiveWindow() const;

  bool Saved() const;
  void SetSaved(bool saved);
  // True when opened read-only: asked for, because the file's read-only attribute is set, or
  // because another Word edits the file (its owner file stands beside it, see office/OwnerFile.h).
  bool ReadOnly() const;
  // Writes the file (through the machine's DocumentFiles); a document without a file asks the
  // user agent for a file name, and a read-only one raises kCommandFailed ("<name> is read-only.")
  // and leaves its file as it is.
  void Save();
  // A file name without a folder goes into the application's file-open folder. A file another
  // Word edits raises kCommandFailed and is left alone.
  void SaveAs(std::string_view fileName);
  // wdDoNotSaveChanges, wdSaveChanges, or wdPromptToSaveChanges (the same as leaving it out).
  void Close(std::optional<long> saveChanges = {});

  const std::shared_ptr<DocumentState>& state() const { return state_; }

 private:
  DocumentState& doc() const;
  std::shared_ptr<Application> App() const;

  std::weak_ptr<Application> application_;
  std::shared_ptr<DocumentState> state_;
  std::shared_ptr<Window> window_;
};

}  // namespace platform::word
