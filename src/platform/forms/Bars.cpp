/*
 * Keeps the ProgressBar range rules and the TabStrip selection rules, and raises 380 when either
 * is broken. When Min or Max is narrowed, Value is pulled along so that it stays inside the range.
 * A tab chosen by code and a tab clicked by the user both go through SetSelectedItem, which raises
 * Click only when the chosen tab really changes.
 */
#include "platform/forms/Bars.h"

namespace platform::forms {

void ProgressBar::SetMin(float value) {
  if (value > S().max) automation::Raise(err::kInvalidPropertyValue);
  // Value follows only when Min actually changed: with Min 0, Max 100 and Value 10, SetMin(20)
  // stores 20 and lifts Value to 20.
  if (Update(W().min, value, "Min") && Raw().value < value) Update(Raw().value, value, "Value");
}

void ProgressBar::SetMax(float value) {
  if (value < S().min) automation::Raise(err::kInvalidPropertyValue);
  if (Update(W().max, value, "Max") && Raw().value > value) Update(Raw().value, value, "Value");
}

void ProgressBar::SetValue(float value) {
  const auto& s = S();
  if (value < s.min || value > s.max) automation::Raise(err::kInvalidPropertyValue);
  Update(W().value, value, "Value");
}

Tab* TabStrip::SelectedItem() const {
  const long count = tabs_.Count();
  if (count == 0) return nullptr;
  const long selected = S().selected;
  // A stored index outside 1..count, such as the initial 0, reads as tab 1, so a strip with tabs
  // always reports a chosen tab.
  return &tabs_.Item(selected >= 1 && selected <= count ? selected : 1);
}

void TabStrip::SetSelectedItem(Tab& tab) {
  const long index = tab.Index();
  // Rejects a tab whose own index points at a different item, which is the case for a tab of
  // another strip.
  if (&tabs_.Item(index) != &tab) automation::Raise(err::kInvalidPropertyValue);
  Tab* before = SelectedItem();
  W().selected = index;
  NotifyChanged("SelectedItem");
  // The previous choice is read before the write; comparing against it keeps a re-selection of the
  // shown tab from raising Click.
  if (before != &tab) RaiseEvent(Click);
}

void TabStrip::UserClickTab(Tab& tab) {
  if (!IsReachable()) return;
  // A click is ignored when the strip neither has the focus nor can get it.
  if (!HasFocus() && !UserFocus()) return;
  SetSelectedItem(tab);
}

}  // namespace platform::forms
