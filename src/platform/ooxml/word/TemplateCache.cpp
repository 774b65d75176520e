/*
 * Gives out copies of parsed templates and keeps each template's parsed content against its host
 * path, reusing it only while the bytes just read equal the bytes behind that content. Content
 * looks the path up, and a hit with equal bytes is returned as a clone. A miss or changed bytes
 * leads to a fresh parse, which Keep stores under a rising use counter. When the store is full,
 * Keep gives up the entry with the lowest counter.
 */
#include "platform/ooxml/word/TemplateCache.h"

#include <algorithm>

#include "platform/ooxml/word/PackageOrigin.h"

namespace platform::ooxml {
namespace {

// The bytes the content was read from.
const std::string* BytesOf(const word::DocumentContent& content) {
  // Content that has no PackageOrigin yields null here, so its entry never matches and is parsed
  // again.
  const auto* origin = dynamic_cast<const PackageOrigin*>(content.origin().get());
  return origin ? &origin->bytes() : nullptr;
}

}  // namespace

std::unique_ptr<word::DocumentContent> TemplateCache::Content(const std::string& file,
                                                              std::string bytes,
                                                              const Parser& parse) {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& entry) { return entry.file == file; });
  if (found != entries_.end()) {
    const std::string* kept = BytesOf(*found->content);
    if (kept && *kept == bytes) {
      found->lastUse = ++uses_;
      return found->content->Clone();
    }
    // The stale entry goes before parsing, so a parse that throws leaves no entry for this file.
    entries_.erase(found);
  }
  std::unique_ptr<const word::DocumentContent> content = parse(std::move(bytes));
  // The clone is taken before the content moves into the entry.
  auto copy = content->Clone();
  Keep(Entry{file, std::move(content), ++uses_});
  return copy;
}

void TemplateCache::Keep(Entry entry) {
  // At four entries with uses 1, 5, 3 and 7, the one at 1 is erased before the new one is added.
  if (entries_.size() >= kCapacity)
    entries_.erase(
        std::min_element(entries_.begin(), entries_.end(),
                         [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; }));
  entries_.push_back(std::move(entry));
}

}  // namespace platform::ooxml
