// What a shell command prints on its standard output (and on standard error where the command
// sends it there with 2>&1), and a python that has openpyxl: how the tests ask another program what
// it reads in a saved file.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace testing_support {

inline std::string CommandOutput(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  char buffer[256];
  while (pipe && fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  return out;
}

// The distribution's python 3 where there is one, else the first on the path. The distribution's
// is asked first: a python first on the path may be a version manager's script, which runs dozens
// of shells before python starts, and may not see the distribution's python3-openpyxl.
inline std::string Python() {
  return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// A python 3 that has openpyxl; empty when there is none.
inline std::string PythonWithOpenpyxl() {
  for (const char* python : {"/usr/bin/python3", "python3"})
    if (std::system((std::string(python) + " -c 'import openpyxl' >/dev/null 2>&1").c_str()) == 0)
      return python;
  return {};
}

}  // namespace testing_support
