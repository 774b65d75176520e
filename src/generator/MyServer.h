// MyServer: Papermint's one server object, made by the start-up and kept until the program ends.
// It reads the command line after its first field, opens the ERP request, prepares Word or the
// workbook server, and hands over to the record loop (performAction).
//
// readCommandString:
//  1. fields 0 and 1 cut from the start; field 1 other than exactly "SetTemplate": return (the
//     program ends without a message);
//  2. fields 2 to 8 cut in order: template path, document type, number of documents, run mode
//     (only exactly "0" is a test run), request key, company number, document mode;
//  3. the request opened on a new query procedure object, which stays open for the record loop:
//     reset, registered with the user session (the reference handed back kept), the context string,
//     ReadDocumentRequest (131) with the key by reference; only its query text is read;
//  4. from here on a failing step is passed over:
//     Word (type 1): the window shown with the template in its label, a running Word taken or a new
//     one started, performAction("SetData", key);
//     Excel (type 2): the window hidden, the workbook server's object made and told
//     CreateAppAndProgressBar(NumberOfDocuments, template path) by name, performAction;
//     any other type: nothing (the request stays read and nothing is made).
// An error in steps 1 to 3 is shown as the start-up shows its errors, and the program ends; nothing
// is made or deleted before the request has been read.
#pragma once

#include <cstdint>
#include <string>

#include "platform/automation/Collection.h"
#include "platform/automation/Object.h"
#include "platform/automation/ObjectVariable.h"
#include "platform/automation/Variant.h"

namespace platform::system {
class Process;
}
namespace platform::word {
class Application;
}

namespace generator {

// Document types of command-line field 3.
inline constexpr std::int32_t kWordDocument = 1;
inline constexpr std::int32_t kExcelDocument = 2;

inline constexpr std::string_view kExchangeProgId = "Cellbarrow.ExchangeExcelData";

class MyServer {
 public:
  explicit MyServer(platform::system::Process& process) : process_(process) {}
  MyServer(const MyServer&) = delete;
  MyServer& operator=(const MyServer&) = delete;
  virtual ~MyServer() = default;

  // Command-line field 4: the documents expected, for the progress display; no limit.
  std::int32_t NumberOfDocuments = 0;
  // Command-line field 3: kWordDocument, kExcelDocument or anything else.
  std::int32_t MyDocumentType = 0;
  // False for a test run (field 5 exactly "0").
  bool myInRuntimeMode = false;

  // Documents begun in this run.
  std::int32_t AddedDocument() const { return addedDocuments_; }
  // The values of the document being made; Nothing when none is.
  platform::automation::ObjectVariable<platform::automation::Collection> FormFieldCollection()
      const {
    return formFieldCollection_;
  }
  // Command-line field 2.
  const std::string& Template() const { return templatePath_; }
  // Word in a Word run, else Nothing.
  platform::automation::ObjectVariable<platform::word::Application> Application() const;

  // The record loop's entry (NewRequest "SetData", Argument the request key).
  platform::automation::Variant performAction(std::string& NewRequest, std::string& Argument);
  // Cancel in a Word run: the document being filled closed unsaved, then Word shown and activated
  // when it still holds documents, else quit; every failing step passed over. Nothing in an Excel
  // run.
  platform::automation::Variant UnloadProgressIndicator();
  platform::automation::Variant readCommandString();
  // The text of an ERP text number, for the record loop: read on the request's query object, its
  // lines each trimmed of blanks and followed by a line feed; "" for a text of no lines.
  std::string FillTextField(std::string& TextNumber);

 protected:
  platform::system::Process& process() const { return process_; }

  std::string templatePath_;
  std::int32_t myCompanyNumber = 0;
  std::string myQueryString;
  std::int32_t addedDocuments_ = 0;
  platform::automation::ObjectRef myQueryManager;
  platform::automation::ObjectRef myExchange;
  platform::automation::ObjectVariable<platform::word::Application> myWordApplication;
  platform::automation::ObjectVariable<platform::automation::Collection> formFieldCollection_;

 private:
  // Step 3. The key is passed by reference, as the procedure takes it.
  void OpenRequest(std::string& requestKey);
  void PrepareWordRun(std::string& requestKey);
  void PrepareExcelRun(std::string& requestKey);

  platform::system::Process& process_;
};

}  // namespace generator
