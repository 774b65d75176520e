/*
 * Holds one cell's value in a fixed byte buffer tagged by kind_: a number or logical copied into
 * the bytes, a short text kept in place with its length as the kind, a longer text in a separate
 * block whose pointer fills the bytes, or a SharedText built in the bytes. Copying duplicates long
 * blocks and shared references, moving hands them over, and Release frees whatever the kind owns.
 */
#include "platform/excel/CellValue.h"

#include <cstring>
#include <new>
#include <utility>

namespace platform::excel {

CellValue::CellValue(double number) noexcept : kind_(kNumber) {
  std::memcpy(bytes_, &number, sizeof number);
}

CellValue::CellValue(bool logical) noexcept : kind_(kLogical) {
  bytes_[0] = logical ? 1 : 0;
}

CellValue::CellValue(std::string_view text) {
  SetOwnText(text);
}

CellValue::CellValue(SharedText text) noexcept : kind_(kShared) {
  new (bytes_) SharedText(std::move(text));
}

CellValue::CellValue(const CellValue& other) {
  CopyFrom(other);
}

CellValue::CellValue(CellValue&& other) noexcept {
  TakeFrom(other);
}

CellValue& CellValue::operator=(const CellValue& other) {
  if (this != &other) {
    // Copying into a temporary first means a failed allocation while copying a long text leaves
    // this value as it was.
    CellValue copy(other);
    *this = std::move(copy);
  }
  return *this;
}

CellValue& CellValue::operator=(CellValue&& other) noexcept {
  if (this != &other) {
    // Release comes first so the old long block or shared reference is freed before its bytes are
    // overwritten.
    Release();
    TakeFrom(other);
  }
  return *this;
}

std::optional<double> CellValue::Number() const {
  if (kind_ != kNumber) return std::nullopt;
  double number;
  std::memcpy(&number, bytes_, sizeof number);
  return number;
}

std::optional<bool> CellValue::Logical() const {
  if (kind_ != kLogical) return std::nullopt;
  return bytes_[0] != 0;
}

std::optional<std::string_view> CellValue::Text() const {
  if (kind_ == kShared) return SharedSlot()->text();
  return OwnText();
}

std::optional<std::string_view> CellValue::OwnText() const {
  // A kind no greater than kInPlace is the length of a text kept in the bytes themselves: a
  // 3-character text has kind 3.
  if (kind_ <= kInPlace) return std::string_view(reinterpret_cast<const char*>(bytes_), kind_);
  if (kind_ != kLongText) return std::nullopt;
  // The long block starts with its size_t length, followed by the characters with no terminator.
  const char* block = LongBlock();
  std::size_t size;
  std::memcpy(&size, block, sizeof size);
  return std::string_view(block + sizeof size, size);
}

const SharedText* CellValue::Shared() const {
  return kind_ == kShared ? SharedSlot() : nullptr;
}

bool CellValue::operator==(const CellValue& other) const {
  if (IsOwnText() && other.IsOwnText()) return OwnText() == other.OwnText();
  if (kind_ != other.kind_) return false;
  switch (kind_) {
    case kNumber:
      return Number() == other.Number();
    case kLogical:
      return Logical() == other.Logical();
    case kShared:
      return *SharedSlot() == *other.SharedSlot();
    default:
      return true;  // both empty
  }
}

const char* CellValue::LongBlock() const {
  const char* block;
  std::memcpy(&block, bytes_, sizeof block);
  return block;
}

SharedText* CellValue::SharedSlot() const {
  // The SharedText was made by placement new inside the bytes, so std::launder is needed to reach
  // it through the cast pointer.
  return std::launder(reinterpret_cast<SharedText*>(const_cast<unsigned char*>(bytes_)));
}

void CellValue::SetOwnText(std::string_view text) {
  if (text.size() <= kInPlace) {
    std::memcpy(bytes_, text.data(), text.size());
    kind_ = static_cast<std::uint8_t>(text.size());
    return;
  }
  const std::size_t size = text.size();
  // One allocation holds both the length and the characters; Release frees it with the matching
  // operator delete.
  char* block = static_cast<char*>(::operator new(sizeof size + size));
  std::memcpy(block, &size, sizeof size);
  std::memcpy(block + sizeof size, text.data(), size);
  std::memcpy(bytes_, &block, sizeof block);
  kind_ = kLongText;
}

void CellValue::CopyFrom(const CellValue& other) {
  if (other.kind_ == kLongText) {
    SetOwnText(*other.OwnText());
  } else if (other.kind_ == kShared) {
    new (bytes_) SharedText(*other.SharedSlot());
    kind_ = kShared;
  } else {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    kind_ = other.kind_;
  }
}

// A shared string's reference is moved; everything else is bytes, a long text's block with them.
void CellValue::TakeFrom(CellValue& other) noexcept {
  if (other.kind_ == kShared) {
    new (bytes_) SharedText(std::move(*other.SharedSlot()));
    kind_ = kShared;
    other.Release();
    return;
  }
  std::memcpy(bytes_, other.bytes_, sizeof bytes_);
  // The source is left empty, so it no longer owns the long block whose pointer was copied and
  // will not free it.
  kind_ = std::exchange(other.kind_, kEmpty);
}

void CellValue::Release() noexcept {
  if (kind_ == kLongText)
    ::operator delete(const_cast<char*>(LongBlock()));
  else if (kind_ == kShared)
    SharedSlot()->~SharedText();
  // Marking the value empty keeps a later Release or assignment from freeing the same storage
  // twice.
  kind_ = kEmpty;
}

}  // namespace platform::excel
