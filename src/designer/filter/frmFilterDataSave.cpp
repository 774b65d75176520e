// The filter editor's OK, Cancel, Help and closing.
//
// OK after a start-up that built no table is Cancel. Otherwise OK's order: the rows' filters into
// the model; the template's stored filter rows read; the stored filters deleted; the model's
// filters written with the stored rows of the fields the editor does not hold after them; the
// reference cells rows 0 to 2 no longer use released; in Excel the add-in reset; the dialog
// unloaded. Every ERP step shows its own refusal or error; a failing one stops OK before anything
// that depends on it, so nothing is deleted that is not written again, and a second OK stores
// what the first could not.
#include <set>
#include <string>
#include <utility>

#include "common/AddInMacros.h"
#include "common/TextLoader.h"
#include "designer/filter/FilterTexts.h"
#include "designer/filter/ReferenceCells.h"
#include "designer/filter/frmFilterData.h"
#include "erp/QarnDictionary.h"
#include "erp/QarnMapping.h"
#include "erp/QarnSave.h"
#include "model/DesignerContext.h"
#include "model/Tree.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/ResumeNext.h"
#include "platform/automation/Text.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"

namespace designer::filter {

namespace forms = platform::forms;
using platform::automation::AutomationError;
using platform::automation::ResumeNext;

namespace {

constexpr long kTextCaption = 164;
constexpr long kTextReferenceNote = 211;

using FieldId = std::pair<std::int32_t, std::int32_t>;  // group id, sequence

// The process-wide template name is the one the editor loaded while OK talks to the ERP; a later
// opening member may have set another meanwhile, and gets it back afterwards.
class TemplateNameDuring {
 public:
  TemplateNameDuring(std::string& name, const std::string& loaded)
      : name_(name), previous_(std::exchange(name, loaded)) {}
  ~TemplateNameDuring() { name_ = std::move(previous_); }
  TemplateNameDuring(const TemplateNameDuring&) = delete;
  TemplateNameDuring& operator=(const TemplateNameDuring&) = delete;

 private:
  std::string& name_;
  std::string previous_;
};

template <class Visit>
void ForEachField(const model::TableNode& table, const Visit& visit) {
  if (const auto* children = table.TableChildCollection())
    for (const auto& child : *children) ForEachField(*child, visit);
  if (const auto* properties = table.PropertyChildCollection())
    for (const auto& property : *properties) visit(*property);
}

template <class Visit>
void ForEachModelField(platform::system::Process& process, const Visit& visit) {
  for (const auto& root : process.State<model::Tree>().TableNodes()) ForEachField(*root, visit);
}

// Office names, and the ERP's field references, are one without regard to letter case.
bool SameName(std::string_view a, std::string_view b) {
  return platform::automation::EqualsIgnoreCase(a, b);
}

}  // namespace

// --- OK ----------------------------------------------------------------------------------------

void frmFilterData::FillConstraints() {
  for (const auto& root : process().State<model::Tree>().TableNodes())
    ResumeNext([&] { ExpandConstraints(*root); });
}

void frmFilterData::ExpandConstraints(model::TableNode& myTableNode) {
  if (const auto* children = myTableNode.TableChildCollection())
    for (const auto& child : *children) ResumeNext([&] { ExpandConstraints(*child); });
  if (const auto* properties = myTableNode.PropertyChildCollection())
    for (const auto& property : *properties) {
      FilterCollection working;
      ResumeNext([&] { working = ConstraintCollections.Item(property->OfficeFieldName); });
      property->ConstraintCollection = std::move(working);
    }
}

bool frmFilterData::TypedValuesStorable() {
  for (int row = 0; row <= LastRowIndex; ++row) {
    auto& box = ctlField(row);
    if (!Decides(row, false) || !HoldsFilterSeparator(box.Text())) continue;
    ShowFilterSeparatorRefused(box.Text());
    platform::automation::PassOver([&] { box.SetFocus(); });
    return false;
  }
  return true;
}

void frmFilterData::cmdOK_Click() {
  // A start-up that could not read the template built no table: the editor showed no filter the
  // user could have changed, and storing would only delete every filter the template keeps.
  if (process().State<model::Tree>().TableNodes().Count() == 0) return cmdCancel_Click();
  if (!TypedValuesStorable()) return;
  auto& screen = forms::ScreenOf(process());
  screen.SetMousePointer(forms::vbHourglass);
  FillConstraints();
  if (!StoreFilters()) {
    screen.SetMousePointer(forms::vbDefault);
    return;
  }
  ReleaseUnusedCells();
  ResetAddInPassingOver();
  screen.SetMousePointer(forms::vbDefault);
  Unload();
}

bool frmFilterData::StoreFilters() {
  TemplateNameDuring loaded(process().State<model::DesignerContext>().TemplateName,
                            loadedTemplate_);
  try {
    const auto held = HeldFields();
    const auto stored = erp::Qarn::ReadStoredFilterRows(process());
    if (!stored) return false;

    // Rows an earlier OK deleted and could not write are no longer stored; they are kept still.
    std::set<FieldId> storedFields;
    std::vector<erp::StoredFilterRow> kept;
    for (const auto& row : *stored) {
      storedFields.emplace(row.groupId, row.sequence);
      if (!held.contains({row.groupId, row.sequence})) kept.push_back(row);
    }
    if (keptRowsLost_)
      for (const auto& row : keptRows_) {
        const FieldId field{row.groupId, row.sequence};
        if (!held.contains(field) && !storedFields.contains(field)) kept.push_back(row);
      }

    // A write too large to count would fail after the deletion.
    CheckFilterCount(kept.size());
    // From the deletion on, until the write has gone through, the ERP may lack the kept rows (a
    // refusal that comes with the work done included).
    keptRows_ = std::move(kept);
    keptRowsLost_ = true;
    if (!erp::Qarn::DeleteTemplateProperty(process(), "")) return false;
    if (!erp::Qarn::SaveTemplateStructure(process(), false, false, true, keptRows_)) return false;
  } catch (const AutomationError& error) {
    forms::ScreenOf(process()).SetMousePointer(forms::vbDefault);
    forms::MsgBox(process(), error.description(), forms::vbOKOnly,
                  common::GetResourceString(process(), kTextCaption));
    return false;
  }
  keptRowsLost_ = false;
  return true;
}

// A field's filters are the editor's when the start-up read them (every field's, or the one field
// asked for) or the user changed them; the stored filters of any other field were never shown.
std::set<FieldId> frmFilterData::HeldFields() const {
  std::set<FieldId> held;
  ForEachModelField(process(), [&](const model::PropertyNode& field) {
    const bool read =
        startUpFilters_.succeeded && (startUpFilters_.reference.empty() ||
                                      SameName(startUpFilters_.reference, field.OfficeFieldName));
    if (read || editedFields_.Contains(field.OfficeFieldName))
      held.emplace(field.GroupId, field.SequenceNumber);
  });
  return held;
}

void frmFilterData::CheckFilterCount(std::size_t kept) const {
  std::size_t count = kept;
  ForEachModelField(process(), [&](const model::PropertyNode& field) {
    if (field.ConstraintCollection)
      count += static_cast<std::size_t>(field.ConstraintCollection->Count());
  });
  // The write's count travels as a 16-bit integer.
  platform::automation::CInt(platform::automation::Variant(static_cast<double>(count)));
}

bool frmFilterData::NamedByAFilter(const std::string& name) const {
  bool named = false;
  ForEachModelField(process(), [&](const model::PropertyNode& field) {
    if (field.ConstraintCollection)
      for (const auto& filter : *field.ConstraintCollection)
        named = named || SameName(BeforeBar(filter->Filter), name);
  });
  for (const auto& row : keptRows_) named = named || SameName(BeforeBar(row.text), name);
  return named;
}

void frmFilterData::ReleaseReferenceCell(const std::array<std::string, 3>& loaded,
                                         const std::array<std::string, 3>& current, int row) {
  const auto i = static_cast<std::size_t>(row);
  if (loaded.at(i).empty() || current.at(i) == loaded.at(i)) return;
  auto& excel = process().State<model::DesignerContext>().Excel();
  const std::string name = ReferenceCellName(excel, loaded.at(i));
  // A cell whose Name the user deleted is no reference cell any more; one a filter still names
  // stays one.
  if (name.empty() || NamedByAFilter(name)) return;
  UnmarkReferenceCell(excel, loaded.at(i),
                      common::GetResourceString(process(), kTextReferenceNote));
}

// Each row on its own: a cell whose sheet is gone leaves the others to be released.
void frmFilterData::ReleaseUnusedCells() {
  for (int row = 0; row <= 2; ++row) {
    const auto i = static_cast<std::size_t>(row);
    CurrentReferences[i] = txtLocation(row).Text();
    try {
      ReleaseReferenceCell(LoadedReferences, CurrentReferences, row);
    } catch (const AutomationError&) {
    }
  }
}

// --- Cancel, Help and closing -------------------------------------------------------------------

void frmFilterData::cmdCancel_Click() {
  ResetAddInPassingOver();
  Unload();
}

void frmFilterData::cmdHelp_Click() {
  machine().windows().SendKeys("{F1}");
}

void frmFilterData::Form_Unload(bool&) {
  ResetAddInPassingOver();
}

void frmFilterData::Form_Terminate() {
  ResetAddInPassingOver();
}

void frmFilterData::ResetAddIn() {
  const auto& context = process().State<model::DesignerContext>();
  if (context.IsExcel()) common::ResetMWBStartedProperties(context.Excel());
}

// The add-in's state is its own business: a run Excel cannot make (the add-in closed, Excel gone)
// does not keep the dialog open.
void frmFilterData::ResetAddInPassingOver() {
  try {
    ResetAddIn();
  } catch (const AutomationError&) {
  }
}

}  // namespace designer::filter
