#include "platform/ooxml/excel/SheetDataStream.h"

#include <cstring>
#include <optional>

#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/excel/XmlScanner.h"

namespace platform::ooxml::excel {
namespace {

constexpr std::string_view kName = "sheetData";

bool IsPrefixChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.';
}

bool EndsName(char c) {
  return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Walks a start tag from `scanned` towards its end, minding quoted attribute values, and gives
// where it ends; npos when the text holds no end yet, `scanned` and `quote` then saying where the
// walk stopped, so that it goes on from there once there is more text.
std::size_t EndOfStartTag(std::string_view xml, std::size_t& scanned, char& quote) {
  std::size_t i = scanned;
  while (i < xml.size()) {
    const std::size_t mark = quote ? xml.find(quote, i) : xml.find_first_of("\"'>", i);
    if (mark == std::string_view::npos) break;
    if (!quote && xml[mark] == '>') {
      scanned = mark;
      return mark;
    }
    quote = quote ? 0 : xml[mark];
    i = mark + 1;
  }
  scanned = xml.size();
  return std::string_view::npos;
}

// Longest markup opening the text walker tells apart ("<![CDATA[").
constexpr std::size_t kLongestOpening = 9;

}  // namespace

SheetDataStream::SheetDataStream(PartSource& source, std::string_view partName, ModelBudget& budget)
    : source_(source), partName_(partName), held_(budget) {
  FindStart();
  // What the start's search grew the buffer to is given back once the text before is kept.
  if (buffer_.capacity() > kWindowBytes) buffer_.shrink_to_fit();
  Hold();
}

void SheetDataStream::Hold(std::size_t growing) {
  const std::size_t texts = buffer_.capacity() + before_.capacity() + after_.capacity() + growing;
  held_.Set(texts > kWindowBytes ? texts - kWindowBytes : 0);
}

void SheetDataStream::Reserve(std::string& text, std::size_t size, std::size_t also) {
  const std::size_t grown = size > text.capacity() ? std::max(size, 2 * text.capacity()) : 0;
  Hold(grown + also);  // raises before anything grows
  if (grown) text.reserve(grown);
  Hold();
}

void SheetDataStream::Fail(std::string_view what) const {
  RaiseCorrupt(partName_ + ": " + std::string(what));
}

bool SheetDataStream::Fill() {
  if (ended_) return false;
  if (!chunk_) chunk_ = std::make_unique_for_overwrite<char[]>(kChunk);
  // Until sheetData is found, what the buffer holds is to be copied once more as the text before.
  Reserve(buffer_, buffer_.size() + kChunk, phase_ == Phase::Before ? buffer_.size() + kChunk : 0);
  const std::size_t read = source_.Read(chunk_.get(), kChunk);
  buffer_.append(chunk_.get(), read);
  ended_ = read == 0;
  return !ended_;
}

// The first "<sheetData" (under any prefix) whose start tag is whole, as the rest of the part is
// read as a tree without it. A candidate's tag that goes on past what is read so far is walked on
// from where the walk stopped as more of the part comes: a tag of any length is walked once.
void SheetDataStream::FindStart() {
  std::size_t from = 0;
  std::optional<Candidate> candidate;
  for (;;) {
    const std::string_view xml = buffer_;
    bool more = false;
    if (!candidate) candidate = NextCandidate(xml, from, more);
    if (candidate) {
      const std::size_t close = EndOfStartTag(xml, candidate->scanned, candidate->quote);
      if (close != std::string_view::npos) {
        found_ = true;
        qualifiedName_ =
            std::string(xml.substr(candidate->start, candidate->nameEnd - candidate->start));
        before_ = std::string(xml.substr(0, candidate->start - 1));
        const bool empty = xml[close - 1] == '/';
        buffer_.erase(0, close + 1);
        phase_ = empty ? Phase::After : Phase::Content;
        return;
      }
      if (ended_) Fail("an unclosed sheetData");
      more = true;
    }
    if (buffer_.size() > kMaxXmlBytes) Fail("too large to read");
    if (!Fill()) {
      if (more) continue;  // the part's end tells the last candidate
      before_ = std::move(buffer_);
      buffer_.clear();
      phase_ = Phase::Done;
      return;
    }
  }
}

std::optional<SheetDataStream::Candidate> SheetDataStream::NextCandidate(std::string_view xml,
                                                                         std::size_t& from,
                                                                         bool& more) const {
  for (std::size_t at = xml.find(kName, from); at != std::string_view::npos;
       at = xml.find(kName, at + 1)) {
    const std::size_t after = at + kName.size();
    if (after >= xml.size()) {
      // The name may go on: looked at again once more of the part is read.
      more = !ended_;
      from = at;
      return std::nullopt;
    }
    if (!EndsName(xml[after])) continue;
    std::size_t start = at;
    if (start > 0 && xml[start - 1] == ':') {
      --start;
      while (start > 0 && IsPrefixChar(xml[start - 1])) --start;
    }
    if (start == 0 || xml[start - 1] != '<') continue;
    return Candidate{start, after, after, 0};
  }
  from = xml.size() >= kName.size() ? xml.size() - kName.size() + 1 : 0;
  return std::nullopt;
}

bool SheetDataStream::NextWindow(std::string_view& window) {
  if (phase_ != Phase::Content) return false;
  // The window given last is read: what it held goes.
  buffer_.erase(0, windowStart_);
  scanned_ -= windowStart_;
  cut_ -= windowStart_;
  if (markup_ == Markup::EndTag) tagStart_ -= windowStart_;
  windowStart_ = 0;
  // The room an element larger than a window took is given back after it.
  if (buffer_.capacity() > kWindowBytes && buffer_.size() < kChunk) {
    buffer_.shrink_to_fit();
    Hold();
  }
  for (;;) {
    Track();
    if (endTag_ != std::string::npos) {
      window = std::string_view(buffer_).substr(0, endTag_);
      Hold(buffer_.size() - afterEndTag_);
      after_ = buffer_.substr(afterEndTag_);
      Hold();
      windowStart_ = buffer_.size();
      phase_ = Phase::After;
      return true;
    }
    if (cut_ >= kChunk / 2) {
      window = std::string_view(buffer_).substr(0, cut_);
      windowStart_ = cut_;
      return true;
    }
    if (ended_) Fail("an unclosed sheetData");
    // One element larger than a chunk is held whole while the model has room for it (Fill).
    Fill();
  }
}

void SheetDataStream::Track() {
  while (scanned_ < buffer_.size() && endTag_ == std::string::npos) {
    const std::size_t from = scanned_;
    switch (markup_) {
      case Markup::Text:
        TrackText();
        break;
      case Markup::StartTag:
      case Markup::EndTag:
        TrackTag();
        break;
      case Markup::Comment:
        TrackUntil("-->");
        break;
      case Markup::Cdata:
        TrackUntil("]]>");
        break;
      case Markup::Instruction:
        TrackUntil("?>");
        break;
      case Markup::Declaration:
        TrackUntil(">");
        break;
    }
    if (scanned_ == from) return;  // waits for more of the part
  }
}

void SheetDataStream::TrackText() {
  const std::size_t at = NextTagOpening(buffer_, scanned_);
  // Text between the rows is nobody's: a window may end anywhere in it.
  if (depth_ == 0) cut_ = at;
  if (at == buffer_.size()) {
    scanned_ = at;
    return;
  }
  const std::string_view rest = std::string_view(buffer_).substr(at);
  if (rest.size() < kLongestOpening && !ended_) {
    scanned_ = at;  // the opening may not be whole yet
    return;
  }
  if (rest.starts_with("<!--")) {
    markup_ = Markup::Comment, scanned_ = at + 4;
  } else if (rest.starts_with("<![CDATA[")) {
    markup_ = Markup::Cdata, scanned_ = at + 9;
  } else if (rest.starts_with("<?")) {
    markup_ = Markup::Instruction, scanned_ = at + 2;
  } else if (rest.starts_with("<!")) {
    markup_ = Markup::Declaration, scanned_ = at + 2;
  } else if (rest.starts_with("</")) {
    markup_ = Markup::EndTag, scanned_ = at + 2, tagStart_ = at;
  } else {
    markup_ = Markup::StartTag, scanned_ = at + 1;
  }
}

void SheetDataStream::TrackTag() {
  const std::string_view xml = buffer_;
  std::size_t i = scanned_;
  // Runs of plain name and attribute characters, then a quoted value skipped whole.
  for (;;) {
    if (quote_) {
      while (i < xml.size() && xml[i] != quote_) ++i;
      if (i == xml.size()) break;
      quote_ = 0;
      ++i;
    }
    while (i < xml.size() && xml[i] != '>' && xml[i] != '"' && xml[i] != '\'') ++i;
    if (i == xml.size() || xml[i] == '>') break;
    if (markup_ == Markup::StartTag) quote_ = xml[i];
    ++i;
  }
  scanned_ = i;
  if (i == xml.size()) return;  // the tag goes on in the next chunk
  const bool start = markup_ == Markup::StartTag;
  markup_ = Markup::Text;
  scanned_ = i + 1;
  if (start) {
    if (xml[i - 1] != '/')
      ++depth_;
    else if (depth_ == 0)
      cut_ = scanned_;  // an element that closes itself
    return;
  }
  if (depth_ > 0) {
    if (--depth_ == 0) cut_ = scanned_;
    return;
  }
  // sheetData's own end tag: its name must be sheetData's.
  std::string_view name = xml.substr(tagStart_ + 2, i - tagStart_ - 2);
  while (!name.empty() && EndsName(name.back())) name.remove_suffix(1);
  if (name != qualifiedName_) Fail("an end tag that does not match");
  endTag_ = tagStart_;
  afterEndTag_ = scanned_;
}

void SheetDataStream::TrackUntil(std::string_view end) {
  const std::size_t found = std::string_view(buffer_).find(end, scanned_);
  if (found == std::string_view::npos) {
    const std::size_t keep = end.size() - 1;
    scanned_ = std::max(scanned_, buffer_.size() > keep ? buffer_.size() - keep : 0);
    return;
  }
  scanned_ = found + end.size();
  markup_ = Markup::Text;
  if (depth_ == 0) cut_ = scanned_;
}

std::string SheetDataStream::Head() {
  XmlScanner scanner(before_, partName_);
  // To the end, and past the end tag an element that closes itself gives.
  for (auto token = XmlScanner::Token::Text;
       scanner.offset() < before_.size() ||
       (token == XmlScanner::Token::StartTag && scanner.selfClosing());)
    token = scanner.Next();
  const auto& open = scanner.openElements();
  std::size_t size = before_.size() + qualifiedName_.size() + 3;
  for (const auto& element : open) size += element.size() + 3;
  Hold(size);
  std::string head;
  head.reserve(size);
  head.append(before_).append("<").append(qualifiedName_).append("/>");
  for (auto element = open.rbegin(); element != open.rend(); ++element)
    head.append("</").append(*element).append(">");
  Hold();
  return head;
}

std::string SheetDataStream::Skeleton() {
  if (phase_ == Phase::After) ReadRest();
  if (!found_) return std::move(before_);
  const std::size_t size = before_.size() + qualifiedName_.size() + after_.size() + 3;
  Hold(size);
  std::string skeleton;
  skeleton.reserve(size);
  skeleton.append(before_).append("<").append(qualifiedName_).append("/>").append(after_);
  // The texts are the skeleton's now: the caller holds it.
  before_ = std::string();
  after_ = std::string();
  Hold();
  return skeleton;
}

void SheetDataStream::ReadRest() {
  buffer_.erase(0, windowStart_);  // the last window's
  for (;;) {
    Reserve(after_, after_.size() + buffer_.size());
    after_ += buffer_;
    buffer_.clear();
    if (after_.size() > kMaxXmlBytes) Fail("too large to read");
    if (!Fill()) break;
  }
  buffer_ = std::string();
  Hold();
  phase_ = Phase::Done;
}

}  // namespace platform::ooxml::excel
