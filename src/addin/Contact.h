// Contact: Knobwork's one public class, "Knobwork.Contact". The system's Excel add-in workbook
// creates it and calls its members, most with Excel's Application as myExcel, to put the system's
// entries into Excel's menus, show and update its toolbars, and carry out the Excel side of the
// template workflow. Knobwork makes instances of its own for single calls (the delete toggle's
// timer). Each Excel loads a copy of the library of its own: every instance made there shares
// that copy's state (KnobworkState), which no other Excel's instance sees; the fields below are
// the instance's own and are left as its members set them between calls.
//
// The interface _Contact is dual: the typed members below, and the same members late bound by name
// (letter case ignored) or by dispatch id, in the order of the table (dispid namespace). Late-bound
// arguments go by reference, except SetDeleteToggleButton's SheetName and Target, which go by
// value; only the text members and DisableQarnStandaloneRuntime (its myEnableUndoRefresh) write
// into their arguments. A myExcel that is Nothing, or no
// Excel, leaves ExcelApp Nothing, so every command-bar statement of the member fails on its own
// and the member runs to its end without raising anything.
//
// Entry rules, by member (the table's ExcelApp and 513 columns):
//  - NewQarnEntry, RemoveNewQarnEntry, QarnStandalone, RemoveQarnStandalone, HandleTestControls,
//    SetPopupMenuControls, QarnStandaloneRuntime, RemoveQarnStandaloneRuntime,
//    DisableQarnStandaloneRuntime and SetDeleteToggleButton set ExcelApp = myExcel on entry;
//  - NewSpreadsheetSelection, TestQarnTemplateInQarn, TestQarnTemplateInExcel,
//    PublishQarnTemplate and ToggleDeleteRecords first run the ERP user session check: when it
//    fails (it has shown text 500 or 503 under 501) they raise 513 to the caller and do nothing
//    else, ExcelApp left as it was; otherwise they set ExcelApp after the check;
//  - GoToTemplate, CopyColumnWidthsToTemplate and the field-fetching members leave ExcelApp alone
//    (they work on myExcel itself); the text members need no Excel.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/automation/DispatchObject.h"
#include "platform/automation/ObjectVariable.h"
#include "platform/automation/Variant.h"
#include "platform/office/CommandBarRecords.h"

namespace platform::excel {
class Application;
class Range;
class Workbook;
}  // namespace platform::excel
namespace platform::office {
class CommandBar;
class CommandBarButton;
class CommandBarControl;
class CommandBarControls;
class CommandBarPopup;
}  // namespace platform::office
namespace platform::system {
class Process;
}

namespace addin {

inline constexpr std::string_view kContactProgId = "Knobwork.Contact";
inline constexpr std::string_view kContactClassId = "{5EA3EBB9-50E2-4D53-BA8E-8B002ACA8B47}";
// The type library "Knobwork" and the default dual interface _Contact.
inline constexpr std::string_view kTypeLibraryId = "{8D93B0EF-1AD8-40AD-A0F1-D55D9598A7DC}";
inline constexpr std::string_view kContactInterfaceId = "{A45D0E5A-1BE0-4114-80EC-7A2D0D7B8360}";

// The dispatch ids of _Contact's members, in interface order.
namespace dispid {
inline constexpr long kNewQarnEntry = 0x60030000;
inline constexpr long kRemoveNewQarnEntry = 0x60030001;
inline constexpr long kQarnStandalone = 0x60030002;
inline constexpr long kRemoveQarnStandalone = 0x60030003;
inline constexpr long kHandleTestControls = 0x60030004;
inline constexpr long kSetPopupMenuControls = 0x60030005;
inline constexpr long kQarnStandaloneRuntime = 0x60030006;
inline constexpr long kRemoveQarnStandaloneRuntime = 0x60030007;
inline constexpr long kGoToTemplate = 0x60030008;
inline constexpr long kCopyColumnWidthsToTemplate = 0x60030009;
inline constexpr long kDisableQarnStandaloneRuntime = 0x6003000A;
inline constexpr long kGetStringForExcel = 0x6003000B;
inline constexpr long kNewSpreadsheetSelection = 0x6003000C;
inline constexpr long kTestQarnTemplateInQarn = 0x6003000D;
inline constexpr long kTestQarnTemplateInExcel = 0x6003000E;
inline constexpr long kPublishQarnTemplate = 0x6003000F;
inline constexpr long kSetDeleteToggleButton = 0x60030010;
inline constexpr long kToggleDeleteRecords = 0x60030011;
inline constexpr long kGetLabelsForSelectCell = 0x60030012;
inline constexpr long kGetQuestionToRefresh = 0x60030013;
inline constexpr long kQarnFieldFetching = 0x60030014;
inline constexpr long kRemoveQarnFieldFetching = 0x60030015;
inline constexpr long kQarnFieldFetchingRuntime = 0x60030016;
inline constexpr long kRemoveQarnFieldFetchingRuntime = 0x60030017;
}  // namespace dispid

class Contact : public platform::automation::DispatchObject {
 public:
  using Variant = platform::automation::Variant;
  using ExcelRef = std::shared_ptr<platform::excel::Application>;
  using WorkbookRef = std::shared_ptr<platform::excel::Workbook>;
  using RangeRef = std::shared_ptr<platform::excel::Range>;

  // An instance in a Knobwork process (the copy of the library one Excel loaded, or the one of
  // the instances made outside any Excel), whose state it shares with every other instance there.
  explicit Contact(std::shared_ptr<platform::system::Process> process);
  std::string TypeName() const override { return "Contact"; }

  platform::system::Process& process() const { return *process_; }
  const std::shared_ptr<platform::system::Process>& processRef() const { return process_; }

  // New-entry and design-time menus.
  void NewQarnEntry(const ExcelRef& myExcel);
  void RemoveNewQarnEntry(const ExcelRef& myExcel);
  void QarnStandalone(const ExcelRef& myExcel);
  void RemoveQarnStandalone(const ExcelRef& myExcel);
  // Template usage and test controls. Always Empty.
  Variant HandleTestControls(const ExcelRef& myExcel, const WorkbookRef& myWorkbook,
                             bool myRetrieveFromQarn);
  // The "Cell" menu's entries for the active cell. Always Empty.
  Variant SetPopupMenuControls(const ExcelRef& myExcel, const RangeRef& myActiveCell);

  // Runtime menus and button states.
  void QarnStandaloneRuntime(const ExcelRef& myExcel);
  void RemoveQarnStandaloneRuntime(const ExcelRef& myExcel);
  // The undo entries from the active workbook's backup sheets (when myHandleUndoRefresh), the
  // delete toggle from the arguments (when myHandleDelete). myEnableUndoRefresh comes back as the
  // undo state worked out when myHandleUndoRefresh is true; the second form leaves it out. The
  // optional arguments are false and msoButtonUp when left out.
  void DisableQarnStandaloneRuntime(const ExcelRef& myExcel, bool myHandleDelete,
                                    bool myHandleUndoRefresh, bool myEnableDelete,
                                    long myDeleteButtonState, bool& myEnableUndoRefresh);
  void DisableQarnStandaloneRuntime(const ExcelRef& myExcel, bool myHandleDelete,
                                    bool myHandleUndoRefresh, bool myEnableDelete = false,
                                    long myDeleteButtonState = platform::office::msoButtonUp);

  // Test, publish and return to the template. The template is the active workbook; after the
  // session check every failing step is passed over. The three that hand the template on first ask
  // whether to save it when it has unsaved changes (Cancel ends the member), then close it.
  // TestQarnTemplateInQarn and PublishQarnTemplate give its name to the designer's test or publish
  // dialog ("Marrowby.ExcelIntegrationImpl"); TestQarnTemplateInExcel makes a test workbook from
  // the saved file, opens the template again beside it, and puts Excel into runtime mode for the
  // test workbook, offering the retrieve. A test workbook names its template by "Template" (the
  // open workbook) and "TestFromTemplate" (its file): GoToTemplate closes the test workbook
  // unsaved once the template is open, CopyColumnWidthsToTemplate gives the template's sheets the
  // test workbook's column widths by sheet index; when the template can be neither found nor
  // opened, both show text 252 and change nothing. Both act only on a test workbook (one that
  // carries "TestFromTemplate"); on any other workbook they do nothing. Always Empty where there is
  // a result.
  void GoToTemplate(const ExcelRef& myExcel);
  void CopyColumnWidthsToTemplate(const ExcelRef& myExcel);
  Variant TestQarnTemplateInQarn(const ExcelRef& myExcel);
  Variant TestQarnTemplateInExcel(const ExcelRef& myExcel);
  Variant PublishQarnTemplate(const ExcelRef& myExcel);

  // New workbook from a published template. Always Empty.
  Variant NewSpreadsheetSelection(const ExcelRef& myExcel);

  // Row deletion marks. SetDeleteToggleButton keeps the sheet name and the selected range. Always
  // Empty.
  Variant SetDeleteToggleButton(const ExcelRef& myExcel, std::string SheetName, RangeRef Target);
  Variant ToggleDeleteRecords(const ExcelRef& myExcel);

  // Field-fetching bars. QarnFieldFetching and RemoveQarnFieldFetching do nothing.
  void QarnFieldFetching(const ExcelRef& myExcel);
  void RemoveQarnFieldFetching(const ExcelRef& myExcel);
  void QarnFieldFetchingRuntime(const ExcelRef& myExcel);
  void RemoveQarnFieldFetchingRuntime(const ExcelRef& myExcel);

  // Texts for the add-in workbook, in the user's language (Knobwork's text group).
  // "one cell" gives text 301, "no cell name" text 302 (compared exactly); anything else "".
  std::string GetStringForExcel(const std::string& myString);
  // The captions of the add-in's cell-selection form, its OK and its Cancel button: texts 400,
  // 401 and 402. Always Empty.
  Variant GetLabelsForSelectCell(std::string& aFormCaption, std::string& anOkCaption,
                                 std::string& aCancelCaption);
  // The question asked before the add-in's retrieve runs: text 150, two carriage returns (no line
  // feeds), text 151. Always Empty.
  Variant GetQuestionToRefresh(std::string& aQuestion);

 protected:
  // The entry of the members that set ExcelApp.
  void SetExcelApp(const ExcelRef& myExcel);
  // The entry of the members that need the ERP: the session check, 513 raised when it fails.
  void RequireErpSession() const;

  // What the members work on, set as they work and kept between calls.
  platform::automation::ObjectVariable<platform::office::CommandBar> myCommandBar;
  platform::automation::ObjectVariable<platform::office::CommandBarButton> myCommandBarButton;
  platform::automation::ObjectVariable<platform::office::CommandBarControl> myCommandBarControl;
  platform::automation::ObjectVariable<platform::office::CommandBarPopup> myCommandBarPopup;

 private:
  void AddMembers();
  // Runtime mode's set-up steps (RuntimeMenus.cpp).
  void AddRuntimeEntry(long& position, bool beginGroup, long caption, std::string_view macro);
  void AddTestWorkbookButton(long caption, std::string_view macro,
                             std::optional<long> before = std::nullopt);
  // The field-fetching set-up's buttons (FieldFetching.cpp).
  using ControlsSource = std::function<std::shared_ptr<platform::office::CommandBarControls>()>;
  void AddFieldFetchingButton(const ControlsSource& controls, const std::string& caption,
                              std::optional<long> before = std::nullopt);
  // What follows a workbook made by the new-workbook dialog: runtime mode, the retrieve question,
  // the delete toggle and undo states (NewSpreadsheetSelection.cpp).
  void EnterRuntimeModeForNewWorkbook(const ExcelRef& myExcel);
  // Runtime mode for a workbook just made from a template, then the retrieve question (150, two
  // carriage returns, 151; Yes/No, title 50): true when the user answers Yes. Raises nothing.
  bool EnterRuntimeModeAndAskToRetrieve(const ExcelRef& myExcel);
  // What follows the test workbook: the retrieve, the undo and delete toggle states, each step
  // passed over when it fails (TestAndPublish.cpp).
  void EnterRuntimeModeForTestWorkbook(const ExcelRef& myExcel);

  std::shared_ptr<platform::system::Process> process_;
};

}  // namespace addin
