// The Word installed on a machine: the class registration of "Word.Application", so that
// CreateObject starts a new instance and GetObject("", "Word.Application") finds a running one,
// and the folders of Word's options, which every instance on the machine shares.
//
// A program installs Word once at start (Install); installing again changes nothing. Document
// files are read and written through the machine's DocumentFiles service, which a file format
// installs separately.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform::system {
class Machine;
}

namespace platform::word {

class Application;

class WordHost {
 public:
  static constexpr std::string_view kProgId = "Word.Application";
  static constexpr std::string_view kClassId = "{5D8A1C3E-2B47-4F90-A6E1-7C3B9D0F4E21}";
  // The class of an instance's main window, which FindWindowA looks for.
  static constexpr std::string_view kWindowClass = "OpusApp";

  explicit WordHost(system::Machine& machine);
  WordHost(const WordHost&) = delete;
  WordHost& operator=(const WordHost&) = delete;

  // wdDocumentsPath (the user's documents), wdUserTemplatesPath (the user's templates),
  // wdStartupPath (the templates loaded at start); kBadParameter for other kinds.
  std::string DefaultFilePath(long kind) const;
  void SetDefaultFilePath(long kind, std::string path);

 private:
  system::Machine& machine_;
  std::map<long, std::string> changedPaths_;
};

// Registers Word with the machine (once).
void Install(system::Machine& machine);

// The application that unqualified Word calls reach: the running instance, else a new one.
std::shared_ptr<Application> GlobalApplication(system::Machine& machine);

// A file name as Word takes it: with a drive or a leading "\" as it stands, otherwise in folder.
std::string ResolvePath(std::string_view folder, std::string_view name);

}  // namespace platform::word
