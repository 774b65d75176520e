// Application: one running instance of Word. Starting it (CreateObject("Word.Application"))
// creates its main window of class "OpusApp" and puts it among the machine's running objects;
// Quit closes its documents, destroys the window and takes it out again. An instance started by
// automation is invisible until a caller shows it. After Quit every member raises kServerGone.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Object.h"
#include "platform/word/WordConstants.h"

namespace platform::system {
class Machine;
}
namespace platform::office {
class CommandBars;
class CommandBarSet;
}  // namespace platform::office

namespace platform::word {

class Document;
class Documents;
class Options;
class Selection;

class Application : public automation::Object {
 public:
  static std::shared_ptr<Application> Start(system::Machine& machine);
  std::string TypeName() const override { return "Application"; }

  std::shared_ptr<word::Documents> Documents();
  // kNoDocumentOpen when none is open.
  std::shared_ptr<Document> ActiveDocument() const;
  // The selection of the active document's window.
  std::shared_ptr<word::Selection> Selection() const;
  bool ScreenUpdating() const;
  void SetScreenUpdating(bool on);
  bool Visible() const;
  void SetVisible(bool visible);
  long WindowState() const;
  // wdWindowStateNormal, wdWindowStateMaximize or wdWindowStateMinimize.
  void SetWindowState(long state);
  std::shared_ptr<word::Options> Options();
  // The bars of the active document when it is a template opened for editing: Word's own with
  // the template's changes, each change kept in the template and marking it changed. Otherwise
  // this Word's own bars, whose changes end with it.
  std::shared_ptr<office::CommandBars> CommandBars();
  // The folder that file names without a folder are opened from and saved to.
  void ChangeFileOpenDirectory(std::string_view path);
  // Makes the main window the machine's active window.
  void Activate();
  // Closes every document as Document.Close does with the same argument, then ends the
  // instance. When a save prompt is cancelled the instance keeps running.
  void Quit(std::optional<long> saveChanges = {});

  bool running() const { return !quit_; }
  long windowHandle() const { return window_; }
  system::Machine& machine() const { return machine_; }
  const std::string& FileOpenDirectory() const { return openDirectory_; }

 private:
  friend class word::Documents;
  friend class Document;

  explicit Application(system::Machine& machine);
  void CheckRunning() const;
  void Adopt(std::shared_ptr<Document> document);
  void Forget(const Document& document);

  system::Machine& machine_;
  long window_ = 0;
  bool quit_ = false;
  bool screenUpdating_ = true;
  bool visible_ = false;
  long windowState_ = wdWindowStateNormal;
  std::string openDirectory_;
  long documentsMade_ = 0;  // for the names "Document1", "Document2" ...
  std::vector<std::shared_ptr<Document>> documents_;
  std::shared_ptr<Document> active_;
  std::shared_ptr<office::CommandBarSet> commandBars_;
};

class Options : public automation::Object {
 public:
  explicit Options(std::shared_ptr<Application> application);
  std::string TypeName() const override { return "Options"; }

  std::string DefaultFilePath(long kind) const;
  void SetDefaultFilePath(long kind, std::string path);

 private:
  std::shared_ptr<Application> application_;
};

}  // namespace platform::word
