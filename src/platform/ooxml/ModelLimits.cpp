#include "platform/ooxml/ModelLimits.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/ooxml/PackageErrors.h"
#include "platform/system/Machine.h"

namespace platform::ooxml {
namespace {

// What the parser spends on one node (an element, a text) and on one attribute besides its text:
// measured, with room.
constexpr std::uint64_t kXmlNodeBytes = 64;
constexpr std::uint64_t kXmlAttributeBytes = 40;

std::uint64_t Count(std::string_view text, char c) {
  std::uint64_t count = 0;
  for (const char *at = text.data(), *end = text.data() + text.size();
       (at = static_cast<const char*>(std::memchr(at, c, static_cast<std::size_t>(end - at))));
       ++at)
    ++count;
  return count;
}

std::uint64_t Setting(system::Machine& machine, std::string_view name, std::uint64_t fallback) {
  const auto value =
      machine.registry().QueryValue(system::Hive::CurrentUser, kModelLimitsKey, name);
  const std::uint64_t number = value ? value->AsDword() : 0;
  return number ? number : fallback;
}

[[noreturn]] void RefuseModel(const ModelLimits& limits) {
  ooxml::RaiseTooLarge("it describes more than can be opened within " +
                       std::to_string(limits.maxModelBytes >> 20) + " MB and " +
                       std::to_string(limits.maxCells) + " cells");
}

}  // namespace

ModelLimits ModelLimitsOf(system::Machine& machine) {
  const ModelLimits defaults;
  ModelLimits limits;
  limits.maxModelBytes = Setting(machine, "MaxModelMegabytes", defaults.maxModelBytes >> 20) << 20;
  limits.maxCells = Setting(machine, "MaxCells", defaults.maxCells);
  return limits;
}

void ModelBudget::Charge(std::uint64_t bytes) {
  CheckRoom(bytes);
  bytes_ += bytes;
}

void ModelBudget::CheckRoom(std::uint64_t bytes) const {
  const std::uint64_t now = bytes_ + held_;
  if (bytes > limits_.maxModelBytes - std::min(now, limits_.maxModelBytes)) RefuseModel(limits_);
}

void ModelBudget::ChargeCell(std::uint64_t textBytes) {
  if (++cells_ > limits_.maxCells) RefuseModel(limits_);
  Charge(kCellModelBytes + textBytes);
}

void ModelBudget::ChargeXml(std::string_view xml) {
  Charge(xml.size() + XmlTreeBytes(xml));
}

void HeldBytes::Set(std::uint64_t bytes) {
  if (bytes > bytes_) budget_.CheckRoom(bytes - bytes_);
  budget_.held_ = budget_.held_ - bytes_ + bytes;
  bytes_ = bytes;
}

// Each "<" opens at most one element and ends at most one text (the spaces between tags are kept
// as texts); each attribute has its "=" (one in a text or a value counts too, which errs on the
// safe side).
std::uint64_t XmlTreeBytes(std::string_view xml) {
  return Count(xml, '<') * 2 * kXmlNodeBytes + Count(xml, '=') * kXmlAttributeBytes;
}

}  // namespace platform::ooxml
