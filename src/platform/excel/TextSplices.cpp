#include "platform/excel/TextSplices.h"

#include <cstring>

namespace platform::excel {
namespace {

void MoveRun(char* data, std::size_t start, std::size_t end, std::ptrdiff_t shift) {
  std::memmove(data + start + shift, data + start, end - start);
}

}  // namespace

void TextSplices::Add(std::size_t at, std::size_t length, std::string_view with) {
  texts_ += with;
  splices_.push_back({at, length, texts_.size()});
}

std::ptrdiff_t TextSplices::Growth(std::size_t k) const {
  return static_cast<std::ptrdiff_t>(splices_[k].withEnd - WithStart(k)) -
         static_cast<std::ptrdiff_t>(splices_[k].length);
}

std::size_t TextSplices::RunStart(std::size_t k) const {
  return k ? splices_[k - 1].at + splices_[k - 1].length : 0;
}

std::size_t TextSplices::RunEnd(std::size_t k, std::size_t size) const {
  return k < splices_.size() ? splices_[k].at : size;
}

std::size_t TextSplices::SizeAfter(std::size_t size) const {
  std::ptrdiff_t growth = 0;
  for (std::size_t k = 0; k < splices_.size(); ++k) growth += Growth(k);
  return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(size) + growth);
}

std::string TextSplices::Applied(std::string_view text) const {
  std::string out;
  out.reserve(SizeAfter(text.size()));
  for (std::size_t k = 0; k <= splices_.size(); ++k) {
    out.append(text.substr(RunStart(k), RunEnd(k, text.size()) - RunStart(k)));
    if (k < splices_.size())
      out.append(std::string_view(texts_).substr(WithStart(k), splices_[k].withEnd - WithStart(k)));
  }
  return out;
}

void TextSplices::ApplyInPlace(std::string& text) const {
  const std::size_t before = text.size(), after = SizeAfter(before);
  if (after > text.capacity()) {
    // A string grows its buffer to at least twice its size: one buffer of the result's size
    // instead, the old one given back as it is replaced.
    text = Applied(text);
    return;
  }
  if (after > before) text.resize(after);
  char* data = text.data();
  const std::size_t count = splices_.size();
  // Each run of kept text moves by what the splices before it added or took away. Runs moving
  // left are moved first to last and runs moving right last to first: neither kind then writes
  // over a run not yet moved, and the replacing texts go last into the gaps between the runs.
  std::ptrdiff_t shift = 0;
  for (std::size_t k = 0; k <= count; ++k) {
    if (shift < 0) MoveRun(data, RunStart(k), RunEnd(k, before), shift);
    if (k < count) shift += Growth(k);
  }
  for (std::size_t k = count + 1; k-- > 0;) {
    if (k < count) shift -= Growth(k);
    if (shift > 0) MoveRun(data, RunStart(k), RunEnd(k, before), shift);
  }
  for (std::size_t k = 0; k < count; ++k) {  // `shift` is back to 0 here
    const std::size_t from = WithStart(k);
    std::memcpy(data + splices_[k].at + shift, texts_.data() + from, splices_[k].withEnd - from);
    shift += Growth(k);
  }
  text.resize(after);
}

}  // namespace platform::excel
