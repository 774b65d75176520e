// The rebuild of a Word template on the base template, done so that the template's content is
// never lost: the template is only read until a finished, saved copy takes its place in one step.
//
//   1. CutContent: a hidden Word of its own opens the template, cuts its whole main story to the
//      clipboard (text, fields, bookmarks) and closes it without saving.
//   2. CopyBase: the base template is copied to a work file beside the template (a fresh name in
//      the same folder, with the template's extension, so it is saved as a template).
//   3. PasteContent: the work file is opened, the clipboard pasted over its whole main story, and
//      the work file closed saving its changes; a save that fails is an error.
//   4. QuitWord, then ReplaceTemplate: the work file's contents are written over the template as
//      one whole-file replace, and the work file is deleted.
//
// Each step raises the error that stopped it. A rebuild that did not get to its end cleans up
// when it goes: its Word closes every document without saving and quits, and the work file is
// deleted; the template is then as it was.
#pragma once

#include <memory>
#include <string>

namespace platform::system {
class Machine;
}
namespace platform::word {
class Application;
}

namespace upgrade {

// A new hidden instance of Word, as CreateObject("Word.Application") makes it; 429 when none can
// be made. Every step of a conversion that needs Word starts its own.
std::shared_ptr<platform::word::Application> StartHiddenWord(platform::system::Machine& machine);

class TemplateRebuild {
 public:
  // workFile: the name the work file is to have (see WorkFileName).
  TemplateRebuild(platform::system::Machine& machine, std::string templatePath,
                  std::string baseTemplate, std::string workFile);
  ~TemplateRebuild();
  TemplateRebuild(const TemplateRebuild&) = delete;
  TemplateRebuild& operator=(const TemplateRebuild&) = delete;

  void CutContent();
  void CopyBase();
  void PasteContent();
  void QuitWord();
  void ReplaceTemplate();

  // A work file for the template named by a fresh GUID text: the template's folder, "~", the
  // GUID and the template's extension.
  static std::string WorkFileName(const std::string& templatePath, const std::string& guid);

 private:
  void Abandon() noexcept;

  platform::system::Machine& machine_;
  std::string template_;
  std::string base_;
  std::string workFile_;
  bool workFileMade_ = false;
  std::shared_ptr<platform::word::Application> word_;
};

}  // namespace upgrade
