// The package's [Content_Types].xml: a content type for every part, by default for the part's
// extension or overridden for the part itself. Extensions and part names compare without regard
// to letter case; entries keep the order they were read or added in.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace platform::ooxml {

class ContentTypes {
 public:
  // Defaults for "rels" and "xml", as every package has them.
  static ContentTypes Standard();
  // From the part's XML; an entry without its attributes raises kFileCorrupt.
  static ContentTypes Parse(const pugi::xml_document& document);
  std::string Serialize() const;

  // The override for the part, else the default for its extension, else "".
  std::string ContentTypeOf(std::string_view part) const;
  const std::string* Default(std::string_view extension) const;
  const std::string* Override(std::string_view part) const;

  void SetDefault(std::string_view extension, std::string_view contentType);
  void SetOverride(std::string_view part, std::string_view contentType);
  void RemoveOverride(std::string_view part);
  // Makes ContentTypeOf(part) answer contentType with the least change: nothing when it already
  // does, else an override.
  void Assign(std::string_view part, std::string_view contentType);

  // (extension, content type) and (part name without "/", content type), in order.
  const std::vector<std::pair<std::string, std::string>>& defaults() const { return defaults_; }
  const std::vector<std::pair<std::string, std::string>>& overrides() const { return overrides_; }

  // Whether anything changed since it was read: an unchanged part is written back as it was.
  bool modified() const { return modified_; }

 private:
  std::vector<std::pair<std::string, std::string>> defaults_;
  std::vector<std::pair<std::string, std::string>> overrides_;
  bool modified_ = false;
};

}  // namespace platform::ooxml
