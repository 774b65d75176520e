/*
 * Keeps each control array as an ordered map from index to a control that the form holds. Design
 * elements enter through AddDesign. LoadElement builds a run-time element from the lowest-index
 * element: it copies that element's properties, clears its contents and hides it. Every new
 * element is passed to the array's wiring callback with its index. UnloadElement and
 * DropRunTimeElements remove only elements loaded at run time, taking each out of the map before
 * the form removes it.
 */
#include "platform/forms/ControlArray.h"

#include "platform/forms/Form.h"

namespace platform::forms {

using automation::Raise;

ControlArrayBase::ControlArrayBase(Form& form, std::string name)
    : form_(form), name_(std::move(name)) {
  form.RegisterArray(*this);
}

long ControlArrayBase::Count() const {
  form_.EnsureLoaded();
  return static_cast<long>(elements_.size());
}

int ControlArrayBase::LBound() const {
  form_.EnsureLoaded();
  // Both bounds come from the map's sorted keys: elements 2 and 5 give LBound 2 and UBound 5,
  // while an empty array gives 0 and -1, so a loop from LBound to UBound runs zero times.
  return elements_.empty() ? 0 : elements_.begin()->first;
}

int ControlArrayBase::UBound() const {
  form_.EnsureLoaded();
  return elements_.empty() ? -1 : elements_.rbegin()->first;
}

Control& ControlArrayBase::Element(int index) const {
  form_.EnsureLoaded();
  const auto found = elements_.find(index);
  if (found == elements_.end())
    Raise(err::kControlArrayElementMissing, {},
          "Control array element '" + std::to_string(index) + "' doesn't exist");
  return *found->second;
}

Control& ControlArrayBase::AddDesign(std::unique_ptr<Control> control, int index) {
  // Unlike the other members, this does not load the form first.
  if (elements_.count(index)) Raise(err::kObjectAlreadyLoaded);
  Control& added = form_.AddControl(std::move(control), index, false);
  elements_[index] = &added;
  WireElement(added, index);
  return added;
}

Control& ControlArrayBase::LoadElement(std::unique_ptr<Control> control, int index) {
  form_.EnsureLoaded();
  if (elements_.count(index)) Raise(err::kObjectAlreadyLoaded);
  if (elements_.empty()) Raise(err::kControlArrayElementMissing);
  // The lowest index is the template: with elements 0 and 3, Load(5) copies element 0.
  const Control& lowest = *elements_.begin()->second;
  Control& added = form_.AddControl(std::move(control), index, true);
  added.CopyFrom(lowest);
  added.ClearContents();
  // Written directly, so hiding the copy notifies no listener.
  added.common_.visible = false;
  elements_[index] = &added;
  if (form_.IsLoaded()) added.OnFormLoaded();
  WireElement(added, index);
  return added;
}

void ControlArrayBase::UnloadElement(int index) {
  Control& element = Element(index);
  if (!element.loadedAtRunTime_) Raise(err::kCannotUnloadDesignControl);
  // The map entry goes before the form removes the control, so the array never lists a control
  // that is being removed.
  elements_.erase(index);
  form_.RemoveControl(element);
}

void ControlArrayBase::WireAll() {
  for (const auto& [index, control] : elements_) WireElement(*control, index);
}

void ControlArrayBase::DropRunTimeElements() {
  for (auto it = elements_.begin(); it != elements_.end();) {
    if (it->second->loadedAtRunTime_) {
      Control* element = it->second;
      // erase returns the next iterator, which keeps the loop valid; the pointer is saved first
      // because the entry is gone afterwards.
      it = elements_.erase(it);
      form_.RemoveControl(*element);
    } else {
      ++it;
    }
  }
}

}  // namespace platform::forms
