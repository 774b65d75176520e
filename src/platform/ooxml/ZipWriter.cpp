#include "platform/ooxml/ZipWriter.h"

#include <zip.h>

#include <algorithm>
#include <ctime>
#include <limits>
#include <memory>

#include "platform/automation/AutomationError.h"
#include "platform/ooxml/Compressor.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/ZipReader.h"

namespace platform::ooxml {
namespace {

constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kVersion = 20;  // 2.0: deflate, folders
constexpr std::uint16_t kUtf8Name = 1 << 11;
constexpr std::uint16_t kFirstZipDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01
constexpr std::size_t kCompressedSizeAt = 18;
constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();

[[noreturn]] void RaiseWriteError(std::string_view why) {
  automation::Raise(automation::err::kPathFileAccessError, std::string(kErrorSource),
                    "The package could not be written (" + std::string(why) + ")");
}

void Put16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(value >> 16));
}

void Put32At(std::string& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t Narrow(std::uint64_t value) {
  // The package limits keep every size and offset far below the zip64 threshold.
  if (value > kMax32) RaiseWriteError("the package is too large");
  return static_cast<std::uint32_t>(value);
}

// A name is flagged as UTF-8 only when it is: readers refuse a flagged name that is not, while an
// unflagged one (a name read from another writer's archive in its own code page) keeps its bytes.
std::uint16_t NameFlags(std::string_view name) {
  const bool ascii = std::all_of(name.begin(), name.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return !ascii && IsUtf8Text(name) ? kUtf8Name : 0;
}

// The MS-DOS time and date of a time libzip read from an entry (it made the time from local
// time, so local time gives the same fields back).
std::pair<std::uint16_t, std::uint16_t> DosTime(std::time_t time) {
  std::tm local{};
  if (!localtime_r(&time, &local) || local.tm_year < 80) return {0, kFirstZipDate};
  const auto dosTime =
      static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
  const auto dosDate = static_cast<std::uint16_t>(((local.tm_year - 80) << 9) |
                                                  ((local.tm_mon + 1) << 5) | local.tm_mday);
  return {dosTime, dosDate};
}

struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

std::size_t ZipWriter::Begin(std::string_view name, std::uint16_t method, std::uint16_t time,
                             std::uint16_t date, std::uint32_t crc, std::uint64_t size) {
  const std::size_t header = out_.size();
  entries_.push_back(
      Central{std::string(name), method, time, date, crc, 0, Narrow(size), Narrow(Offset())});
  Put32(out_, 0x04034b50);
  Put16(out_, kVersion);
  Put16(out_, NameFlags(name));
  Put16(out_, method);
  Put16(out_, time);
  Put16(out_, date);
  Put32(out_, crc);
  Put32(out_, 0);  // compressed size, filled in by Complete
  Put32(out_, Narrow(size));
  Put16(out_, static_cast<std::uint16_t>(name.size()));
  Put16(out_, 0);
  out_.append(name);
  return header;
}

void ZipWriter::Complete(std::size_t header, std::uint64_t compressedSize) {
  entries_.back().compressedSize = Narrow(compressedSize);
  Put32At(out_, header + kCompressedSizeAt, entries_.back().compressedSize);
}

void ZipWriter::CopyStored(const ZipReader& reader, std::size_t index) {
  const ZipEntry& entry = reader.entries().at(index);
  const auto [time, date] =
      entry.modified ? DosTime(*entry.modified) : std::pair{std::uint16_t{0}, kFirstZipDate};
  const std::size_t header =
      Begin(entry.name, entry.stored ? kStored : kDeflated, time, date, entry.crc, entry.size);
  // The compressed bytes as they are, read straight into the archive being built.
  std::unique_ptr<zip_file_t, FileCloser> file(
      zip_fopen_index(reader.archive(), index, ZIP_FL_COMPRESSED));
  if (!file) RaiseWriteError("an entry to copy cannot be opened");
  const std::size_t start = out_.size();
  out_.resize(start + entry.compressedSize);
  std::uint64_t done = 0;
  while (done < entry.compressedSize) {
    const zip_int64_t read =
        zip_fread(file.get(), out_.data() + start + done, entry.compressedSize - done);
    if (read <= 0) RaiseWriteError("an entry to copy is cut short");
    done += static_cast<std::uint64_t>(read);
  }
  Complete(header, entry.compressedSize);
}

void ZipWriter::Add(std::string_view name, std::string_view bytes) {
  // Packed here and gone afterwards: copied whatever its size.
  Put(name, Pack(compressor_, bytes), false);
}

void ZipWriter::AddPacked(std::string_view name, const PackedEntry& entry) {
  Put(name, entry, Refers(entry));
}

void ZipWriter::Put(std::string_view name, const PackedEntry& entry, bool refer) {
  const std::size_t header =
      Begin(name, entry.stored ? kStored : kDeflated, 0, kFirstZipDate, entry.crc, entry.size);
  for (const std::string& block : entry.blocks) {
    if (refer) {
      referred_.push_back(Referred{out_.size(), block});
      referredSize_ += block.size();
    } else {
      out_.append(block);
    }
  }
  Complete(header, PackedSize(entry));
}

std::vector<std::string_view> ZipWriter::FinishPieces() {
  const std::uint64_t directory = Offset();
  const std::size_t directoryStart = out_.size();
  for (const Central& entry : entries_) {
    Put32(out_, 0x02014b50);
    Put16(out_, kVersion);  // made by: MS-DOS attributes
    Put16(out_, kVersion);
    Put16(out_, NameFlags(entry.name));
    Put16(out_, entry.method);
    Put16(out_, entry.time);
    Put16(out_, entry.date);
    Put32(out_, entry.crc);
    Put32(out_, entry.compressedSize);
    Put32(out_, entry.size);
    Put16(out_, static_cast<std::uint16_t>(entry.name.size()));
    Put16(out_, 0);  // extra
    Put16(out_, 0);  // comment
    Put16(out_, 0);  // disk
    Put16(out_, 0);  // internal attributes
    Put32(out_, 0);  // external attributes
    Put32(out_, entry.offset);
    out_.append(entry.name);
  }
  if (entries_.size() > 0xFFFF) RaiseWriteError("too many entries");
  const auto count = static_cast<std::uint16_t>(entries_.size());
  const std::uint32_t directorySize = Narrow(out_.size() - directoryStart);
  Put32(out_, 0x06054b50);
  Put16(out_, 0);
  Put16(out_, 0);
  Put16(out_, count);
  Put16(out_, count);
  Put32(out_, directorySize);
  Put32(out_, Narrow(directory));
  Put16(out_, 0);
  entries_.clear();
  const std::string_view own = out_;
  std::vector<std::string_view> pieces;
  std::size_t from = 0;
  for (const Referred& referred : referred_) {
    if (referred.at > from) pieces.push_back(own.substr(from, referred.at - from));
    pieces.push_back(referred.data);
    from = referred.at;
  }
  pieces.push_back(own.substr(from));
  return pieces;
}

std::string ZipWriter::Finish() {
  const std::vector<std::string_view> pieces = FinishPieces();
  if (referred_.empty()) return std::move(out_);
  std::string archive;
  archive.reserve(out_.size() + referredSize_);
  for (const std::string_view piece : pieces) archive.append(piece);
  return archive;
}

}  // namespace platform::ooxml
