/*
 * Joins a program's arguments from argv[1] on with one blank between each; with no arguments the
 * text is empty.
 */
#include "platform/system/ArgumentText.h"

namespace platform::system {

std::string ArgumentText(int argc, const char* const* argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

}  // namespace platform::system
