/*
 * Builds the late-bound member table of Contact and the entry steps its members share. The
 * constructor stores the process, records it as KnobworkState's Library, then registers each
 * member by name and dispatch id. Each registered lambda turns the caller's Variant arguments into
 * the member's typed arguments and calls it. Where a member writes into its arguments, the lambda
 * copies the values back into the argument span. SetExcelApp and RequireErpSession are the entry
 * steps the members run first.
 */
#include "addin/Contact.h"

#include <span>
#include <type_traits>
#include <utility>

#include "addin/KnobworkState.h"
#include "erp/DIVereve.h"
#include "erp/ErpState.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Application.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/system/Process.h"
#include "platform/system/ServerObject.h"

namespace addin {

namespace automation = platform::automation;
namespace excel = platform::excel;
using automation::CallKind;
using platform::system::ArgumentGiven;
using platform::system::ObjectArgument;
using platform::system::TextArgument;
using platform::system::VariantArgument;

namespace {

using Args = std::span<automation::Variant>;

// The Excel a caller passed: Nothing when it passed Nothing or no Excel at all.
Contact::ExcelRef ExcelArgument(Args args, std::size_t i) {
  const automation::Variant& value = VariantArgument(args, i);
  // Anything that is not an object gives null, and an object that is not an Application gives null
  // through dynamic_pointer_cast. Either way ExcelApp ends up Nothing.
  if (!value.IsObject()) return nullptr;
  return std::dynamic_pointer_cast<excel::Application>(value.AsObject());
}

bool BoolArgument(Args args, std::size_t i) {
  return automation::CBool(VariantArgument(args, i));
}

template <class T>
T OptionalArgument(Args args, std::size_t i, T omitted) {
  // An argument left out gets the given default. Otherwise a bool T is converted with CBool and
  // any other T with CLng, so T is meant to be bool or an integer.
  if (!ArgumentGiven(args, i)) return omitted;
  if constexpr (std::is_same_v<T, bool>)
    return automation::CBool(args[i]);
  else
    return automation::CLng(args[i]);
}

}  // namespace

Contact::Contact(std::shared_ptr<platform::system::Process> process)
    : process_(std::move(process)) {
  // This runs on every construction, before AddMembers, so each instance made in the same process
  // writes its process into the shared state.
  process_->State<KnobworkState>().Library = process_;
  AddMembers();
}

void Contact::SetExcelApp(const ExcelRef& myExcel) {
  process().State<KnobworkState>().ExcelApp = myExcel;
}

void Contact::RequireErpSession() const {
  // The error is raised with kContactProgId as its text, and nothing else runs. The members that
  // call this set ExcelApp only afterwards.
  if (!erp::DIVereve::EnsureErpSession(process()))
    automation::Raise(erp::kNoErpContext, std::string(kContactProgId));
}

void Contact::AddMembers() {
  const auto add = [this](std::string name, long id, Member member) {
    // Every member is registered as CallKind::Method, whatever its result.
    AddMember(std::move(name), id, CallKind::Method, std::move(member));
  };
  // A member whose only parameter is myExcel, with no result or an Empty one.
  const auto excelMember = [&](std::string name, long id, auto member) {
    add(std::move(name), id, [this, member](CallKind, Args args) {
      using Result = decltype((this->*member)(ExcelRef()));
      if constexpr (std::is_void_v<Result>) {
        (this->*member)(ExcelArgument(args, 0));
        return Variant();
      } else {
        return Variant((this->*member)(ExcelArgument(args, 0)));
      }
    });
  };
  using namespace dispid;
  excelMember("NewQarnEntry", kNewQarnEntry, &Contact::NewQarnEntry);
  excelMember("RemoveNewQarnEntry", kRemoveNewQarnEntry, &Contact::RemoveNewQarnEntry);
  excelMember("QarnStandalone", kQarnStandalone, &Contact::QarnStandalone);
  excelMember("RemoveQarnStandalone", kRemoveQarnStandalone, &Contact::RemoveQarnStandalone);
  // The arguments in order are myExcel, the workbook and myRetrieveFromQarn. The workbook goes
  // through ObjectArgument.
  add("HandleTestControls", kHandleTestControls, [this](CallKind, Args args) {
    return HandleTestControls(ExcelArgument(args, 0), ObjectArgument<excel::Workbook>(args, 1),
                              BoolArgument(args, 2));
  });
  add("SetPopupMenuControls", kSetPopupMenuControls, [this](CallKind, Args args) {
    return SetPopupMenuControls(ExcelArgument(args, 0), ObjectArgument<excel::Range>(args, 1));
  });
  excelMember("QarnStandaloneRuntime", kQarnStandaloneRuntime, &Contact::QarnStandaloneRuntime);
  excelMember("RemoveQarnStandaloneRuntime", kRemoveQarnStandaloneRuntime,
              &Contact::RemoveQarnStandaloneRuntime);
  excelMember("GoToTemplate", kGoToTemplate, &Contact::GoToTemplate);
  excelMember("CopyColumnWidthsToTemplate", kCopyColumnWidthsToTemplate,
              &Contact::CopyColumnWidthsToTemplate);
  add("DisableQarnStandaloneRuntime", kDisableQarnStandaloneRuntime, [this](CallKind, Args args) {
    // The argument slots are 0 myExcel, 1 myHandleDelete, 2 myHandleUndoRefresh, then three
    // optional ones: 3 myEnableDelete (false), 4 myDeleteButtonState (msoButtonUp) and 5
    // myEnableUndoRefresh (false). The six-argument overload is always the one called.
    const bool handleUndoRefresh = BoolArgument(args, 2);
    bool enableUndoRefresh = OptionalArgument(args, 5, false);
    DisableQarnStandaloneRuntime(ExcelArgument(args, 0), BoolArgument(args, 1), handleUndoRefresh,
                                 OptionalArgument(args, 3, false),
                                 OptionalArgument<long>(args, 4, platform::office::msoButtonUp),
                                 enableUndoRefresh);
    // The undo state goes back to the caller only when myHandleUndoRefresh is true and slot 5 was
    // passed. Otherwise the caller's argument keeps the value it had.
    if (handleUndoRefresh && ArgumentGiven(args, 5)) args[5] = Variant(enableUndoRefresh);
    return Variant();
  });
  add("GetStringForExcel", kGetStringForExcel,
      [this](CallKind, Args args) { return Variant(GetStringForExcel(TextArgument(args, 0))); });
  excelMember("NewSpreadsheetSelection", kNewSpreadsheetSelection,
              &Contact::NewSpreadsheetSelection);
  excelMember("TestQarnTemplateInQarn", kTestQarnTemplateInQarn, &Contact::TestQarnTemplateInQarn);
  excelMember("TestQarnTemplateInExcel", kTestQarnTemplateInExcel,
              &Contact::TestQarnTemplateInExcel);
  excelMember("PublishQarnTemplate", kPublishQarnTemplate, &Contact::PublishQarnTemplate);
  // The slots are myExcel, SheetName as text and Target as a Range.
  add("SetDeleteToggleButton", kSetDeleteToggleButton, [this](CallKind, Args args) {
    return SetDeleteToggleButton(ExcelArgument(args, 0), TextArgument(args, 1),
                                 ObjectArgument<excel::Range>(args, 2));
  });
  excelMember("ToggleDeleteRecords", kToggleDeleteRecords, &Contact::ToggleDeleteRecords);
  add("GetLabelsForSelectCell", kGetLabelsForSelectCell, [this](CallKind, Args args) {
    // The three captions are read in, filled by the member, and written back to slots 0, 1 and 2
    // before the result is returned. That is how a late-bound caller receives them by reference.
    std::string form = TextArgument(args, 0);
    std::string ok = TextArgument(args, 1);
    std::string cancel = TextArgument(args, 2);
    Variant result = GetLabelsForSelectCell(form, ok, cancel);
    args[0] = Variant(form);
    args[1] = Variant(ok);
    args[2] = Variant(cancel);
    return result;
  });
  add("GetQuestionToRefresh", kGetQuestionToRefresh, [this](CallKind, Args args) {
    // As with the labels, the question text is written back into slot 0 after the member has
    // filled it.
    std::string question = TextArgument(args, 0);
    Variant result = GetQuestionToRefresh(question);
    args[0] = Variant(question);
    return result;
  });
  excelMember("QarnFieldFetching", kQarnFieldFetching, &Contact::QarnFieldFetching);
  excelMember("RemoveQarnFieldFetching", kRemoveQarnFieldFetching,
              &Contact::RemoveQarnFieldFetching);
  excelMember("QarnFieldFetchingRuntime", kQarnFieldFetchingRuntime,
              &Contact::QarnFieldFetchingRuntime);
  excelMember("RemoveQarnFieldFetchingRuntime", kRemoveQarnFieldFetchingRuntime,
              &Contact::RemoveQarnFieldFetchingRuntime);
}

}  // namespace addin
