/*
 * Answers a message box as the console user does: it takes the box's default result, counts the
 * box, prints its title, then its prompt line by line and indented, and last the button that
 * answer stands for, before returning it.
 */
#include "apps/desktop/ConsoleUser.h"

#include <ostream>
#include <string>

#include "platform/forms/ConsoleText.h"

namespace desktop {
namespace {

namespace forms = platform::forms;

// A result that matches none of these buttons is printed as its number.
std::string ButtonName(long result) {
  switch (result) {
    case forms::vbOK:
      return "OK";
    case forms::vbCancel:
      return "Cancel";
    case forms::vbAbort:
      return "Abort";
    case forms::vbRetry:
      return "Retry";
    case forms::vbIgnore:
      return "Ignore";
    case forms::vbYes:
      return "Yes";
    case forms::vbNo:
      return "No";
  }
  return std::to_string(result);
}

// Prints a line of a box's text at a time, indented under the box's title.
void PrintIndented(std::ostream& out, const std::string& text) {
  std::string line;
  // A carriage return and a line feed each end a line, and empty lines are dropped, so a CR LF
  // pair gives one printed line and a blank line prints nothing.
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      if (!line.empty()) out << "      " << forms::ConsoleText(line) << "\n";
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) out << "      " << forms::ConsoleText(line) << "\n";
}

}  // namespace

long ConsoleUser::Answer(const forms::MessageBox& box) {
  const long answer = box.DefaultResult();
  ++boxesShown_;
  out_ << "    message box \"" << forms::ConsoleText(box.title) << "\":\n";
  PrintIndented(out_, box.prompt);
  out_ << "    answered " << ButtonName(answer) << "\n";
  return answer;
}

}  // namespace desktop
