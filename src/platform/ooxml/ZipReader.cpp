#include "platform/ooxml/ZipReader.h"

#include <isa-l/igzip_lib.h>
#include <zip.h>

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Text.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/PackedEntry.h"
#include "platform/ooxml/PartName.h"
#include "platform/ooxml/ZipLayout.h"

namespace platform::ooxml {
namespace {

// A deflate stream's own overhead on tiny data.
constexpr std::uint64_t kDeflateSlack = 64;

[[noreturn]] void RaiseZipError(zip_error_t* error, std::string_view context) {
  std::string detail(context);
  if (!detail.empty()) detail += ": ";
  detail += zip_error_strerror(error);
  RaiseCorrupt(detail);
}

// The entry the zip library describes, under the name the directory gives it.
ZipEntry CheckedEntry(const zip_stat_t& stat, std::string directoryName) {
  constexpr zip_uint64_t kNeeded = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE |
                                   ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_CRC;
  if ((stat.valid & kNeeded) != kNeeded) RaiseCorrupt("an entry cannot be read");
  ZipEntry entry{std::move(directoryName), stat.size, stat.comp_size,
                 stat.comp_method == ZIP_CM_STORE, false};
  entry.crc = stat.crc;
  if (stat.valid & ZIP_STAT_MTIME) entry.modified = stat.mtime;
  const std::string shown = PrintableName(entry.name);
  std::string_view name = entry.name;
  if (!name.empty() && name.back() == '/') {
    entry.folder = true;
    name.remove_suffix(1);
  }
  if (!IsValidPartName(name)) RaiseCorrupt("entry name not allowed: \"" + shown + "\"");
  if (stat.encryption_method != ZIP_EM_NONE) RaiseCorrupt(shown + " is encrypted");
  if (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE)
    RaiseCorrupt(shown + " uses an unknown compression");
  const bool impossible =
      entry.stored ? entry.size != entry.compressedSize
                   : entry.size > kDeflateSlack &&
                         (entry.size - kDeflateSlack) / kMaxCompressionRatio > entry.compressedSize;
  if (impossible) RaiseCorrupt(shown + " claims a size its data cannot hold");
  return entry;
}

struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Where the next bytes of an entry go, and how many fit there.
struct Room {
  char* at;
  std::uint64_t size;
};

// Reads an entry to its end, asking `into` where the bytes go. Reading one byte past the declared
// size shows data beyond it, and reaching the end makes libzip compare the checksum.
template <class Into>
void ReadThrough(zip_t* archive, std::size_t index, const ZipEntry& entry, Into&& into) {
  const std::string shown = PrintableName(entry.name);
  std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, index, 0));
  if (!file) RaiseZipError(zip_get_error(archive), shown);
  std::uint64_t done = 0;
  char extra;
  while (true) {
    const Room room = done < entry.size ? into(done) : Room{&extra, 1};
    const zip_int64_t read = zip_fread(file.get(), room.at, room.size);
    if (read < 0) RaiseZipError(zip_file_get_error(file.get()), shown);
    if (read == 0) break;
    done += static_cast<std::uint64_t>(read);
    if (done > entry.size) RaiseCorrupt(shown + " is longer than it claims");
  }
  if (done < entry.size) RaiseCorrupt(shown + " is shorter than it claims");
}

}  // namespace

ZipReader::ZipReader(std::string_view bytes) {
  if (bytes.empty()) RaiseCorrupt("the file is empty");
  const std::vector<EntryPlace> places = CheckedEntryPlaces(bytes);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) RaiseZipError(&error, {});
  archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (!archive_) {
    zip_source_free(source);
    std::string detail = zip_error_strerror(&error);
    zip_error_fini(&error);
    RaiseCorrupt(detail);
  }
  zip_error_fini(&error);
  try {
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > kMaxEntries)
      RaiseCorrupt("more than " + std::to_string(kMaxEntries) + " entries");
    // The zip library reads the directory it finds; it must be the one whose layout was checked.
    // Entries go by the names that directory stores: the zip library would take the name of a
    // Unicode path extra field instead, which another writer may have left naming something else,
    // and every other reader of packages goes by the directory's own.
    if (places.size() != static_cast<std::size_t>(count))
      RaiseCorrupt("the zip directory cannot be told apart");
    std::unordered_set<std::string> names;
    entries_.reserve(static_cast<std::size_t>(count));
    for (zip_int64_t i = 0; i < count; ++i) {
      zip_stat_t stat;
      zip_stat_init(&stat);
      if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &stat) < 0)
        RaiseZipError(zip_get_error(archive_), {});
      ZipEntry entry = CheckedEntry(stat, places[i].name);
      if (places[i].compressedSize != entry.compressedSize)
        RaiseCorrupt("the zip directory cannot be told apart");
      if (!names.insert(FoldPartName(entry.name)).second)
        RaiseCorrupt("the package holds two parts named \"" + PrintableName(entry.name) + "\"");
      entries_.push_back(std::move(entry));
    }
    checksums_.assign(entries_.size(), Checksum::Unknown);
    // A stored entry is copied on saving with its checksum compared; a damaged one must show now,
    // not as a save that cannot finish. (Deflated entries are copied without unpacking.)
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].stored) Check(i);
  } catch (...) {
    zip_discard(archive_);
    throw;
  }
}

ZipReader::~ZipReader() {
  zip_discard(archive_);
}

template <class Into>
void ZipReader::ReadWhole(std::size_t index, Into&& into) const {
  ReadThrough(archive_, index, entries_.at(index), std::forward<Into>(into));
  checksums_[index] = Checksum::Holds;
}

void ZipReader::Unpack(std::size_t index, char* destination) const {
  ReadWhole(index, [&](std::uint64_t done) {
    return Room{destination + done, entries_[index].size - done};
  });
}

void ZipReader::Check(std::size_t index) const {
  constexpr std::uint64_t kChunk = 64 * 1024;
  std::string chunk(kChunk, '\0');
  ReadWhole(index, [&](std::uint64_t done) {
    return Room{chunk.data(), std::min(kChunk, entries_[index].size - done)};
  });
}

bool ZipReader::ChecksumHolds(std::size_t index) const {
  if (checksums_.at(index) == Checksum::Unknown) {
    try {
      Check(index);
    } catch (const automation::AutomationError&) {
      // Data that unpacks whole under a wrong checksum is the writer's slip, not damage.
      UnpackDespiteChecksum(index);
      checksums_[index] = Checksum::Wrong;
    }
  }
  return checksums_[index] == Checksum::Holds;
}

std::string ZipReader::UnpackDespiteChecksum(std::size_t index) const {
  const ZipEntry& entry = entries_.at(index);
  const std::string shown = PrintableName(entry.name);
  PackedEntry packed{{std::string(entry.compressedSize, '\0')}, entry.stored, 0, entry.size};
  std::string& data = packed.blocks.front();
  std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive_, index, ZIP_FL_COMPRESSED));
  if (!file) RaiseZipError(zip_get_error(archive_), shown);
  std::uint64_t done = 0;
  while (done < entry.compressedSize) {
    const zip_int64_t read = zip_fread(file.get(), data.data() + done, entry.compressedSize - done);
    if (read <= 0) RaiseCorrupt(shown + " is cut short");
    done += static_cast<std::uint64_t>(read);
  }
  if (entry.stored) return std::move(data);
  try {
    return ooxml::Unpack(packed);
  } catch (const automation::AutomationError&) {
    RaiseCorrupt(shown + " is damaged: its data cannot be unpacked");
  }
}

std::string ZipReader::Unpack(std::size_t index) const {
  std::string bytes(entries_.at(index).size, '\0');
  Unpack(index, bytes.data());
  return bytes;
}

UnpackedEntry ZipReader::UnpackUncleared(std::size_t index) const {
  UnpackedEntry unpacked(entries_.at(index).size);
  Unpack(index, unpacked.data());
  return unpacked;
}

ZipReader::EntryStream ZipReader::Stream(std::size_t index) const {
  return EntryStream(*this, index);
}

namespace {

// The packed bytes read at a time.
constexpr std::size_t kPackedPiece = 256 * 1024;

}  // namespace

ZipReader::EntryStream::EntryStream(const ZipReader& reader, std::size_t index)
    : reader_(&reader), index_(index), entry_(&reader.entries_.at(index)) {
  const bool deflated = !entry_->stored;
  file_ = zip_fopen_index(reader.archive_, index, deflated ? ZIP_FL_COMPRESSED : 0);
  if (!file_) RaiseZipError(zip_get_error(reader.archive_), PrintableName(entry_->name));
  if (!deflated) return;
  inflate_ = std::make_unique<inflate_state>();
  isal_inflate_init(inflate_.get());
  inflate_->crc_flag = ISAL_GZIP_NO_HDR;  // raw deflate, its CRC-32 kept as it is unpacked
  packed_ = std::make_unique_for_overwrite<unsigned char[]>(kPackedPiece);
}

ZipReader::EntryStream::EntryStream(EntryStream&& other) noexcept
    : reader_(other.reader_),
      index_(other.index_),
      entry_(other.entry_),
      file_(std::exchange(other.file_, nullptr)),
      inflate_(std::move(other.inflate_)),
      packed_(std::move(other.packed_)),
      packedEnded_(other.packedEnded_),
      done_(other.done_),
      ended_(other.ended_) {}

ZipReader::EntryStream::~EntryStream() {
  if (file_) zip_fclose(file_);
}

std::size_t ZipReader::EntryStream::Read(char* into, std::size_t size) {
  if (ended_ || size == 0) return 0;
  if (inflate_) return Inflate(into, size);
  const std::string_view name = entry_->name;
  const std::uint64_t left = entry_->size - done_;
  // At the declared end, one byte more is asked for: data beyond it shows, and reaching the end
  // makes libzip compare the checksum.
  char extra;
  char* at = left ? into : &extra;
  const zip_int64_t read = zip_fread(file_, at, left ? std::min<std::uint64_t>(size, left) : 1);
  if (read < 0) RaiseZipError(zip_file_get_error(file_), PrintableName(name));
  if (read == 0) {
    if (left) RaiseCorrupt(PrintableName(name) + " is shorter than it claims");
    Finish();
    return 0;
  }
  if (!left) RaiseCorrupt(PrintableName(name) + " is longer than it claims");
  done_ += static_cast<std::uint64_t>(read);
  return static_cast<std::size_t>(read);
}

std::size_t ZipReader::EntryStream::Inflate(char* into, std::size_t size) {
  const std::string shown = PrintableName(entry_->name);
  inflate_state& state = *inflate_;
  const std::uint64_t left = entry_->size - done_;
  // Past the declared end, room for one byte more shows data beyond it.
  unsigned char extra;
  state.next_out = left ? reinterpret_cast<std::uint8_t*>(into) : &extra;
  state.avail_out = static_cast<std::uint32_t>(
      left ? std::min<std::uint64_t>({size, left, std::uint64_t{1} << 30}) : 1);
  const std::uint32_t room = state.avail_out;
  while (state.avail_out == room && state.block_state != ISAL_BLOCK_FINISH) {
    if (state.avail_in == 0 && !packedEnded_) {
      const zip_int64_t read = zip_fread(file_, packed_.get(), kPackedPiece);
      if (read < 0) RaiseZipError(zip_file_get_error(file_), shown);
      packedEnded_ = read == 0;
      state.next_in = packed_.get();
      state.avail_in = static_cast<std::uint32_t>(read);
    }
    if (isal_inflate(&state) < 0) RaiseCorrupt(shown + " is damaged: its data cannot be unpacked");
    if (state.avail_out == room && state.avail_in == 0 && packedEnded_ &&
        state.block_state != ISAL_BLOCK_FINISH)
      RaiseCorrupt(shown + " is shorter than it claims");
  }
  const std::size_t produced = room - state.avail_out;
  if (!left && produced) RaiseCorrupt(shown + " is longer than it claims");
  done_ += produced;
  if (produced) return produced;
  if (done_ < entry_->size) RaiseCorrupt(shown + " is shorter than it claims");
  if (state.crc != entry_->crc) RaiseCorrupt(shown + " is damaged: its checksum does not hold");
  Finish();
  return 0;
}

void ZipReader::EntryStream::Finish() {
  ended_ = true;
  reader_->checksums_[index_] = Checksum::Holds;
}

std::string PrintableName(std::string_view name) {
  constexpr std::size_t kShown = 80;
  std::string shown;
  for (char c : automation::LeftUtf16(name, kShown)) {
    const auto u = static_cast<unsigned char>(c);
    shown += u < 0x20 || u == 0x7F ? '?' : c;
  }
  if (automation::Utf16Length(name) > kShown) shown += "...";
  return shown;
}

}  // namespace platform::ooxml
