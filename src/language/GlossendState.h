// Glossend's process-wide state: what the language switch has learnt about the machine and how the
// current switch is going. One Glossend process has one of each value.
#pragma once

#include <string>

namespace platform::system {
class Process;
}

namespace language {

struct GlossendState {
  explicit GlossendState(platform::system::Process&) {}

  // The installed parts of the application last examined; at most one is set.
  bool DesignerInstalled = false;
  bool EndUserInstalled = false;

  // Folders, each ending in "\": Word's startup and user-templates folders (empty while no Word
  // could tell them) and the program's own folder.
  std::string WordStartupFolder;
  std::string WordUserTemplatesFolder;
  std::string ProgramFolder;

  // The language in which the system's captions are now ("UILANGUAGE OFFICE" at start), the codes
  // of the switch (set only by a choice that passed the check) and their names (set by Convert).
  std::string CurrentCode;
  std::string FromCode;
  std::string ToCode;
  std::string FromName;
  std::string ToName;
  // "reszdl<code>.dll" of the last code checked: what message 313 names.
  std::string LanguageLibraryName;

  // The language log, set when the window loads.
  std::string LogFile;

  // Set by every failure line written to the language log; cleared when a switch starts.
  bool Failed = false;

  // The caption under rename, in the user's interface language, which a failure line names; "|"
  // while a failure is not to be logged (a lookup that may fail, a tooltip).
  std::string strLogControl = "|";
};

}  // namespace language
