/*
 * Walks the administration road through the designer's public class, calling each macro member
 * late bound and then working the dialog it leaves open in the designer's process.
 * AdministrationRoad holds the ERP, its SQLite database and the designer object for the whole
 * walk. Each step opens a dialog by its default instance, plays the user's clicks, then queries
 * the ERP's database to confirm and print what changed. Modal dialogs the steps raise are answered
 * by scripts registered on the Administrator beforehand. WalkAdministrationRoad runs the steps in
 * order inside one scope, so the road ends before Word quits, and returns the new template's name.
 */
#include "apps/demo/AdminRoad.h"

#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "apps/demo/Administrator.h"
#include "apps/demo/FilterRoad.h"
#include "apps/desktop/Desktop.h"
#include "apps/marrowby/Marrowby.h"
#include "designer/admin/frmCopy.h"
#include "designer/admin/frmNewQarnTemplate.h"
#include "designer/admin/frmPublishQarnTemplate.h"
#include "designer/admin/frmPublishedTemplates.h"
#include "designer/admin/frmTestQarnTemplate.h"
#include "erpsim/DemoCompany.h"
#include "erpsim/Install.h"
#include "erpsim/Server.h"
#include "platform/automation/DispatchObject.h"
#include "platform/forms/ConsoleText.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/Forms.h"
#include "platform/system/FileSystem.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/WordConstants.h"

namespace demo {
namespace {

namespace automation = platform::automation;
namespace forms = platform::forms;
using automation::Variant;
using namespace designer::admin;

// The ProgID of the Word integration class, the same class a Word template's macro creates to
// start the designer.
constexpr std::string_view kWordClass = "Marrowby.WordIntegrationImpl";
constexpr std::string_view kNewTemplate = "Offer";
// The table typed into the new template dialog; NewTemplate reads the ERP's row back to print the
// table it stored.
constexpr std::string_view kTable = "SACUSCUS";
constexpr std::string_view kCopyName = "Offer Copy";
// Created under the user's Documents folder before the copy dialog can be shown.
constexpr std::string_view kCopyFolder = "Template copies";

std::string Console(const std::string& text) {
  return forms::ConsoleText(text);
}

// The road's steps on one desktop, with the designer's class the macro keeps.
class AdministrationRoad {
 public:
  // InstallErp yields the ERP server whose database the checks query. erp_ is declared before db_,
  // so it is set first and db_ can refer into it.
  AdministrationRoad(desktop::Desktop& desktop, Administrator& administrator)
      : desktop_(desktop),
        administrator_(administrator),
        erp_(erpsim::InstallErp(desktop.machine())),
        db_(erp_->database()) {
    // The designer object is created once and kept for every step's late-bound call.
    designer_ = desktop.machine().classes().CreateObject(kWordClass);
  }

  // The macro's member, called late bound; the designer's process keeps the dialog open.
  void Call(const std::string& member, std::vector<Variant> arguments) {
    // The member returns with its dialog still open. The designer's process is looked up only
    // afterwards, because the call itself may have started it.
    automation::CallByName(designer_, member, automation::CallKind::Method, arguments);
    process_ = desktop_.machine().RunningProcess(marrowby::kExeName);
    if (!process_) throw std::runtime_error(member + " started no designer");
  }
  template <class Dialog>
  Dialog& Open(const std::string& member, std::vector<Variant> arguments) {
    Call(member, std::move(arguments));
    // The dialog is the form's default instance in that process; it must exist and be visible,
    // otherwise the member did not show it.
    auto dialog = forms::FindDefaultInstance<Dialog>(*process_);
    if (!dialog || !dialog->Visible()) throw std::runtime_error(member + " showed no dialog");
    return *dialog;
  }
  // A user's action in a dialog, where the designer may end.
  void Act(const std::function<void()>& action) { process_->RunAtBoundary(action); }

  // The returned name is read back from the box after its check ran, rather than taken from
  // kNewTemplate.
  std::string NewTemplate(const std::string& callerName) {
    auto& machine = desktop_.machine();
    const std::string folder = machine.UserTemplatesFolder();
    auto& dialog = Open<frmNewQarnTemplate>("NewQarnTemplate", {Variant(callerName)});
    dialog.ctlDirectory.SetPath(folder);
    // Leaving each box for the next control makes the box's check run before the next entry.
    TypeAndLeave(dialog.txtTemplate, kNewTemplate, dialog.txtTemplateDesc);
    TypeAndLeave(dialog.txtTable, kTable, dialog.ctlCheck);
    // ctlCheck is clicked only after both boxes have been left.
    dialog.ctlCheck.UserClick();
    const std::string name = dialog.txtTemplate.Text();
    // OK goes through Act, since closing the dialog may end the designer's process.
    Act([&] { dialog.cmdOK.UserClick(); });
    auto record = db_.Prepare("SELECT directory, main_table FROM templates WHERE name = ?");
    record.Bind(1, name);
    // No row under the name means the ERP never registered the template, which stops the road.
    if (!record.Step()) throw std::runtime_error("the ERP did not register " + name);
    std::cout << "New template: " << Console(name) << " in " << Console(record.Text(0))
              << ", table " << record.Text(1) << "\n";
    return name;
  }

  void Publish(const std::string& name) {
    // The disclaimer and session scripts must be in place before Publish is clicked, because
    // pressing it shows those forms modal.
    ScriptPublishing(administrator_);
    auto& dialog = Open<frmPublishQarnTemplate>("PublishQarnTemplate", {Variant(name)});
    Act([&] { dialog.cmdPublish.UserClick(); });
    // The LEFT JOIN with coalesce gives an empty session list rather than no row when no session
    // is available. A missing row therefore means the template is unknown, and published must be
    // 1.
    auto sessions = db_.Prepare(
        "SELECT t.published, coalesce(group_concat(s.session, ', '), '') FROM templates t "
        "LEFT JOIN template_sessions s ON s.template = t.name AND s.available = 1 "
        "WHERE t.name = ? GROUP BY t.name");
    sessions.Bind(1, name);
    if (!sessions.Step() || sessions.Int(0) != 1)
      throw std::runtime_error("the ERP did not publish " + name);
    std::cout << "Published: " << Console(name) << " in sessions " << sessions.Text(1) << "\n";
  }

  // A test run through the test dialog, the user's typing aside from the ranges it offers; the
  // number of records the ERP selected for it.
  std::int64_t TestRunSelected(const std::string& name,
                               const std::function<void(frmTestQarnTemplate&)>& type = {}) {
    auto& dialog = Open<frmTestQarnTemplate>("TestQarnTemplate", {Variant(name)});
    // The optional callback types into the dialog before Test is pressed.
    if (type) type(dialog);
    Act([&] { dialog.cmdTest.UserClick(); });
    // The dialog must have unloaded after Test; if it is still loaded, no test ran.
    if (dialog.IsLoaded()) throw std::runtime_error("the ERP ran no test of " + name);
    // Takes the newest request for the template (highest rowid) and counts its records. The LEFT
    // JOIN gives 0 for a request that selected nothing.
    auto selected = db_.Prepare(
        "SELECT count(rr.record_id) FROM record_requests r LEFT JOIN request_records rr "
        "ON rr.request_key = r.request_key WHERE r.template = ? GROUP BY r.request_key "
        "ORDER BY r.rowid DESC LIMIT 1");
    selected.Bind(1, name);
    if (!selected.Step()) throw std::runtime_error("the ERP ran no test of " + name);
    return selected.Int(0);
  }

  void TestRun(const std::string& name) {
    std::string table;
    // table is captured inside the callback while the dialog is still open, because the dialog is
    // gone once Test has run.
    const std::int64_t selected = TestRunSelected(name, [&](frmTestQarnTemplate& dialog) {
      table = dialog.txtTemplateTable.Text();
      // Sets the range 1001 to 1002 on the first field row; each box is left for the next so its
      // check runs.
      TypeAndLeave(dialog.txtFieldFrom[0], "1001", dialog.txtFieldTo[0]);
      TypeAndLeave(dialog.txtFieldTo[0], "1002", dialog.txtFieldFrom[1]);
      std::cout << "  test range " << dialog.txtFieldFrom[0].Text() << " to "
                << dialog.txtFieldTo[0].Text() << "\n";
    });
    std::cout << "Test run: " << Console(name) << " on " << table << ", " << selected
              << " records selected by the ERP\n";
  }

  void Copy(const std::string& name) {
    auto& machine = desktop_.machine();
    const std::string folder =
        platform::system::JoinPath(machine.DocumentsFolder(), std::string(kCopyFolder));
    machine.files().CreateFolders(folder);
    std::string copyName;
    // The copy dialog is shown modal from the list's OK, so its script is registered first. The
    // script fills in the target name and folder and captures the name the box ends with.
    administrator_.OnModal("frmCopy", [&](forms::Form& form) {
      auto& copy = static_cast<frmCopy&>(form);
      TypeAndLeave(copy.txtNewTemplate, kCopyName, copy.ctlDirectory);
      copy.ctlDirectory.UserOpen(folder);
      copyName = copy.txtNewTemplate.Text();
      copy.cmdCopy.UserClick();
    });
    auto& list = Open<frmPublishedTemplates>("CopyQarnTemplate", {});
    // The published-templates list must offer a row whose text is the template's name, else the
    // road stops.
    forms::ListItem* row = list.lvwPublTempl.ListItems().Find(name);
    if (!row) throw std::runtime_error("the template list does not offer " + name);
    list.lvwPublTempl.UserClickItem(*row);
    Act([&] { list.cmdOK.UserClick(); });
    auto record = db_.Prepare("SELECT directory FROM templates WHERE name = ?");
    // The copy is looked up under the name the copy dialog ended with, not under the source name.
    record.Bind(1, copyName);
    if (!record.Step()) throw std::runtime_error("the ERP did not copy " + name);
    std::cout << "Copied: " << Console(name) << " as " << Console(copyName) << " into "
              << Console(record.Text(0)) << "\n";
    // The list is still open after the copy and is closed with Cancel once the ERP's row has been
    // checked.
    Act([&] { list.cmdCancel.UserClick(); });
  }

  // A filter through the filter editor on a field of a demo template: the field, an operator, a
  // value, OK.
  void Filter(const std::string& name, const FilterCondition& condition) {
    // The filter editor is worked through the desktop rather than the road's designer object. The
    // stored row is then matched by template, the field's reference and filter_id.
    FilterWordField(desktop_, name, condition);
    auto stored = db_.Prepare(
        "SELECT f.filter_type, f.filter FROM template_filters f JOIN template_properties p "
        "ON p.template = f.template AND p.group_id = f.group_id AND p.sequence = f.sequence "
        "WHERE f.template = ? AND p.reference = ? AND f.filter_id = ?");
    // filter_id is one-based while condition.row is zero-based: row 0 is looked up as filter_id 1.
    stored.Bind(1, name).Bind(2, condition.field).Bind(3, std::int64_t{condition.row + 1});
    if (!stored.Step()) throw std::runtime_error("the ERP stores no filter on " + condition.field);
    std::cout << "Filter on " << Console(name) << ": " << condition.field << ", operator "
              << stored.Text(0) << " '" << Console(stored.Text(1)) << "'\n";
  }

 private:
  desktop::Desktop& desktop_;
  Administrator& administrator_;
  std::shared_ptr<erpsim::Server> erp_;
  platform::system::SqliteDatabase& db_;
  // The designer object that every Call goes through.
  automation::ObjectRef designer_;
  // Set by each Call. Open and Act use the process found by the latest call, so Act is only valid
  // after a Call.
  std::shared_ptr<platform::system::Process> process_;
};

}  // namespace

std::string WalkAdministrationRoad(desktop::Desktop& desktop) {
  auto& machine = desktop.machine();
  // DemoUser makes the Administrator the machine's user, so scripted modal forms are driven from
  // here on.
  Administrator& administrator = DemoUser(machine);
  // The macro runs in a document of its own in Word.
  auto word = std::dynamic_pointer_cast<platform::word::Application>(
      machine.classes().CreateObject("Word.Application"));
  // The new document's name is passed to NewTemplate as the caller's name.
  auto caller = word->Documents()->Add();
  std::string name;
  {
    AdministrationRoad road(desktop, administrator);
    name = road.NewTemplate(caller->Name());
    road.Publish(name);
    road.TestRun(name);
    road.Copy(name);
    // The ERP selects the orders by the template's filters: those with a line above the quantity.
    const std::string orders(erpsim::kDemoWordTemplate);
    // The demo template is counted without the filter first, so the two test runs give the M of N
    // line.
    const std::int64_t all = road.TestRunSelected(orders);
    // Operator code 3 with value 50 on the first filter row (row 0) of the Quantity field.
    road.Filter(orders, {.field = "Quantity", .row = 0, .operatorCode = 3, .value = "50"});
    std::cout << "Filtered test run: " << road.TestRunSelected(orders) << " of " << all
              << " records\n";
  }
  // Word quits without saving the caller document, after the road's scope has ended.
  word->Quit(platform::word::wdDoNotSaveChanges);
  return name;
}

}  // namespace demo
