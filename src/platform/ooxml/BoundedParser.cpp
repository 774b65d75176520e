#include "platform/ooxml/BoundedParser.h"

#include <cstddef>
#include <cstdlib>
#include <limits>

namespace platform::ooxml {
namespace {

// Each block carries its owner and size ahead of what expat is given, so that growing or freeing
// it is charged where it was taken; kept at the alignment malloc gives.
struct alignas(std::max_align_t) BlockHeader {
  BoundedParser* owner;
  std::size_t size;
};

BlockHeader* HeaderOf(void* block) {
  return static_cast<BlockHeader*>(block) - 1;
}

// The parser whose allocations this thread's expat calls charge (see the header): mutable state
// of the thread, but only ever set for the span of one member that runs expat.
thread_local BoundedParser* tInUse = nullptr;

}  // namespace

// The functions expat calls, reaching the parser's account.
struct BoundedParserSuite {
  static void* Malloc(std::size_t size) { return tInUse ? tInUse->Allocate(size) : nullptr; }
  static void* Realloc(void* block, std::size_t size) {
    if (!block) return Malloc(size);
    return HeaderOf(block)->owner->Reallocate(block, size);
  }
  static void Free(void* block) {
    if (block) HeaderOf(block)->owner->Free(block);
  }
  static constexpr XML_Memory_Handling_Suite kSuite{&Malloc, &Realloc, &Free};
};

// Makes the parser the one this thread's expat calls charge, for the span of a member.
class BoundedParser::InUse {
 public:
  explicit InUse(BoundedParser* parser) : before_(tInUse) { tInUse = parser; }
  ~InUse() { tInUse = before_; }
  InUse(const InUse&) = delete;
  InUse& operator=(const InUse&) = delete;

 private:
  BoundedParser* before_;
};

BoundedParser::BoundedParser(std::uint64_t capBytes, XML_Char separator) : cap_(capBytes) {
  const InUse inUse(this);
  const XML_Char separators[] = {separator, 0};
  parser_ = XML_ParserCreate_MM(nullptr, &BoundedParserSuite::kSuite, separators);
}

BoundedParser::~BoundedParser() {
  const InUse inUse(this);
  if (parser_) XML_ParserFree(parser_);
}

XML_Status BoundedParser::Parse(std::string_view data) {
  const InUse inUse(this);
  return XML_Parse(parser_, data.data(), static_cast<int>(data.size()), XML_TRUE);
}

bool BoundedParser::Take(std::uint64_t more) {
  if (more > cap_ - held_) return false;
  held_ += more;
  return true;
}

void* BoundedParser::Allocate(std::size_t size) {
  if (size > std::numeric_limits<std::size_t>::max() - sizeof(BlockHeader) ||
      !Take(sizeof(BlockHeader) + size))
    return nullptr;
  auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
  if (!header) {
    held_ -= sizeof(BlockHeader) + size;
    return nullptr;
  }
  *header = {this, size};
  return header + 1;
}

void* BoundedParser::Reallocate(void* block, std::size_t size) {
  BlockHeader* header = HeaderOf(block);
  const std::size_t before = header->size;
  if (size > std::numeric_limits<std::size_t>::max() - sizeof(BlockHeader) ||
      (size > before && !Take(size - before)))
    return nullptr;
  auto* grown = static_cast<BlockHeader*>(std::realloc(header, sizeof(BlockHeader) + size));
  if (!grown) {
    if (size > before) held_ -= size - before;
    return nullptr;
  }
  if (size < before) held_ -= before - size;
  grown->size = size;
  return grown + 1;
}

void BoundedParser::Free(void* block) {
  BlockHeader* header = HeaderOf(block);
  held_ -= sizeof(BlockHeader) + header->size;
  std::free(header);
}

}  // namespace platform::ooxml
