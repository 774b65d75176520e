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

#include "exchange/records/RecordRequest.h"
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

  // The record loop (NewRequest "SetData", Argument the request key), every batch of the request
  // on myQueryManager:
  //  1. RepeatingBlocks and the six pairs of value lists emptied (RepeatingBlocks only here);
  //  2. the records fetched batch by batch (RecordRequest.h: the key, the empty query text, the
  //     continuation and one new empty QueryFilterList for every batch; the batch's message never
  //     read); in per-record mode ("1") a document made after each record, its lists then emptied;
  //  3. the batch objects released, the object reset (103) and released;
  //  4. in the other mode one document for all records;
  //  5. the end of the run: Word shown, a minimised window made normal, Word activated (Word), or
  //     KillProgressBar(ShowTemplate = a test run) (Excel); the window unloaded; in runtime mode
  //     the template file deleted when it is safe to (DeleteTemplateFile.h), silently otherwise.
  // Making a document: the collection made anew from the six pairs, added documents + 1, then
  //  Word: CreateWordDocument (it reports its own failures and the loop goes on);
  //  Excel: CreateNewSpreadsheet by name; True: StoreDataInSpreadsheet(collection, RepeatingBlocks,
  //  a copy of the query text, MultiDocumentMode, myCompanyNumber, Testing = a test run), all by
  //  reference, and the collection kept as the server left it; False: KillProgressBar as at the end
  //  (the server has shown its own message) and on with the next record.
  // An error on the way (the bridge, a value the conversion refuses, the workbook server) is shown
  // as the start-up shows its errors and the run stops there: no further batch or document, no
  // reset, nothing deleted. Before the program ends, Word or Excel is given back to the user (Word
  // visible with screen updating on; the server's KillProgressBar(False)), failures passed over: a
  // Word or Excel that the run hid would else stay invisible with the user's own documents, and
  // the server's progress window above all others with nothing to close it.
  // Virtual so that a test can watch what start-up prepared before the loop.
  virtual platform::automation::Variant performAction(std::string& NewRequest,
                                                      std::string& Argument);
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
  // performAction's parts.
  void FetchRecords(std::string& requestKey, platform::automation::Variant& RepeatingBlocks);
  void MakeDocument(exchange::records::RecordValues& values,
                    platform::automation::Variant& RepeatingBlocks);
  bool CreateNewSpreadsheet();
  void KillProgressBar();
  void EndRun();
  void GiveBackOffice();

  platform::system::Process& process_;
};

}  // namespace generator
