/*
 * Shows the Machine's add-in definitions through a running Excel. Each AddIn holds only a weak
 * handle and its full name, and looks its definition up again on every read, so a changed
 * definition shows at once. Setting Installed updates the definition and then loads or unloads the
 * add-in in every running Excel.
 */
#include "platform/excel/AddIns.h"

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/excel/Application.h"
#include "platform/excel/ExcelService.h"
#include "platform/system/FileSystem.h"

namespace platform::excel {
namespace {

// Raises server-unavailable when the Application is gone; CheckRunning raises when it has quit.
std::shared_ptr<Application> Lock(const std::weak_ptr<Application>& excel) {
  auto locked = excel.lock();
  if (!locked) automation::Raise(kServerUnavailable);
  locked->CheckRunning();
  return locked;
}

// The full name is matched regardless of case. If the definition has been removed, the lookup
// raises subscript out of range.
AddInDefinition& Definition(Application& excel, const std::string& fullName) {
  for (AddInDefinition& d : excel.service().addIns())
    if (automation::EqualsIgnoreCase(d.fullName, fullName)) return d;
  automation::Raise(automation::err::kSubscriptOutOfRange);
}

std::string WithoutExtension(std::string name) {
  // A leading dot is kept, so ".xla" stays whole, and only the last dot counts, so "Base.v2.xla"
  // becomes "Base.v2".
  if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

}  // namespace

std::string AddIn::Name() const {
  return system::FileNameOf(fullName_);
}

std::string AddIn::Path() const {
  return system::FolderOf(fullName_);
}

std::string AddIn::Title() const {
  const AddInDefinition& d = Definition(*Lock(excel_), fullName_);
  // An empty title falls back to the file name without its extension.
  return d.title.empty() ? WithoutExtension(Name()) : d.title;
}

bool AddIn::Installed() const {
  return Definition(*Lock(excel_), fullName_).installed;
}

void AddIn::SetInstalled(bool installed) {
  auto excel = Lock(excel_);
  Definition(*excel, fullName_).installed = installed;
  for (const auto& running : excel->service().Running()) {
    if (installed)
      running->LoadAddIn(fullName_);
    else
      running->UnloadAddIn(fullName_);
  }
}

long AddIns::Count() const {
  return static_cast<long>(Lock(excel_)->service().addIns().size());
}

std::vector<std::shared_ptr<AddIn>> AddIns::Items() const {
  std::vector<std::shared_ptr<AddIn>> items;
  for (const AddInDefinition& d : Lock(excel_)->service().addIns())
    items.push_back(std::make_shared<AddIn>(excel_, d.fullName));
  return items;
}

std::shared_ptr<AddIn> AddIns::Item(const office::ItemKey& key) const {
  const auto items = Items();
  // Index 1 is the first definition; 0, or anything beyond the count, raises.
  if (!key.IsName()) {
    if (key.index() < 1 || key.index() > static_cast<long>(items.size()))
      automation::Raise(automation::err::kSubscriptOutOfRange);
    return items[static_cast<std::size_t>(key.index() - 1)];
  }
  // Items are checked in definition order, and the first whose title, file name or bare name
  // matches is returned.
  for (const auto& item : items)
    if (automation::EqualsIgnoreCase(item->Title(), key.name()) ||
        automation::EqualsIgnoreCase(item->Name(), key.name()) ||
        automation::EqualsIgnoreCase(WithoutExtension(item->Name()), key.name()))
      return item;
  automation::Raise(automation::err::kSubscriptOutOfRange);
}

}  // namespace platform::excel
