// The templates new documents are made from, kept as read: a run that makes a thousand documents
// from one template parses it once and gives each document a copy of its content, which shares
// the template's origin (PackageOrigin.h), so each save starts from the package opened once.
//
// The file is still read for every document, and its bytes decide: a kept template is used only
// while the file holds exactly the bytes it was read from, so a template changed on disk, however
// quickly and to whatever size, is parsed again. A few templates are kept; the one used least
// recently is given up first.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/word/DocumentContent.h"

namespace platform::ooxml {

class TemplateCache {
 public:
  // Parses a template's bytes; its errors pass through and nothing is kept then.
  using Parser = std::function<std::unique_ptr<word::DocumentContent>(std::string bytes)>;

  // A copy of the content of the template `file` (the host path) whose bytes were just read.
  std::unique_ptr<word::DocumentContent> Content(const std::string& file, std::string bytes,
                                                 const Parser& parse);

  // How many templates are kept at most.
  static constexpr std::size_t kCapacity = 4;

 private:
  struct Entry {
    std::string file;
    std::unique_ptr<const word::DocumentContent> content;
    std::uint64_t lastUse = 0;
  };
  void Keep(Entry entry);

  std::vector<Entry> entries_;
  std::uint64_t uses_ = 0;
};

}  // namespace platform::ooxml
