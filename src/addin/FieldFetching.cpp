// The field-fetching bar and its File and "Cell" entries. They are made on myExcel's bars (these
// members leave ExcelApp alone) and are permanent: they stay in the user's bars, across Excel
// sessions, until the removing member deletes them by their name and captions.
#include <string>
#include <utility>

#include "addin/AddInContract.h"
#include "addin/BarRules.h"
#include "addin/Captions.h"
#include "addin/Contact.h"
#include "addin/ErrorsIgnored.h"
#include "addin/Form1.h"
#include "addin/General.h"
#include "platform/excel/Application.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/office/CommandBar.h"
#include "platform/office/CommandBarControl.h"
#include "platform/office/CommandBarControls.h"
#include "platform/office/CommandBars.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace addin {

namespace automation = platform::automation;
namespace office = platform::office;
using automation::Variant;

namespace {

constexpr long kTextReturnToQarn = 201;
constexpr long kTextUnlinkFromQarn = 202;
constexpr long kTextLinkCell = 203;
constexpr long kTextCalcProperties = 204;
constexpr long kTextSaveLinkAndReturn = 206;
constexpr long kTextSaveAndLink = 207;

// Without the File menu's Properties command, the entry goes before this position.
constexpr long kCalcPropertiesFallback = 15;

// The toolbar's buttons after the link button: caption, macro, face (an image of Form1's list).
struct FacedButton {
  long caption;
  std::string_view macro;
  long image;
};
constexpr FacedButton kFacedButtons[] = {
    {kTextSaveLinkAndReturn, onaction::kSaveLinkAndReturnToQarn, 7},
    {kTextSaveAndLink, onaction::kSaveAndLinkToQarn, 11},
    {kTextReturnToQarn, onaction::kReturnToQarn, 12},
    {kTextUnlinkFromQarn, onaction::kUnlinkFromQarn, 17},
};

}  // namespace

void Contact::QarnFieldFetching(const ExcelRef&) {}

void Contact::RemoveQarnFieldFetching(const ExcelRef&) {}

// Adds a button at the end of the bar, or before the position, as the current button, when its
// caption could be had. A button that could not be added leaves Nothing, so its set-up fails
// instead of changing another control.
void Contact::AddFieldFetchingButton(const ControlsSource& controls, const std::string& caption,
                                     std::optional<long> before) {
  myCommandBarButton = nullptr;
  PassOver([&] {
    RequireName(caption);
    myCommandBarButton =
        office::AsButton(AddControl(*controls(), office::msoControlButton, before));
  });
}

void Contact::QarnFieldFetchingRuntime(const ExcelRef& myExcel) {
  platform::system::Process& process = this->process();
  const auto text = [&](long number) { return KnobworkCaption(process, number); };
  const auto bars = [&] {
    if (!myExcel) automation::Raise(automation::err::kObjectVariableNotSet);
    return myExcel->CommandBars();
  };

  long position = kCalcPropertiesFallback;
  myCommandBar = nullptr;
  PassOver([&] { myCommandBar = bars()->Item(kFileBar); });
  PassOver([&] {
    for (const ControlRef& control : myCommandBar->Controls()->Items()) {
      myCommandBarControl = control;
      if (control->Id() == kFilePropertiesId) {
        position = control->Index() + 1;
        break;
      }
    }
  });
  const std::string calcProperties = text(kTextCalcProperties);
  AddFieldFetchingButton([&] { return myCommandBar->Controls(); }, calcProperties, position);
  PassOver([&] { myCommandBarButton->SetBeginGroup(false); });
  PassOver([&] { myCommandBarButton->SetCaption(calcProperties); });
  PassOver([&] {
    myCommandBarButton->SetOnAction(std::string(onaction::kQarnSpreadsheetCalcProperties));
  });
  PassOver([&] { myCommandBarButton->SetBeginGroup(false); });

  myCommandBar = nullptr;
  PassOver([&] {
    const std::string name = text(kFieldFetchingToolbar);
    RequireName(name);
    myCommandBar = bars()->Add(Variant(name), Variant(office::msoBarRight));
  });
  PassOver([&] { myCommandBar->SetVisible(true); });

  const std::string linkCell = text(kTextLinkCell);
  myCommandBarControl = nullptr;
  PassOver([&] {
    RequireName(linkCell);
    myCommandBarControl = AddControl(*bars()->Item(kCellBar)->Controls(), office::msoControlButton);
  });
  PassOver([&] { myCommandBarControl->SetBeginGroup(true); });
  PassOver([&] { myCommandBarControl->SetCaption(linkCell); });
  PassOver(
      [&] { myCommandBarControl->SetOnAction(std::string(onaction::kLinkCellToReturnToQarn)); });

  const auto toolbar = [&] { return myCommandBar->Controls(); };
  AddFieldFetchingButton(toolbar, linkCell);
  PassOver([&] { myCommandBarButton->SetCaption(linkCell); });
  PassOver(
      [&] { myCommandBarButton->SetOnAction(std::string(onaction::kLinkCellToReturnToQarn)); });

  // The faces go through the clipboard, which is not kept: it holds the last face afterwards.
  platform::forms::Clipboard clipboard(process.machine().clipboard());
  auto& images = platform::forms::DefaultInstance<Form1>(process)->ImageList1.ListImages();
  bool first = true;
  for (const FacedButton& button : kFacedButtons) {
    const std::string caption = text(button.caption);
    AddFieldFetchingButton(toolbar, caption);
    PassOver([&] { clipboard.Clear(); });
    PassOver([&] { clipboard.SetData(images.Item(button.image).Picture()); });
    PassOver([&] { myCommandBarButton->PasteFace(); });
    if (first) PassOver([&] { myCommandBarButton->SetBeginGroup(true); });
    PassOver([&] { myCommandBarButton->SetCaption(caption); });
    PassOver([&] { myCommandBarButton->SetOnAction(std::string(button.macro)); });
    first = false;
  }
}

void Contact::RemoveQarnFieldFetchingRuntime(const ExcelRef& myExcel) {
  platform::system::Process& process = this->process();
  const auto bar = [&](std::string_view name) {
    if (!myExcel) automation::Raise(automation::err::kObjectVariableNotSet);
    return myExcel->CommandBars()->Item(name);
  };
  // Twice under each caption: what was made in the menus' language and in the user's goes.
  for (const std::string& caption : KnobworkCaptions(process, kFieldFetchingToolbar))
    for (int twice = 0; twice < 2; ++twice) PassOver([&] { bar(caption)->Delete(); });
  for (const auto& entry :
       {std::pair{kCellBar, kTextLinkCell}, std::pair{kFileBar, kTextCalcProperties}})
    for (const std::string& caption : KnobworkCaptions(process, entry.second))
      for (int twice = 0; twice < 2; ++twice)
        PassOver([&] { Control(*bar(entry.first), caption)->Delete(); });
  DeleteLeftovers(process, [&] { return bar(kCellBar)->Controls(); }, KnobworkCaptions,
                  {{onaction::kLinkCellToReturnToQarn, {kTextLinkCell}}});
  DeleteLeftovers(process, [&] { return bar(kFileBar)->Controls(); }, KnobworkCaptions,
                  {{onaction::kQarnSpreadsheetCalcProperties, {kTextCalcProperties}}});
}

}  // namespace addin
