// How large a model a reader may build from one file. The package limits (PackageErrors.h) cap
// the bytes of a file and of its parts; a small file can still describe a huge model (one long
// text used by every cell, millions of empty elements), so the document and workbook readers
// also keep an account of what they build and refuse a file (RaiseTooLarge, PackageErrors.h) as
// soon as its model would pass the limit, before building further. A workbook's model keeps the
// account after it is read (excel/ModelAccount.h), for edits that make more than the file
// described.
//
// The limits are a machine setting (HKEY_CURRENT_USER "Software\Qarn\Files", REG_DWORD values
// "MaxModelMegabytes" and "MaxCells"); the defaults lie far above any real document or workbook.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform::system {
class Machine;
}

namespace platform::ooxml {

inline constexpr std::string_view kModelLimitsKey = "Software\\Qarn\\Files";

// What the sheet model is charged for one cell besides its text and formula: measured, with room.
inline constexpr std::uint64_t kCellModelBytes = 64;

struct ModelLimits {
  std::uint64_t maxModelBytes = std::uint64_t{2} << 30;
  std::uint64_t maxCells = 50'000'000;
};

// The machine's limits; a value missing or 0 takes the default.
ModelLimits ModelLimitsOf(system::Machine& machine);

// The account a reader keeps of one file's model. Every Charge raises RaiseTooLarge's refusal ("it
// describes more than can be opened within ...") once the total passes the limit.
class ModelBudget {
 public:
  explicit ModelBudget(const ModelLimits& limits) : limits_(limits) {}

  // Memory the model takes.
  void Charge(std::uint64_t bytes);
  // A cell, with the bytes of its text.
  void ChargeCell(std::uint64_t textBytes);
  // An XML part about to be parsed: its text and a node for every tag in it.
  void ChargeXml(std::string_view xml);
  // Raises as Charge would for `bytes` more, charging nothing: memory a reader holds only for a
  // while (a piece of a part it reads through).
  void CheckRoom(std::uint64_t bytes) const;

  const ModelLimits& limits() const { return limits_; }
  std::uint64_t bytes() const { return bytes_; }

 private:
  ModelLimits limits_;
  std::uint64_t bytes_ = 0;
  std::uint64_t cells_ = 0;
};

}  // namespace platform::ooxml
