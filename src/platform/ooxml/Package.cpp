#include "platform/ooxml/Package.h"

#include <exception>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/automation/AutomationError.h"
#include "platform/ooxml/Compressor.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/PartName.h"
#include "platform/ooxml/Schemas.h"
#include "platform/ooxml/StrictForm.h"
#include "platform/ooxml/WellFormed.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/ZipLayout.h"
#include "platform/ooxml/ZipReader.h"
#include "platform/ooxml/ZipWriter.h"
#include "platform/system/FileSystem.h"

namespace platform::ooxml {
namespace err = automation::err;

namespace {

enum class EntryKind { Part, ContentTypes, Relationships, Folder };

struct Entry {
  std::string name;
  EntryKind kind = EntryKind::Part;
  // The entry of the file read, while nobody has written the part.
  std::optional<std::size_t> original;
  std::string bytes;                  // what was written, when there is no original
  std::optional<PackedEntry> packed;  // or what was written, packed ahead
};

// About the size of the archive's own bytes: what each entry holds (at most its bytes, when they
// are still to be packed; nothing when the archive refers to its packed data), the headers, and
// room for the parts the save writes itself (content types, relationships).
std::size_t ArchiveSizeHint(const std::vector<Entry>& entries, const ZipReader* reader) {
  constexpr std::size_t kRoom = 64 * 1024;
  std::size_t size = kRoom;
  for (const Entry& entry : entries) {
    size += kLocalHeaderSize + kCentralHeaderSize + 2 * entry.name.size();
    if (entry.original && reader)
      size += static_cast<std::size_t>(reader->entries().at(*entry.original).compressedSize);
    else if (entry.packed && !ZipWriter::Refers(*entry.packed))
      size += PackedSize(*entry.packed);
    else
      size += entry.bytes.size();
  }
  return size;
}

EntryKind KindOf(std::string_view name, bool folder) {
  if (folder) return EntryKind::Folder;
  if (SamePartName(name, kContentTypesPart)) return EntryKind::ContentTypes;
  if (SourceOfRelationshipsPart(name)) return EntryKind::Relationships;
  return EntryKind::Part;
}

}  // namespace

struct Package::Impl {
  // The bytes read (unchanged entries are copied from them) and their reader, shared by copies.
  std::shared_ptr<const std::string> file;
  std::shared_ptr<const ZipReader> reader;
  std::vector<Entry> entries;
  std::unordered_map<std::string, std::size_t> positions;  // by folded name
  ContentTypes contentTypes;
  std::map<std::string, Relationships> relationships;  // by folded source name
  // Relationships parts that could not be read, by folded source name, with what was wrong: they
  // refuse the file only when something asks for them, and travel as stored otherwise.
  std::map<std::string, std::exception_ptr> unreadable;
  Relationships none{""};
  // A Strict package: its parts are read through the map to the usual names, and what is
  // written goes back through the map the other way.
  bool strict = false;
  // The machine's limits, which bound the check of a part kept unread as it is written anew.
  ModelLimits limits;

  void CheckReadable(const std::string& key) const {
    if (const auto found = unreadable.find(key); found != unreadable.end())
      std::rethrow_exception(found->second);
  }

  void Index() {
    positions.clear();
    for (std::size_t i = 0; i < entries.size(); ++i)
      positions.emplace(FoldPartName(entries[i].name), i);
  }

  std::optional<std::size_t> PositionOf(std::string_view name) const {
    const auto found = positions.find(FoldPartName(name));
    if (found == positions.end()) return std::nullopt;
    return found->second;
  }
  Entry* Find(std::string_view name) {
    const auto position = PositionOf(name);
    return position ? &entries[*position] : nullptr;
  }
  const Entry* Find(std::string_view name) const {
    const auto position = PositionOf(name);
    return position ? &entries[*position] : nullptr;
  }

  const Entry& Part(std::string_view name) const {
    const Entry* entry = Find(name);
    if (!entry || entry->kind != EntryKind::Part) RaiseCorrupt(PrintableName(name) + " is missing");
    return *entry;
  }

  pugi::xml_document ReadXml(const Entry& entry, ModelBudget* budget = nullptr) const {
    if (entry.packed) {
      const std::string bytes = Unpack(*entry.packed);
      if (budget) budget->ChargeXml(bytes);
      return ParseXml(bytes, entry.name);
    }
    if (!entry.original) {
      if (budget) budget->ChargeXml(entry.bytes);
      return ParseXml(entry.bytes, entry.name);
    }
    const std::size_t size = reader->entries()[*entry.original].size;
    if (size > kMaxXmlBytes) RaiseCorrupt(PrintableName(entry.name) + " is too large to read");
    if (strict) {
      const std::string bytes = ToTransitionalXml(reader->Unpack(*entry.original));
      if (budget) budget->ChargeXml(bytes);
      return ParseXml(bytes, entry.name);
    }
    void* buffer = pugi::get_memory_allocation_function()(size ? size : 1);
    if (!buffer) RaiseCorrupt(PrintableName(entry.name) + " is too large");
    try {
      reader->Unpack(*entry.original, static_cast<char*>(buffer));
      if (budget) budget->ChargeXml(std::string_view(static_cast<const char*>(buffer), size));
    } catch (...) {
      pugi::get_memory_deallocation_function()(buffer);
      throw;
    }
    return ParseXmlOwnedBuffer(buffer, size, entry.name);
  }

  // A part of the file read is unpacked whole only while the model has room for it: no part's
  // size is capped otherwise.
  void CheckWhole(const Entry& entry) const {
    if (!entry.original) return;
    const std::uint64_t size = reader->entries()[*entry.original].size;
    if (size > limits.maxModelBytes)
      RaiseTooLarge(PrintableName(entry.name) + " alone is larger than " +
                    std::to_string(limits.maxModelBytes >> 20) + " MB");
  }

  void Append(std::string name, EntryKind kind) {
    positions.emplace(FoldPartName(name), entries.size());
    entries.push_back(Entry{std::move(name), kind, std::nullopt, {}, std::nullopt});
  }

  // The entry a part is written into, made new where there is none, emptied of what it held.
  Entry& Written(std::string_view name, std::string_view contentType) {
    if (!IsValidPartName(name) || KindOf(name, false) != EntryKind::Part)
      automation::Raise(err::kInvalidProcedureCall);
    Entry* entry = Find(name);
    if (entry && entry->kind != EntryKind::Part) automation::Raise(err::kInvalidProcedureCall);
    if (contentType.empty() && contentTypes.ContentTypeOf(name).empty())
      automation::Raise(err::kInvalidProcedureCall);
    if (!contentType.empty()) contentTypes.Assign(name, contentType);
    if (!entry) {
      Append(std::string(name), EntryKind::Part);
      entry = &entries.back();
    }
    entry->original.reset();
    entry->bytes = std::string();
    entry->packed.reset();
    return *entry;
  }

  // A stored part's bytes as the readers see them.
  std::string Stored(const Entry& entry) const {
    std::string bytes = reader->Unpack(*entry.original);
    if (strict && LooksLikeXml(bytes)) return ToTransitionalXml(bytes);
    return bytes;
  }

  // Whether an entry holds XML by what the package says of it: the content types, relationships,
  // and a part of an XML content type. A drawing of the older vector markup is not among them:
  // office programs write it as HTML is written, not always well-formed.
  bool IsXml(const Entry& entry) const {
    if (entry.kind != EntryKind::Part) return entry.kind != EntryKind::Folder;
    const std::string type = contentTypes.ContentTypeOf(entry.name);
    return type.ends_with("+xml") || type.ends_with("/xml");
  }

  // A written part's bytes as the file's form has them.
  std::string InForm(std::string bytes) const {
    if (strict && LooksLikeXml(bytes)) return ToStrictXml(bytes);
    return bytes;
  }

  void Read() {
    for (std::size_t i = 0; i < reader->entries().size(); ++i) {
      const ZipEntry& zipEntry = reader->entries()[i];
      entries.push_back(
          Entry{zipEntry.name, KindOf(zipEntry.name, zipEntry.folder), i, {}, std::nullopt});
    }
    Index();
    const Entry* types = Find(kContentTypesPart);
    if (!types) RaiseCorrupt(std::string(kContentTypesPart) + " is missing");
    contentTypes = ContentTypes::Parse(ReadXml(*types));
    if (const Entry* own = Find(RelationshipsPartOf("")))
      strict = Relationships::Parse("", ReadXml(*own), own->name)
                   .FindByType(schemas::kStrictOfficeDocumentRelationship) != nullptr;
    for (const Entry& entry : entries) {
      if (entry.kind != EntryKind::Relationships) continue;
      std::string source = *SourceOfRelationshipsPart(entry.name);
      std::string key = FoldPartName(source);
      try {
        relationships.emplace(key, Relationships::Parse(source, ReadXml(entry), entry.name));
      } catch (const automation::AutomationError&) {
        // The package's own relationships are read at once: nothing is found without them.
        if (key.empty()) throw;
        unreadable.emplace(std::move(key), std::current_exception());
      }
    }
    if (!relationships.count("")) RaiseCorrupt(RelationshipsPartOf("") + " is missing");
  }
};

Package::Package() : impl_(std::make_unique<Impl>()) {
  impl_->contentTypes = ContentTypes::Standard();
  impl_->Append(std::string(kContentTypesPart), EntryKind::ContentTypes);
  impl_->Append(RelationshipsPartOf(""), EntryKind::Relationships);
  impl_->relationships.emplace("", Relationships(""));
}

Package::Package(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Package::~Package() = default;
Package::Package(const Package& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
Package::Package(Package&&) noexcept = default;
Package& Package::operator=(Package&&) noexcept = default;

Package Package::FromBytes(std::string bytes) {
  auto impl = std::make_unique<Impl>();
  impl->file = std::make_shared<const std::string>(std::move(bytes));
  impl->reader = std::make_shared<const ZipReader>(*impl->file);
  impl->Read();
  return Package(std::move(impl));
}

Package Package::Open(const system::FileSystem& files, std::string_view path) {
  if (files.FileLen(path) > kMaxPackageBytes) RaiseCorrupt("the file is too large");
  return FromBytes(files.ReadFile(path));
}

bool Package::IsStrict() const {
  return impl_->strict;
}

void Package::SetLimits(const ModelLimits& limits) {
  impl_->limits = limits;
}

std::vector<std::string> Package::PartNames() const {
  std::vector<std::string> names;
  for (const Entry& entry : impl_->entries)
    if (entry.kind == EntryKind::Part) names.push_back(entry.name);
  return names;
}

bool Package::IsAsRead(std::string_view name) const {
  const Entry* entry = impl_->Find(name);
  return entry && entry->original.has_value();
}

bool Package::HasPart(std::string_view name) const {
  const Entry* entry = impl_->Find(name);
  return entry && entry->kind == EntryKind::Part;
}

std::string Package::ReadPart(std::string_view name) const {
  const Entry& entry = impl_->Part(name);
  impl_->CheckWhole(entry);
  if (entry.packed) return Unpack(*entry.packed);
  if (!entry.original) return entry.bytes;
  return impl_->Stored(entry);
}

Package::PartData Package::ReadPartData(std::string_view name) const {
  const Entry& entry = impl_->Part(name);
  impl_->CheckWhole(entry);
  if (entry.packed) return PartData(std::make_unique<const std::string>(Unpack(*entry.packed)));
  if (!entry.original) return PartData(entry.bytes);
  if (impl_->strict) return PartData(std::make_unique<const std::string>(impl_->Stored(entry)));
  return PartData(impl_->reader->UnpackUncleared(*entry.original));
}

namespace {

// A part of the file read, unpacked a piece at a time. The reader is shared with the package.
class EntrySource : public PartSource {
 public:
  EntrySource(std::shared_ptr<const ZipReader> reader, std::size_t index)
      : reader_(std::move(reader)), stream_(reader_->Stream(index)) {}
  std::size_t Read(char* into, std::size_t size) override { return stream_.Read(into, size); }

 private:
  std::shared_ptr<const ZipReader> reader_;
  ZipReader::EntryStream stream_;
};

}  // namespace

std::unique_ptr<PartSource> Package::StreamPart(std::string_view name) const {
  const Entry& entry = impl_->Part(name);
  if (entry.packed) return std::make_unique<TextSource>(Unpack(*entry.packed));
  if (!entry.original) return std::make_unique<TextSource>(std::string_view(entry.bytes));
  // The Strict form is mapped to the usual names over the whole part.
  if (impl_->strict) impl_->CheckWhole(entry);
  if (impl_->strict) return std::make_unique<TextSource>(impl_->Stored(entry));
  return std::make_unique<EntrySource>(impl_->reader, *entry.original);
}

std::uint64_t Package::PartSize(std::string_view name) const {
  const Entry& entry = impl_->Part(name);
  if (entry.packed) return entry.packed->size;
  if (!entry.original) return entry.bytes.size();
  return impl_->reader->entries()[*entry.original].size;
}

pugi::xml_document Package::ReadXml(std::string_view name) const {
  return impl_->ReadXml(impl_->Part(name));
}

pugi::xml_document Package::ReadXml(std::string_view name, ModelBudget& budget) const {
  return impl_->ReadXml(impl_->Part(name), &budget);
}

void Package::WritePart(std::string_view name, std::string bytes, std::string_view contentType) {
  Entry& entry = impl_->Written(name, contentType);
  entry.bytes = std::move(bytes);
}

void Package::WritePart(std::string_view name, PackedEntry packed, std::string_view contentType) {
  Entry& entry = impl_->Written(name, contentType);
  entry.packed = std::move(packed);
}

void Package::WriteXml(std::string_view name, const pugi::xml_document& document,
                       std::string_view contentType) {
  WritePart(name, SerializeXml(document), contentType);
}

void Package::RemovePart(std::string_view name) {
  if (!HasPart(name)) return;
  const std::string relationshipsPart = RelationshipsPartOf(name);
  std::erase_if(impl_->entries, [&](const Entry& entry) {
    return SamePartName(entry.name, name) || SamePartName(entry.name, relationshipsPart);
  });
  impl_->Index();
  impl_->relationships.erase(FoldPartName(name));
  impl_->unreadable.erase(FoldPartName(name));
  impl_->contentTypes.RemoveOverride(name);
}

ContentTypes& Package::contentTypes() {
  return impl_->contentTypes;
}
const ContentTypes& Package::contentTypes() const {
  return impl_->contentTypes;
}

std::string Package::ContentTypeOf(std::string_view name) const {
  return impl_->contentTypes.ContentTypeOf(name);
}

Relationships& Package::RelationshipsOf(std::string_view source) {
  if (!source.empty() && (!IsValidPartName(source) || KindOf(source, false) != EntryKind::Part))
    automation::Raise(err::kInvalidProcedureCall);
  std::string key = FoldPartName(source);
  impl_->CheckReadable(key);
  auto [found, added] =
      impl_->relationships.try_emplace(std::move(key), Relationships(std::string(source)));
  return found->second;
}

const Relationships& Package::RelationshipsOf(std::string_view source) const {
  const std::string key = FoldPartName(source);
  impl_->CheckReadable(key);
  const auto found = impl_->relationships.find(key);
  return found == impl_->relationships.end() ? impl_->none : found->second;
}

bool Package::RelationshipsReadable(std::string_view source) const {
  return !impl_->unreadable.contains(FoldPartName(source));
}

std::optional<std::string> Package::TargetPart(std::string_view source,
                                               const Relationship& relationship) const {
  if (relationship.targetMode == TargetMode::External) return std::nullopt;
  return ResolveTarget(source, relationship.target);
}

std::optional<std::string> Package::RelatedPart(std::string_view source,
                                                std::string_view type) const {
  const Relationship* relationship = RelationshipsOf(source).FindByType(type);
  if (!relationship) return std::nullopt;
  return TargetPart(source, *relationship);
}

std::string MainPartOf(const Package& package) {
  const auto main = package.RelatedPart("", schemas::kOfficeDocumentRelationship);
  if (main && package.HasPart(*main)) return *main;
  RaiseCorrupt("the package holds no document");
}

std::string Package::Save() const {
  Compressor compressor;
  return Save(compressor);
}

std::string Package::Save(Compressor& compressor) const {
  ZipWriter writer(compressor);
  WriteEntries(writer);
  return writer.Finish();
}

void Package::Save(Compressor& compressor, const PackageSink& put) const {
  ZipWriter writer(compressor);
  WriteEntries(writer);
  put(writer.FinishPieces());
}

void Package::WriteEntries(ZipWriter& writer) const {
  // An entry nobody wrote is copied as stored only while its checksum holds: readers that check
  // it would refuse the saved file. One whose data unpacks whole is written anew from that data,
  // but only when that data is sound: XML that no reader of office files would take (see
  // WellFormed.h: stricter than what the model reads) is damage the wrong checksum told of, and a
  // new checksum would pass it off as whole, so the save is refused naming it.
  const ZipReader* reader = impl_->reader.get();
  auto copy = [&](const Entry& entry) {
    if (reader->ChecksumHolds(*entry.original)) {
      writer.CopyStored(*reader, *entry.original);
      return;
    }
    std::string data = reader->UnpackDespiteChecksum(*entry.original);
    if (impl_->IsXml(entry))
      if (const auto why = WhyNotWellFormed(data, impl_->limits))
        RaiseCorrupt(PrintableName(entry.name) +
                     " is damaged: its stored checksum is wrong and its data cannot be read as "
                     "XML (" +
                     *why + ")");
    writer.Add(entry.name, std::move(data));
  };
  writer.Reserve(ArchiveSizeHint(impl_->entries, impl_->reader.get()));
  auto add = [&](const std::string& name, std::string bytes) {
    writer.Add(name, impl_->InForm(std::move(bytes)));
  };
  std::set<std::string> relationshipsWritten;
  for (const Entry& entry : impl_->entries) {
    if (entry.kind == EntryKind::ContentTypes) {
      if (entry.original && !impl_->contentTypes.modified())
        copy(entry);
      else
        add(entry.name, impl_->contentTypes.Serialize());
    } else if (entry.kind == EntryKind::Relationships) {
      const std::string source = *SourceOfRelationshipsPart(entry.name);
      relationshipsWritten.insert(FoldPartName(source));
      if (entry.original && !RelationshipsReadable(source)) {
        copy(entry);
        continue;
      }
      const Relationships& set = RelationshipsOf(source);
      if (entry.original && !set.modified())
        copy(entry);
      else if (!set.empty() || source.empty())
        add(entry.name, set.Serialize());
    } else if (entry.original) {
      copy(entry);
    } else if (entry.packed && impl_->strict) {
      add(entry.name, Unpack(*entry.packed));
    } else if (entry.packed) {
      writer.AddPacked(entry.name, *entry.packed);
    } else if (impl_->strict) {
      add(entry.name, entry.bytes);
    } else {
      writer.Add(entry.name, entry.bytes);
    }
  }
  for (const auto& [key, set] : impl_->relationships)
    if (!relationshipsWritten.count(key) && !set.empty())
      add(RelationshipsPartOf(set.source()), set.Serialize());
}

void Package::Save(system::FileSystem& files, std::string_view path, Compressor& compressor) const {
  Save(compressor,
       [&](std::span<const std::string_view> pieces) { files.WriteFile(path, pieces); });
}

void Package::Save(system::FileSystem& files, std::string_view path) const {
  Compressor compressor;
  Save(files, path, compressor);
}

}  // namespace platform::ooxml
