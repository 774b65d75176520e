// What a package reader raises, and the limits it holds every package to.
//
// A package that cannot be read at all (not a zip file, truncated, broken XML, a required part
// missing, an entry name that would leave the package, sizes past the limits below) raises
// kFileCorrupt: "The file appears to be corrupted." followed by what was wrong in parentheses. The
// number is the one Word raises for a damaged file; Excel's layer may translate it to its own.
// A file that does not exist raises 53 (file not found) and a failed save the file system's 75 or
// 76, as the file system layer raises them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <string_view>

#include "platform/automation/AutomationError.h"

namespace platform::ooxml {

inline constexpr long kFileCorrupt = 5792;
inline constexpr std::string_view kFileCorruptText = "The file appears to be corrupted.";
inline constexpr std::string_view kErrorSource = "Package";

// Limits: far above any document or workbook the system makes, low enough that a hostile file
// cannot exhaust memory or time.
inline constexpr std::uint64_t kMaxPackageBytes = 512ull << 20;             // the zip file itself
inline constexpr std::uint64_t kMaxPartBytes = 512ull << 20;                // one part, unpacked
inline constexpr std::uint64_t kMaxTotalUncompressedBytes = 1024ull << 20;  // all parts, unpacked
inline constexpr std::size_t kMaxEntries = 20000;
inline constexpr std::size_t kMaxPartNameLength = 1024;
inline constexpr std::uint64_t kMaxXmlBytes = 256ull << 20;  // one part read as XML
inline constexpr std::size_t kMaxXmlDepth = 256;
// Deflate cannot expand data more than about 1032 times; an entry claiming more is lying.
inline constexpr std::uint64_t kMaxCompressionRatio = 1032;

// Raises kFileCorrupt with `detail` after the standard text.
[[noreturn]] void RaiseCorrupt(std::string_view detail);

// Runs a reader so that only AutomationErrors leave it: running out of memory, or any other
// exception the file provokes, becomes kFileCorrupt.
template <class Read>
auto ReadingFile(Read&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const automation::AutomationError&) {
    throw;
  } catch (const std::bad_alloc&) {
    RaiseCorrupt("not enough memory to open the file");
  } catch (const std::exception& error) {
    RaiseCorrupt(error.what());
  }
}

}  // namespace platform::ooxml
