// How the wizard's paired lists move what the designer selected.
//
// A move walks the list from its first item: a selected item is handed to `handle` and then leaves
// the list, the position staying where it was (the next item has moved up); any other item is
// stepped over. Items go in list order; when the walk ends the position is the list's remaining
// count plus one.
//
//   MoveSelectedItems(lvwTables, [&](ListItem& item) { ...put it on the other side... });
//
// The table moves, Unselect and the removal of a chosen field pass over a step that fails and go
// on with the next one (PassOver), so that the lists stay usable.
//
// Enter and Space in a list do the list's move. The key then goes no further: while the list has
// the focus its move button is the default button, which would otherwise move the next item too.
#pragma once

#include "platform/automation/AutomationError.h"
#include "platform/automation/Variant.h"
#include "platform/forms/Constants.h"
#include "platform/forms/ListView.h"

namespace designer::wizard {

template <class Handle>
void MoveSelectedItems(platform::forms::ListView& list, Handle&& handle) {
  auto& items = list.ListItems();
  for (long position = 1; position <= items.Count();) {
    platform::forms::ListItem& item = items.Item(platform::automation::Variant(position));
    if (!item.Selected()) {
      ++position;
      continue;
    }
    const auto keep = item.shared_from_this();
    handle(item);
    if (!item.IsRemoved()) items.Remove(item);
  }
}

template <class Step>
void PassOver(Step&& step) {
  try {
    step();
  } catch (const platform::automation::AutomationError&) {
  }
}

// For a list's KeyPress.
template <class Move>
void MoveOnEnterOrSpace(int& keyAscii, Move&& move) {
  if (keyAscii != platform::forms::vbKeyReturn && keyAscii != platform::forms::vbKeySpace) return;
  keyAscii = 0;
  move();
}

}  // namespace designer::wizard
