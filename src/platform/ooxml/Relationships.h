// The relationships of one source: the package itself ("_rels/.rels") or a part
// ("word/_rels/document.xml.rels" for "word/document.xml"). Ids are unique within the set and
// compare exactly; relationships keep the order they were read or added in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace platform::ooxml {

enum class TargetMode { Internal, External };

struct Relationship {
  std::string id;
  std::string type;
  // A part relative to the source's folder (or from the root with a leading "/") when internal; a
  // URI when external.
  std::string target;
  TargetMode targetMode = TargetMode::Internal;
};

class Relationships {
 public:
  // An empty set of a source ("" = the package).
  explicit Relationships(std::string source) : source_(std::move(source)) {}
  // From a relationships part; a relationship without Id, Type or Target, a repeated Id or an
  // unknown TargetMode raises kFileCorrupt naming `partName`.
  static Relationships Parse(std::string source, const pugi::xml_document& document,
                             std::string_view partName);
  std::string Serialize() const;

  const std::string& source() const { return source_; }
  const std::vector<Relationship>& items() const { return items_; }
  bool empty() const { return items_.empty(); }

  const Relationship* Find(std::string_view id) const;
  // The first relationship of a type, and all of them.
  const Relationship* FindByType(std::string_view type) const;
  std::vector<const Relationship*> FindAllByType(std::string_view type) const;

  // Adds a relationship under a new id ("rId<n>", the lowest n not taken from the count on) and
  // returns the id.
  std::string Add(std::string_view type, std::string_view target,
                  TargetMode mode = TargetMode::Internal);
  // Adds one with its own id: 457 (key already in collection) when the id is taken, 5 when empty.
  void Add(Relationship relationship);
  bool Remove(std::string_view id);

  // Whether anything changed since it was read: an unchanged part is written back as it was.
  bool modified() const { return modified_; }

 private:
  std::string source_;
  std::vector<Relationship> items_;
  bool modified_ = false;
};

}  // namespace platform::ooxml
