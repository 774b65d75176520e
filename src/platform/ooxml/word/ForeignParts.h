// Parts that markup from another file refers to, brought into the package being written: a
// picture pasted from another document comes with its image part, under a relationship of the
// part being written and a part name the package does not use yet. Each part is brought once per
// write. Markup from another part of the same file (a header's picture pasted into the main text)
// refers to the part it referred to, under a relationship of the part being written.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include <pugixml.hpp>

#include "platform/ooxml/Package.h"
#include "platform/word/CharacterFormat.h"

namespace platform::ooxml {

class ForeignParts {
 public:
  // `part` is the part written; `home` the origin of the package written (null for a new one).
  ForeignParts(Package& package, std::string part, const word::FileOrigin* home)
      : package_(package), part_(std::move(part)), home_(home) {}

  // Points every relationship reference (an attribute in the relationships namespace) of `node`
  // and what it holds at this package's copy of what it referred to in `origin` (a file's origin:
  // its main part's references; a PartOrigin: that part's). References the origin cannot resolve
  // stay as they are.
  void Adopt(pugi::xml_node node, const word::FileOrigin& origin);

 private:
  struct Source {
    Package package;
    std::string part;  // whose relationships the markup refers to
    bool home;         // a part of the package written: what it refers to is there already
  };

  Source* SourceOf(const word::FileOrigin& origin);
  std::string MapRelationship(const word::FileOrigin& origin, Source& source,
                              const std::string& id);
  std::string CopyPart(const word::FileOrigin& origin, Source& source, const std::string& part);
  std::string FreeName(const std::string& part) const;

  Package& package_;
  std::string part_;
  const word::FileOrigin* home_;
  std::map<const word::FileOrigin*, std::unique_ptr<Source>> sources_;
  std::map<std::pair<const word::FileOrigin*, std::string>, std::string> relationships_;
  std::map<std::pair<const word::FileOrigin*, std::string>, std::string> parts_;
};

}  // namespace platform::ooxml
