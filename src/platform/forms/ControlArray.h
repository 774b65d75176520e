// Control arrays: controls sharing one name, told apart by Index. Elements made in the design
// (Add) stay for the form's life; the Load statement makes a new element at run time as a copy of
// the lowest element (same place, size, colours, font, enabled state, container; hidden; no list
// contents; last in the tab order), and Unload destroys it again. Unloading the form destroys
// every element loaded at run time.
//
// A dialog wires the events of all elements at once with Wire, which runs for every element now
// there and for every element loaded later, with the element's index:
//
//   forms::ControlArray<forms::TextBox> txtFieldFrom{*this, "txtFieldFrom"};
//   ...
//   txtFieldFrom.Add(0);  // in the constructor
//   txtFieldFrom.Wire([this](forms::TextBox& box, int index) {
//     box.Change = [this, index] { txtFieldFrom_Change(index); };
//   });
//
// Errors: 340 for a missing element, 360 for loading an index already there, 362 for unloading
// an element made in the design.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/forms/Control.h"

namespace platform::forms {

class ControlArrayBase {
 public:
  ControlArrayBase(const ControlArrayBase&) = delete;
  ControlArrayBase& operator=(const ControlArrayBase&) = delete;
  virtual ~ControlArrayBase() = default;

  const std::string& Name() const { return name_; }
  bool Exists(int index) const { return elements_.count(index) > 0; }
  long Count() const;
  int LBound() const;
  int UBound() const;

 protected:
  ControlArrayBase(Form& form, std::string name);
  Control& Element(int index) const;
  Control& AddDesign(std::unique_ptr<Control> control, int index);
  Control& LoadElement(std::unique_ptr<Control> control, int index);
  void UnloadElement(int index);
  void WireAll();
  virtual void WireElement(Control& control, int index) = 0;
  Form& form() const { return form_; }

 private:
  friend class Form;
  void DropRunTimeElements();

  Form& form_;
  std::string name_;
  std::map<int, Control*> elements_;
};

template <class T>
class ControlArray : public ControlArrayBase {
 public:
  ControlArray(Form& form, std::string name) : ControlArrayBase(form, std::move(name)) {}

  // Design: an element present from the start.
  T& Add(int index) {
    return static_cast<T&>(AddDesign(std::make_unique<T>(form(), Name()), index));
  }
  // The Load statement.
  T& Load(int index) {
    return static_cast<T&>(LoadElement(std::make_unique<T>(form(), Name()), index));
  }
  // The Unload statement for an element loaded at run time.
  void Unload(int index) { UnloadElement(index); }

  T& operator()(int index) const { return static_cast<T&>(Element(index)); }
  T& operator[](int index) const { return static_cast<T&>(Element(index)); }
  // The elements in order of index.
  std::vector<T*> Elements() const {
    std::vector<T*> all;
    for (int i = LBound(); Count() > 0 && i <= UBound(); ++i)
      if (Exists(i)) all.push_back(&(*this)(i));
    return all;
  }

  void Wire(std::function<void(T&, int)> wire) {
    wire_ = std::move(wire);
    WireAll();
  }

 protected:
  void WireElement(Control& control, int index) override {
    if (wire_) wire_(static_cast<T&>(control), index);
  }

 private:
  std::function<void(T&, int)> wire_;
};

}  // namespace platform::forms
