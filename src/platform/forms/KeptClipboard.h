// Keeping what the user has on the clipboard while a program puts copies of its own there (a
// button face, a template's content moved to another file), and putting it back afterwards: the
// text and the picture, the two formats the Basic Clipboard object reaches. Anything else the
// clipboard held (an Office application's own copied content, cells copied in Excel) does not come
// back.
#pragma once

#include <string>

namespace platform::forms {

class Clipboard;

struct KeptClipboard {
  std::string text;
  std::string picture;
};

// What the clipboard holds now. Raises what reading it raises.
KeptClipboard KeepClipboard(const Clipboard& clipboard);
// Clears the clipboard, then puts back the kept text (when not empty) and the kept picture, each
// step on its own, a failing one passed over. Setting the text empties the clipboard of everything
// else, so the picture comes after it. Never raises.
void PutBackClipboard(Clipboard& clipboard, const KeptClipboard& kept) noexcept;

}  // namespace platform::forms
