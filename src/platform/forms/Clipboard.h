// The Basic runtime's Clipboard object over the machine's clipboard: text, and a picture in the
// picture format (vbCFBitmap), held by name as the forms toolkit names pictures. Setting text
// replaces everything the clipboard held, as the machine's clipboard does; setting a picture adds
// it beside the text, so whoever restores both puts the text first and the picture after it.
#pragma once

#include <string>

#include "platform/forms/DataObject.h"

namespace platform::system {
class Clipboard;
}

namespace platform::forms {

class Clipboard {
 public:
  explicit Clipboard(system::Clipboard& clipboard) : clipboard_(clipboard) {}

  void Clear();
  // The text; "" when the clipboard holds none. Another format than vbCFText raises 5.
  std::string GetText(int format = vbCFText) const;
  void SetText(const std::string& text, int format = vbCFText);
  // The picture; "" (an empty picture) when the clipboard holds none. Another format than
  // vbCFBitmap raises 5.
  std::string GetData(int format = vbCFBitmap) const;
  // Puts the picture on the clipboard; an empty picture puts nothing there.
  void SetData(const std::string& picture, int format = vbCFBitmap);

  // The machine's clipboard under it, with the formats the Basic object does not reach.
  system::Clipboard& machineClipboard() const { return clipboard_; }

 private:
  system::Clipboard& clipboard_;
};

}  // namespace platform::forms
