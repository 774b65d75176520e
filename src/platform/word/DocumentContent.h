// What a document holds, apart from any application: its stories, its custom document properties,
// the template it is attached to and the command bars it keeps. The object model works on it; a
// file reader fills one and a writer reads one, so the model and the files stay apart from the
// objects callers see.
//
// Bookmark names are unique in the whole document, without regard to letter case. A text form
// field carries a bookmark of its own name over its characters; a copy of a form field pasted
// where the name is taken keeps the name but not a bookmark.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Date.h"
#include "platform/office/CommandBarRecords.h"
#include "platform/office/DocumentProperties.h"
#include "platform/word/CharacterFormat.h"
#include "platform/word/PageSetup.h"
#include "platform/word/Story.h"

namespace platform::word {

class DocumentContent {
 public:
  DocumentContent();
  DocumentContent(const DocumentContent&) = delete;
  DocumentContent& operator=(const DocumentContent&) = delete;

  // Runs after every change of a story (not of the properties, which report their own).
  void OnChange(std::function<void()> listener) { changed_ = std::move(listener); }

  Story& MainStory() { return *stories_.front(); }
  const Story& MainStory() const { return *stories_.front(); }
  // Headers, footers and other stories; the main story comes first. A document has a story of a
  // header or footer type for each section that has its own (a file reader adds them in the order
  // of the sections); FindStory gives the first of a type.
  Story* FindStory(long storyType);
  Story& AddStory(long storyType);
  std::vector<Story*> Stories();
  std::vector<const Story*> Stories() const;

  const std::shared_ptr<office::PropertyStore>& properties() const { return properties_; }
  // The full path of the attached template; empty for the default one.
  const std::string& attachedTemplate() const { return attachedTemplate_; }
  void SetAttachedTemplate(std::string path) { attachedTemplate_ = std::move(path); }
  // The command bars the document (a template) keeps in its file.
  std::vector<office::CommandBarRecord>& commandBars() { return commandBars_; }
  const std::vector<office::CommandBarRecord>& commandBars() const { return commandBars_; }
  // The file the content was read from, which its file format writes back what the model does
  // not hold from; null for a new document.
  const std::shared_ptr<const FileOrigin>& origin() const { return origin_; }
  void SetOrigin(std::shared_ptr<const FileOrigin> origin) { origin_ = std::move(origin); }

  // When the document was made new (Documents.Add), which its file records as its creation;
  // none for a document read from a file, whose file keeps its own.
  const std::optional<automation::Date>& created() const { return created_; }
  void SetCreated(automation::Date when) { created_ = when; }

  struct BookmarkRef {
    Story* story;
    Story::Id id;
  };
  std::optional<BookmarkRef> FindBookmark(std::string_view name);

  // A text form field over [start, end) of the story (replacing what stood there), named "Text"
  // and the first number no bookmark or form field of the document uses, with its bookmark.
  Story::Id AddTextFormField(Story& story, long start, long end);
  // Renames a form field and its bookmark; a bookmark that had the new name elsewhere moves to
  // this field. An empty name leaves the field without a bookmark.
  void RenameFormField(Story& story, Story::Id field, std::string name);
  // Inserts a fragment; its bookmarks whose name the document has stay out.
  Story::Span Paste(Story& story, long pos, const Fragment& fragment);
  // Pastes over [start, end of story) (Story::ReplaceToEnd), with the same rule for bookmarks.
  Story::Span PasteToEnd(Story& story, long start, const Fragment& fragment);

  // The page of the document's last section: as its file gave it, else the page of a new
  // document (which Word sets when it makes or opens one).
  const std::optional<PageSetup>& pageSetup() const { return pageSetup_; }
  void SetPageSetup(PageSetup page) { pageSetup_ = page; }
  // The width between the margins in points; a Letter page's while no page is set.
  double TextWidth() const { return pageSetup_.value_or(PageSetup{}).TextWidth(); }

  std::unique_ptr<DocumentContent> Clone() const;

 private:
  std::string NextFormFieldName();
  bool NameUsed(std::string_view name);

  std::vector<std::unique_ptr<Story>> stories_;
  std::shared_ptr<office::PropertyStore> properties_;
  std::string attachedTemplate_;
  std::vector<office::CommandBarRecord> commandBars_;
  std::shared_ptr<const FileOrigin> origin_;
  std::optional<PageSetup> pageSetup_;
  std::optional<automation::Date> created_;
  std::function<void()> changed_;
};

// The result a text form field shows before it has one of its own: five en spaces.
inline constexpr std::string_view kBlankFormFieldResult =
    "\xE2\x80\x82\xE2\x80\x82\xE2\x80\x82\xE2\x80\x82\xE2\x80\x82";

}  // namespace platform::word
