// An Office Open XML package: the zip file that holds a document's or workbook's parts, their
// content types and the relationships between them.
//
// Parts are named as their zip entries ("word/document.xml"). The package manages
// [Content_Types].xml and the relationships parts ("_rels/.rels", "word/_rels/document.xml.rels")
// itself, through contentTypes() and RelationshipsOf(); the part functions refuse those names.
//
// Saving writes every entry in the order it was read, new ones after; a part nobody wrote or
// removed, and content types or relationships nobody changed, are copied as they were stored
// (the same compressed bytes), so that whatever the system does not understand in a file
// survives it unchanged. Reading is lazy: a part is unpacked when it is asked for.
//
// A package in the Strict form is read and written through StrictForm.h: every part, relationship
// and content read gives the usual names, and what the package writes goes back in the Strict form.
// Parts copied as stored are already in it.
//
// Errors: a package that cannot be read raises kFileCorrupt (see PackageErrors.h); misuse by the
// caller (an invalid or managed part name, a new part without a content type) raises 5.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "platform/ooxml/ContentTypes.h"
#include "platform/ooxml/ModelLimits.h"
#include "platform/ooxml/PackedEntry.h"
#include "platform/ooxml/PartSource.h"
#include "platform/ooxml/Relationships.h"
#include "platform/ooxml/ZipReader.h"

namespace platform::system {
class FileSystem;
}

namespace platform::ooxml {

class Compressor;
class ZipWriter;

// Takes a package's zip bytes in pieces, in order, to write one after the other; the pieces live
// until it returns.
using PackageSink = std::function<void(std::span<const std::string_view> pieces)>;

class Package {
 public:
  // A new, empty package: the standard content type defaults and no relationships.
  Package();
  // A package read from its bytes. [Content_Types].xml and "_rels/.rels" must be present and
  // sound. Another relationships part that cannot be read refuses the package only when it is
  // asked for (RelationshipsOf): a part nobody reads travels with its relationships as stored.
  static Package FromBytes(std::string bytes);
  // A package read from a file, by Windows path through the machine's file system (53 when the
  // file does not exist).
  static Package Open(const system::FileSystem& files, std::string_view path);

  ~Package();
  // A copy to change on its own; it shares the bytes read, which neither changes.
  Package(const Package& other);
  Package(Package&&) noexcept;
  Package& operator=(Package&&) noexcept;

  // Whether the package is in the Strict form: a writer that spells an element otherwise there
  // asks.
  bool IsStrict() const;
  // The machine's limits (ModelLimits.h; the defaults until set): the memory a save may take to
  // check a part it writes anew stays within the model limit, and a part read whole (ReadPart,
  // ReadPartData) may be no larger than the model may be.
  void SetLimits(const ModelLimits& limits);

  // Parts, in package order; the content types and relationships parts are not listed.
  std::vector<std::string> PartNames() const;
  bool HasPart(std::string_view name) const;
  // Whether an entry is there as it was read: nobody wrote it since.
  bool IsAsRead(std::string_view name) const;
  // A part's bytes; kFileCorrupt when the part is missing or its data is damaged.
  std::string ReadPart(std::string_view name) const;
  // A part's bytes to read through once (a large sheet): unpacked into a buffer that is not
  // cleared first, or a view of what was written (valid until the part changes).
  class PartData;
  PartData ReadPartData(std::string_view name) const;
  // A part's bytes to read through once a piece at a time (a sheet of any size): a part of the
  // file read is unpacked as it is read, never whole. The source must not outlive the package,
  // nor a part written since.
  std::unique_ptr<PartSource> StreamPart(std::string_view name) const;
  // A part's size unpacked.
  std::uint64_t PartSize(std::string_view name) const;
  // A part parsed as XML (see Xml.h); kFileCorrupt as ReadPart and for broken XML.
  pugi::xml_document ReadXml(std::string_view name) const;
  // The same, charging the part's text and its nodes to a reader's account before parsing.
  pugi::xml_document ReadXml(std::string_view name, ModelBudget& budget) const;
  // Adds a part or replaces its bytes, keeping its place. A non-empty contentType is assigned to
  // the part (an override unless its extension's default already says so); a part whose content
  // type is not known otherwise needs one (5).
  void WritePart(std::string_view name, std::string bytes, std::string_view contentType = {});
  // The same with the part packed ahead (a large part streamed through the compressor as it was
  // written, see PartStream.h): the save puts it down as it is. Reading it unpacks it.
  void WritePart(std::string_view name, PackedEntry packed, std::string_view contentType = {});
  void WriteXml(std::string_view name, const pugi::xml_document& document,
                std::string_view contentType = {});
  // Removes a part with its relationships and its content type override; other parts'
  // relationships to it are the caller's to remove.
  void RemovePart(std::string_view name);

  ContentTypes& contentTypes();
  const ContentTypes& contentTypes() const;
  std::string ContentTypeOf(std::string_view name) const;

  // The relationships of a source part ("" = the package); the mutable form makes an empty set
  // for a source without one (written only once it holds a relationship).
  Relationships& RelationshipsOf(std::string_view source);
  const Relationships& RelationshipsOf(std::string_view source) const;
  // False when the source's relationships part was read and is not sound (RelationshipsOf then
  // raises kFileCorrupt naming it).
  bool RelationshipsReadable(std::string_view source) const;
  // The part an internal relationship of `source` points to (nothing when it is external or
  // leaves the package), and the part of the first relationship of a type. The part itself may
  // be missing: reading it then raises kFileCorrupt.
  std::optional<std::string> TargetPart(std::string_view source,
                                        const Relationship& relationship) const;
  std::optional<std::string> RelatedPart(std::string_view source, std::string_view type) const;

  // The package as zip bytes, new parts deflated through `compressor` (the Machine's, kept for
  // every save) or through one made for this save.
  std::string Save(Compressor& compressor) const;
  std::string Save() const;
  // The same bytes handed to `put` in pieces: the large parts packed ahead are written from where
  // the package holds them, never copied into one block with the rest.
  void Save(Compressor& compressor, const PackageSink& put) const;
  // Saves to a file by Windows path through a temporary file renamed over the target, so that a
  // failed or interrupted save leaves the old file whole.
  void Save(system::FileSystem& files, std::string_view path, Compressor& compressor) const;
  void Save(system::FileSystem& files, std::string_view path) const;

 private:
  struct Impl;
  explicit Package(std::unique_ptr<Impl> impl);
  // Adds every entry of the package to the archive, in package order.
  void WriteEntries(ZipWriter& writer) const;
  std::unique_ptr<Impl> impl_;
};

// The package's main part, which its root relationship names; kFileCorrupt when there is none.
std::string MainPartOf(const Package& package);

class Package::PartData {
 public:
  explicit PartData(std::string_view written) : view_(written) {}
  explicit PartData(std::unique_ptr<const std::string> unpacked)
      : owned_(std::move(unpacked)), view_(*owned_) {}
  explicit PartData(UnpackedEntry unpacked)
      : unpacked_(std::move(unpacked)), view_(unpacked_->view()) {}
  std::string_view view() const { return view_; }
  operator std::string_view() const { return view_; }

 private:
  std::optional<UnpackedEntry> unpacked_;
  std::unique_ptr<const std::string> owned_;
  std::string_view view_;
};

}  // namespace platform::ooxml
