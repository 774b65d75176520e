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
    if (const auto session = Listening(); session && KindOf(*book) == Kind::kSystemTemplate)
      EnterDesignTime(*session);
  }
  void WorkbookActivate(const WorkbookRef& book) override {
    const auto session = Listening();
    if (!session) return;
    const Kind kind = KindOf(*book);
    if (kind == Kind::kSystemTemplate) EnterDesignTime(*session);
    if (kind == Kind::kFromTemplate) EnterRuntime(*session, *book);
  }
  void WorkbookDeactivate(const WorkbookRef& book) override {
    if (const auto session = Listening()) Leave(*session, KindOf(*book));
  }
  void WorkbookBeforeClose(const WorkbookRef& book) override {
    const auto session = Listening();
    if (session && ExcelOf(*session)->ActiveWorkbook().Shared() == book)
      Leave(*session, KindOf(*book));
  }
  void SheetSelectionChange(const std::shared_ptr<excel::Worksheet>& sheet,
                            const std::shared_ptr<excel::Range>& target) override {
    const auto session = Listening();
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
  // The session while the add-in listens to this Excel, else nothing.
  std::shared_ptr<AddInSession> Listening() const {
    auto session = session_.lock();
    if (!session || !handling_() || session->ignoreEvents) return nullptr;
    const auto addIn = session->addInWorkbook.lock();
    if (!addIn || addIn->closed() || session->excel.expired()) return nullptr;
    return session;
  }

  std::weak_ptr<AddInSession> session_;
  std::function<bool()> handling_;
};

}  // namespace

std::shared_ptr<AddInSession> ListenToExcel(excel::Application& app,
                                            std::function<bool()> handling) {
  auto session = std::make_shared<AddInSession>();
  session->excel = std::static_pointer_cast<excel::Application>(app.shared_from_this());
  automation::PassOver([&] {
    session->addInWorkbook = app.Workbooks()->Item(std::string_view("QarnBaseAddin.xla"));
  });
  app.Subscribe(std::make_shared<AddInHandlers>(session, std::move(handling)));
  return session;
}

}  // namespace outside
