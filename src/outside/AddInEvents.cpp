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
// nothing is called. The Contact is made in the session's Excel: that Excel's Knobwork.
void Call(AddInSession& session, std::string_view member, std::vector<Variant> arguments) {
  if (!session.contact)
    automation::PassOver([&] {
      const auto app = ExcelOf(session);
      session.contact = app->machine().classes().CreateObject(kMenuLibrary, app);
    });
  if (!session.contact) return;
  automation::CallByName(session.contact, member, automation::CallKind::Method, arguments);
}

void CallWithExcel(AddInSession& session, std::string_view member) {
  Call(session, member, {Variant(ExcelOf(session))});
}

// Takes out whichever mode stands: the add-in cannot tell which one Knobwork or another Excel
// last put in.
void TakeAway(AddInSession& session) {
  CallWithExcel(session, "RemoveQarnStandalone");
  CallWithExcel(session, "RemoveQarnStandaloneRuntime");
}

// Design time hides the runtime bar but would leave the Data menu's runtime entries that another
// Excel's workbook brought: both modes go first.
void EnterDesignTime(AddInSession& session) {
  TakeAway(session);
  CallWithExcel(session, "QarnStandalone");
}

void EnterRuntime(AddInSession& session, excel::Workbook& book) {
  TakeAway(session);
  CallWithExcel(session, "QarnStandaloneRuntime");
  const auto app = ExcelOf(session);
  const bool writesBack = WritesBack(book);
  if (writesBack)
    Call(session, "SetDeleteToggleButton",
         {Variant(app), Variant(app->ActiveSheet()->Name()), Variant(app->ActiveCell().Shared())});
  Call(session, "DisableQarnStandaloneRuntime",
       {Variant(app), Variant(!writesBack), Variant(true), Variant(false), Variant(kButtonUp),
        Variant(false)});
}

// Whether the session's Excel can still hold a mode: it runs and the add-in is open there.
bool Present(const AddInSession& session) {
  if (session.ended) return false;
  const auto app = session.excel.lock();
  const auto addIn = session.addInWorkbook.lock();
  return app && !app->HasQuit() && addIn && !addIn->closed();
}

bool Seen(const AddInSession& session) {
  const auto app = session.excel.lock();
  return app && !app->HasQuit() && app->Visible();
}

// The session whose Excel's workbook brought the mode that stands; none while no mode stands or
// that Excel is gone.
std::shared_ptr<AddInSession> Owner(const ModeHolder& holder) {
  auto owner = holder.stands ? holder.session.lock() : nullptr;
  return owner && Present(*owner) ? owner : nullptr;
}

// The mode the session's Excel brought goes, seen or not; where none of its modes stands, nothing
// is called.
void TakeAwayOwn(AddInSession& session) {
  ModeHolder& holder = *session.modeHolder;
  if (Owner(holder).get() != &session) return;
  holder.stands = false;
  holder.session.reset();
  TakeAway(session);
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
    const auto session = Seeing();
    if (session && KindOf(*book) == Kind::kSystemTemplate) Bring(session, *book);
  }
  void WorkbookActivate(const WorkbookRef& book) override {
    if (const auto session = Seeing()) Bring(session, *book);
  }
  void WindowActivate(const WorkbookRef& book) override {
    if (const auto session = Seeing()) Bring(session, *book);
  }
  void WorkbookDeactivate(const WorkbookRef& book) override {
    if (const auto session = Listening()) Leaving(session, KindOf(*book));
  }
  void WorkbookBeforeClose(const WorkbookRef& book) override {
    const auto session = Listening();
    if (session && ExcelOf(*session)->ActiveWorkbook().Shared() == book)
      Leaving(session, KindOf(*book));
  }
  void SheetSelectionChange(const std::shared_ptr<excel::Worksheet>& sheet,
                            const std::shared_ptr<excel::Range>& target) override {
    const auto session = Seeing();
    // The entries follow the selection only where this Excel's workbook brought them.
    if (!session || Owner(*session->modeHolder) != session) return;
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
  // The session while the add-in listens to this Excel; else nothing.
  std::shared_ptr<AddInSession> Listening() const {
    auto session = session_.lock();
    if (!session || session->ended || !session->modeHolder || !handling_() || session->ignoreEvents)
      return nullptr;
    const auto addIn = session->addInWorkbook.lock();
    if (!addIn || addIn->closed() || !session->excel.lock()) return nullptr;
    return session;
  }
  // The same, while a user sees this Excel.
  std::shared_ptr<AddInSession> Seeing() const {
    auto session = Listening();
    return session && Seen(*session) ? session : nullptr;
  }

  // The workbook the user works in brings its mode, or none: an ordinary workbook takes away the
  // mode that stands, and calls nothing where none does.
  static void Bring(const std::shared_ptr<AddInSession>& session, excel::Workbook& book) {
    ModeHolder& holder = *session->modeHolder;
    const Kind kind = KindOf(book);
    if (kind == Kind::kSystemTemplate) EnterDesignTime(*session);
    if (kind == Kind::kFromTemplate) EnterRuntime(*session, book);
    if (kind == Kind::kOther && holder.stands) TakeAway(*session);
    holder.stands = kind != Kind::kOther;
    holder.session = session;
  }

  // A workbook of the session's Excel that has a mode stops being the active one: the mode its
  // Excel brought goes (TakeAwayOwn).
  static void Leaving(const std::shared_ptr<AddInSession>& session, Kind kind) {
    if (kind != Kind::kOther) TakeAwayOwn(*session);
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
  auto handlers = std::make_shared<AddInHandlers>(session, std::move(handling));
  session->handlers = handlers;
  app.Subscribe(std::move(handlers));
  return session;
}

void EventsHandedBack(const std::shared_ptr<AddInSession>& session) {
  if (!session->modeHolder || !Present(*session) || !Seen(*session)) return;
  WorkbookRef active;
  automation::PassOver([&] { active = ExcelOf(*session)->ActiveWorkbook().Shared(); });
  if (!active) return;
  ModeHolder& holder = *session->modeHolder;
  if (KindOf(*active) != Kind::kOther) {
    holder.stands = true;
    holder.session = session;
    return;
  }
  // The user was elsewhere while the events were ignored (another Excel's workbook brought its
  // mode then): back here, the ordinary workbook in front brings none.
  if (!holder.stands || holder.session.lock() == session) return;
  TakeAway(*session);
  holder.stands = false;
  holder.session.reset();
}

void AddInClosing(AddInSession& session) {
  if (session.ended) return;
  automation::PassOver([&] { TakeAwayOwn(session); });
  session.ended = true;
  session.contact = nullptr;
  const auto app = session.excel.lock();
  const auto handlers = session.handlers.lock();
  if (app && handlers) app->Unsubscribe(*handlers);
}

}  // namespace outside
