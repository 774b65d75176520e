#include "addin/Form1.h"

#include <string>

namespace addin {

namespace {

// The field-fetching faces are images 7, 11, 12 and 17 of the list; the others are the list's
// spare pictures.
constexpr long kImageCount = 17;

}  // namespace

Form1::Form1(platform::system::Process& process) : Form(process, "Form1") {
  Image1.SetVisible(false);
  Timer1.SetEnabled(false);
  Timer1.Tick = [this] { Timer1_Timer(); };
  for (long i = 1; i <= kImageCount; ++i)
    ImageList1.ListImages().Add({}, {}, "Knobwork:FieldFetching" + std::to_string(i));
}

}  // namespace addin
