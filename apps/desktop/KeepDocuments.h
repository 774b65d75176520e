// What a run left open in Word and Excel, kept as files: on this platform Word and Excel live
// inside the program's own process, so documents left open and unsaved there would be gone when
// it exits. The program, acting as the desktop, saves them when the run has ended.
//
// Every document of every running Word and every workbook of every running Excel that has never
// been saved (no file of its own: not a template opened for editing, not the add-in) is saved as
// "<Name>.docx" or "<Name>.xlsx" into the folder and closed. A file that is there already is never
// replaced: the next free "<Name> (2).docx", "<Name> (3).docx" ... is taken (names compared without
// regard to letter case, as the desktop's file system compares them). The folder is read once, so
// keeping a thousand documents does not read it a thousand times, and the files are put on disk
// together (platform/system/NewFilesBatch.h) before their paths are returned.
//
// Other programs may keep documents in the same folder at the same time: each name is claimed on
// disk when the files are put there, without replacing anything, so a name another program took
// since the folder was read moves this run's document on to the next free name.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform::system {
class Machine;
}

namespace desktop {

struct KeptDocuments {
  std::vector<std::string> saved;    // Windows paths of the files on disk, in order (Word first)
  std::vector<std::string> notKept;  // the names of documents that could not be put on disk
};

// The two steps of keeping: saving the documents (each closed once saved) and putting them on
// disk under names of their own.
class NewDocuments {
 public:
  // folder: a Windows path of the machine's file system.
  NewDocuments(platform::system::Machine& machine, const std::string& folder);
  ~NewDocuments();
  NewDocuments(const NewDocuments&) = delete;
  NewDocuments& operator=(const NewDocuments&) = delete;

  KeptDocuments Keep();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

KeptDocuments KeepNewDocuments(platform::system::Machine& machine, const std::string& folder);

}  // namespace desktop
