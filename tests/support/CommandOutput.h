// What a shell command prints on its standard output (and on standard error where the command
// sends it there with 2>&1), and a python that has openpyxl: how the tests ask another program what
// it reads in a saved file.
#pragma once

#include <cstdio>
#include <cstdlib>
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

// A python 3 that has openpyxl (the distribution's python3-openpyxl, which the python first on
// the path may not see); empty when there is none.
inline std::string PythonWithOpenpyxl() {
  for (const char* python : {"python3", "/usr/bin/python3"})
    if (std::system((std::string(python) + " -c 'import openpyxl' >/dev/null 2>&1").c_str()) == 0)
      return python;
  return {};
}

}  // namespace testing_support
