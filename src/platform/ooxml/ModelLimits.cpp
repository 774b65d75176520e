#include "platform/ooxml/ModelLimits.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/ooxml/PackageErrors.h"
#include "platform/system/Machine.h"

namespace platform::ooxml {
namespace {

// What the parser spends on one element or attribute besides its text: measured, with room.
constexpr std::uint64_t kXmlNodeBytes = 64;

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
  if (bytes > limits_.maxModelBytes - std::min(bytes_, limits_.maxModelBytes)) RefuseModel(limits_);
  bytes_ += bytes;
}

void ModelBudget::CheckRoom(std::uint64_t bytes) const {
  if (bytes > limits_.maxModelBytes - std::min(bytes_, limits_.maxModelBytes)) RefuseModel(limits_);
}

void ModelBudget::ChargeCell(std::uint64_t textBytes) {
  if (++cells_ > limits_.maxCells) RefuseModel(limits_);
  Charge(kCellModelBytes + textBytes);
}

void ModelBudget::ChargeXml(std::string_view xml) {
  std::uint64_t tags = 0;
  for (const char *at = xml.data(), *end = xml.data() + xml.size();
       (at = static_cast<const char*>(std::memchr(at, '<', static_cast<std::size_t>(end - at))));
       ++at)
    ++tags;
  Charge(xml.size() + tags * kXmlNodeBytes);
}

}  // namespace platform::ooxml
