// DriveListBox, DirListBox and FileListBox over the Machine's file system (Windows paths).
//
// - DriveListBox: the machine's drives ("c:", "d:" ...); setting Drive raises Change when it
//   changes, 68 for a drive the machine has not.
// - DirListBox: Path (76 for a folder that does not exist; Change when it changes); List(-1) is
//   the folder itself and List(0 ..) its subfolders, as the package numbers them.
// - FileListBox: the files of Path matching Pattern ("*.*" by default; several patterns separated
//   by ";"), sorted by name; FileName is the chosen file. Setting Path raises PathChange, Pattern
//   PatternChange; choosing a file raises Click.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace platform::forms {

struct DriveListProperties {
  std::string drive;
};

class DriveListBox : public ControlWith<DriveListProperties> {
 public:
  DriveListBox(Form& form, std::string name);
  std::string TypeName() const override { return "DriveListBox"; }
  bool CanTakeFocus() const override { return true; }

  // "c:" in lower case, as the list shows it.
  const std::string& Drive() const { return S().drive; }
  void SetDrive(const std::string& value);
  std::vector<std::string> List() const;
  long ListCount() const { return static_cast<long>(List().size()); }

  Event<> Change;

  void UserSelect(const std::string& drive);
};

struct DirListProperties {
  std::string path;
  int listIndex = -1;
};

class DirListBox : public ControlWith<DirListProperties> {
 public:
  DirListBox(Form& form, std::string name);
  std::string TypeName() const override { return "DirListBox"; }
  bool CanTakeFocus() const override { return true; }

  // The full Windows path of the folder.
  const std::string& Path() const { return S().path; }
  void SetPath(const std::string& value);
  // List(-1): the folder; List(0 ..): its subfolders (full paths).
  std::string List(int index) const;
  long ListCount() const;
  int ListIndex() const { return S().listIndex; }

  Event<> Change;

  // The user opens a subfolder (or any folder): Path changes.
  void UserOpen(const std::string& path);
};

struct FileListProperties {
  std::string path;
  std::string pattern = "*.*";
  int listIndex = -1;
};

class FileListBox : public ControlWith<FileListProperties> {
 public:
  FileListBox(Form& form, std::string name);
  std::string TypeName() const override { return "FileListBox"; }
  bool CanTakeFocus() const override { return true; }

  const std::string& Path() const { return S().path; }
  void SetPath(const std::string& value);
  const std::string& Pattern() const { return S().pattern; }
  void SetPattern(std::string value);
  std::vector<std::string> Files() const;
  std::string List(int index) const;
  long ListCount() const { return static_cast<long>(Files().size()); }
  int ListIndex() const { return S().listIndex; }
  void SetListIndex(int value);
  // The chosen file's name, "" when none.
  std::string FileName() const;

  Event<> PathChange;
  Event<> PatternChange;

  // The user clicks a file of the list.
  void UserSelect(const std::string& fileName);
};

}  // namespace platform::forms
