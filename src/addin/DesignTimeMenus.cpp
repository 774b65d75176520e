// The entries for new templates and workbooks in Excel's File menu, and the design-time mode of a
// template being designed: the design bar and the File, Insert, Tools and "Cell" entries. Every
// statement runs on its own (ErrorsIgnored.h): a bar or control that is not there leaves its own
// steps undone and nothing else.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "addin/AddInContract.h"
#include "addin/BarRules.h"
#include "addin/Captions.h"
#include "addin/Contact.h"
#include "addin/ErrorsIgnored.h"
#include "addin/General.h"
#include "addin/KnobworkState.h"
#include "common/RegistryValues.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Application.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/FormsHost.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace addin {

namespace automation = platform::automation;
namespace office = platform::office;
using platform::system::Process;
using ButtonVariable = automation::ObjectVariable<office::CommandBarButton>;
using ControlsOf = std::function<std::shared_ptr<office::CommandBarControls>()>;

namespace {

// The designer value "0" says the template designer is not installed; any other value, or none,
// says it is.
bool DesignerInstalled(Process& process) {
  bool installed = true;
  PassOver([&] { installed = common::ReadInstallationValue(process.machine()) != "0"; });
  return installed;
}

bool PrestowBarExists(Process& process, long bar) {
  bool exists = false;
  PassOver([&] {
    PrestowBar(process, bar);
    exists = true;
  });
  return exists;
}

void SetEnabled(Process& process, long bar, std::initializer_list<long> captions, bool enabled) {
  for (long caption : captions)
    PassOver([&] { PrestowControl(process, bar, caption)->SetEnabled(enabled); });
}

void SetVisible(Process& process, long bar, bool visible) {
  PassOver([&] { PrestowBar(process, bar)->SetVisible(visible); });
}

// A button of the add-in's bars whose face an entry copies; Nothing when it is not there, and the
// entry is then set up without a face: it is permanent, and its caption, group line and macro are
// what make it usable.
ButtonVariable FaceOf(Process& process, long bar, long caption) {
  ButtonVariable face;
  SetOrNothing(face, [&] { return PrestowButton(process, bar, caption); });
  return face;
}

struct MenuEntry {
  bool beginGroup;
  long caption;  // Prestow text
  std::string_view macro;
  ButtonVariable face;
};

// Adds a button at the end of the controls, or before the control at that Index, and sets it up
// as the entry. The button is kept in `button`; one that cannot be added, or whose caption cannot
// be had, is not set up.
void AddEntry(Process& process, ButtonVariable& button, const ControlsOf& controls,
              std::optional<long> before, const MenuEntry& entry) {
  const std::string caption = LoadPrestowText(process, entry.caption);
  SetOrNothing(button, [&] {
    RequireName(caption);
    return office::AsButton(AddControl(*controls(), office::msoControlButton, before));
  });
  if (button.IsNothing()) return;
  SetupMenuButton(button, entry.beginGroup, caption, entry.macro, entry.face);
}

// The Index of the first control, counted from the top or from the bottom, for which the test
// holds. Nothing when none does, or when a control cannot be read: the search ends there.
std::optional<long> FindIndex(const office::CommandBarControls& controls, bool fromBottom,
                              const std::function<bool(const office::CommandBarControl&)>& test) {
  const long count = controls.Count();
  for (long i = 0; i < count; ++i) {
    const long index = fromBottom ? count - i : i + 1;
    try {
      const auto control = controls.Item(index);
      if (test(*control)) return control->Index();
    } catch (const automation::AutomationError&) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

bool BeginsGroup(const office::CommandBarControl& control) {
  return control.BeginGroup();
}

// Deletes the first control of the bar captioned with that Prestow text.
void DeleteFirst(Process& process, std::string_view bar, long caption) {
  PassOver([&] { PrestowControl(process, *Bar(process, bar), caption)->Delete(); });
}

// Deletes the first control of the bar under each caption of that Prestow text: the entry in the
// menus' language and the entry in the user's, where an earlier Excel left both.
void DeleteFirstOfEach(Process& process, std::string_view bar, long caption) {
  for (const std::string& text : PrestowCaptions(process, caption))
    PassOver([&] { Control(*Bar(process, bar), text)->Delete(); });
}

// Deletes the first control of the menu at that Index captioned with that Prestow text.
void DeleteFirstInMenu(Process& process, long menuIndex, long caption) {
  PassOver([&] { PrestowControl(process, *MainMenu(process, menuIndex), caption)->Delete(); });
}

// Deletes the first "File" control under each caption of that Prestow text whose macro is
// Knobwork's `macro`: an entry NewQarnEntry made while the new-template bar was missing, in the
// menus' language or in the user's. What Knobwork did not make is left alone.
void DeleteFirstMadeWithoutBar(Process& process, long caption, std::string_view macro) {
  for (const std::string& text : PrestowCaptions(process, caption))
    PassOver([&] {
      for (const ControlRef& control : Bar(process, kFileBar)->Controls()->Items()) {
        if (automation::EqualsIgnoreCase(control->Caption(), text) &&
            control->OnAction() == macro) {
          control->Delete();
          return;
        }
      }
    });
}

// Deletes every pop-up of the Tools menu at that Index that no caption of the system's submenu
// names and that holds one of the submenu's entries: a submenu an earlier run made where no
// caption finds it (rule 7). A pop-up of anyone else's is left alone.
void DeleteLeftoverSubmenus(Process& process, long toolsIndex) {
  const std::vector<std::string> captions = PrestowCaptions(process, prestow::kToolsSubmenu);
  std::vector<ControlRef> items;
  PassOver([&] { items = MainMenu(process, toolsIndex)->Controls()->Items(); });
  for (const ControlRef& control : items)
    PassOver([&] {
      if (control->Type() != office::msoControlPopup || control->BuiltIn() ||
          NamedBy(captions, control->Caption()))
        return;
      for (const ControlRef& entry : office::AsPopup(control)->Controls()->Items()) {
        const std::string macro = entry->OnAction();
        if (macro == onaction::kFilterQarnData || macro == onaction::kTestQarnTemplateInExcel ||
            macro == onaction::kTestQarnTemplate || macro == onaction::kPublish) {
          control->Delete();
          return;
        }
      }
    });
}

}  // namespace

void Contact::NewQarnEntry(const ExcelRef& myExcel) {
  SetExcelApp(myExcel);
  Process& p = process();
  PassOver([&] { SaveClipboard(p); });
  const bool installed = DesignerInstalled(p);
  SetOrNothing(myCommandBar, [&] { return Bar(p, kFileBar); });
  const bool newTemplateBarExists = PrestowBarExists(p, kNewTemplateToolbar);
  const ControlsOf file = [&] { return myCommandBar->Controls(); };

  long position = 0;
  if (installed) {
    PassOver([&] {
      const auto controls = file();
      position = FindIndex(*controls, false, BeginsGroup).value_or(controls->Count() + 1);
    });
  } else {
    position = 1;
    PassOver(
        [&] { position = myCommandBar->FindControl(Variant(), Variant(kFileNewId))->Index() + 1; });
    if (newTemplateBarExists)
      for (long button : {prestow::kNewTemplateButton, prestow::kOpenTemplateButton,
                          prestow::kSaveTemplateButton, prestow::kTemplatePropertiesButton})
        PassOver([&] { PrestowControl(p, kNewTemplateToolbar, button)->Delete(); });
  }

  const auto faceOf = [&](long button) {
    return newTemplateBarExists ? FaceOf(p, kNewTemplateToolbar, button) : ButtonVariable();
  };
  if (installed) {
    AddEntry(p, myCommandBarButton, file, position,
             {true, newTemplateBarExists ? prestow::kNewTemplateEntry : prestow::kNewTemplateButton,
              onaction::kNewQarnTemplate, faceOf(prestow::kNewTemplateButton)});
    ++position;
  }
  const long newWorkbookCaption = !installed             ? prestow::kNewWorkbookOnlyEntry
                                  : newTemplateBarExists ? prestow::kNewWorkbookEntry
                                                         : prestow::kNewWorkbookButton;
  AddEntry(p, myCommandBarButton, file, position,
           {false, newWorkbookCaption, onaction::kNewQarnSpreadsheet,
            faceOf(prestow::kNewWorkbookButton)});
  RestoreClipboard(p);

  SetEnabled(p, kNewTemplateToolbar, {prestow::kNewWorkbookButton}, true);
  if (installed)
    SetEnabled(p, kNewTemplateToolbar,
               {prestow::kNewTemplateButton, prestow::kOpenTemplateButton,
                prestow::kSaveTemplateButton, prestow::kTemplatePropertiesButton},
               true);
  SetVisible(p, kNewTemplateToolbar, true);
}

void Contact::RemoveNewQarnEntry(const ExcelRef& myExcel) {
  SetExcelApp(myExcel);
  Process& p = process();
  for (long entry :
       {prestow::kNewTemplateEntry, prestow::kNewWorkbookEntry, prestow::kNewWorkbookOnlyEntry})
    DeleteFirstOfEach(p, kFileBar, entry);
  DeleteFirstMadeWithoutBar(p, prestow::kNewTemplateButton, onaction::kNewQarnTemplate);
  DeleteFirstMadeWithoutBar(p, prestow::kNewWorkbookButton, onaction::kNewQarnSpreadsheet);
  DeleteLeftovers(
      p, [&] { return Bar(p, kFileBar)->Controls(); }, PrestowCaptions,
      {{onaction::kNewQarnTemplate, {prestow::kNewTemplateButton, prestow::kNewTemplateEntry}},
       {onaction::kNewQarnSpreadsheet,
        {prestow::kNewWorkbookButton, prestow::kNewWorkbookEntry,
         prestow::kNewWorkbookOnlyEntry}}});
  SetEnabled(
      p, kNewTemplateToolbar,
      {prestow::kNewTemplateButton, prestow::kNewWorkbookButton, prestow::kOpenTemplateButton,
       prestow::kSaveTemplateButton, prestow::kTemplatePropertiesButton},
      false);
  SetVisible(p, kNewTemplateToolbar, false);
}

void Contact::QarnStandalone(const ExcelRef& myExcel) {
  SetExcelApp(myExcel);
  Process& p = process();
  auto& state = p.State<KnobworkState>();
  PassOver([&] { SaveClipboard(p); });

  SetVisible(p, kRuntimeToolbar, false);
  SetOrNothing(myCommandBar, [&] { return PrestowBar(p, kDesignToolbar); });
  PassOver([&] { myCommandBar->SetVisible(true); });
  SetEnabled(p, kDesignToolbar, {prestow::kInsertFieldsButton, prestow::kInsertWizardButton}, true);
  long names = 0;
  PassOver([&] { names = state.ExcelApp->ActiveWorkbook()->Names()->Count(); });
  SetEnabled(p, kDesignToolbar, {prestow::kFilterButton, prestow::kPublishButton}, names != 0);
  PassOver([&] { ShortenOnActions(*myCommandBar); });

  const ControlsOf cell = [&] { return Bar(p, kCellBar)->Controls(); };
  AddEntry(p, myCommandBarButton, cell, std::nullopt,
           {true, prestow::kFilterCellEntry, onaction::kFilterQarnData,
            FaceOf(p, kDesignToolbar, prestow::kFilterButton)});
  AddEntry(p, myCommandBarButton, cell, std::nullopt,
           {false, prestow::kFieldProperties, onaction::kQarnFieldProperties,
            FaceOf(p, kDesignToolbar, prestow::kFieldProperties)});

  std::int32_t fileIndex = 0, insertIndex = 0, toolsIndex = 0;
  PassOver([&] { GetMainMenuIndexes(p, fileIndex, insertIndex, toolsIndex); });
  const ControlsOf menu = [&] { return myCommandBarPopup->Controls(); };
  // A search that cannot run leaves the position 0, where nothing can be added.
  const auto positionIn = [&](bool fromBottom, const auto& test, long after) {
    long position = 0;
    PassOver([&] {
      const auto controls = menu();
      const auto found = FindIndex(*controls, fromBottom, test);
      position = found ? *found + after : controls->Count() + 1;
    });
    return position;
  };

  // File: below the last entry that is neither a recently used file nor Exit.
  SetOrNothing(myCommandBarPopup, [&] { return MainMenu(p, fileIndex); });
  const long filePosition = positionIn(
      true,
      [](const office::CommandBarControl& c) {
        return c.Id() != kFileExitId && c.Id() != kRecentFileId;
      },
      1);
  AddEntry(p, myCommandBarButton, menu, filePosition,
           {false, prestow::kTemplatePropertiesEntry, onaction::kQarnTemplateProperties, {}});

  // Insert: before the first group line.
  SetOrNothing(myCommandBarPopup, [&] { return MainMenu(p, insertIndex); });
  const long insertPosition = positionIn(false, BeginsGroup, 0);
  AddEntry(p, myCommandBarButton, menu, insertPosition,
           {true, prestow::kInsertFieldsEntry, onaction::kInsertQarnFields,
            FaceOf(p, kDesignToolbar, prestow::kInsertFieldsButton)});
  AddEntry(p, myCommandBarButton, menu, insertPosition + 1,
           {false, prestow::kInsertWizardEntry, onaction::kInsertQarnFieldsWizard,
            FaceOf(p, kDesignToolbar, prestow::kInsertWizardButton)});

  // Tools: the system's submenu before the last group line.
  SetOrNothing(myCommandBarPopup, [&] { return MainMenu(p, toolsIndex); });
  const long toolsPosition = positionIn(true, BeginsGroup, 0);
  automation::ObjectVariable<office::CommandBarPopup> submenu;
  const std::string submenuCaption = LoadPrestowText(p, prestow::kToolsSubmenu);
  SetOrNothing(submenu, [&] {
    RequireName(submenuCaption);
    return office::AsPopup(AddControl(*menu(), office::msoControlPopup, toolsPosition));
  });
  PassOver([&] { submenu->SetBeginGroup(false); });
  PassOver([&] { submenu->SetCaption(submenuCaption); });
  PassOver([&] { submenu->SetTag(submenuCaption); });
  PassOver([&] { platform::forms::Clipboard(p.machine().clipboard()).Clear(); });

  const ControlsOf submenuControls = [&] { return submenu->Controls(); };
  const MenuEntry submenuEntries[] = {
      {false, prestow::kFilterToolsEntry, onaction::kFilterQarnData,
       FaceOf(p, kDesignToolbar, prestow::kFilterButton)},
      {true, prestow::kTestInExcel, onaction::kTestQarnTemplateInExcel,
       FaceOf(p, kDesignToolbar, prestow::kTestInExcel)},
      {false, prestow::kTestInErp, onaction::kTestQarnTemplate,
       FaceOf(p, kDesignToolbar, prestow::kTestInErp)},
      {false, prestow::kPublishEntry, onaction::kPublish,
       FaceOf(p, kDesignToolbar, prestow::kPublishButton)},
  };
  for (const MenuEntry& entry : submenuEntries) {
    AddEntry(p, myCommandBarButton, submenuControls, std::nullopt, entry);
    PassOver([&] { ToolsSubmenuEntry(p, toolsIndex, entry.caption)->SetEnabled(false); });
  }

  PassOver([&] { platform::forms::DoEvents(p); });
  PassOver([&] { HandleTestControls(myExcel, state.ExcelApp->ActiveWorkbook(), false); });
  PassOver([&] { SetPopupMenuControls(myExcel, state.ExcelApp->ActiveCell()); });
  RestoreClipboard(p);
}

void Contact::RemoveQarnStandalone(const ExcelRef& myExcel) {
  SetExcelApp(myExcel);
  Process& p = process();
  std::int32_t fileIndex = 0, insertIndex = 0, toolsIndex = 0;
  PassOver([&] { GetMainMenuIndexes(p, fileIndex, insertIndex, toolsIndex); });
  SetVisible(p, kDesignToolbar, false);
  SetEnabled(
      p, kDesignToolbar,
      {prestow::kInsertFieldsButton, prestow::kInsertWizardButton, prestow::kFieldProperties,
       prestow::kFilterButton, prestow::kTestInErp, prestow::kTestInExcel, prestow::kPublishButton},
      false);
  DeleteFirst(p, kCellBar, prestow::kFieldProperties);
  DeleteFirst(p, kCellBar, prestow::kFilterCellEntry);
  DeleteFirstInMenu(p, fileIndex, prestow::kTemplatePropertiesEntry);
  DeleteFirstInMenu(p, insertIndex, prestow::kInsertFieldsEntry);
  DeleteFirstInMenu(p, insertIndex, prestow::kInsertWizardEntry);
  DeleteFirstInMenu(p, toolsIndex, prestow::kToolsSubmenu);
  DeleteLeftovers(p, [&] { return Bar(p, kCellBar)->Controls(); }, PrestowCaptions,
                  {{onaction::kFilterQarnData, {prestow::kFilterCellEntry}},
                   {onaction::kQarnFieldProperties, {prestow::kFieldProperties}}});
  DeleteLeftovers(p, [&] { return MainMenu(p, fileIndex)->Controls(); }, PrestowCaptions,
                  {{onaction::kQarnTemplateProperties, {prestow::kTemplatePropertiesEntry}}});
  DeleteLeftovers(p, [&] { return MainMenu(p, insertIndex)->Controls(); }, PrestowCaptions,
                  {{onaction::kInsertQarnFields, {prestow::kInsertFieldsEntry}},
                   {onaction::kInsertQarnFieldsWizard, {prestow::kInsertWizardEntry}}});
  DeleteLeftoverSubmenus(p, toolsIndex);
}

// Only the "Cell" filter entry's state is read; the field-properties entry and button follow it.
Contact::Variant Contact::SetPopupMenuControls(const ExcelRef& myExcel,
                                               const RangeRef& myActiveCell) {
  SetExcelApp(myExcel);
  Process& p = process();
  const automation::ObjectVariable<platform::excel::Range> activeCell = myActiveCell;
  bool hasName = false;
  PassOver([&] { hasName = activeCell->Name() != nullptr; });
  std::optional<bool> enabled;
  PassOver([&] {
    enabled = PrestowControl(p, *Bar(p, kCellBar), prestow::kFilterCellEntry)->Enabled();
  });
  if (!enabled || *enabled == hasName) return Variant();
  for (long caption : {prestow::kFilterCellEntry, prestow::kFieldProperties})
    PassOver([&] { PrestowControl(p, *Bar(p, kCellBar), caption)->SetEnabled(hasName); });
  SetEnabled(p, kDesignToolbar, {prestow::kFieldProperties}, hasName);
  return Variant();
}

}  // namespace addin
