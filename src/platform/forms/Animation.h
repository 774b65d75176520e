// Animation: opens an animation file of the machine's file system and plays it. Opening a file
// that does not exist raises 35752 and leaves the control empty.
#pragma once

#include "platform/forms/Control.h"

namespace platform::forms {

struct AnimationProperties {
  std::string file;  // the opened file, "" when none
  bool playing = false;
  bool autoPlay = false;
  bool center = true;
  int repeat = -1;
};

class Animation : public ControlWith<AnimationProperties> {
 public:
  Animation(Form& form, std::string name) : ControlWith(form, std::move(name)) {}
  std::string TypeName() const override { return "Animation"; }
  bool HasFont() const override { return false; }

  // A Windows path of the machine's file system.
  void Open(const std::string& file);
  void Play(int repeat = -1, int start = 0, int end = -1);
  void Stop();
  void Close();
  const std::string& OpenedFile() const { return S().file; }
  bool IsPlaying() const { return S().playing; }
  bool AutoPlay() const { return S().autoPlay; }
  void SetAutoPlay(bool value) { Update(W().autoPlay, value, "AutoPlay"); }
  bool Center() const { return S().center; }
  void SetCenter(bool value) { Update(W().center, value, "Center"); }

 protected:
  bool HasTabIndex() const override { return false; }
};

}  // namespace platform::forms
