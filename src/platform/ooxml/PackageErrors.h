// What a package reader raises, and the limits it holds every package to.
//
// A package that cannot be read at all (not a zip file, truncated, broken XML, a required part
// missing, an entry name that would leave the package, sizes its data cannot hold) raises
// kFileCorrupt: "The file appears to be corrupted." followed by what was wrong in parentheses. The
// number is the one Word raises for a damaged file; Excel's layer may translate it to its own.
// A sound file that describes more than the model may hold (ModelLimits.h), or more than there is
// memory for, is refused under the same number but in words that say so (kFileTooLargeText), not
// as damage: IsTooLarge tells the two apart.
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

inline constexpr std::string_view kFileTooLargeText =
    "The file is too large for the memory the model may use.";

// Limits, low enough that a hostile file cannot exhaust memory or time. No part's size is capped:
// a part is bounded by the file's own size through deflate's ratio, and what a reader builds of
// it by the model limit; a large part (a sheet's cells) is read through without being held whole.
// A document's package is read whole into its model and so is held to a size of its own; a
// workbook's is held to the model limit (excel/PackageWorkbookFiles.h).
inline constexpr std::uint64_t kMaxPackageBytes = 512ull << 20;  // a document's zip file
inline constexpr std::size_t kMaxEntries = 20000;
inline constexpr std::size_t kMaxPartNameLength = 1024;
inline constexpr std::uint64_t kMaxXmlBytes = 256ull << 20;  // one part read as XML
inline constexpr std::size_t kMaxXmlDepth = 256;
// Deflate cannot expand data more than about 1032 times; an entry claiming more is lying.
inline constexpr std::uint64_t kMaxCompressionRatio = 1032;

// Raises kFileCorrupt with `detail` after the standard text.
[[noreturn]] void RaiseCorrupt(std::string_view detail);
// Raises kFileCorrupt with `detail` after kFileTooLargeText.
[[noreturn]] void RaiseTooLarge(std::string_view detail);
// Whether an error is a refusal of RaiseTooLarge.
bool IsTooLarge(const automation::AutomationError& error);

// Runs a reader so that only AutomationErrors leave it: running out of memory becomes a
// RaiseTooLarge refusal, any other exception the file provokes kFileCorrupt.
template <class Read>
auto ReadingFile(Read&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const automation::AutomationError&) {
    throw;
  } catch (const std::bad_alloc&) {
    RaiseTooLarge("there is not enough memory to open it");
  } catch (const std::exception& error) {
    RaiseCorrupt(error.what());
  }
}

}  // namespace platform::ooxml
