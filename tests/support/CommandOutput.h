// What a shell command prints on its standard output (and on standard error where the command
// sends it there with 2>&1): how the tests ask another program what it reads in a saved file.
#pragma once

#include <cstdio>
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

}  // namespace testing_support
