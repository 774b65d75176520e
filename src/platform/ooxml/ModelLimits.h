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
// For one row (its format, height and cells' list, in the row store) and one column's entry,
// besides the attributes the file wrote for them: measured, with room.
inline constexpr std::uint64_t kRowModelBytes = 72;
inline constexpr std::uint64_t kColumnModelBytes = 128;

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
  // What the model was charged, without what is held for a while.
  std::uint64_t bytes() const { return bytes_; }

 private:
  friend class HeldBytes;

  ModelLimits limits_;
  std::uint64_t bytes_ = 0;
  std::uint64_t cells_ = 0;
  // Held for a while beside the model (HeldBytes): every charge and check counts it too, so that
  // a read never holds more than the limit, what it holds on the way included.
  std::uint64_t held_ = 0;
};

// Memory a reader holds for a while beside the model it builds (a part's text, a tree read from
// it, a buffer grown for one large element), counted in its budget while it is held: the hold is
// set before what it counts grows, and raises the budget's refusal when that would not fit.
class HeldBytes {
 public:
  explicit HeldBytes(ModelBudget& budget) : budget_(budget) {}
  ~HeldBytes() { budget_.held_ -= bytes_; }
  HeldBytes(const HeldBytes&) = delete;
  HeldBytes& operator=(const HeldBytes&) = delete;

  // Holds `bytes` in all from now on; raises, holding what it held, when more would not fit.
  void Set(std::uint64_t bytes);
  std::uint64_t bytes() const { return bytes_; }

 private:
  ModelBudget& budget_;
  std::uint64_t bytes_ = 0;
};

// What a tree parsed from the text takes besides the text itself: a node for every tag and text,
// and an entry for every attribute.
std::uint64_t XmlTreeBytes(std::string_view xml);

}  // namespace platform::ooxml
