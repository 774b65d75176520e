/*
 * Builds zip archives byte by byte from RawEntry descriptions and reads them back for tests.
 * BuildZip writes each entry's local header, data and optional descriptor, collects central
 * records apart, then appends the directory and end records; entry and archive options can force
 * checksums, sizes, offsets, methods, zip64 fields and counts that disagree with the data.
 * ReadStoredEntries walks the central directory, UnpackedEntries inflates what it finds, and
 * DifferingParts and InStrictForm build on them, InStrictForm packing again with BuildZip. The
 * rest make fixed inputs.
 */
#include "ZipFixture.h"

#include <zlib.h>

#include <algorithm>
#include <regex>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace ooxml_testing {
namespace {

// Appends `value` little-endian in `width` bytes and drops higher bytes: Put(out, 0x0102, 2)
// appends 0x02 then 0x01.
void Put(std::string& out, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Reads little-endian from the last byte down; in.at throws std::out_of_range when a field runs
// past the end.
std::uint64_t Get(std::string_view in, std::size_t at, int width) {
  std::uint64_t value = 0;
  for (int i = width; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(in.at(at + i));
  return value;
}

// Window bits of -15 give raw deflate with no zlib header or trailer, the form a method 8 entry
// stores; sizing by deflateBound lets one Z_FINISH call write it all.
std::string RawDeflate(std::string_view data, int level) {
  z_stream stream{};
  if (deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Every header gets this date and a zero time, so the same entries always build the same bytes.
constexpr std::uint16_t kDosDate = 0x0021;  // 1980-01-01

}  // namespace

// Entries are written in vector order; the directory is collected in its own string so it can
// follow all the data.
std::string BuildZip(const std::vector<RawEntry>& entries, const RawArchiveOptions& options) {
  constexpr std::uint64_t kMark = 0xFFFFFFFF;
  std::string zip, directory;
  for (const RawEntry& entry : entries) {
    // `packed` is written as given; otherwise the data is deflated at `level` or stored as is.
    const std::string data = entry.packed    ? *entry.packed
                             : entry.deflate ? RawDeflate(entry.data, entry.level)
                                             : entry.data;
    const std::uint16_t method = entry.method.value_or(entry.deflate ? 8 : 0);
    // The default checksum covers the unpacked `data` even when `packed` is given; forcing `crc`
    // makes it disagree.
    const std::uint32_t crc = entry.crc.value_or(
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()),
                                         static_cast<uInt>(entry.data.size()))));
    // `size` is the uncompressed size, overridable by `declaredSize`; data.size() is always what
    // is stored.
    const std::uint64_t size = entry.declaredSize.value_or(entry.data.size());
    const std::size_t offset = entry.offset.value_or(zip.size());
    const std::uint16_t flags = entry.flags | (entry.dataDescriptor ? 0x08 : 0);
    // A local header whose sizes follow the data gives zeros in its zip64 field.
    auto extraOf = [&](bool deferred) {
      std::string extra = entry.extra;
      if (entry.zip64) {
        // Header id 1 with 16 bytes: uncompressed size first, then compressed, the order
        // ReadStoredEntries expects.
        Put(extra, 0x0001, 2);
        Put(extra, 16, 2);
        Put(extra, deferred ? 0 : size, 8);
        Put(extra, deferred ? 0 : data.size(), 8);
      }
      return extra;
    };
    // Writes the fields the local header and central record share; a local header with a
    // descriptor gets a zero crc and compressed size.
    auto common = [&](std::string& out, bool local) {
      const bool deferred = local && entry.dataDescriptor;
      const std::string extra = extraOf(deferred);
      Put(out, entry.zip64 ? 45 : 20, 2);  // version needed
      Put(out, flags, 2);
      Put(out, method, 2);
      Put(out, 0, 2);
      Put(out, kDosDate, 2);
      Put(out, deferred ? 0 : crc, 4);
      Put(out, entry.zip64 ? kMark : deferred ? 0 : data.size(), 4);
      Put(out, entry.zip64 ? kMark : size, 4);
      Put(out, entry.name.size(), 2);
      Put(out, extra.size(), 2);
    };
    Put(zip, 0x04034b50, 4);
    common(zip, true);
    zip += entry.name;
    zip += extraOf(entry.dataDescriptor);
    zip += data;
    if (entry.dataDescriptor) {
      const int width = entry.zip64 ? 8 : 4;
      Put(zip, 0x08074b50, 4);
      Put(zip, crc, 4);
      Put(zip, data.size(), width);
      Put(zip, size, width);
    }
    Put(directory, 0x02014b50, 4);
    Put(directory, entry.zip64 ? 45 : 20, 2);  // version made by
    common(directory, false);
    Put(directory, 0, 2);  // comment
    Put(directory, 0, 2);  // disk
    Put(directory, 0, 2);  // internal attributes
    Put(directory, 0, 4);  // external attributes
    // The local header offset takes four bytes with no zip64 form, so a forced `offset` is written
    // as given.
    Put(directory, offset, 4);
    directory += entry.name;
    // The central record's extra field always carries the real sizes, even where the local one has
    // zeros.
    directory += extraOf(false);
  }
  const std::size_t directoryOffset = zip.size();
  zip += directory;
  const bool zip64End = options.zip64ClaimedEntries || options.zip64End;
  if (zip64End) {
    // zip64ClaimedEntries makes the zip64 record claim a billion entries while the directory holds
    // only `entries`.
    const std::uint64_t claimed = options.zip64ClaimedEntries ? 1000000000 : entries.size();
    const std::size_t record = zip.size();
    Put(zip, 0x06064b50, 4);
    Put(zip, 44, 8);
    Put(zip, 45, 2);
    Put(zip, 45, 2);
    Put(zip, 0, 4);
    Put(zip, 0, 4);
    Put(zip, claimed, 8);
    Put(zip, claimed, 8);
    Put(zip, directory.size(), 8);
    Put(zip, directoryOffset, 8);
    Put(zip, 0x07064b50, 4);
    Put(zip, 0, 4);
    Put(zip, record, 8);
    Put(zip, 1, 4);
  }
  // A zip64 end sends readers on with a count of 0xFFFF; otherwise `claimedEntries` can give a
  // count other than the real one.
  const std::uint64_t count = zip64End ? 0xFFFF : options.claimedEntries.value_or(entries.size());
  Put(zip, 0x06054b50, 4);
  Put(zip, 0, 2);
  Put(zip, 0, 2);
  Put(zip, count, 2);
  Put(zip, count, 2);
  // Only zip64End marks size and offset; with zip64ClaimedEntries alone the real ones stay beside
  // the 0xFFFF count.
  Put(zip, options.zip64End ? kMark : directory.size(), 4);
  Put(zip, options.zip64End ? kMark : directoryOffset, 4);
  Put(zip, 0, 2);
  return zip;
}

std::vector<StoredEntry> ReadStoredEntries(std::string_view zip) {
  constexpr std::uint64_t kMark = 0xFFFFFFFF;
  // The end record must be the last 22 bytes, so an archive comment or a shorter input makes the
  // signature check or Get throw.
  const std::size_t end = zip.size() - 22;
  if (Get(zip, end, 4) != 0x06054b50) throw std::runtime_error("no end record");
  std::uint64_t count = Get(zip, end + 10, 2);
  std::uint64_t at = Get(zip, end + 16, 4);
  // Either mark sends the read to the zip64 record, whose offset sits eight bytes into the 20-byte
  // locator before the end record; the total count lies at 32 and the directory offset at 48.
  if (count == 0xFFFF || at == kMark) {
    const std::uint64_t record = Get(zip, end - 20 + 8, 8);
    count = Get(zip, record + 32, 8);
    at = Get(zip, record + 48, 8);
  }
  std::vector<StoredEntry> entries;
  for (std::size_t i = 0; i < count; ++i) {
    StoredEntry entry;
    entry.method = static_cast<std::uint16_t>(Get(zip, at + 10, 2));
    entry.crc = static_cast<std::uint32_t>(Get(zip, at + 16, 4));
    std::uint64_t compressedSize = Get(zip, at + 20, 4);
    const bool sizeMarked = Get(zip, at + 24, 4) == kMark;
    const std::size_t nameLength = Get(zip, at + 28, 2);
    const std::size_t extraLength = Get(zip, at + 30, 2);
    const std::size_t commentLength = Get(zip, at + 32, 2);
    std::uint64_t local = Get(zip, at + 42, 4);
    entry.name = std::string(zip.substr(at + 46, nameLength));
    // The zip64 field gives the marked values in order (taken as the first extra field).
    std::uint64_t wide = at + 46 + nameLength + 4 + (sizeMarked ? 8 : 0);
    // std::exchange reads the compressed size and moves `wide` past it, so a marked offset comes
    // from the next eight bytes.
    if (compressedSize == kMark) compressedSize = Get(zip, std::exchange(wide, wide + 8), 8);
    if (local == kMark) local = Get(zip, wide, 8);
    // Data starts after the local header's 30 fixed bytes plus its own name and extra lengths,
    // which may differ from the central record's.
    const std::size_t dataAt = local + 30 + Get(zip, local + 26, 2) + Get(zip, local + 28, 2);
    // The compressed size comes from the central record; substr stops at the archive's end.
    entry.compressed = std::string(zip.substr(dataAt, compressedSize));
    entries.push_back(std::move(entry));
    at += 46 + nameLength + extraLength + commentLength;
  }
  return entries;
}

// Method 8 entries are inflated as raw deflate; any other method keeps its stored bytes with
// `deflate` false. No checksum is checked.
std::vector<RawEntry> UnpackedEntries(std::string_view zip) {
  std::vector<RawEntry> entries;
  for (const StoredEntry& stored : ReadStoredEntries(zip)) {
    RawEntry entry{stored.name, stored.compressed, stored.method == 8};
    if (entry.deflate) {
      z_stream stream{};
      if (inflateInit2(&stream, -15) != Z_OK) throw std::runtime_error("inflateInit2");
      std::string out;
      char chunk[16384];
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.compressed.data()));
      stream.avail_in = static_cast<uInt>(stored.compressed.size());
      int result = Z_OK;
      // Inflates 16 KiB at a time until the result is no longer Z_OK; anything but the stream's
      // end, such as data cut short, throws.
      while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - stream.avail_out);
      }
      inflateEnd(&stream);
      if (result != Z_STREAM_END) throw std::runtime_error("inflate");
      entry.data = std::move(out);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// Compares by position: against ['a', 'x'], ['a', 'b', 'c'] lists 'b' for its other name and 'c'
// for having no partner, so reordered parts all count as differing.
std::vector<std::string> DifferingParts(std::string_view zip, std::string_view expected) {
  const std::vector<RawEntry> a = UnpackedEntries(zip), b = UnpackedEntries(expected);
  std::vector<std::string> differing;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    if (i < a.size() && i < b.size() && a[i].name == b[i].name && a[i].data == b[i].data) continue;
    differing.push_back(i < a.size() ? a[i].name : b[i].name);
  }
  return differing;
}

// Extra field id 0x7075, data length 5 plus the name (a version byte of 1, then a crc32 of the
// header's name), then `unicodeName`; "word/styles.xml" gives a length of 20.
std::string UnicodePathExtra(std::string_view name, std::string_view unicodeName) {
  std::string extra;
  Put(extra, 0x7075, 2);
  Put(extra, 5 + unicodeName.size(), 2);
  extra += '\x01';
  Put(extra, crc32(0, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size())),
      4);
  extra += unicodeName;
  return extra;
}

std::string InStrictForm(std::string_view zip,
                         const std::function<void(const std::string&, std::string&)>& edit) {
  // The names the Strict form spells otherwise, as its standard lists them; the renamed
  // relationship types before the stem they share.
  constexpr const char* kNames[][2] = {
      {"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties",
       "http://purl.oclc.org/ooxml/officeDocument/relationships/extendedProperties"},
      {"http://schemas.openxmlformats.org/officeDocument/2006/relationships/custom-properties",
       "http://purl.oclc.org/ooxml/officeDocument/relationships/customProperties"},
      {"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
       "http://purl.oclc.org/ooxml/officeDocument/relationships"},
      {"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties",
       "http://purl.oclc.org/ooxml/officeDocument/extendedProperties"},
      {"http://schemas.openxmlformats.org/officeDocument/2006/custom-properties",
       "http://purl.oclc.org/ooxml/officeDocument/customProperties"},
      {"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes",
       "http://purl.oclc.org/ooxml/officeDocument/docPropsVTypes"},
      {"http://schemas.openxmlformats.org/spreadsheetml/2006/main",
       "http://purl.oclc.org/ooxml/spreadsheetml/main"},
      {"http://schemas.openxmlformats.org/wordprocessingml/2006/main",
       "http://purl.oclc.org/ooxml/wordprocessingml/main"},
      {"http://schemas.openxmlformats.org/drawingml/2006/main",
       "http://purl.oclc.org/ooxml/drawingml/main"},
  };
  // Every entry is rewritten, image bytes too, and packed again keeping only each entry's name,
  // data and deflate choice.
  std::vector<RawEntry> entries = UnpackedEntries(zip);
  for (RawEntry& entry : entries) {
    // Each search resumes at the replaced text and moves on, since no Strict spelling contains a
    // usual one.
    for (const auto& [transitional, strict] : kNames)
      for (std::size_t at = entry.data.find(transitional); at != std::string::npos;
           at = entry.data.find(transitional, at))
        entry.data.replace(at, std::string_view(transitional).size(), strict);
    // The mark goes after the first matching start tag only; the trailing space keeps "<workbook "
    // from matching "<workbookPr".
    constexpr const char* kRoots[][2] = {{"<workbook ", "conformance=\"strict\" "},
                                         {"<w:document ", "w:conformance=\"strict\" "}};
    for (const auto& [root, mark] : kRoots)
      if (const std::size_t at = entry.data.find(root); at != std::string::npos)
        entry.data.insert(at + std::string_view(root).size(), mark);
    // A border's left and right edges are its start and end there.
    if (entry.name == "xl/styles.xml")
      for (const auto& [usual, strict] : {std::pair{"left", "start"}, std::pair{"right", "end"}})
        entry.data =
            std::regex_replace(entry.data, std::regex(std::string("<(/?)") + usual + "\\b"),
                               std::string("<$1") + strict);
    // `edit` sees each part after the Strict rewrite.
    if (edit) edit(entry.name, entry.data);
  }
  return BuildZip(entries);
}

std::vector<RawEntry> ForeignDocumentEntries() {
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0", 29);
  // [Content_Types].xml comes first, which a test asserts before editing it; the header is
  // deflated at level 1 and the image stored.
  return {
      {"[Content_Types].xml",
       R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
       "\n"
       R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
       R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
       R"(<Default Extension="xml" ContentType="application/xml"/>)"
       R"(<Default Extension="png" ContentType="image/png"/>)"
       R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
       R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
       R"(<Override PartName="/word/header1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/>)"
       R"(<Override PartName="/docProps/custom.xml" ContentType="application/vnd.openxmlformats-officedocument.custom-properties+xml"/>)"
       "</Types>"},
      {"_rels/.rels",
       R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
       "\n"
       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
       R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
       R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/custom-properties" Target="docProps/custom.xml"/>)"
       "</Relationships>"},
      {"word/document.xml",
       R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
       "\n"
       R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
       R"(<w:body><w:p><w:r><w:t xml:space="preserve">  Hello  </w:t></w:r></w:p></w:body></w:document>)"},
      {"word/_rels/document.xml.rels",
       R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
       "\n"
       R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
       R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
       R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/header" Target="header1.xml"/>)"
       R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="media/image1.png"/>)"
       R"(<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink" Target="https://example.org/a%20b" TargetMode="External"/>)"
       "</Relationships>"},
      {"word/styles.xml",
       R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
       "\n"
       R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
       R"(<w:style w:type="paragraph" w:styleId="Normal"><w:name w:val="Normal"/></w:style></w:styles>)"},
      {"word/header1.xml",
       R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
       "\n"
       R"(<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:p/></w:hdr>)",
       true, 1},
      {"word/media/image1.png", png, false},
      {"docProps/custom.xml",
       R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
       "\n"
       R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/custom-properties" xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">)"
       R"(<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid="2" name="Kelvane 5"><vt:lpwstr>1.0</vt:lpwstr></property>)"
       "</Properties>"},
  };
}

std::string EncryptedOfficeFile() {
  // The compound file header (signature, version, little-endian byte order, 512-byte sectors),
  // then a directory sector naming the streams of an encrypted package.
  std::string bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  bytes += std::string(16, '\0');
  bytes += std::string("\x3E\x00\x03\x00\xFE\xFF\x09\x00", 8);
  bytes.resize(512, '\0');
  // Each 128-byte entry holds its name in UTF-16LE, each ASCII character followed by a zero, then
  // zeros: "Root Entry" takes 20 bytes.
  for (const char* name : {"Root Entry", "EncryptionInfo", "EncryptedPackage"}) {
    std::string entry;
    for (const char* c = name; *c; ++c) {
      entry += *c;
      entry += '\0';
    }
    entry.resize(128, '\0');
    bytes += entry;
  }
  bytes.resize(1536, '\0');
  return bytes;
}

// Returns the first entry with that name, or nullptr; the pointer lasts only while `entries` lives
// unchanged.
const StoredEntry* FindStoredEntry(const std::vector<StoredEntry>& entries, std::string_view name) {
  for (const auto& entry : entries)
    if (entry.name == name) return &entry;
  return nullptr;
}

}  // namespace ooxml_testing
