// The wizard's design: the side panel, the seven step frames with their controls, the buttons.
#include <string>

#include "designer/wizard/wzMain.h"

namespace designer::wizard {

namespace forms = platform::forms;

namespace {

// The seven side-panel step names, indexed by step 0 to 6. DesignSidePanel reads this array and
// kStepNameTops with one index, so both must keep seven entries in the same order.
constexpr const char* kStepNames[] = {
    "Start",         "Select a Location",         "Select Tables",
    "Select Fields", "Choose Fields to Group by", "Choose Fields to Write",
    "Finish"};
// The top of each step name. The step's arrow and done images are placed at the same top, so all
// three line up on one row.
constexpr long kStepNameTops[] = {1600, 1890, 2380, 2880, 3375, 3870, 4360};

// A report-style list with one column per key ("" for the first, whose header is a text).
void DesignList(forms::ListView& list, long left, long top, long width, long height,
                std::initializer_list<const char*> moreColumns, forms::ImageList* icons,
                forms::ImageList* headerIcons, bool multiSelect) {
  list.Move(left, top, width, height);
  list.SetView(forms::lvwReport);
  list.SetMultiSelect(multiSelect);
  // With HideSelection off, the selected rows stay marked while focus moves to the arrow buttons
  // beside the list.
  list.SetHideSelection(false);
  list.SetSmallIcons(icons);
  list.SetIcons(icons);
  list.SetColumnHeaderIcons(headerIcons);
  // The first column is the list's width less 100; a 2175-wide list gets a 2075-wide column. Each
  // key in moreColumns adds a zero-width column, which holds data by key without showing it.
  list.ColumnHeaders().Add({}, {}, {}, static_cast<float>(width - 100));
  for (const char* key : moreColumns) list.ColumnHeaders().Add({}, key, {}, 0.0f);
}

// Width and height default to 375 by 255, the size of the small arrow buttons between paired
// lists.
void DesignButton(forms::CommandButton& button, const char* caption, long left, long top,
                  long width = 375, long height = 255) {
  button.Move(left, top, width, height);
  button.SetCaption(caption);
}

void DesignLabel(forms::Label& label, long left, long top, long width, long height) {
  label.Move(left, top, width, height);
  // Word wrap lets a long step text run down the label's height instead of being cut at its width.
  label.SetWordWrap(true);
}

}  // namespace

wzMain::wzMain(platform::system::Process& process) : Form(process, "wzMain") {
  Design();
  WireEvents();
}

void wzMain::Design() {
  SetCaption("Insert Qarn Fields Wizard");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(forms::vbStartUpScreen);
  SetClientSize(7905, 5610);
  // ImageList1 gets ten pictures named "1" to "10" with no key, so its images are reached by
  // index, as icon numbers. ImageList2's two images are keyed "Ascending" and "Descending", the
  // names SortByHeader puts on column headers.
  for (int image = 1; image <= 10; ++image)
    ImageList1.ListImages().Add({}, {}, std::to_string(image));
  ImageList2.ListImages().Add({}, "Ascending", "Ascending");
  ImageList2.ListImages().Add({}, "Descending", "Descending");
  DesignSidePanel();
  DesignSteps();
  DesignButtons();
  Timer1.SetInterval(100);
  Timer1.SetEnabled(false);
}

void wzMain::DesignSidePanel() {
  imgScreens.Move(100, 120, 2535, 4800);
  imgScreens.SetAutoSize(true);
  imgScreens.SetPicture("101");
  // Each step gets a name label indexed by step, an arrow image indexed by step and a done image
  // indexed by step + 7. So imgStep indices 0 to 6 are arrows and 7 to 13 are done marks. Only
  // step 0's arrow starts visible.
  for (int step = 0; step < 7; ++step) {
    auto& name = lblPicture.Add(step);
    name.Move(400, kStepNameTops[step], 2100, 255);
    name.SetCaption(kStepNames[step]);
    name.SetBackStyle(0);
    // The first and last step names are drawn in yellow; the five in between use the
    // highlight-text colour.
    const bool yellow = step == 0 || step == 6;
    name.SetForeColor(yellow ? forms::vbYellow : forms::vbHighlightText);
    auto& arrow = imgStep.Add(step);
    arrow.Move(0, kStepNameTops[step], 240, 180);
    arrow.SetPicture("Arrow");
    arrow.SetVisible(step == 0);
    auto& done = imgStep.Add(step + 7);
    done.Move(0, kStepNameTops[step], 240, 180);
    done.SetPicture("Done");
    done.SetVisible(false);
  }
  // The separator spans the full 7905-wide client area at 4980, between the frames (120 + 4815 =
  // 4935) and the button row at 5160.
  linSeparator.SetPoints(0, 4980, 7905, 4980);
}

void wzMain::DesignSteps() {
  for (int step = 0; step < 7; ++step) {
    auto& frame = WizardFrame.Add(step);
    // The step-4 frame is 120 wider because its labels are 5055 wide. With a 120 margin on each
    // side, 120 + 5055 + 120 = 5295.
    frame.Move(2640, 120, step == 4 ? 5295 : 5175, 4815);
    frame.SetBorderStyle(0);
    // Only step 0's frame starts visible, matching the single visible arrow.
    frame.SetVisible(step == 0);
  }
  // This moves each listed control into the given step's frame, so it shows and hides with that
  // frame.
  const auto in = [this](int step, std::initializer_list<forms::Control*> controls) {
    for (forms::Control* control : controls) control->SetContainer(&WizardFrame[step]);
  };

  DesignLabel(lblStart, 120, 120, 4935, 4500);
  in(0, {&lblStart});

  DesignLabel(lblLocation, 120, 120, 4935, 1000);
  txtLocation.Move(120, 1200, 4560, 285);
  // The cell button sits flush right of the text box (120 + 4560 = 4680) and has the text box's
  // height of 285.
  DesignButton(cmdCellSelect, "-", 4680, 1200, 375, 285);
  in(1, {&lblLocation, &txtLocation, &cmdCellSelect});

  DesignLabel(lblTables, 120, 120, 4935, 600);
  DesignLabel(lblRecentTables, 120, 960, 2175, 255);
  DesignLabel(lblworkbookTables, 2880, 960, 2175, 255);
  // The record's table code rides in a hidden column of the recent tables. Several tables can be
  // moved at once.
  DesignList(lvwTables, 120, 1200, 2175, 3135, {"code"}, nullptr, &ImageList2, true);
  // This list is taller than lvwTables (3615 against 3135) because it has no More Tables button
  // below it. It also has no hidden code column.
  DesignList(lvwSelectedTables, 2880, 1200, 2175, 3615, {}, nullptr, &ImageList2, true);
  DesignButton(cmdAddSingle, ">", 2400, 1920);
  DesignButton(cmdRemoveSingle, "<", 2400, 2400);
  DesignButton(cmdRemoveAll, "<<", 2400, 2880);
  // Remove All starts disabled and is enabled only once the selected-tables list has items.
  cmdRemoveAll.SetEnabled(false);
  DesignButton(cmdMore, "More Tables...", 120, 4440, 2175, 375);
  in(2, {&lblTables, &lblRecentTables, &lblworkbookTables, &lvwTables, &lvwSelectedTables,
         &cmdAddSingle, &cmdRemoveSingle, &cmdRemoveAll, &cmdMore});

  DesignLabel(lblTree, 120, 120, 4935, 480);
  DesignLabel(lblTableTree, 120, 600, 2175, 255);
  DesignLabel(lblFields, 2880, 600, 2175, 255);
  TreeView1.Move(120, 840, 2175, 1800);
  TreeView1.SetImageList(&ImageList1);
  // ListView1 and ListView2 carry hidden domaintype and digitsafter columns as subitems 1 and 2.
  // ListView1's are read by their indices when a field is chosen.
  DesignList(ListView1, 120, 2760, 2175, 1575, {"domaintype", "digitsafter"}, &ImageList1,
             &ImageList2, false);
  DesignList(ListView2, 2880, 840, 2175, 3495, {"domaintype", "digitsafter"}, &ImageList1,
             &ImageList2, false);
  DesignButton(cmdSelect, ">", 2400, 1560);
  DesignButton(cmdSelectAll, ">>", 2400, 1920);
  DesignButton(cmdUnselect, "<", 2400, 2400);
  DesignButton(cmdUnselectAll, "<<", 2400, 2760);
  DesignButton(cmdFind, "Find Table...", 120, 4440, 2175, 375);
  in(3, {&lblTree, &lblTableTree, &lblFields, &TreeView1, &ListView1, &ListView2, &cmdSelect,
         &cmdSelectAll, &cmdUnselect, &cmdUnselectAll, &cmdFind});

  DesignLabel(lblGroup, 120, 120, 5055, 720);
  DesignLabel(lblAboutGroups, 120, 840, 2175, 255);
  lblAboutGroups.SetForeColor(forms::vbBlue);
  // The tooltip label overlaps the top of the step at 360 and starts hidden. AutoSize sizes it to
  // its caption.
  DesignLabel(lblAboutGroupsTooltip, 120, 360, 5055, 1200);
  lblAboutGroupsTooltip.SetBorderStyle(forms::vbFixedSingle);
  lblAboutGroupsTooltip.SetBackColor(forms::vbInfoBackground);
  lblAboutGroupsTooltip.SetAutoSize(true);
  lblAboutGroupsTooltip.SetVisible(false);
  DesignList(lvwFieldsToGroup, 120, 1200, 2175, 3495, {}, &ImageList1, &ImageList2, true);
  DesignList(lvwGroupedFields, 2880, 1200, 2175, 3495, {}, &ImageList1, &ImageList2, true);
  DesignButton(cmdGroupField, ">", 2400, 1920);
  DesignButton(cmdGroupAllFields, ">>", 2400, 2280);
  DesignButton(cmdUngroupField, "<", 2400, 2760);
  DesignButton(cmdUngroupAllFields, "<<", 2400, 3120);
  in(4, {&lblGroup, &lblAboutGroups, &lblAboutGroupsTooltip, &lvwFieldsToGroup, &lvwGroupedFields,
         &cmdGroupField, &cmdGroupAllFields, &cmdUngroupField, &cmdUngroupAllFields});

  DesignLabel(lblWrite, 120, 120, 4935, 720);
  DesignList(lvwPropertiesToWrite, 120, 1200, 2175, 3495, {}, &ImageList1, &ImageList2, true);
  DesignList(lvwWriteProperties, 2880, 1200, 2175, 3495, {}, &ImageList1, &ImageList2, true);
  DesignButton(cmdWrite, ">", 2400, 1920);
  DesignButton(cmdWriteAll, ">>", 2400, 2280);
  DesignButton(cmdUnwrite, "<", 2400, 2760);
  DesignButton(cmdUnwriteAll, "<<", 2400, 3120);
  in(5, {&lblWrite, &lvwPropertiesToWrite, &lvwWriteProperties, &cmdWrite, &cmdWriteAll,
         &cmdUnwrite, &cmdUnwriteAll});

  DesignLabel(lblFinish, 120, 120, 4935, 4500);
  in(6, {&lblFinish});

  // lvwDummy is a hidden report list holding one row per chosen field. After its first column,
  // props, domaintype and digitsafter become subitems 1, 2 and 3, the kMarkers, kDomainType and
  // kDigitsAfter indices used elsewhere.
  lvwDummy.SetVisible(false);
  lvwDummy.SetView(forms::lvwReport);
  lvwDummy.ColumnHeaders().Add({}, "field");
  for (const char* key : {"props", "domaintype", "digitsafter"})
    lvwDummy.ColumnHeaders().Add({}, key);
}

void wzMain::DesignButtons() {
  // The four bottom buttons are each 1215 wide and sit 1320 apart from the frames' left edge at
  // 2640. The last one ends at 6600 + 1215 = 7815.
  DesignButton(cmdBack, "< Back", 2640, 5160, 1215, 375);
  cmdBack.SetEnabled(false);
  DesignButton(cmdNext, "Next >", 3960, 5160, 1215, 375);
  cmdNext.SetDefault(true);
  DesignButton(cmdFinish, "Finish", 5280, 5160, 1215, 375);
  cmdFinish.SetEnabled(false);
  DesignButton(cmdCancel, "Cancel", 6600, 5160, 1215, 375);
  cmdCancel.SetCancel(true);
  // Cancel skips validation of the focused control, so the wizard can be cancelled even while an
  // entry fails validation.
  cmdCancel.SetCausesValidation(false);
}

}  // namespace designer::wizard
