/*
 * Carries a Papermint run from the command line to the last document. readCommandString cuts the
 * fields into the members, OpenRequest reads the request on myQueryManager, and PrepareWordRun or
 * PrepareExcelRun sets up the output and then calls performAction. performAction runs
 * FetchRecords, which calls MakeDocument after each record or once at the end, and then EndRun.
 * MakeDocument drives Word through CreateWordDocument, or the workbook server through calls by
 * name on myExchange. addedDocuments_ counts the documents begun since OpenRequest, and an
 * AutomationError in the loop ends the process after GiveBackOffice.
 */
#include "generator/MyServer.h"

#include <vector>

#include "common/TextLoader.h"
#include "exchange/records/RecordRequest.h"
#include "generator/CommandLine.h"
#include "generator/CreateWordDocument.h"
#include "generator/DeleteTemplateFile.h"
#include "generator/DocumentCreationPi.h"
#include "generator/GeneratorStorage.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/automation/Text.h"
#include "platform/bridge/BridgeClasses.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/system/Machine.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/WordConstants.h"
#include "platform/word/WordHost.h"

namespace generator {

namespace automation = platform::automation;
namespace forms = platform::forms;
namespace word = platform::word;
using automation::AutomationError;
using automation::CallKind;
using automation::ObjectRef;
using automation::Variant;

namespace {

using platform::automation::PassOver;

constexpr long kTextTemplateLabel = 108;
constexpr long kReadDocumentRequest = 131;

// Raises the object-not-set error rather than calling through an empty reference, so a missing
// server or query object becomes an error that the catch blocks show.
const ObjectRef& Set(const ObjectRef& object) {
  if (!object) automation::RaiseObjectNotSet();
  return object;
}

// A running Word, else a new one; Nothing when neither can be had.
automation::ObjectVariable<word::Application> AttachWord(platform::system::Machine& machine) {
  auto& classes = machine.classes();
  const std::string progId(word::WordHost::kProgId);
  std::shared_ptr<word::Application> found;
  // GetObject with an empty path asks for a running instance. Each attempt sits in its own
  // PassOver, so a failure leaves found empty and moves on to the next attempt.
  PassOver(
      [&] { found = std::dynamic_pointer_cast<word::Application>(classes.GetObject("", progId)); });
  if (!found)
    PassOver([&] {
      found = std::dynamic_pointer_cast<word::Application>(classes.CreateObject(progId));
    });
  return found;
}

}  // namespace

// The result goes by document type, not by whether Word was attached: an Excel run answers Nothing
// even if myWordApplication were set.
automation::ObjectVariable<word::Application> MyServer::Application() const {
  if (MyDocumentType == kWordDocument) return myWordApplication;
  return nullptr;
}

Variant MyServer::performAction(std::string& NewRequest, std::string& Argument) {
  (void)NewRequest;
  try {
    Variant RepeatingBlocks;
    FetchRecords(Argument, RepeatingBlocks);
    EndRun();
    // This is reached only when FetchRecords and EndRun both finished without an error.
    process_.State<PapermintState>().requestDone = true;
  } catch (const AutomationError& error) {
    ApplicationSpecificStorage::ShowStartUpError(process_, error);
    // GiveBackOffice comes before End, because End finishes the process.
    GiveBackOffice();
    process_.End();
  }
  return {};
}

void MyServer::FetchRecords(std::string& requestKey, Variant& RepeatingBlocks) {
  // Only the exact text "1" means per-record mode; "", "0" or " 1" all give a single document for
  // all records.
  const bool perRecord = process_.State<PapermintState>().MultiDocumentMode == "1";
  const auto* filterListClass = platform::bridge::FindInputListClass("QueryFilterList");
  exchange::records::RecordRequestCaller caller{
      .key = requestKey,
      .queryText = "",
      .filterList = process_.machine().classes().CreateObject(filterListClass->clsid),
      .queryProcedure = myQueryManager,
      .checkBatchMessage = {},
      .afterRecord = {}};
  if (perRecord)
    caller.afterRecord = [&](exchange::records::RecordValues& values) {
      MakeDocument(values, RepeatingBlocks);
      values.Clear();
    };
  exchange::records::RecordValues values;
  exchange::records::RunRecordRequest(process_, caller, values, RepeatingBlocks);
  // The request call may change the key, so it is written back to the caller's reference.
  requestKey = caller.key;
  if (!perRecord) MakeDocument(values, RepeatingBlocks);
}

void MyServer::MakeDocument(exchange::records::RecordValues& values, Variant& RepeatingBlocks) {
  exchange::records::HandOverToCollection(values, formFieldCollection_);
  // The count goes up before the document is made, so messages number documents from 1: the first
  // failed workbook is "the workbook 1". A failed document still counts.
  ++addedDocuments_;
  if (MyDocumentType == kWordDocument) {
    ApplicationSpecificStorage::CreateWordDocument(process_, *this, RepeatingBlocks);
  } else if (MyDocumentType == kExcelDocument) {
    // The copy goes by reference to the server, so anything the server writes into it leaves
    // myQueryString unchanged.
    std::string myQuery = myQueryString;
    if (!CreateNewSpreadsheet()) {
      ApplicationSpecificStorage::NotDone(
          process_, "the workbook " + std::to_string(addedDocuments_) + " was not made");
      KillProgressBar();
      return;
    }
    std::vector<Variant> args{Variant(formFieldCollection_.Shared()),
                              RepeatingBlocks,
                              Variant(myQuery),
                              Variant(process_.State<PapermintState>().MultiDocumentMode),
                              Variant(myCompanyNumber),
                              Variant(!myInRuntimeMode)};
    const Variant refused =
        automation::CallByName(Set(myExchange), "StoreDataInSpreadsheet", CallKind::Method, args);
    // Only a string result counts as a refusal and is used as its reason; any other result means
    // the workbook was filled.
    if (refused.IsString())
      ApplicationSpecificStorage::NotDone(process_, "the workbook " +
                                                        std::to_string(addedDocuments_) +
                                                        " was not filled: " + refused.AsString());
    // Both values are read back because the server takes its arguments by reference and may
    // replace the blocks and the collection.
    RepeatingBlocks = args[1];
    formFieldCollection_ = std::dynamic_pointer_cast<automation::Collection>(args[0].AsObject());
  }
}

bool MyServer::CreateNewSpreadsheet() {
  return automation::CBool(automation::CallByName(Set(myExchange), "CreateNewSpreadsheet"));
}

void MyServer::KillProgressBar() {
  // ShowTemplate is True exactly in a test run, where field 5 was "0".
  std::vector<Variant> args{Variant(!myInRuntimeMode)};
  automation::CallByName(Set(myExchange), "KillProgressBar", CallKind::Method, args);
}

void MyServer::EndRun() {
  if (MyDocumentType == kWordDocument) {
    myWordApplication->SetVisible(true);
    if (myWordApplication->WindowState() == word::wdWindowStateMinimize)
      myWordApplication->SetWindowState(word::wdWindowStateNormal);
    myWordApplication->Activate();
  } else if (MyDocumentType == kExcelDocument) {
    KillProgressBar();
  }
  // The progress window is unloaded for both document types.
  forms::DefaultInstance<DocumentCreationPi>(process_)->Unload();
  if (myInRuntimeMode) DeleteTemplateFile(process_.machine(), templatePath_);
}

void MyServer::GiveBackOffice() {
  if (MyDocumentType == kWordDocument) {
    // Each step is passed over on its own, so a failing screen-updating call does not keep Word
    // hidden.
    PassOver([&] { myWordApplication->SetScreenUpdating(true); });
    PassOver([&] { myWordApplication->SetVisible(true); });
  } else if (MyDocumentType == kExcelDocument) {
    PassOver([&] {
      std::vector<Variant> args{Variant(false)};
      automation::CallByName(Set(myExchange), "KillProgressBar", CallKind::Method, args);
    });
  }
}

std::string MyServer::FillTextField(std::string& TextNumber) {
  return exchange::records::FetchErpText(myQueryManager, TextNumber);
}

Variant MyServer::UnloadProgressIndicator() {
  if (MyDocumentType != kWordDocument) return {};
  // Only a document this run began is closed. A Cancel before the first document leaves the user's
  // active document open.
  if (addedDocuments_ > 0)
    PassOver([&] { myWordApplication->ActiveDocument()->Close(word::wdDoNotSaveChanges); });
  bool documentsLeft = false;
  // If the count cannot be read, documentsLeft stays false and Word is quit.
  PassOver([&] { documentsLeft = myWordApplication->Documents()->Count() > 0; });
  if (documentsLeft) {
    PassOver([&] { myWordApplication->SetScreenUpdating(true); });
    PassOver([&] { myWordApplication->SetVisible(true); });
    PassOver([&] { myWordApplication->Activate(); });
  } else {
    PassOver([&] { myWordApplication->Quit(); });
  }
  return {};
}

void MyServer::OpenRequest(std::string& requestKey) {
  exchange::records::OpenQueryProcedure(process_, myQueryManager);
  std::vector<Variant> key{Variant(requestKey)};
  // The key goes in a vector so the procedure can change it by reference; key[0] is read back on
  // the next line.
  Variant result = Set(myQueryManager)->InvokeId(kReadDocumentRequest, key);
  requestKey = automation::CStr(key[0]);
  myQueryString = automation::CStr(automation::CallByName(result.AsObject(), "getOquerystr"));
  // The result object is released at once. Only its query text is kept.
  result = Variant();
  addedDocuments_ = 0;
}

void MyServer::PrepareWordRun(std::string& requestKey) {
  auto window = forms::DefaultInstance<DocumentCreationPi>(process_);
  PassOver([&] { window->Show(forms::vbModeless); });
  PassOver([&] { window->ProgressBar1.SetMin(0); });
  // A NumberOfDocuments of 0 gives a bar from 0 to 0.
  PassOver([&] { window->ProgressBar1.SetMax(static_cast<float>(NumberOfDocuments)); });
  PassOver([&] { window->ProgressBar1.SetValue(0); });
  PassOver([&] {
    // Every "%s" in text 108 is replaced by the template path.
    window->Label1.SetCaption(automation::Replace(
        common::GetResourceString(process_, kTextTemplateLabel), "%s", templatePath_));
  });
  PassOver([&] { window->Refresh(); });
  myWordApplication = AttachWord(process_.machine());
  std::string request = "SetData";
  PassOver([&] { performAction(request, requestKey); });
}

void MyServer::PrepareExcelRun(std::string& requestKey) {
  PassOver([&] { forms::DefaultInstance<DocumentCreationPi>(process_)->Hide(); });
  // If creation fails, myExchange stays empty, and the next call through Set raises the
  // object-not-set error inside performAction.
  PassOver([&] { myExchange = process_.machine().classes().CreateObject(kExchangeProgId); });
  PassOver([&] {
    // Both arguments go by reference, as the server's member takes them.
    std::vector<Variant> args{Variant(NumberOfDocuments), Variant(templatePath_)};
    automation::CallByName(myExchange, "CreateAppAndProgressBar", CallKind::Method, args);
  });
  std::string request = "SetData";
  PassOver([&] { performAction(request, requestKey); });
}

Variant MyServer::readCommandString() {
  std::string requestKey, documentType;
  auto& state = process_.State<PapermintState>();
  try {
    const std::string& line = process_.commandLine();
    std::int16_t position = 1;
    std::string request, runMode;
    RefusingCommandLine(state.refused, [&] {
      // Field 0 is cut and dropped, because Main has already checked it.
      CutField(line, position);
      request = CutField(line, position);
    });
    if (request != "SetTemplate") {
      state.refused = "the request \"" + request + "\" is not \"SetTemplate\"";
      // This returns with only the reason stored; no message is shown and nothing is opened.
      return {};
    }
    RefusingCommandLine(state.refused, [&] {
      templatePath_ = CutField(line, position);
      documentType = CutField(line, position);
      MyDocumentType = ReadNumberField(documentType);
      NumberOfDocuments = ReadNumberField(CutField(line, position));
      runMode = CutField(line, position);
      requestKey = CutField(line, position);
      myCompanyNumber = ReadNumberField(CutField(line, position));
      state.MultiDocumentMode = CutField(line, position);
    });
    // Any other text, "00" or an empty field included, means runtime mode, where the template file
    // is deleted at the end.
    myInRuntimeMode = runMode != "0";
    // The request is opened inside the try, so its errors end the program before any window, Word
    // or workbook server is touched.
    OpenRequest(requestKey);
  } catch (const AutomationError& error) {
    ApplicationSpecificStorage::ShowStartUpError(process_, error);
    process_.End();
  }
  if (MyDocumentType == kWordDocument)
    PrepareWordRun(requestKey);
  else if (MyDocumentType == kExcelDocument)
    PrepareExcelRun(requestKey);
  else
    state.nothingMade =
        "the document type \"" + documentType + "\" is neither 1 (Word) nor 2 (Excel)";
  return {};
}

}  // namespace generator
