// The hourglass over the process's forms while a step works; the normal pointer again when the
// step is done, however it ends.
//
//   { Hourglass busy(process()); ... }
#pragma once

#include "platform/forms/Constants.h"
#include "platform/forms/FormsHost.h"
#include "platform/forms/Screen.h"

namespace designer::select {

class Hourglass {
 public:
  explicit Hourglass(platform::system::Process& process)
      : screen_(platform::forms::ScreenOf(process)) {
    screen_.SetMousePointer(platform::forms::vbHourglass);
  }
  ~Hourglass() { screen_.SetMousePointer(platform::forms::vbDefault); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;

 private:
  platform::forms::Screen& screen_;
};

}  // namespace designer::select
