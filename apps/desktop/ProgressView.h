// A progress window of the desktop shown on a program's console while the program runs: of the
// windows the program names, the one that is loaded and visible (Papermint's own in a Word run, the
// workbook server's in an Excel run), as "[ 42%] <its label>", the bar's position within its range.
//
// On a terminal the line is redrawn in place; otherwise a line is written when the label changes,
// and for a new position at most four times a second, so that a log stays readable. The view looks
// whenever any process of the machine lets its window events run (the progress windows do before
// each step); at the end it writes the last position it saw when the rate held that back.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace platform::forms {
class Form;
}
namespace platform::system {
class Machine;
}

namespace desktop {

class ProgressView {
 public:
  // The windows to look at, each with a Label1 and a ProgressBar1; null entries are skipped.
  using Windows = std::function<std::vector<std::shared_ptr<platform::forms::Form>>()>;

  ProgressView(platform::system::Machine& machine, std::ostream& out, bool terminal,
               Windows windows);
  ProgressView(const ProgressView&) = delete;
  ProgressView& operator=(const ProgressView&) = delete;
  // Stops looking; ends a terminal's line.
  ~ProgressView();

  void Look();
  // The last state seen written when it was not, and a terminal's line ended.
  void Finish();

 private:
  void Show(bool force);

  platform::system::Machine& machine_;
  std::ostream& out_;
  bool terminal_;
  Windows windows_;
  std::uint64_t observer_ = 0;
  std::string label_;
  int percent_ = -1;
  std::string shown_;  // the text last written
  std::chrono::steady_clock::time_point lastWritten_{};
  bool finished_ = false;
};

}  // namespace desktop
