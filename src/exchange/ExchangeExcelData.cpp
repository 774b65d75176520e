/*
 * Implements the workbook server class. AddMembers maps each late-bound member name and its
 * argument positions onto a typed method, and every typed method runs inside AtBoundary. The
 * generator path has a required call order. CreateAppAndProgressBar stores ExcelApp and
 * TemplatePath in the process-wide CellbarrowState. Each later member dereferences that Excel.
 * Only AddWorkbook sets the per-object workbook_, which GetFiltersForSpreadsheet and
 * StoreDataInSpreadsheet then read. The cancel flag, the hidden flag and the progress window are
 * shared by every object in the process.
 */
#include "exchange/ExchangeExcelData.h"

#include <vector>

#include "common/AddInMacros.h"
#include "common/TextLoader.h"
#include "erp/DIVereve.h"
#include "erp/ErpState.h"
#include "exchange/CellbarrowState.h"
#include "exchange/DocumentCreationPi.h"
#include "exchange/ExcelDataStorage.h"
#include "exchange/GeneralFunctions.h"
#include "platform/automation/Array.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Text.h"
#include "platform/excel/AddIns.h"
#include "platform/excel/Application.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/FormsHost.h"
#include "platform/forms/MsgBox.h"
#include "platform/office/DocumentProperties.h"
#include "platform/system/Machine.h"

namespace exchange {

namespace automation = platform::automation;
namespace excel = platform::excel;
namespace forms = platform::forms;
namespace office = platform::office;
using automation::AutomationError;
using automation::CallKind;
using automation::PassOver;
using automation::Variant;
using platform::system::ArgumentGiven;
using platform::system::LongArgument;
using platform::system::ObjectArgument;
using platform::system::TextArgument;
using platform::system::VariantArgument;

namespace {

// These are resource string ids, read through GetResourceString. The template label text has a
// "%s" placeholder.
constexpr long kTextCaption = 101;
constexpr long kTextTemplateLabel = 108;
constexpr long kTextNoExcel = 110;
constexpr std::string_view kExcelProgId = "Excel.Application";
constexpr std::string_view kAddInTitle = "QarnBaseAddin";
constexpr std::string_view kSetInteractiveProperties = "SetInteractiveProperties";
// These are the ReferenceTypes codes that FilterText formats as a date-time or a date. Any other
// code keeps the cell's text.
constexpr long kDateTimeReference = 8;
constexpr long kDateReference = 7;

// There is one state per process, shared by every ExchangeExcelData object.
CellbarrowState& State(platform::system::Process& process) {
  return process.State<CellbarrowState>();
}

// Unlike SetAddInInteractive, a failure here propagates. Callers wrap it in PassOver where it must
// not abort.
void SetInteractiveProperties(excel::Application& excel, bool on) {
  common::RunAddInMacro(excel, kSetInteractiveProperties, {Variant(on), Variant(on), Variant(on)});
}

// The add-in of Excel's list, Nothing when Excel has none of that name.
automation::ObjectVariable<excel::AddIn> AddInOf(excel::Application& excel) {
  std::shared_ptr<excel::AddIn> addIn;
  // A failing lookup is passed over and leaves addIn null, which is returned as Nothing.
  PassOver([&] { addIn = excel.AddIns()->Item(kAddInTitle); });
  return addIn;
}

bool AddInWorkbookOpen(excel::Application& excel, excel::AddIn& addIn) {
  bool open = false;
  PassOver([&] {
    const std::string name = addIn.Name();
    // A null result and a failing lookup both leave open false.
    open = excel.Workbooks()->Item(std::string_view(name)) != nullptr;
  });
  return open;
}

// The add-in workbook open in Excel: opened by its full name when it is not; a failure is the
// caller's.
void OpenAddInWorkbook(excel::Application& excel) {
  const auto addIn = AddInOf(excel);
  // Only an add-in that was found and is already open returns early. Every other case goes on to
  // Open.
  if (!addIn.IsNothing() && AddInWorkbookOpen(excel, *addIn)) return;
  excel.Workbooks()->Open(addIn->FullName());
}

// The part of the path after its last "\", the whole path without one.
std::string FileNameOf(const std::string& path) {
  const auto slash = path.rfind('\\');
  // For example, "dir\\book.xltx" gives "book.xltx".
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FilterText(excel::Workbook& workbook, const Variant& reference, const Variant& type,
                       const automation::LocaleInfo& locale) {
  // The reference is the name of a workbook Name. Its range's value is read as text.
  const std::string name = automation::CStr(reference);
  std::string text =
      automation::CStr(workbook.Names()->Item(std::string_view(name))->RefersToRange()->Value());
  const long kind = automation::CLng(type);
  // For a date code, the text is parsed back into a date using the locale and then formatted. A
  // type that does not convert to a number raises, and the caller passes that over.
  if (kind == kDateTimeReference)
    text = automation::FormatDatePicture(automation::CDate(Variant(text), locale),
                                         "dd-MM-yyyy HH:mm:ss", locale);
  else if (kind == kDateReference)
    text = automation::FormatDatePicture(automation::CDate(Variant(text), locale), "dd-MM-yyyy",
                                         locale);
  return text;
}

}  // namespace

ExchangeExcelData::ExchangeExcelData(std::shared_ptr<platform::system::Process> process)
    : ServerObject(std::move(process), kExchangeProgId) {
  // Members are registered at construction, so late-bound calls can find them by name.
  AddMembers();
}

bool ExchangeExcelData::CreateAppAndProgressBar(std::int32_t& NumberOfDocuments,
                                                std::string& myTemplate) {
  return AtBoundary([&] {
    auto& process = this->process();
    auto& state = State(process);
    auto window = forms::DefaultInstance<DocumentCreationPi>(process);
    // Set up anew: a run starts without the Cancel of an earlier one.
    window->Unload();
    window->ProgressBar1.SetMin(0);
    window->ProgressBar1.SetMax(static_cast<float>(NumberOfDocuments));
    window->ProgressBar1.SetValue(0);
    // The "%s" in the resource text is replaced by the template path.
    window->Label1.SetCaption(automation::Replace(
        common::GetResourceString(process, kTextTemplateLabel), "%s", myTemplate));
    window->SetCaption(common::GetResourceString(process, kTextCaption));
    window->SetVisible(true);
    state.TemplatePath = myTemplate;
    // The flag is cleared before Excel is taken. It stays false when a new Excel is started.
    state.ExcelHidden = false;
    auto& classes = process.machine().classes();
    try {
      if (auto running =
              std::dynamic_pointer_cast<excel::Application>(classes.GetRunning(kExcelProgId))) {
        state.ExcelApp = running;
        // The flag is true only when the user's Excel was visible, which means this run is the one
        // that hides it. The result true tells the caller that an Excel already running was taken.
        state.ExcelHidden = running->Visible();
        running->SetVisible(false);
        return true;
      }
      // When no running Excel is obtained, a new instance is started hidden, and the result is
      // false.
      auto started =
          std::dynamic_pointer_cast<excel::Application>(classes.CreateObject(kExcelProgId));
      state.ExcelApp = started;
      state.ExcelApp->SetVisible(false);
      return false;
    } catch (const AutomationError&) {
      ServerMsgBox(process, common::GetResourceString(process, kTextNoExcel),
                   forms::vbCritical | forms::vbOKOnly);
      window->Unload();
      return false;
    }
  });
}

// There is no catch here, so CreateNewSpreadsheet can retry after a failure. DocumentsBegun is
// counted only after Add succeeded. DoEvents lets the window process its events between documents.
bool ExchangeExcelData::AddWorkbook() {
  auto& state = State(process());
  workbook_ = state.ExcelApp->Workbooks()->Add(Variant(state.TemplatePath));
  forms::DefaultInstance<DocumentCreationPi>(process())->DocumentsBegun += 1;
  forms::DoEvents(process());
  return true;
}

bool ExchangeExcelData::CreateNewSpreadsheet() {
  return AtBoundary([&] {
    auto& process = this->process();
    auto& state = State(process);
    if (state.CancelRequested) return false;
    // A failure to open the add-in is ignored here, unlike in StoreDataInSpreadsheet, where it
    // aborts the store.
    PassOver([&] { OpenAddInWorkbook(*state.ExcelApp); });
    try {
      // The first attempt uses the current Excel. If it fails, execution falls through to a retry
      // in a fresh Excel.
      return AddWorkbook();
    } catch (const AutomationError&) {
    }
    // A user's Excel that this run hid is given back before it is let go.
    if (state.ExcelHidden) PassOver([&] { state.ExcelApp->SetVisible(true); });
    state.ExcelHidden = false;
    // The reference to the Excel that failed is dropped before the replacement is started.
    state.ExcelApp = nullptr;
    try {
      state.ExcelApp = std::dynamic_pointer_cast<excel::Application>(
          process.machine().classes().CreateObject(kExcelProgId));
      state.ExcelApp.Get();
    } catch (const AutomationError& error) {
      ServerMsgBox(process, error.description(), forms::vbOKOnly);
      return false;
    }
    try {
      return AddWorkbook();
    } catch (const AutomationError& error) {
      ServerMsgBox(process, error.description(), forms::vbOKOnly);
      // Only this second failure turns the add-in's interactive properties back on.
      PassOver([&] { SetInteractiveProperties(*state.ExcelApp, true); });
      return false;
    }
  });
}

Variant ExchangeExcelData::GetFiltersForSpreadsheet(Variant& FilterReferences,
                                                    Variant& ReferenceTypes,
                                                    Variant& FilterValues) {
  return AtBoundary([&] {
    // Anything that is not an array raises a type mismatch before any output is written.
    if (!FilterReferences.IsArray()) automation::Raise(automation::err::kTypeMismatch);
    const automation::Array& references = FilterReferences.AsArray();
    const long upper = references.UBound(1);
    // The result runs from 0 to the references' upper bound, and the loop reads the references
    // from index 0.
    automation::Array values(0, upper);
    const auto& locale = process().machine().locale().Info();
    for (long i = 0; i <= upper; ++i) {
      // An empty string is stored first, so a failing entry ends as "" rather than Empty.
      values(i) = Variant(std::string());
      PassOver([&] {
        values(i) =
            Variant(FilterText(*workbook_, references(i), ReferenceTypes.AsArray()(i), locale));
      });
    }
    // The values go out through the by-reference argument, and the return value is Empty.
    FilterValues = Variant(std::move(values));
    return Variant();
  });
}

Variant ExchangeExcelData::StoreDataInSpreadsheet(
    records::PropertyCollectionRef& ExcelNameCollection, Variant& RepeatingBlocks,
    std::string& myQuery, std::string& mdoc, std::int32_t& comp, bool Testing) {
  return AtBoundary([&] {
    auto& process = this->process();
    auto& state = State(process);
    // The mode is stored in the shared state before anything can fail, so it persists even when
    // the store aborts.
    state.MultiDocumentMode = mdoc;
    forms::DoEvents(process);
    // FillWorkbook writes the description of an error it told into this string. A non-empty string
    // becomes the result.
    std::string told;
    try {
      // Here a failure to open the add-in aborts the whole store and shows the error's
      // description.
      OpenAddInWorkbook(*state.ExcelApp);
      auto& workbook = *workbook_;
      using GeneralFunctions::SetCustomDocumentProperty;
      // "Template" holds only the file name. "TestFromTemplate" holds the full path.
      SetCustomDocumentProperty(workbook, "Template", Variant(FileNameOf(state.TemplatePath)),
                                office::msoPropertyTypeString);
      if (Testing)
        SetCustomDocumentProperty(workbook, "TestFromTemplate", Variant(state.TemplatePath),
                                  office::msoPropertyTypeString);
      else
        SetCustomDocumentProperty(
            workbook, "Generated",
            Variant(automation::FormatDatePicture(process.machine().clock().Now(), "MM-dd-yyyy")),
            office::msoPropertyTypeString);
      GeneralFunctions::StoreQueryStringProperties(workbook, Variant(myQuery));
      SetCustomDocumentProperty(workbook, "Company Nr.", Variant(comp),
                                office::msoPropertyTypeNumber);
      state.ExcelApp->SetVisible(false);
      // The properties are turned back on just after the fill. If the fill raises, the catch below
      // turns them back on instead.
      SetInteractiveProperties(*state.ExcelApp, false);
      // The workbook's count of Names is passed to the fill as its field count.
      auto fieldCount = static_cast<std::int32_t>(workbook.Names()->Count());
      FillWorkbook(process, workbook, ExcelNameCollection, RepeatingBlocks, fieldCount,
                   state.MultiDocumentMode, &told);
      SetInteractiveProperties(*state.ExcelApp, true);
      process.machine().clipboard().Clear();
    } catch (const AutomationError& error) {
      ServerMsgBox(process, error.description(), forms::vbOKOnly);
      PassOver([&] { SetInteractiveProperties(*state.ExcelApp, true); });
    }
    // The result is Empty when the fill told nothing.
    return told.empty() ? Variant() : Variant(told);
  });
}

Variant ExchangeExcelData::KillProgressBar(bool ShowTemplate) {
  return AtBoundary([&] {
    auto& process = this->process();
    auto& state = State(process);
    // None of these steps is passed over, so any failure reaches the caller through AtBoundary.
    auto& excel = *state.ExcelApp;
    if (ShowTemplate) {
      // The workbook that was active is remembered before the template opens, so it can be brought
      // back to the front afterwards.
      const auto before = excel.ActiveWorkbook();
      excel.Workbooks()->Open(state.TemplatePath, true);
      if (!before.IsNothing()) before->Activate();
    }
    // FindDefaultInstance does not create a window just to unload it.
    if (auto window = forms::FindDefaultInstance<DocumentCreationPi>(process)) window->Unload();
    excel.SetVisible(true);
    // Excel is visible again, so the flag that marks it as hidden by this run is cleared.
    state.ExcelHidden = false;
    excel.ActiveCell()->Select();
    process.machine().windows().SendKeys("{ESC}");
    if (excel.WindowState() == excel::xlMinimized) excel.SetWindowState(excel::xlNormal);
    return Variant();
  });
}

void ExchangeExcelData::RequireErpSession() const {
  // If no session can be had, kNoErpContext is raised with the prog id as its source.
  if (!erp::DIVereve::EnsureErpSession(process()))
    automation::Raise(erp::kNoErpContext, std::string(kExchangeProgId));
}

void ExchangeExcelData::AddMembers() {
  using Args = std::span<Variant>;
  AddMember("CreateAppAndProgressBar", [this](CallKind, Args args) {
    // Argument 0 is the document count and argument 1 is the template path.
    std::int32_t documents = LongArgument(args, 0);
    std::string path = TextArgument(args, 1);
    return Variant(CreateAppAndProgressBar(documents, path));
  });
  AddMember("CreateNewSpreadsheet",
            [this](CallKind, Args) { return Variant(CreateNewSpreadsheet()); });
  AddMember("GetFiltersForSpreadsheet", [this](CallKind, Args args) {
    return GetFiltersForSpreadsheet(VariantArgument(args, 0), VariantArgument(args, 1),
                                    VariantArgument(args, 2));
  });
  AddMember("StoreDataInSpreadsheet", [this](CallKind, Args args) {
    // The argument positions are: 0 the collection, 1 the repeating blocks, 2 the query, 3 the
    // mode, 4 the company, and 5 an optional Testing flag.
    records::PropertyCollectionRef collection = ObjectArgument<automation::Collection>(args, 0);
    std::string query = TextArgument(args, 2);
    std::string mode = TextArgument(args, 3);
    std::int32_t company = LongArgument(args, 4);
    // An absent argument 5 means false.
    const bool testing = ArgumentGiven(args, 5) && automation::CBool(args[5]);
    return StoreDataInSpreadsheet(collection, VariantArgument(args, 1), query, mode, company,
                                  testing);
  });
  AddMember("KillProgressBar", [this](CallKind, Args args) {
    return KillProgressBar(ArgumentGiven(args, 0) && automation::CBool(args[0]));
  });
  // This wraps any member taking (ExcelRef&, WorkbookRef&) and reads the Excel object from
  // argument 0 and the workbook from argument 1.
  const auto seam = [this](Variant (ExchangeExcelData::*member)(ExcelRef&, WorkbookRef&)) {
    return [this, member](CallKind, Args args) {
      ExcelRef application = ObjectArgument<excel::Application>(args, 0);
      WorkbookRef workbook = ObjectArgument<excel::Workbook>(args, 1);
      return (this->*member)(application, workbook);
    };
  };
  AddMember("RetrieveData", seam(&ExchangeExcelData::RetrieveData));
  AddMember("UndoRetrieveData", seam(&ExchangeExcelData::UndoRetrieveData));
  AddMember("SaveQarnRelatedData", seam(&ExchangeExcelData::SaveQarnRelatedData));
}

}  // namespace exchange
