// What a cell holds: nothing, a number (dates are numbers with a date format), a text of its own
// or one of the file's shared strings, or a logical value. A formula cell holds the value its
// formula last gave.
//
// A large sheet is mostly cells, so a value takes sixteen bytes: a text of its own of up to 15
// bytes (most cells' texts) is held in place, a longer one in a block of its own, a shared string
// as one reference to its entry. Two values are equal when they are of one kind and alike: a text
// of its own is not the shared string of the same text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/excel/CellText.h"

namespace platform::excel {

class CellValue {
 public:
  CellValue() noexcept = default;
  CellValue(double number) noexcept;
  CellValue(bool logical) noexcept;
  CellValue(std::string_view text);
  CellValue(const std::string& text) : CellValue(std::string_view(text)) {}
  CellValue(const char* text) : CellValue(std::string_view(text)) {}
  CellValue(SharedText text) noexcept;
  CellValue(const CellValue& other);
  CellValue(CellValue&& other) noexcept;
  CellValue& operator=(const CellValue& other);
  CellValue& operator=(CellValue&& other) noexcept;
  ~CellValue() { Release(); }

  bool IsEmpty() const { return kind_ == kEmpty; }
  std::optional<double> Number() const;
  std::optional<bool> Logical() const;
  // The text the value shows, its own or shared; none for a value that is no text.
  std::optional<std::string_view> Text() const;
  // The text of its own; none for a shared string or a value that is no text.
  std::optional<std::string_view> OwnText() const;
  // The shared string; nullptr for any other value.
  const SharedText* Shared() const;

  bool operator==(const CellValue& other) const;

 private:
  // Kinds 0 to 15 are texts held in place, of that many bytes.
  static constexpr std::uint8_t kInPlace = 15;
  static constexpr std::uint8_t kEmpty = 16;
  static constexpr std::uint8_t kNumber = 17;
  static constexpr std::uint8_t kLogical = 18;
  static constexpr std::uint8_t kLongText = 19;  // a block: the text's size, then its bytes
  static constexpr std::uint8_t kShared = 20;

  bool IsOwnText() const { return kind_ <= kInPlace || kind_ == kLongText; }
  const char* LongBlock() const;
  SharedText* SharedSlot() const;
  void SetOwnText(std::string_view text);
  void CopyFrom(const CellValue& other);
  void TakeFrom(CellValue& other) noexcept;
  void Release() noexcept;

  alignas(8) unsigned char bytes_[15] = {};
  std::uint8_t kind_ = kEmpty;
};

static_assert(sizeof(CellValue) == 16);

}  // namespace platform::excel
