// What a run left open in Word and Excel, kept as files: on this platform Word and Excel live
// inside the program's own process, so documents left open and unsaved there would be gone when
// it exits. The program, acting as the desktop, saves them when the run has ended, and the Word
// documents a run has finished while it goes on (NewDocuments::KeepFinished).
//
// Every document of every running Word and every workbook of every running Excel that has never
// been saved (no file of its own: not a template opened for editing, not the add-in) is saved as
// "<Name>.docx" or "<Name>.xlsx" into the folder and closed. A file that is there already is never
// replaced: the next free "<Name> (2).docx", "<Name> (3).docx" ... is taken (names compared without
// regard to letter case, as the desktop's file system compares them). The folder is read once, so
// keeping a thousand documents does not read it a thousand times, and the files are put on disk
// together (platform/system/NewFilesBatch.h), all or a group at a time, before their paths are
// returned.
//
// Other programs may keep documents in the same folder at the same time: each name is claimed on
// disk when the files are put there, without replacing anything, so a name another program took
// since the folder was read moves this run's document on to the next free name.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform::system {
class Machine;
}

namespace desktop {

// A document given up: its file name ("<Name>.docx", "<Name>.xlsx") and why, as the refusal
// said it: Word's or Excel's refusal of its save (the part it could not write and why), the disk's
// (full), or that no name in the folder could be used for it.
struct NotKept {
  std::string name;
  std::string why;
};

struct KeptDocuments {
  std::vector<std::string> saved;  // Windows paths of the files on disk, in order (Word first)
  std::vector<NotKept> notKept;    // the documents that could not be put on disk, in order
};

// The documents given up, told once per reason: "the document <name> could not be kept: <why>",
// or "the documents <name>, <name> and <name> could not be kept: <why>", in the order the reasons
// first came.
std::vector<std::string> TellNotKept(const std::vector<NotKept>& notKept);

// The two steps of keeping: saving the documents (each closed once saved) and putting them on
// disk under names of their own.
//
// While a Word run goes on, the documents it has finished can be kept as it goes, so that Word
// holds only the few it is still working on. The document being filled is the one Documents.Add
// made last, the active one: the fill works on that document alone and never returns to one made
// before it. Every other new document of a running Word is finished, and is saved and closed when
// the desktop next looks (the run lets window events through before each step of its fill); those
// saved are put on disk a group at a time, so that the folder is synced once a group.
class NewDocuments {
 public:
  // folder: a Windows path of the machine's file system. Saves nothing yet: KeepFinished keeps
  // Word documents while a run goes on, once `group` of them are finished; SaveAll saves the rest
  // when the run has ended.
  struct AsFinished {
    std::size_t group = 1;
  };
  NewDocuments(platform::system::Machine& machine, const std::string& folder,
               AsFinished asFinished);
  ~NewDocuments();
  NewDocuments(const NewDocuments&) = delete;
  NewDocuments& operator=(const NewDocuments&) = delete;

  // Saves and closes the finished documents of every running Word, and puts them on disk, when
  // there are at least a group of them; never the one being filled.
  void KeepFinished();
  // Saves and closes every new document and workbook left.
  void SaveAll();
  // Puts what was saved on disk; every document kept by this object, the ones KeepFinished put
  // on disk first.
  KeptDocuments Keep();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

KeptDocuments KeepNewDocuments(platform::system::Machine& machine, const std::string& folder);

}  // namespace desktop
