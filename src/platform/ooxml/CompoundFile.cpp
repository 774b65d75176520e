/*
 * Reads and writes the compound file container: a header, an allocation table that chains
 * fixed-size sectors, a directory of 128-byte entries arranged as one tree per storage, and a mini
 * stream of 64-byte sectors for small streams. Reader validates the header and gathers the
 * allocation table. It then reads the directory, the mini allocation table and the mini stream
 * through chains, before Entries walks the trees into paths. Every sector and mini sector passes a
 * claim check, which bounds what is read by the file's size. WriteCompoundFile builds nodes from
 * paths, balances each storage's children into a red-black tree, lays sectors out in a fixed
 * order, then fills in the header, tables and entries.
 */
#include "platform/ooxml/CompoundFile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "platform/ooxml/PackageErrors.h"

namespace platform::ooxml {
namespace {

constexpr std::string_view kSignature{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};
constexpr std::uint32_t kFree = 0xFFFFFFFF;  // also "no entry" in the directory
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kHeaderDifat = 109;  // allocation table sectors the header lists
constexpr std::size_t kEntrySize = 128;
constexpr std::size_t kMiniSectorSize = 64;
constexpr std::uint64_t kMiniStreamCutoff = 4096;
constexpr std::size_t kSectorSize = 512;  // of the files written
constexpr std::uint8_t kStorage = 1, kStream = 2, kRoot = 5;
// More entries than any container of an encrypted file holds: the directory's trees are walked
// by recursion, which this bounds.
constexpr std::size_t kMaxEntries = 1024;

// Every container error goes through here, so each message starts with the same phrase.
[[noreturn]] void Fail(std::string_view why) {
  RaiseCorrupt("the encrypted file's container " + std::string(why));
}

// Reads `size` bytes at `at` as a little-endian number, last byte first: bytes 01 02 with size 2
// give 0x0201. The range is checked without adding to `at`, so a huge offset cannot wrap around.
std::uint64_t Get(std::string_view bytes, std::size_t at, int size) {
  if (at > bytes.size() || bytes.size() - at < static_cast<std::size_t>(size)) Fail("is cut short");
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}
std::uint32_t Get32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(Get(bytes, at, 4));
}

// The writing counterpart of Get, little-endian; `out` must already reach at + size.
void Put(std::string& out, std::size_t at, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

class Reader {
 public:
  Reader(std::string_view bytes, std::size_t* bytesRead) : bytes_(bytes), bytesRead_(bytesRead) {
    // The whole header must be present before any fixed offset below is read.
    if (!bytes.starts_with(kSignature) || bytes.size() < kHeaderSize) Fail("is not one");
    const auto shift = Get(bytes, 30, 2);
    if (shift != 9 && shift != 12) Fail("has sectors of an unknown size");
    sectorSize_ = std::size_t{1} << shift;
    // Counts the sectors after the header, whose slot is the first sectorSize_ bytes; a final
    // partial sector still counts. A 2560-byte file with 512-byte sectors gives (2560 - 512 + 511)
    // / 512 = 4 sectors, numbered 0 to 3.
    sectorCount_ =
        (bytes.size() - std::min(bytes.size(), sectorSize_) + sectorSize_ - 1) / sectorSize_;
    taken_.assign(sectorCount_, false);
    ReadAllocationTable();
    // The directory's chain has no stated size, so it runs to its end-of-chain mark.
    directory_ =
        Chain(Get32(bytes, 48), std::nullopt, fat_, [&](std::uint32_t n) { return Sector(n); });
    // Entry 0 must be the root: its child field starts the tree walk, and its start and size
    // locate the mini stream.
    if (directory_.size() < kEntrySize || Type(0) != kRoot) Fail("has no root");
    // Bounds the depth of Walk's recursion and the size of seen_.
    if (directory_.size() / kEntrySize > kMaxEntries) Fail("has too many entries");
    miniFat_ = Numbers(
        Chain(Get32(bytes, 60), std::nullopt, fat_, [&](std::uint32_t n) { return Sector(n); }));
    // The mini stream is the root entry's own stream, cut to the root's size; mini sectors are
    // 64-byte slices of it.
    miniStream_ = Chain(Field(0, 116), Size(0), fat_, [&](std::uint32_t n) { return Sector(n); });
    miniTaken_.assign((miniStream_.size() + kMiniSectorSize - 1) / kMiniSectorSize, false);
  }

  // Entry 0's child link (offset 76) leads to the tree of top-level entries, whose paths have no
  // folder.
  std::vector<CompoundEntry> Entries() {
    std::vector<CompoundEntry> entries;
    Walk(Field(0, 76), "", entries);
    return entries;
  }

 private:
  // A sector belongs to one chain: taken a second time (two streams sharing it, or a chain that
  // loops) the file is refused, so nothing is copied out twice and what is read never exceeds the
  // file, however many entries name the same chain.
  std::string_view Sector(std::uint32_t n) {
    // Sector n begins one sector past the file's start because the header takes the first slot.
    const std::size_t at = (std::size_t{n} + 1) * sectorSize_;
    if (n >= sectorCount_ || at >= bytes_.size()) Fail("refers to a sector it does not hold");
    if (taken_[n]) Fail("has a sector that two of its chains claim");
    taken_[n] = true;
    const std::string_view sector = bytes_.substr(at, sectorSize_);
    // Counted when claimed, before any later failure, so the count includes sectors read by a call
    // that then raises.
    if (bytesRead_) *bytesRead_ += sector.size();
    return sector;
  }
  // Mini sectors add nothing to bytesRead_: they are slices of the mini stream, whose sectors were
  // counted when it was read.
  std::string_view MiniSector(std::uint32_t n) {
    const std::size_t at = std::size_t{n} * kMiniSectorSize;
    if (at >= miniStream_.size()) Fail("refers to a mini sector it does not hold");
    if (miniTaken_[n]) Fail("has a mini sector that two of its chains claim");
    miniTaken_[n] = true;
    return std::string_view(miniStream_).substr(at, kMiniSectorSize);
  }

  // Trailing bytes beyond a multiple of four are dropped.
  static std::vector<std::uint32_t> Numbers(std::string_view bytes) {
    std::vector<std::uint32_t> numbers(bytes.size() / 4);
    for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = Get32(bytes, 4 * i);
    return numbers;
  }

  // A chain's sectors joined, cut to `size` when one is given.
  std::string Chain(std::uint32_t start, std::optional<std::uint64_t> size,
                    const std::vector<std::uint32_t>& table,
                    const std::function<std::string_view(std::uint32_t)>& sector) const {
    std::string out;
    // Checked before reading, so a claimed size can never exceed the file it is read from.
    if (size && *size > bytes_.size()) Fail("claims a stream larger than itself");
    // Each step takes a sector no chain has taken, so a loop ends at the first sector it repeats.
    for (std::uint32_t n = start; n != kEndOfChain && (!size || out.size() < *size);) {
      if (n >= table.size()) Fail("has a broken sector chain");
      out += sector(n);
      n = table[n];
    }
    if (size) {
      // A chain that ends early is refused; the excess of a final partial sector is trimmed by
      // resize.
      if (out.size() < *size) Fail("has a stream shorter than it claims");
      out.resize(*size);
    }
    return out;
  }

  void ReadAllocationTable() {
    // Header offset 44 gives the number of allocation table sectors, which cannot outnumber the
    // file's sectors.
    const std::uint32_t fatSectors = Get32(bytes_, 44);
    if (fatSectors > sectorCount_) Fail("claims more sectors than it holds");
    std::vector<std::uint32_t> listed;
    // The header lists at most 109 of them; the rest come from extension sectors chained from
    // offset 68.
    for (std::size_t i = 0; i < kHeaderDifat && listed.size() < fatSectors; ++i)
      listed.push_back(Get32(bytes_, 76 + 4 * i));
    for (std::uint32_t n = Get32(bytes_, 68);
         listed.size() < fatSectors && n != kEndOfChain && n != kFree;) {
      const std::string_view sector = Sector(n);
      // Each four-byte slot but the last holds a listed sector, and the last links to the next
      // extension sector; with 512-byte sectors that is 127 listings per sector.
      for (std::size_t i = 0; i + 4 < sectorSize_ && listed.size() < fatSectors; i += 4)
        listed.push_back(Get32(sector, i));
      n = Get32(sector, sectorSize_ - 4);
    }
    if (listed.size() < fatSectors) Fail("does not list its allocation table");
    // Each listed sector is claimed and its numbers appended in order, so the table's entry n
    // describes sector n.
    for (std::uint32_t n : listed) {
      const auto numbers = Numbers(Sector(n));
      fat_.insert(fat_.end(), numbers.begin(), numbers.end());
    }
  }

  std::uint32_t Field(std::uint32_t entry, std::size_t at) const {
    return Get32(directory_, std::size_t{entry} * kEntrySize + at);
  }
  std::uint8_t Type(std::uint32_t entry) const {
    return static_cast<std::uint8_t>(Get(directory_, std::size_t{entry} * kEntrySize + 66, 1));
  }
  // For 512-byte sectors only the low 32 bits of the size field are taken.
  std::uint64_t Size(std::uint32_t entry) const {
    const std::uint64_t size = Get(directory_, std::size_t{entry} * kEntrySize + 120, 8);
    return sectorSize_ == kSectorSize ? size & 0xFFFFFFFF : size;
  }
  std::string Name(std::uint32_t entry) const {
    const std::size_t at = std::size_t{entry} * kEntrySize;
    // Offset 64 holds the name's length in bytes, terminator included, capped at the 64-byte name
    // field; units are read up to the first zero.
    const std::size_t length = std::min<std::size_t>(Get(directory_, at + 64, 2), 64);
    std::string name;
    for (std::size_t i = 0; i + 1 < length; i += 2) {
      const auto unit = static_cast<std::uint16_t>(Get(directory_, at + i, 2));
      if (unit == 0) break;
      // Only ASCII units are kept, one byte each; a slash would split the path.
      if (unit >= 0x80 || unit == '/') Fail("holds a name this reader does not take");
      name += static_cast<char>(unit);
    }
    return name;
  }

  // The entries of a storage's tree, in order, what a storage holds after it.
  void Walk(std::uint32_t entry, const std::string& folder, std::vector<CompoundEntry>& out) {
    // kFree marks an empty subtree link.
    if (entry == kFree) return;
    // Each entry may be visited once, which stops cycles in the tree links and keeps recursion
    // within kMaxEntries levels.
    if (std::size_t{entry} >= directory_.size() / kEntrySize || !seen_.insert(entry).second)
      Fail("has a broken directory");
    // In order: the left subtree, then this entry, then the right subtree, so entries come out in
    // the tree's order.
    Walk(Field(entry, 68), folder, out);
    const std::uint8_t type = Type(entry);
    // Entries of other types are not listed, but their left and right subtrees are still walked.
    if (type == kStorage || type == kStream) {
      CompoundEntry item{folder + Name(entry), type == kStorage, {}};
      if (type == kStream) {
        const std::uint64_t size = Size(entry);
        // Below the 4096-byte cutoff the stream's start is a mini sector chained through the mini
        // table; otherwise it is a regular sector chained through the main table.
        item.data = size < kMiniStreamCutoff ? Chain(Field(entry, 116), size, miniFat_,
                                                     [&](std::uint32_t n) { return MiniSector(n); })
                                             : Chain(Field(entry, 116), size, fat_,
                                                     [&](std::uint32_t n) { return Sector(n); });
      }
      // The path is copied before the item is moved into `out`.
      const std::string path = item.path;
      out.push_back(std::move(item));
      // A storage's contents follow it directly, named below its path.
      if (type == kStorage) Walk(Field(entry, 76), path + "/", out);
    }
    Walk(Field(entry, 72), folder, out);
  }

  std::string_view bytes_;
  std::size_t* bytesRead_;
  // Claim flags, one per sector and one per mini sector, set by Sector and MiniSector.
  std::vector<bool> taken_, miniTaken_;
  std::size_t sectorSize_ = kSectorSize;
  std::size_t sectorCount_ = 0;
  std::vector<std::uint32_t> fat_, miniFat_;
  std::string directory_, miniStream_;
  // Entries already walked.
  std::set<std::uint32_t> seen_;
};

// What the writer lays out: the directory's entries, the root first.
struct Node {
  std::string name;
  std::uint8_t type = kStream;
  // Points at the caller's entry data, or at an empty string for storages and the root, so sizes
  // can be taken from any node.
  const std::string* data = nullptr;
  std::vector<std::uint32_t> children;
  // Indices into the node vector, which are also directory entry numbers; kFree means no link.
  std::uint32_t left = kFree, right = kFree, child = kFree;
  bool red = false;
  // The first sector, or the first mini sector for small streams; it stays kEndOfChain for empty
  // streams and storages.
  std::uint32_t start = kEndOfChain;
};

// Directory order: shorter names first, then by their letters in upper case.
bool Before(const std::string& a, const std::string& b) {
  // Length decides first: "Zz" sorts before "aaa". Equal lengths compare case-insensitively, so
  // "ab" and "AB" compare equal.
  if (a.size() != b.size()) return a.size() < b.size();
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto x = std::toupper(static_cast<unsigned char>(a[i]));
    const auto y = std::toupper(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  return false;
}

// A balanced tree of a storage's children; the nodes below its full levels are red.
std::uint32_t Balance(std::vector<Node>& nodes, const std::vector<std::uint32_t>& sorted,
                      std::size_t from, std::size_t to, int depth, int fullLevels) {
  // The middle of sorted[from, to) becomes the subtree's root, so the two halves differ by at most
  // one node.
  if (from >= to) return kFree;
  const std::size_t middle = from + (to - from) / 2;
  Node& node = nodes[sorted[middle]];
  // Nodes at depth fullLevels or deeper are red. With five children fullLevels is 2: index 2 is
  // the root, 1 and 4 are black at depth 1, and 0 and 3 are red at depth 2.
  node.red = depth >= fullLevels;
  const std::uint32_t left = Balance(nodes, sorted, from, middle, depth + 1, fullLevels);
  const std::uint32_t right = Balance(nodes, sorted, middle + 1, to, depth + 1, fullLevels);
  nodes[sorted[middle]].left = left;
  nodes[sorted[middle]].right = right;
  return sorted[middle];
}

std::size_t SectorsFor(std::size_t bytes) {
  return (bytes + kSectorSize - 1) / kSectorSize;
}

}  // namespace

std::vector<CompoundEntry> ReadCompoundFile(std::string_view bytes, std::size_t* bytesRead) {
  if (bytesRead) *bytesRead = 0;
  return Reader(bytes, bytesRead).Entries();
}

std::string WriteCompoundFile(const std::vector<CompoundEntry>& entries) {
  const std::string empty;
  // Node 0 is the root, and each node's index is also its directory entry number.
  std::vector<Node> nodes(1);
  nodes[0].name = "Root Entry";
  nodes[0].type = kRoot;
  // Maps each storage path to its node; the empty path is the root.
  std::map<std::string, std::uint32_t> storages{{"", 0}};
  // The node of a path, made with its storages where missing.
  auto nodeOf = [&](const std::string& path, bool storage) {
    // The folder must already be in `storages`, which the caller ensures by making every prefix
    // first.
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
    std::uint32_t parent = 0;
    if (!folder.empty()) {
      const auto found = storages.find(folder);
      if (found == storages.end()) Fail("is missing a storage");
      parent = found->second;
    }
    nodes.push_back(Node{path.substr(slash == std::string::npos ? 0 : slash + 1),
                         storage ? kStorage : kStream,
                         &empty,
                         {}});
    const auto index = static_cast<std::uint32_t>(nodes.size() - 1);
    nodes[parent].children.push_back(index);
    if (storage) storages.emplace(path, index);
    return index;
  };
  for (const CompoundEntry& entry : entries) {
    // Makes each missing ancestor storage, shallowest first: for "a/b/c" that is "a", then "a/b".
    for (std::size_t slash = entry.path.find('/'); slash != std::string::npos;
         slash = entry.path.find('/', slash + 1))
      if (!storages.contains(entry.path.substr(0, slash)))
        nodeOf(entry.path.substr(0, slash), true);
    if (entry.storage) {
      // A storage already made as an ancestor is not made again.
      if (!storages.contains(entry.path)) nodeOf(entry.path, true);
    } else {
      // The node keeps a pointer into `entries`, used until this call returns.
      nodes[nodeOf(entry.path, false)].data = &entry.data;
    }
  }
  for (Node& node : nodes) {
    std::vector<std::uint32_t> sorted = node.children;
    std::sort(sorted.begin(), sorted.end(), [&](std::uint32_t a, std::uint32_t b) {
      return Before(nodes[a].name, nodes[b].name);
    });
    int fullLevels = 0;
    while ((std::size_t{2} << fullLevels) - 1 <= sorted.size()) ++fullLevels;
    const std::uint32_t child = Balance(nodes, sorted, 0, sorted.size(), 0, fullLevels);
    node.child = child;
  }

  // Small streams go into the mini stream, each in its own run of 64-byte sectors.
  std::string miniStream;
  std::vector<std::uint32_t> miniFat;
  std::vector<std::uint32_t> large;
  for (std::uint32_t i = 1; i < nodes.size(); ++i) {
    Node& node = nodes[i];
    // Storages and empty streams take no space.
    if (node.type != kStream || node.data->empty()) continue;
    if (node.data->size() >= kMiniStreamCutoff) {
      large.push_back(i);
      continue;
    }
    // The stream starts at the mini table's next index and takes consecutive mini sectors. A
    // 100-byte stream takes two: entries start + 1, then end-of-chain, with the data padded by
    // zeros to 128 bytes.
    node.start = static_cast<std::uint32_t>(miniFat.size());
    const std::size_t count = (node.data->size() + kMiniSectorSize - 1) / kMiniSectorSize;
    for (std::size_t k = 0; k < count; ++k)
      miniFat.push_back(k + 1 < count ? static_cast<std::uint32_t>(miniFat.size() + 1)
                                      : kEndOfChain);
    miniStream += *node.data;
    // Padding keeps each stream's mini sectors aligned with its mini table entries.
    miniStream.resize(miniFat.size() * kMiniSectorSize, '\0');
  }

  const std::size_t directorySectors = SectorsFor(nodes.size() * kEntrySize);
  const std::size_t miniFatSectors = SectorsFor(miniFat.size() * 4);
  const std::size_t miniStreamSectors = SectorsFor(miniStream.size());
  std::size_t content = directorySectors + miniFatSectors + miniStreamSectors;
  for (std::uint32_t i : large) content += SectorsFor(nodes[i].data->size());
  // The table must cover every sector, its own and the extension sectors included, so the sizes
  // are iterated to a fixed point. With 10 content sectors the total is 11, and one table sector
  // of 128 entries suffices, so the loop stops on the first pass.
  std::size_t fatSectors = 1, difatSectors = 0;
  for (;;) {
    const std::size_t total = content + fatSectors + difatSectors;
    const std::size_t neededFat = (total + kSectorSize / 4 - 1) / (kSectorSize / 4);
    // The header lists 109 table sectors, and each extension sector lists 127 more.
    const std::size_t neededDifat =
        neededFat > kHeaderDifat ? (neededFat - kHeaderDifat + 126) / 127 : 0;
    if (neededFat == fatSectors && neededDifat == difatSectors) break;
    fatSectors = neededFat;
    difatSectors = neededDifat;
  }
  const std::size_t total = content + fatSectors + difatSectors;
  std::vector<std::uint32_t> fat(fatSectors * (kSectorSize / 4), kFree);
  std::uint32_t next = 0;
  // A run of sectors chained one to the next; its first sector.
  auto run = [&](std::size_t count, std::uint32_t mark = 0) {
    const std::uint32_t first = next;
    for (std::size_t k = 0; k < count; ++k, ++next)
      fat[next] = mark ? mark : (k + 1 < count ? next + 1 : kEndOfChain);
    return count ? first : kEndOfChain;
  };
  // The layout is fixed: table sectors first, so table sector i is sector i, then extension
  // sectors, directory, mini table, mini stream and large streams.
  run(fatSectors, kFatSector);
  const std::uint32_t firstDifat = difatSectors ? run(difatSectors, kDifatSector) : kEndOfChain;
  const std::uint32_t firstDirectory = run(directorySectors);
  const std::uint32_t firstMiniFat = run(miniFatSectors);
  nodes[0].start = run(miniStreamSectors);
  for (std::uint32_t i : large) nodes[i].start = run(SectorsFor(nodes[i].data->size()));

  std::string out(kHeaderSize + total * kSectorSize, '\0');
  out.replace(0, kSignature.size(), kSignature);
  Put(out, 24, 0x003E, 2);  // minor version
  Put(out, 26, 3, 2);       // major version: 512-byte sectors
  Put(out, 28, 0xFFFE, 2);  // little-endian
  Put(out, 30, 9, 2);
  Put(out, 32, 6, 2);
  Put(out, 44, fatSectors, 4);
  Put(out, 48, firstDirectory, 4);
  Put(out, 56, kMiniStreamCutoff, 4);
  Put(out, 60, miniFatSectors ? firstMiniFat : kEndOfChain, 4);
  Put(out, 64, miniFatSectors, 4);
  Put(out, 68, firstDifat, 4);
  Put(out, 72, difatSectors, 4);
  auto sectorAt = [](std::size_t n) { return kHeaderSize + n * kSectorSize; };
  // Since the table sectors are 0 to fatSectors - 1, the header lists i itself for each i below
  // fatSectors.
  for (std::size_t i = 0; i < kHeaderDifat; ++i)
    Put(out, 76 + 4 * i, i < fatSectors ? i : kFree, 4);
  for (std::size_t d = 0; d < difatSectors; ++d) {
    const std::size_t at = sectorAt(fatSectors + d);
    for (std::size_t k = 0; k < 127; ++k) {
      const std::size_t listed = kHeaderDifat + d * 127 + k;
      Put(out, at + 4 * k, listed < fatSectors ? listed : kFree, 4);
    }
    // The last slot of each extension sector (offset 508) links to the next one, which sits right
    // after it.
    Put(out, at + 508, d + 1 < difatSectors ? fatSectors + d + 1 : kEndOfChain, 4);
  }
  // The table sectors are contiguous from sector 0, so the whole table is written as one run.
  for (std::size_t i = 0; i < fat.size(); ++i) Put(out, sectorAt(0) + 4 * i, fat[i], 4);
  // Every slot of the directory's sectors gets empty links, so slots past the last node read as
  // empty.
  for (std::size_t i = 0; i < directorySectors * kSectorSize / kEntrySize; ++i) {
    const std::size_t at = sectorAt(firstDirectory) + i * kEntrySize;
    Put(out, at + 68, kFree, 4);
    Put(out, at + 72, kFree, 4);
    Put(out, at + 76, kFree, 4);
    if (i >= nodes.size()) continue;
    const Node& node = nodes[i];
    // Names are written as 16-bit units, at most 31, leaving room for the terminator; the length
    // counts bytes with it, so "Root Entry" gives 2 * 11 = 22.
    for (std::size_t k = 0; k < node.name.size() && k < 31; ++k)
      Put(out, at + 2 * k, static_cast<unsigned char>(node.name[k]), 2);
    Put(out, at + 64, 2 * (std::min<std::size_t>(node.name.size(), 31) + 1), 2);
    Put(out, at + 66, node.type, 1);
    // The color byte is 0 for red and 1 for black.
    Put(out, at + 67, node.red ? 0 : 1, 1);
    Put(out, at + 68, node.left, 4);
    Put(out, at + 72, node.right, 4);
    Put(out, at + 76, node.child, 4);
    Put(out, at + 116, node.start, 4);
    // The root's size is the mini stream's; storages read 0 through the empty string.
    Put(out, at + 120, node.type == kRoot ? miniStream.size() : node.data->size(), 8);
  }
  for (std::size_t i = 0; i < miniFat.size(); ++i)
    Put(out, sectorAt(firstMiniFat) + 4 * i, miniFat[i], 4);
  // Unused slots in the mini table's last sector are marked free.
  for (std::size_t k = miniFat.size(); k < miniFatSectors * kSectorSize / 4; ++k)
    Put(out, sectorAt(firstMiniFat) + 4 * k, kFree, 4);
  // With no mini stream the string is empty and only the position must be in range, so sector 0 is
  // used.
  out.replace(sectorAt(nodes[0].start == kEndOfChain ? 0 : nodes[0].start), miniStream.size(),
              miniStream);
  for (std::uint32_t i : large)
    out.replace(sectorAt(nodes[i].start), nodes[i].data->size(), *nodes[i].data);
  return out;
}

}  // namespace platform::ooxml
