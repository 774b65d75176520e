// Label: a caption the user cannot edit (Click still reaches it: a label can act as a link).
#pragma once

#include "platform/forms/Control.h"

namespace platform::forms {

struct LabelProperties {
  std::string caption;
  bool autoSize = false;
  bool wordWrap = false;
  int alignment = 0;    // 0 left, 1 right, 2 centre
  int borderStyle = 0;  // 0 none, 1 fixed single
  int backStyle = 1;    // 0 transparent, 1 opaque
};

class Label : public ControlWith<LabelProperties> {
 public:
  Label(Form& form, std::string name) : ControlWith(form, std::move(name)) {}
  std::string TypeName() const override { return "Label"; }

  const std::string& Caption() const { return S().caption; }
  void SetCaption(std::string value) { Update(W().caption, std::move(value), "Caption"); }
  bool AutoSize() const { return S().autoSize; }
  void SetAutoSize(bool value) { Update(W().autoSize, value, "AutoSize"); }
  bool WordWrap() const { return S().wordWrap; }
  void SetWordWrap(bool value) { Update(W().wordWrap, value, "WordWrap"); }
  int Alignment() const { return S().alignment; }
  void SetAlignment(int value) { Update(W().alignment, value, "Alignment"); }
  int BorderStyle() const { return S().borderStyle; }
  void SetBorderStyle(int value) { Update(W().borderStyle, value, "BorderStyle"); }
  int BackStyle() const { return S().backStyle; }
  void SetBackStyle(int value) { Update(W().backStyle, value, "BackStyle"); }
};

}  // namespace platform::forms
