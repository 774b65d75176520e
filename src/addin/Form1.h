// Form1: Knobwork's hidden form, never shown, loaded on first use and kept while the library is.
// Its invisible Image1 keeps the clipboard's picture between SaveClipboard and RestoreClipboard
// (General.h); Timer1 is the delete toggle's timer (disabled until SetDeleteToggleButton starts
// it), whose event sets the toggle from the selected rows; ImageList1 holds the field-fetching
// bar's faces.
#pragma once

#include "platform/forms/Forms.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Timer.h"

namespace addin {

class Form1 : public platform::forms::Form {
 public:
  explicit Form1(platform::system::Process& process);

  platform::forms::Image& Image1 = Add<platform::forms::Image>("Image1");
  platform::forms::Timer& Timer1 = Add<platform::forms::Timer>("Timer1");
  platform::forms::ImageList& ImageList1 = Add<platform::forms::ImageList>("ImageList1");

 private:
  // The delete toggle follows the rows selected when the selection last changed (RowMarks.cpp).
  void Timer1_Timer();
};

}  // namespace addin
