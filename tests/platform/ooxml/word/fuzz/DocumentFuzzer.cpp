// Any bytes given to the document reader either read or raise an AutomationError: no crash, no
// hang, no other exception. What reads, the writer writes, and that reads again to the same
// characters, fields, bookmarks and tables. Bytes that start with "<" are a main part, put into a
// sound package, so that the fuzzer works on the XML rather than on the zip around it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/AutomationError.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/Schemas.h"
#include "platform/ooxml/word/PackageOrigin.h"
#include "platform/ooxml/word/WordSchemas.h"
#include "platform/ooxml/word/WordprocessingReader.h"
#include "platform/ooxml/word/WordprocessingWriter.h"

using platform::automation::AutomationError;
using namespace platform::ooxml;

namespace {

bool SameStory(const platform::word::Story& a, const platform::word::Story& b) {
  if (a.characters() != b.characters() || a.fields().size() != b.fields().size() ||
      a.bookmarks().size() != b.bookmarks().size() || a.tables().size() != b.tables().size())
    return false;
  for (std::size_t i = 0; i < a.fields().size(); ++i)
    if (!(*a.fields()[i].span == *b.fields()[i].span)) return false;
  for (const auto& bookmark : a.bookmarks()) {
    const auto* other = b.FindBookmark(bookmark.name);
    if (!other || !(*other->span == *bookmark.span)) return false;
  }
  for (std::size_t i = 0; i < a.tables().size(); ++i)
    if (!(*a.tables()[i].span == *b.tables()[i].span)) return false;
  return true;
}

std::string Bytes(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.empty() || bytes[0] != '<') return bytes;
  Package package;
  package.WritePart(word_schemas::kMainPart, std::move(bytes), word_schemas::kDocumentContentType);
  package.RelationshipsOf("").Add(schemas::kOfficeDocumentRelationship, word_schemas::kMainPart);
  return package.Save();
}

// Well below the fuzzer's memory limit (-rss_limit_mb): a file that the limits let through and
// that still takes more memory than that is a finding.
constexpr ModelLimits kFuzzLimits{std::uint64_t{256} << 20, 5'000'000};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto origin = std::make_shared<const PackageOrigin>(Bytes(data, size));
  std::unique_ptr<platform::word::DocumentContent> content;
  try {
    content = ReadWordDocument(origin->Open(), origin, kFuzzLimits);
  } catch (const AutomationError&) {
    return 0;
  }
  Package package = origin->Open();
  std::string saved;
  try {
    WriteWordDocument(package, *content, WordFileKind::Template, origin.get());
    saved = package.Save();
  } catch (const AutomationError&) {
    // A property value of the file that its own type cannot hold, for one, or a part kept unread
    // whose data cannot be unpacked.
    return 0;
  }
  auto written = std::make_shared<const PackageOrigin>(std::move(saved));
  const auto again =
      ReadWordDocument(written->Open(), written, kFuzzLimits);  // raises: a fault of ours
  if (!SameStory(content->MainStory(), again->MainStory())) __builtin_trap();
  return 0;
}
