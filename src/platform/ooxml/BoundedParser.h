// An expat parser whose memory is capped: created through XML_ParserCreate_MM with allocation
// functions that refuse a request (expat then stops with XML_ERROR_NO_MEMORY) once what the
// parser holds would pass the cap. A document built to expand (entities in attribute values,
// long namespaces given to many names) is stopped there, never by the process running out.
//
// expat's allocation functions take no context, so the parser's account is reached through a
// pointer of the thread, set only while one of the members below runs expat and put back after;
// expat never allocates outside them, and nothing else may run expat on this parser.
#pragma once

#include <expat.h>

#include <cstdint>
#include <string_view>

namespace platform::ooxml {

class BoundedParser {
 public:
  // A parser with namespace processing (names handed as namespace, `separator`, local name),
  // that may hold at most `capBytes`. Its handlers are the caller's to set on get().
  BoundedParser(std::uint64_t capBytes, XML_Char separator);
  ~BoundedParser();
  BoundedParser(const BoundedParser&) = delete;
  BoundedParser& operator=(const BoundedParser&) = delete;

  // Null when not even the parser could be made within the cap.
  XML_Parser get() const { return parser_; }
  // Parses `data` as the whole document; past the cap, XML_ERROR_NO_MEMORY.
  XML_Status Parse(std::string_view data);

 private:
  class InUse;
  friend struct BoundedParserSuite;

  void* Allocate(std::size_t size);
  void* Reallocate(void* block, std::size_t size);
  void Free(void* block);
  bool Take(std::uint64_t more);

  std::uint64_t cap_;
  std::uint64_t held_ = 0;
  XML_Parser parser_ = nullptr;
};

}  // namespace platform::ooxml
