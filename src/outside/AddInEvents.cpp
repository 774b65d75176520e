#include "outside/AddInEvents.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/AutomationError.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/automation/Text.h"
#include "platform/excel/AppEvents.h"
#include "platform/excel/Application.h"
#include "platform/excel/Names.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Workbooks.h"
#include "platform/excel/Worksheet.h"
#include "platform/office/DocumentProperties.h"
#include "platform/system/Machine.h"

namespace outside {
namespace {

namespace automation = platform::automation;
namespace excel = platform::excel;
using automation::Variant;
using WorkbookRef = std::shared_ptr<excel::Workbook>;

constexpr std::string_view kMenuLibrary = "Knobwork.Contact";
constexpr std::string_view kSystemNamePrefix = "Qarn";
constexpr long kButtonUp = 0;

enum class Kind { kOther, kSystemTemplate, kFromTemplate };

bool HasProperty(excel::Workbook& book, std::string_view name) {
  try {
    book.CustomDocumentProperties()->Item(std::string(name));
    return true;
  } catch (const automation::AutomationError&) {
    return false;
  }
}

bool IsTemplateFile(std::string_view name) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = name.substr(dot);
  for (std::string_view known : {".xlt", ".xltx", ".xltm"})
    if (automation::EqualsIgnoreCase(extension, known)) return true;
  return false;
}

bool HasSystemNames(excel::Workbook& book) {
  for (const auto& name : book.Names()->Items())
    if (name->Name().starts_with(kSystemNamePrefix)) return true;
  return false;
}

Kind KindOf(excel::Workbook& book) {
  try {
    if (HasProperty(book, "Template")) return Kind::kFromTemplate;
    if (IsTemplateFile(book.Name()) && (HasProperty(book, "UseFromExcel") || HasSystemNames(book)))
      return Kind::kSystemTemplate;
  } catch (const automation::AutomationError&) {
  }
  return Kind::kOther;
}

bool WritesBack(excel::Workbook& book) {
  try {
    const Variant value = book.CustomDocumentProperties()->Item("WriteToQarn")->Value();
    if (value.IsNull()) return false;
    return automation::CBool(value);
  } catch (const automation::AutomationError&) {
    return true;
  }
}

// The Excel of a session, 91 once it is gone.
std::shared_ptr<excel::Application> ExcelOf(const AddInSession& session) {
  auto app = session.excel.lock();
  if (!app) automation::RaiseObjectNotSet();
  return app;
}

// The member late bound on the add-in's Contact, every argument by reference; without Knobwork
// nothing is called.
void Call(AddInSession& session, std::string_view member, std::vector<Variant> arguments) {
  if (!session.contact)
    automation::PassOver([&] {
      session.contact = ExcelOf(session)->machine().classes().CreateObject(kMenuLibrary);
    });
  if (!session.contact) return;
  automation::CallByName(session.contact, member, automation::CallKind::Method, arguments);
}

void CallWithExcel(AddInSession& session, std::string_view member) {
  Call(session, member, {Variant(ExcelOf(session))});
}

void EnterDesignTime(AddInSession& session) {
  CallWithExcel(session, "RemoveQarnStandalone");
  CallWithExcel(session, "QarnStandalone");
}

void EnterRuntime(AddInSession& session, excel::Workbook& book) {
  for (const char* member :
       {"RemoveQarnStandalone", "RemoveQarnStandaloneRuntime", "QarnStandaloneRuntime"})
    CallWithExcel(session, member);
  const auto app = ExcelOf(session);
  const bool writesBack = WritesBack(book);
  if (writesBack)
    Call(session, "SetDeleteToggleButton",
         {Variant(app), Variant(app->ActiveSheet()->Name()), Variant(app->ActiveCell().Shared())});
  Call(session, "DisableQarnStandaloneRuntime",
       {Variant(app), Variant(!writesBack), Variant(true), Variant(false), Variant(kButtonUp),
        Variant(false)});
}

void Leave(AddInSession& session, Kind kind) {
  if (kind == Kind::kSystemTemplate) CallWithExcel(session, "RemoveQarnStandalone");
  if (kind == Kind::kFromTemplate) CallWithExcel(session, "RemoveQarnStandaloneRuntime");
}

// Whether the session's Excel can still hold a mode: it runs and the add-in is open there.
bool Present(const AddInSession& session) {
  if (session.ended) return false;
  const auto app = session.excel.lock();
  const auto addIn = session.addInWorkbook.lock();
  return app && !app->HasQuit() && addIn && !addIn->closed();
}

// Another Excel's mode stands on the command bars.
bool AnotherHolds(const AddInSession& session) {
  const auto holder = session.modeHolder ? session.modeHolder->session.lock() : nullptr;
  return holder && holder.get() != &session && Present(*holder);
}

// The session's Excel holds the mode it has just put in place, or (`holds` false) none.
void Hold(const std::shared_ptr<AddInSession>& session, bool holds) {
  if (!session->modeHolder) return;
  if (holds)
    session->modeHolder->session = session;
  else
    session->modeHolder->session.reset();
}

// Refers to its session only: the session's Contact holds Knobwork, which holds the Excel, which
// holds these handlers.
class AddInHandlers : public excel::AppEvents {
 public:
  AddInHandlers(const std::shared_ptr<AddInSession>& session, std::function<bool()> handling)
      : session_(session), handling_(std::move(handling)) {}
  // Excel lets go of its handlers as it quits: the add-in lets go of its Contact.
  ~AddInHandlers() override {
    if (const auto session = session_.lock()) {
      session->contact = nullptr;
      session->ended = true;
    }
  }

  void WorkbookOpen(const WorkbookRef& book) override {
    const auto session = Acting();
    if (!session || KindOf(*book) != Kind::kSystemTemplate) return;
    EnterDesignTime(*session);
    Hold(session, true);
  }
  void WorkbookActivate(const WorkbookRef& book) override {
    const auto session = Acting();
    if (!session) return;
    const Kind kind = KindOf(*book);
    if (kind == Kind::kSystemTemplate) EnterDesignTime(*session);
    if (kind == Kind::kFromTemplate) EnterRuntime(*session, *book);
    if (kind != Kind::kOther) Hold(session, true);
  }
  void WorkbookDeactivate(const WorkbookRef& book) override {
    if (const auto session = Acting()) LeaveMode(session, KindOf(*book));
  }
  void WorkbookBeforeClose(const WorkbookRef& book) override {
    const auto session = Acting();
    if (session && ExcelOf(*session)->ActiveWorkbook().Shared() == book)
      LeaveMode(session, KindOf(*book));
  }
  void SheetSelectionChange(const std::shared_ptr<excel::Worksheet>& sheet,
                            const std::shared_ptr<excel::Range>& target) override {
    const auto session = Acting();
    if (!session) return;
    const auto book = sheet->Parent();
    const Kind kind = KindOf(*book);
    const auto app = ExcelOf(*session);
    if (kind == Kind::kSystemTemplate)
      Call(*session, "SetPopupMenuControls", {Variant(app), Variant(app->ActiveCell().Shared())});
    if (kind == Kind::kFromTemplate && WritesBack(*book))
      Call(*session, "SetDeleteToggleButton",
           {Variant(app), Variant(sheet->Name()), Variant(target)});
  }

 private:
  // The session while the add-in listens to this Excel, a user sees it and no other Excel's mode
  // stands on the bars; else nothing.
  std::shared_ptr<AddInSession> Acting() const {
    auto session = session_.lock();
    if (!session || !handling_() || session->ignoreEvents) return nullptr;
    const auto addIn = session->addInWorkbook.lock();
    const auto app = session->excel.lock();
    if (!addIn || addIn->closed() || !app || !app->Visible()) return nullptr;
    if (AnotherHolds(*session)) return nullptr;
    return session;
  }

  static void LeaveMode(const std::shared_ptr<AddInSession>& session, Kind kind) {
    Leave(*session, kind);
    if (kind != Kind::kOther) Hold(session, false);
  }

  std::weak_ptr<AddInSession> session_;
  std::function<bool()> handling_;
};

}  // namespace

std::shared_ptr<AddInSession> ListenToExcel(excel::Application& app, std::function<bool()> handling,
                                            std::shared_ptr<ModeHolder> modeHolder) {
  auto session = std::make_shared<AddInSession>();
  session->modeHolder = std::move(modeHolder);
  session->excel = std::static_pointer_cast<excel::Application>(app.shared_from_this());
  automation::PassOver([&] {
    session->addInWorkbook = app.Workbooks()->Item(std::string_view("QarnBaseAddin.xla"));
  });
  app.Subscribe(std::make_shared<AddInHandlers>(session, std::move(handling)));
  return session;
}

}  // namespace outside
