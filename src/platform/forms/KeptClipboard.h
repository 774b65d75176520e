// Keeping what the user has on the clipboard while a program puts copies of its own there (a
// button face, a template's content moved to another file), and putting it back afterwards: the
// text and the picture, the two formats the Basic Clipboard object reaches, and every other format
// the clipboard held beside them (cells copied in Excel, an Office application's own copied
// content), so that what the user copied can still be pasted, and Excel, finding its copied cells
// there again, stays in its cut/copy mode.
#pragma once

#include <any>
#include <string>
#include <utility>
#include <vector>

namespace platform::forms {

class Clipboard;

struct KeptClipboard {
  std::string text;
  std::string picture;
  // The other formats by name, with their data.
  std::vector<std::pair<std::string, std::any>> otherFormats;
};

// What the clipboard holds now. Raises what reading it raises.
KeptClipboard KeepClipboard(const Clipboard& clipboard);
// Clears the clipboard, then puts back the kept text (when not empty), the kept picture and the
// other formats, each step on its own, a failing one passed over. Setting the text empties the
// clipboard of everything else, so the rest comes after it. Never raises.
void PutBackClipboard(Clipboard& clipboard, const KeptClipboard& kept) noexcept;

}  // namespace platform::forms
