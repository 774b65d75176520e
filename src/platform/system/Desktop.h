// The desktop services a program reaches through the Windows API: top-level windows (found by
// class, placed with SetWindowPos, brought to the front), keystrokes to the active window
// (SendKeys), the clipboard, GUIDs, the help viewer and the temporary folder. Everything is
// recorded so tests can see what a program did.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace platform::system {

// SetWindowPos arguments.
inline constexpr long HWND_TOPMOST = -1;
inline constexpr long HWND_NOTOPMOST = -2;
inline constexpr unsigned SWP_NOSIZE = 0x1;
inline constexpr unsigned SWP_NOMOVE = 0x2;
inline constexpr unsigned SWP_NOACTIVATE = 0x10;

struct SetWindowPosCall {
  long hWnd, insertAfter, x, y, cx, cy;
  unsigned flags;
};

struct Window {
  long hWnd = 0;
  std::string className;
  std::string caption;
  bool topmost = false;
  // Receives keystrokes sent while the window is active.
  std::function<void(const std::string& keys)> keyHandler;
  bool shown = true;
  // An application's main window that takes the front back (Excel's): runs when the desktop
  // brings it to the front on its own, as the window in front of it goes away. Windows without
  // one (forms, whose program hands its own front on) take no part in the front order.
  std::function<void()> broughtForward;
};

class Windows {
 public:
  // A new top-level window; the handle is never 0.
  long Create(std::string className, std::string caption);
  void Destroy(long hWnd);
  Window* Find(long hWnd);
  // FindWindowA: the most recently created window of the class (and caption, when given); 0 if
  // none.
  long FindWindowA(std::string_view className, std::string_view caption = {}) const;

  // Records the call; HWND_TOPMOST / HWND_NOTOPMOST change the window's topmost flag.
  // False (nothing recorded) for an unknown window.
  bool SetWindowPos(long hWnd, long insertAfter, long x, long y, long cx, long cy, unsigned flags);
  const std::vector<SetWindowPosCall>& SetWindowPosCalls() const { return positions_; }

  // The front order: each window made active comes to the top of it; 0 leaves no window in
  // front. When the window in front that takes the front back is destroyed or hidden, the desktop
  // brings forward the one that was in front before it, if one that takes the front back is still
  // shown (the most recently active), and runs its broughtForward; else no window is in front.
  void SetActive(long hWnd);
  long Active() const { return active_; }
  // ShowWindow: a hidden window cannot come to the front on its own. False for an unknown window.
  bool Show(long hWnd, bool shown);

  // SendKeys: recorded, then delivered to the active window's handler if it has one.
  void SendKeys(std::string_view keys, bool wait = false);
  const std::vector<std::string>& SentKeys() const { return sentKeys_; }

 private:
  // The front has gone from a window that takes it back: the next such window comes forward.
  void BringNextForward();

  std::vector<Window> windows_;
  std::vector<SetWindowPosCall> positions_;
  std::vector<std::string> sentKeys_;
  std::vector<long> front_;  // the windows made active, most recently last
  long nextHandle_ = 0x10010;
  long active_ = 0;
};

// The clipboard's picture format. A picture is held by its name, as the forms toolkit names
// pictures ("ImageList1:3", a resource number, a file).
inline constexpr std::string_view kPictureFormat = "Picture";

class Clipboard {
 public:
  void Clear();
  // Replaces everything the clipboard held with the text.
  void SetText(std::string text);
  std::string GetText() const { return text_; }
  // Data of another format (an Office application's own copied content, a picture), beside the
  // text and the other formats.
  void SetData(std::string format, std::any data);
  const std::any* GetData(std::string_view format) const;
  // The formats of the data held besides the text, in order of their names.
  std::vector<std::string> Formats() const;
  // The picture format's data.
  void SetPicture(std::string picture);
  std::optional<std::string> GetPicture() const;

 private:
  std::string text_;
  std::map<std::string, std::any, std::less<>> data_;
};

// CoCreateGuid. A seeded generator gives the same GUIDs every run (tests).
class Guids {
 public:
  explicit Guids(std::optional<std::uint64_t> seed = std::nullopt);
  // "{XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX}" in upper case.
  std::string CoCreateGuid();

 private:
  std::mt19937_64 random_;
};

struct HelpCall {
  std::string file;
  long command;
  long context;
};

// The compiled help viewer: opening a help file at a context is recorded.
class HelpViewer {
 public:
  void Show(std::string file, long command, long context) {
    calls_.push_back({std::move(file), command, context});
  }
  const std::vector<HelpCall>& Calls() const { return calls_; }

 private:
  std::vector<HelpCall> calls_;
};

}  // namespace platform::system
