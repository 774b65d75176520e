// Documents: the open documents of an Application, in the order they were opened.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/automation/Object.h"

namespace platform::word {

class Application;
class Document;

class Documents : public automation::Object {
 public:
  explicit Documents(std::shared_ptr<Application> application);
  std::string TypeName() const override { return "Documents"; }

  long Count() const;
  // By 1-based index or by name (letter case ignored); kNoSuchMember when there is none.
  std::shared_ptr<Document> Item(long index) const;
  std::shared_ptr<Document> Item(std::string_view name) const;
  std::vector<std::shared_ptr<Document>> Items() const;

  // A new document, empty or made from a template (a name without a folder is taken from the
  // user templates folder), named "Document" and a number; it becomes the active document.
  std::shared_ptr<Document> Add(std::string_view templateName = {});
  // Opens a file (a name without a folder from the file-open folder); kFileNotFound when it is
  // not there. A document open already is activated and returned.
  std::shared_ptr<Document> Open(std::string_view fileName, bool readOnly = false);
  // Closes every document as Document.Close does.
  void Close(std::optional<long> saveChanges = {});

 private:
  Application& App() const;

  std::shared_ptr<Application> application_;
};

}  // namespace platform::word
