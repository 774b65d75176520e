// The Screen object of a process: the mouse pointer shown over all its forms (the hourglass while
// a long step runs), the active form and control, and the screen's size in twips.
#pragma once

#include "platform/forms/Constants.h"
#include "platform/forms/Observable.h"

namespace platform::forms {

class Control;
class Form;
class FormsHost;

class Screen : public Observable {
 public:
  explicit Screen(FormsHost& host) : host_(host) {}

  int MousePointer() const { return mousePointer_; }
  void SetMousePointer(int value) {
    if (value == mousePointer_) return;
    mousePointer_ = value;
    Changed("MousePointer");
  }
  Form* ActiveForm() const;
  Control* ActiveControl() const;
  long Width() const { return kScreenWidth; }
  long Height() const { return kScreenHeight; }
  long TwipsPerPixelX() const { return kTwipsPerPixel; }
  long TwipsPerPixelY() const { return kTwipsPerPixel; }

 private:
  FormsHost& host_;
  int mousePointer_ = vbDefault;
};

}  // namespace platform::forms
