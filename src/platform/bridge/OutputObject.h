// What a procedure hands back: an object read by member name. The ERP's names are irregular and
// are kept exactly: a scalar output is a member that answers a value ("getOermes", "errMessConv");
// a table output is a member that answers another output object ("getTgroup"), which has a list
// with a count ("sizeLong_tgroup", "sizeString") and an item accessor taking an index from 0
// ("getLong_tgroupAt", "getStringAt"). An object may hold several lists (a batch of records and
// its blocks). Member names compare without regard to letter case, as late binding does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/automation/Variant.h"

namespace platform::bridge {

class OutputObject : public automation::Object {
 public:
  OutputObject() = default;
  ~OutputObject() override;
  OutputObject(const OutputObject&) = delete;
  OutputObject& operator=(const OutputObject&) = delete;

  std::string TypeName() const override { return "Output"; }
  automation::Variant Invoke(std::string_view member, automation::CallKind kind,
                             std::span<automation::Variant> args) override;

  // A member answering a value (an object for a table output); replaces one of the same name.
  OutputObject& Set(std::string member, automation::Variant value);
  // A table output: a new output object answered by `member`.
  std::shared_ptr<OutputObject> AddTable(std::string member);
  // A list: its items through `itemMember`, its count through each of `sizeMembers`.
  OutputObject& SetList(std::string itemMember, std::vector<std::string> sizeMembers,
                        std::vector<automation::Variant> items);

  bool Has(std::string_view member) const;
  // Runs when the caller lets go of the object (the simulated ERP records it).
  void OnRelease(std::function<void()> released) { released_ = std::move(released); }

 private:
  struct List {
    std::string itemMember;
    std::vector<std::string> sizeMembers;
    std::vector<automation::Variant> items;
  };
  const automation::Variant* FindValue(std::string_view member) const;

  std::vector<std::pair<std::string, automation::Variant>> values_;
  std::vector<List> lists_;
  std::function<void()> released_;
};

}  // namespace platform::bridge
