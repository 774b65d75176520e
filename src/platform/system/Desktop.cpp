/*
 * Keeps the desktop in memory: windows in creation order, a separate front order of activated
 * handles, a clipboard holding text beside a name-sorted map of other formats, and a GUID
 * generator on a 64-bit Mersenne Twister. When the active window that takes the front back is
 * destroyed or hidden, the front order is walked for the next shown such window, and its handler
 * runs.
 */
#include "platform/system/Desktop.h"

#include <cstdio>

#include "platform/automation/Collection.h"

namespace platform::system {

long Windows::Create(std::string className, std::string caption) {
  Window w;
  w.hWnd = nextHandle_;
  // Handles start at 0x10010 and step by 0x10, so the first two windows get 0x10010 and 0x10020.
  nextHandle_ += 0x10;
  w.className = std::move(className);
  w.caption = std::move(caption);
  windows_.push_back(std::move(w));
  return windows_.back().hWnd;
}

void Windows::Destroy(long hWnd) {
  const Window* leaving = Find(hWnd);
  // Read before erasing, since Find can no longer see the window afterwards.
  const bool takesFrontBack = leaving && leaving->broughtForward;
  std::erase_if(windows_, [&](const Window& w) { return w.hWnd == hWnd; });
  std::erase(front_, hWnd);
  // Only the loss of the active window moves the front; destroying a window behind it changes
  // nothing more.
  if (active_ != hWnd) return;
  active_ = 0;
  if (takesFrontBack) BringNextForward();
}

void Windows::SetActive(long hWnd) {
  active_ = hWnd;
  if (hWnd == 0) return;
  // Moving the handle rather than adding it keeps each handle once in the front order, most
  // recently active last.
  std::erase(front_, hWnd);
  front_.push_back(hWnd);
}

bool Windows::Show(long hWnd, bool shown) {
  Window* window = Find(hWnd);
  if (!window) return false;
  window->shown = shown;
  // Showing a window, or hiding one that is not active, changes only its flag.
  if (shown || active_ != hWnd) return true;
  active_ = 0;
  if (window->broughtForward) BringNextForward();
  return true;
}

void Windows::BringNextForward() {
  long next = 0;
  for (auto it = front_.rbegin(); it != front_.rend() && next == 0; ++it) {
    const Window* window = Find(*it);
    if (window && window->shown && window->broughtForward) next = *it;
  }
  if (next == 0) return;
  // Held apart: the handler may change the window list.
  const auto broughtForward = Find(next)->broughtForward;
  SetActive(next);
  broughtForward();
}

Window* Windows::Find(long hWnd) {
  for (auto& w : windows_)
    if (w.hWnd == hWnd) return &w;
  return nullptr;
}

long Windows::FindWindowA(std::string_view className, std::string_view caption) const {
  // Scanning from the back finds the newest match. An empty class or caption matches any, and the
  // class comparison ignores case while the caption comparison does not.
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if (!className.empty() && !automation::EqualsIgnoreCase(it->className, className)) continue;
    if (!caption.empty() && it->caption != caption) continue;
    return it->hWnd;
  }
  return 0;
}

bool Windows::SetWindowPos(long hWnd, long insertAfter, long x, long y, long cx, long cy,
                           unsigned flags) {
  Window* w = Find(hWnd);
  if (!w) return false;
  positions_.push_back({hWnd, insertAfter, x, y, cx, cy, flags});
  if (insertAfter == HWND_TOPMOST) w->topmost = true;
  if (insertAfter == HWND_NOTOPMOST) w->topmost = false;
  return true;
}

void Windows::SendKeys(std::string_view keys, bool) {
  sentKeys_.emplace_back(keys);
  // The keys are recorded even when no window is active or the active one has no handler.
  if (Window* w = Find(active_); w && w->keyHandler) w->keyHandler(std::string(keys));
}

void Clipboard::Clear() {
  text_.clear();
  data_.clear();
}

void Clipboard::SetText(std::string text) {
  // Setting text drops every other format, while SetData keeps the text.
  data_.clear();
  text_ = std::move(text);
}

void Clipboard::SetData(std::string format, std::any data) {
  data_[std::move(format)] = std::move(data);
}

const std::any* Clipboard::GetData(std::string_view format) const {
  const auto found = data_.find(format);
  return found == data_.end() ? nullptr : &found->second;
}

std::vector<std::string> Clipboard::Formats() const {
  std::vector<std::string> formats;
  for (const auto& [format, data] : data_) formats.push_back(format);
  return formats;
}

void Clipboard::SetPicture(std::string picture) {
  SetData(std::string(kPictureFormat), std::move(picture));
}

std::optional<std::string> Clipboard::GetPicture() const {
  const std::any* data = GetData(kPictureFormat);
  if (!data) return std::nullopt;
  const auto* picture = std::any_cast<std::string>(data);
  // Data stored under the picture format as another type gives no picture.
  return picture ? std::optional<std::string>(*picture) : std::nullopt;
}

Guids::Guids(std::optional<std::uint64_t> seed)
    : random_(seed ? *seed
                   : std::random_device{}() ^ (std::uint64_t{std::random_device{}()} << 32)) {}

std::string Guids::CoCreateGuid() {
  const std::uint64_t a = random_(), b = random_();
  char text[40];
  // Two 64-bit draws fill the fields; the third group's leading 4 and the fourth group's top bits
  // forced to binary 10 give the version 4, variant 1 layout.
  std::snprintf(text, sizeof text, "{%08X-%04X-4%03X-%04X-%012llX}", static_cast<unsigned>(a >> 32),
                static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFF),
                static_cast<unsigned>(0x8000 | ((b >> 48) & 0x3FFF)),
                static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFULL));
  return text;
}

}  // namespace platform::system
