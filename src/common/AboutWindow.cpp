/*
 * Fills the About list from resource texts and registry strings read under the product key in
 * HKEY_CURRENT_USER. Form_Load applies the dialog font and the button captions, then adds the rows
 * top to bottom through AddRow. Each component row's status text comes from StatusComponent, which
 * reads the component's value with ReadValue and maps it to text 961 or 962. The program's own row
 * takes its label from the text number given to the constructor and its number from the running
 * app's version fields.
 */
#include "common/AboutWindow.h"

#include "common/DialogFont.h"
#include "common/RegistryValues.h"
#include "common/TextLoader.h"
#include "platform/automation/Conversions.h"
#include "platform/system/Machine.h"

namespace common {
namespace {

namespace forms = platform::forms;

constexpr long kTextOK = 110;
constexpr long kTextClose = 112;
constexpr long kTextCaption = 120;
constexpr long kTextProductVersion = 950;
constexpr long kTextProduct = 951;
constexpr long kTextComponents = 960;
constexpr long kTextInstalled = 961;
constexpr long kTextNotInstalled = 962;
constexpr long kTextWordEndUser = 963;
constexpr long kTextWordDesigner = 964;
constexpr long kTextExcelEndUser = 966;
constexpr long kTextExcelValue = 967;
constexpr long kTextExcelDesigner = 968;
// Three blanks in front of a sub-row's label indent it under the bold heading row above it.
constexpr const char* kIndent = "   ";

// Reads a string value under the product key, passing "" as the default value; the caller gets the
// result through CStr.
std::string ReadValue(platform::system::Process& process, std::string_view name) {
  return platform::automation::CStr(GetRegistryValue(process.machine(), HKEY_CURRENT_USER,
                                                     kProductKey, name, kRegSz,
                                                     platform::automation::Variant("")));
}

// Major "." minor and revision with nothing between them: 2, 0, 3 give "2.03".
std::string ProgramVersion(const platform::system::App& app) {
  return std::to_string(app.major) + "." + std::to_string(app.minor) + std::to_string(app.revision);
}

}  // namespace

frmAbout::frmAbout(platform::system::Process& process, long programText)
    : Form(process, "frmAbout"), programText_(programText) {
  SetCaption("About");
  SetBorderStyle(forms::vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetClientSize(8400, 6210);
  picQarnLogo.Move(0, 0, 8400, 5520);
  lvAbout.Move(240, 1560, 7920, 3840);
  lvAbout.SetView(forms::lvwReport);
  lvAbout.ColumnHeaders().Add(std::nullopt, "", "", 4800.0f);
  lvAbout.ColumnHeaders().Add(std::nullopt, "", "", 3000.0f);
  lvAbout.SetHideColumnHeaders(true);
  cmdOK.Move(5640, 5700, 1215, 375);
  cmdOK.SetDefault(true);
  cmdOK.SetCancel(true);
  cmdClose.Move(6960, 5700, 1215, 375);
  cmdClose.SetCausesValidation(false);
  cmdOK.Click = [this] { Unload(); };
  cmdClose.Click = [this] { Unload(); };
}

void frmAbout::Form_Load() {
  ApplyDialogFont(*this);
  const auto text = [this](long number) { return GetResourceString(process(), number); };
  cmdClose.SetCaption(text(kTextClose));
  cmdOK.SetCaption(text(kTextOK));
  SetCaption(text(kTextCaption));
  // Kept in the public field as well as shown in the product version row.
  strVersion = ReadValue(process(), "VERSION");
  AddRow(text(kTextProduct), {}, true);
  AddRow(kIndent + text(kTextProductVersion), strVersion);
  AddRow(kIndent + text(programText_), ProgramVersion(process().app()));
  AddRow("");
  AddRow(text(kTextComponents), {}, true);
  AddRow(kIndent + text(kTextWordEndUser), StatusComponent("MS WORD TOOLS END USER", ""));
  AddRow(kIndent + text(kTextWordDesigner), StatusComponent("MS WORD TOOLS TEMPLATE DESIGNER", ""));
  AddRow(kIndent + text(kTextExcelEndUser), StatusComponent("MS EXCEL TOOLS END USER", ""));
  // The same installation value is read for two rows: a value of "2" shows as installed here,
  // because it is not "0", but as not installed in the next row, which needs exactly "1".
  AddRow(kIndent + text(kTextExcelValue), StatusComponent(std::string(kInstallationValue), ""));
  AddRow(kIndent + text(kTextExcelDesigner), StatusComponent(std::string(kInstallationValue), "U"));
}

std::string frmAbout::StatusComponent(const std::string& strComponent,
                                      const std::string& strOption) {
  long result = kTextNotInstalled;
  strInstalled = ReadValue(process(), strComponent);
  // An empty value is also not "0", so with no option it shows as installed.
  if (strOption.empty() && strInstalled != "0") result = kTextInstalled;
  if (strOption == "U" && strInstalled == "1") result = kTextInstalled;
  return GetResourceString(process(), result);
}

// The label goes in the first column and the value in sub-item 1, the second column; the bold rows
// are the section headings.
void frmAbout::AddRow(const std::string& label, const std::string& value, bool bold) {
  auto& row = lvAbout.ListItems().Add(std::nullopt, "", label);
  row.SetSubItems(1, value);
  row.SetBold(bold);
}

}  // namespace common
