#include "platform/ooxml/ZipWriter.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <memory>
#include <span>

#include "platform/automation/AutomationError.h"
#include "platform/ooxml/Compressor.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/ZipReader.h"

namespace platform::ooxml {
namespace {

constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kVersion = 20;       // 2.0: deflate, folders
constexpr std::uint16_t kZip64Version = 45;  // 4.5: zip64 records
constexpr std::uint16_t kUtf8Name = 1 << 11;
constexpr std::uint16_t kFirstZipDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01
constexpr std::uint16_t kZip64Extra = 0x0001;
// A size or offset a 32-bit field cannot give: the field holds this mark and the zip64 extra
// field (or, for the directory, the zip64 end record) the value itself.
constexpr std::uint32_t kMark32 = 0xFFFFFFFF;
constexpr std::uint16_t kMark16 = 0xFFFF;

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

void Put64(std::string& out, std::uint64_t value) {
  Put32(out, static_cast<std::uint32_t>(value & kMark32));
  Put32(out, static_cast<std::uint32_t>(value >> 32));
}

// Whether a value must go to a zip64 record: the mark itself is taken.
bool Needs64(std::uint64_t value) {
  return value >= kMark32;
}

// The 32-bit field of a value: the value, or the mark when a zip64 record gives it.
std::uint32_t Field32(std::uint64_t value) {
  return Needs64(value) ? kMark32 : static_cast<std::uint32_t>(value);
}

// The zip64 extra field holding `values` (those whose fields hold the mark, in the fields' order).
void PutZip64Extra(std::string& out, std::span<const std::uint64_t> values) {
  Put16(out, kZip64Extra);
  Put16(out, static_cast<std::uint16_t>(8 * values.size()));
  for (const std::uint64_t value : values) Put64(out, value);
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

void ZipWriter::Begin(std::string_view name, std::uint16_t method, std::uint16_t time,
                      std::uint16_t date, std::uint32_t crc, std::uint64_t size,
                      std::uint64_t compressedSize) {
  const std::uint64_t offset = Offset();
  // A local header gives both sizes in its zip64 field when either needs it; the offset is the
  // directory's alone, but an entry placed past it is still one a zip64 reader must open.
  const bool sizes64 = Needs64(size) || Needs64(compressedSize);
  const bool zip64 = sizes64 || Needs64(offset);
  entries_.push_back(
      Central{std::string(name), method, time, date, crc, zip64, compressedSize, size, offset});
  Put32(out_, 0x04034b50);
  Put16(out_, zip64 ? kZip64Version : kVersion);
  Put16(out_, NameFlags(name));
  Put16(out_, method);
  Put16(out_, time);
  Put16(out_, date);
  Put32(out_, crc);
  Put32(out_, sizes64 ? kMark32 : static_cast<std::uint32_t>(compressedSize));
  Put32(out_, sizes64 ? kMark32 : static_cast<std::uint32_t>(size));
  Put16(out_, static_cast<std::uint16_t>(name.size()));
  Put16(out_, sizes64 ? 20 : 0);
  out_.append(name);
  if (sizes64) PutZip64Extra(out_, std::array{size, compressedSize});
}

void ZipWriter::CopyStored(const ZipReader& reader, std::size_t index) {
  const ZipEntry& entry = reader.entries().at(index);
  const auto [time, date] =
      entry.modified ? DosTime(*entry.modified) : std::pair{std::uint16_t{0}, kFirstZipDate};
  Begin(entry.name, entry.stored ? kStored : kDeflated, time, date, entry.crc, entry.size,
        entry.compressedSize);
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
}

void ZipWriter::Add(std::string_view name, std::string_view bytes) {
  // Packed here and gone afterwards: copied whatever its size.
  Put(name, Pack(compressor_, bytes), false);
}

void ZipWriter::AddPacked(std::string_view name, const PackedEntry& entry) {
  Put(name, entry, Refers(entry));
}

void ZipWriter::Put(std::string_view name, const PackedEntry& entry, bool refer) {
  Begin(name, entry.stored ? kStored : kDeflated, 0, kFirstZipDate, entry.crc, entry.size,
        PackedSize(entry));
  for (const std::string& block : entry.blocks) {
    if (refer) {
      referred_.push_back(Referred{out_.size(), block});
      referredSize_ += block.size();
    } else {
      out_.append(block);
    }
  }
}

void ZipWriter::PutCentral(const Central& entry) {
  std::vector<std::uint64_t> wide;
  for (const std::uint64_t value : {entry.size, entry.compressedSize, entry.offset})
    if (Needs64(value)) wide.push_back(value);
  const std::uint16_t version = entry.zip64 ? kZip64Version : kVersion;
  Put32(out_, 0x02014b50);
  Put16(out_, version);  // made by: MS-DOS attributes
  Put16(out_, version);
  Put16(out_, NameFlags(entry.name));
  Put16(out_, entry.method);
  Put16(out_, entry.time);
  Put16(out_, entry.date);
  Put32(out_, entry.crc);
  Put32(out_, Field32(entry.compressedSize));
  Put32(out_, Field32(entry.size));
  Put16(out_, static_cast<std::uint16_t>(entry.name.size()));
  Put16(out_, static_cast<std::uint16_t>(wide.empty() ? 0 : 4 + 8 * wide.size()));
  Put16(out_, 0);  // comment
  Put16(out_, 0);  // disk
  Put16(out_, 0);  // internal attributes
  Put32(out_, 0);  // external attributes
  Put32(out_, Field32(entry.offset));
  out_.append(entry.name);
  if (!wide.empty()) PutZip64Extra(out_, wide);
}

void ZipWriter::PutEnd(std::uint64_t count, std::uint64_t size, std::uint64_t offset) {
  if (count >= kMark16 || Needs64(size) || Needs64(offset)) {
    // The zip64 end record and its locator; the end record then marks what it cannot give.
    const std::uint64_t record = Offset();
    Put32(out_, 0x06064b50);
    Put64(out_, 44);  // the record's size past this field
    Put16(out_, kZip64Version);
    Put16(out_, kZip64Version);
    Put32(out_, 0);  // this disk
    Put32(out_, 0);  // the directory's disk
    Put64(out_, count);
    Put64(out_, count);
    Put64(out_, size);
    Put64(out_, offset);
    Put32(out_, 0x07064b50);
    Put32(out_, 0);  // the zip64 end record's disk
    Put64(out_, record);
    Put32(out_, 1);  // disks
  }
  const auto count16 = static_cast<std::uint16_t>(std::min<std::uint64_t>(count, kMark16));
  Put32(out_, 0x06054b50);
  Put16(out_, 0);
  Put16(out_, 0);
  Put16(out_, count16);
  Put16(out_, count16);
  Put32(out_, Field32(size));
  Put32(out_, Field32(offset));
  Put16(out_, 0);
}

std::vector<std::string_view> ZipWriter::FinishPieces() {
  const std::uint64_t directory = Offset();
  const std::size_t directoryStart = out_.size();
  for (const Central& entry : entries_) PutCentral(entry);
  PutEnd(entries_.size(), out_.size() - directoryStart, directory);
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
