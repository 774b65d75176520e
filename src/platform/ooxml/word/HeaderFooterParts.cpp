/*
 * Lists the header and footer parts that a document's sections name, by walking the main part's
 * body. SectionWalk goes through the body's children, descending into content controls and custom
 * XML, and passes each section-properties element to Section. Section hands each header or footer
 * reference to Add. Add resolves the reference through the main part's relationships and keeps the
 * part only if it exists and is not listed yet.
 */
#include "platform/ooxml/word/HeaderFooterParts.h"

#include <string_view>

#include "platform/ooxml/Package.h"
#include "platform/ooxml/PartName.h"
#include "platform/ooxml/word/WordSchemas.h"
#include "platform/word/WordConstants.h"

namespace platform::ooxml {
namespace {

// The story type of a reference: its element and its type ("default" when it names none).
long StoryTypeOf(bool header, std::string_view type) {
  if (type == "first") return header ? word::wdFirstPageHeaderStory : word::wdFirstPageFooterStory;
  if (type == "even") return header ? word::wdEvenPagesHeaderStory : word::wdEvenPagesFooterStory;
  // Any other type, including none, is treated as the default story of its kind.
  return header ? word::wdPrimaryHeaderStory : word::wdPrimaryFooterStory;
}

class SectionWalk {
 public:
  // The walk holds references to the package, the main part's name and its relationships, so all
  // of them must outlive it.
  SectionWalk(const Package& package, const std::string& mainPart, const NamespaceNames& w,
              const NamespaceNames& r)
      : package_(package),
        mainPart_(mainPart),
        relationships_(package.RelationshipsOf(mainPart)),
        w_(w),
        r_(r) {}

  // Section properties stand at the end of the body and in the properties of the paragraph that
  // ends each other section, which may lie in a content control or custom markup.
  void Blocks(const pugi::xml_node& container) {
    for (const pugi::xml_node& child : container.children()) {
      if (w_.Is(child, "sectPr")) {
        Section(child);
      } else if (w_.Is(child, "p")) {
        // A paragraph carries section properties only when it ends a section other than the last.
        if (const pugi::xml_node section = w_.Child(w_.Child(child, "pPr"), "sectPr"))
          Section(section);
      } else if (w_.Is(child, "sdt")) {
        // A content control's blocks sit inside its sdtContent, not directly in the sdt.
        Blocks(w_.Child(child, "sdtContent"));
      } else if (w_.Is(child, "customXml")) {
        Blocks(child);
      }
    }
  }

  // Moves the list out, so it is called once after Blocks.
  std::vector<HeaderFooterPart> Take() { return std::move(parts_); }

 private:
  void Section(const pugi::xml_node& section) {
    for (const pugi::xml_node& reference : section.children()) {
      const bool header = w_.Is(reference, "headerReference");
      if (header || w_.Is(reference, "footerReference"))
        Add(reference, StoryTypeOf(header, w_.Attribute(reference, "type").value()));
    }
  }

  void Add(const pugi::xml_node& reference, long storyType) {
    const Relationship* relationship = relationships_.Find(r_.Attribute(reference, "id").value());
    const auto part = relationship ? package_.TargetPart(mainPart_, *relationship) : std::nullopt;
    if (!part || !package_.HasPart(*part)) return;
    // The first reference to a part wins. A part named as both default and first-page header keeps
    // the story type of the reference met first.
    for (const HeaderFooterPart& known : parts_)
      if (SamePartName(known.name, *part)) return;
    parts_.push_back({*part, storyType});
  }

  const Package& package_;
  const std::string& mainPart_;
  const Relationships& relationships_;
  const NamespaceNames& w_;
  const NamespaceNames& r_;
  std::vector<HeaderFooterPart> parts_;
};

}  // namespace

std::vector<HeaderFooterPart> HeaderFooterPartsOf(const Package& package,
                                                  const std::string& mainPart,
                                                  const pugi::xml_node& body,
                                                  const NamespaceNames& w) {
  // The r names are resolved against the body's parent element rather than the body.
  const NamespaceNames r(body.parent(), word_schemas::kRelationshipsNamespace);
  SectionWalk walk(package, mainPart, w, r);
  walk.Blocks(body);
  return walk.Take();
}

}  // namespace platform::ooxml
