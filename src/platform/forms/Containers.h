// Frame, PictureBox, Image and Line. Frames and picture boxes contain other controls (see
// Control::SetContainer): a control is reachable only while its containers are visible and
// enabled, and option buttons form one group per container. Pictures are named, not drawn: a
// Picture is the name of an image ("ImageList1:3", a resource number, a file).
#pragma once

#include "platform/forms/Control.h"

namespace platform::forms {

// borderStyle 1 draws the frame's border and caption box by default.
struct FrameProperties {
  std::string caption;
  int borderStyle = 1;
};

class Frame : public ControlWith<FrameProperties> {
 public:
  Frame(Form& form, std::string name) : ControlWith(form, std::move(name)) {}
  std::string TypeName() const override { return "Frame"; }

  const std::string& Caption() const { return S().caption; }
  void SetCaption(std::string value) { Update(W().caption, std::move(value), "Caption"); }
  int BorderStyle() const { return S().borderStyle; }
  void SetBorderStyle(int value) { Update(W().borderStyle, value, "BorderStyle"); }
};

// Shared by PictureBox and Image; each exposes only its own part, autoSize for one and stretch for
// the other.
struct PictureProperties {
  std::string picture;
  bool autoSize = false;
  bool stretch = false;
  int borderStyle = 0;
};

// A PictureBox can hold other controls and can take focus, unlike Image.
class PictureBox : public ControlWith<PictureProperties> {
 public:
  PictureBox(Form& form, std::string name) : ControlWith(form, std::move(name)) {}
  std::string TypeName() const override { return "PictureBox"; }
  bool CanTakeFocus() const override { return true; }

  const std::string& Picture() const { return S().picture; }
  // A name, not image data: an image list entry, a resource number or a file.
  void SetPicture(std::string value) { Update(W().picture, std::move(value), "Picture"); }
  bool AutoSize() const { return S().autoSize; }
  void SetAutoSize(bool value) { Update(W().autoSize, value, "AutoSize"); }
  int BorderStyle() const { return S().borderStyle; }
  void SetBorderStyle(int value) { Update(W().borderStyle, value, "BorderStyle"); }
};

// Image draws only: it has no font and no place in the tab order, and it never takes focus.
class Image : public ControlWith<PictureProperties> {
 public:
  Image(Form& form, std::string name) : ControlWith(form, std::move(name)) {}
  std::string TypeName() const override { return "Image"; }
  bool HasFont() const override { return false; }

  const std::string& Picture() const { return S().picture; }
  void SetPicture(std::string value) { Update(W().picture, std::move(value), "Picture"); }
  bool Stretch() const { return S().stretch; }
  void SetStretch(bool value) { Update(W().stretch, value, "Stretch"); }
  int BorderStyle() const { return S().borderStyle; }
  void SetBorderStyle(int value) { Update(W().borderStyle, value, "BorderStyle"); }

 protected:
  bool HasTabIndex() const override { return false; }
};

// Endpoints in twips relative to the container. Colours use the same long encoding as vbBlack and
// the system colours.
struct LineProperties {
  long x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  long borderColor = vbBlack;
  int borderWidth = 1;
};

class Line : public ControlWith<LineProperties> {
 public:
  Line(Form& form, std::string name) : ControlWith(form, std::move(name)) {}
  std::string TypeName() const override { return "Line"; }
  bool HasFont() const override { return false; }

  long X1() const { return S().x1; }
  long Y1() const { return S().y1; }
  long X2() const { return S().x2; }
  long Y2() const { return S().y2; }
  // All four coordinates are written before one "Points" notification, so listeners never see a
  // half-moved line.
  void SetPoints(long x1, long y1, long x2, long y2) {
    auto& s = W();
    s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2;
    NotifyChanged("Points");
  }
  long BorderColor() const { return S().borderColor; }
  void SetBorderColor(long value) { Update(W().borderColor, value, "BorderColor"); }

 protected:
  // A Line has no tab order and no font, so TabIndex and Font raise "member not supported" on it.
  bool HasTabIndex() const override { return false; }
};

}  // namespace platform::forms
