// The filter editor's field tree: building it from the model, the bold marking of filtered fields
// and the reading of a field's ERP domain.
#include <string>
#include <string_view>

#include "designer/filter/frmFilterData.h"
#include "erp/QarnDictionary.h"
#include "model/DesignerContext.h"
#include "model/StagingArrays.h"
#include "model/Tree.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/system/Process.h"

namespace designer::filter {

namespace forms = platform::forms;
using platform::automation::Variant;

namespace {

// Node images.
constexpr int kMainTableImage = 1;
constexpr int kSingleTableImage = 2;
constexpr int kTableImage = 3;
constexpr int kSingleFieldImage = 4;
constexpr int kFieldImage = 5;

// TableNode.Repeating of a table with one record per parent record.
constexpr std::int32_t kSingleRecord = 1;

// The prefix of a filter whose value is taken from a worksheet cell: the cell's Name.
constexpr std::string_view kCellFilterPrefix = "QarnFiltersOnThisCell";

// The loader's description is the field's, a blank and the table's in parentheses: the field's
// own part ends two characters before the last "(".
std::string ShortenedDescription(const std::string& description) {
  const auto parenthesis = description.rfind('(');
  if (parenthesis == std::string::npos || parenthesis < 1)
    platform::automation::Raise(platform::automation::err::kInvalidProcedureCall);
  return description.substr(0, parenthesis - 1);
}

// The reference cell's Name: what stands before the first "|" of the filter text.
std::string CellNameOf(const std::string& filter) {
  return filter.substr(0, filter.find('|'));
}

}  // namespace

void frmFilterData::FillTree() {
  FilterCellFields.clear();
  long added = 0;
  const auto& mainTable = process().State<model::DesignerContext>().MainTable;
  for (const auto& table : process().State<model::Tree>().TableNodes()) {
    forms::Node& node =
        trvFilterData.Nodes().Add({}, forms::tvwNext, table->Fullpath, table->TableDescription,
                                  table->QarnTable == mainTable ? kMainTableImage : kTableImage);
    ExpandTree(*table, node.Index(), added);
  }
}

void frmFilterData::ExpandTree(model::TableNode& myTableNode, long myParentIndex,
                               long& myNumberOfPropertiesAdded) {
  auto& nodes = trvFilterData.Nodes();
  const Variant parent(static_cast<std::int32_t>(myParentIndex));
  if (const auto* fields = myTableNode.PropertyChildCollection()) {
    const long propertyRows =
        model::UpperBoundOf(process().State<model::StagingArrays>().PropDescriptions) + 1;
    for (const auto& field : *fields) {
      const std::string& key = field->OfficeFieldName;
      FilterNodes.Add(key, std::make_shared<model::FilterNode>());
      // The model keeps the shortened text: the editor saves no field properties.
      field->Description = ShortenedDescription(field->Description);
      forms::Node& node =
          nodes.Add(parent, forms::tvwChild, key, field->Description,
                    myTableNode.Repeating == kSingleRecord ? kSingleFieldImage : kFieldImage);
      ConstraintCollections.Add(key, field->ConstraintCollection);
      if (field->ConstraintCollection) {
        for (const auto& filter : *field->ConstraintCollection) {
          // A cell that two filters name stays the first one's.
          if (filter->Filter.starts_with(kCellFilterPrefix))
            FilterCellFields.try_emplace(CellNameOf(filter->Filter), key);
        }
        MarkNodeFiltered(node, true);
      }
      ErpFieldNames.Add(key, field->QarnFieldName);
      ++myNumberOfPropertiesAdded;
      ShowProgress(50.0f + 40.0f * static_cast<float>(myNumberOfPropertiesAdded) /
                               static_cast<float>(propertyRows));
    }
  }
  if (const auto* children = myTableNode.TableChildCollection()) {
    for (const auto& child : *children) {
      forms::Node& node =
          nodes.Add(parent, forms::tvwChild, child->Fullpath, child->TableDescription,
                    child->Repeating == kSingleRecord ? kSingleTableImage : kTableImage);
      ExpandTree(*child, node.Index(), myNumberOfPropertiesAdded);
    }
  }
}

void frmFilterData::MarkNodeFiltered(forms::Node& node, bool bold) {
  node.SetBold(bold);
  if (bold) {
    for (forms::Node* up = node.Parent(); up && !up->Bold(); up = up->Parent()) up->SetBold(true);
    return;
  }
  const auto hasBoldChild = [](const forms::Node& parent) {
    for (forms::Node* child = parent.Child(); child; child = child->Next())
      if (child->Bold()) return true;
    return false;
  };
  for (forms::Node* up = node.Parent(); up && !hasBoldChild(*up); up = up->Parent())
    up->SetBold(false);
}

void frmFilterData::LoadFieldData() {
  const forms::Node* selected = trvFilterData.SelectedItem();
  if (!selected) platform::automation::Raise(platform::automation::err::kObjectVariableNotSet);
  const std::string key = selected->Key();
  erp::Qarn::FieldDomain domain;
  erp::Qarn::ReadFieldDomain(process(), ErpFieldNames.Item(key), domain);
  model::FilterNode& filterNode = *FilterNodes.Item(key);
  if (domain.type == "text") {
    filterNode.QarnType = domain.type;
    return;
  }
  filterNode.QarnAdjustment = domain.adjustment;
  filterNode.QarnConversion = domain.conversion;
  filterNode.QarnSize = domain.size;
  filterNode.QarnType = domain.type;
  filterNode.QarnIllegalCharacters = domain.illegalCharacters;
  filterNode.QarnLegalCharacters = domain.legalCharacters;
  if (domain.enumerationConstants.empty()) {
    filterNode.QarnEnumerates = nullptr;
    return;
  }
  // Item i: the text, "|" and the constant as Str writes it (" 1", "-1"), under the key Str(i).
  auto enumerates = std::make_shared<platform::automation::Collection>();
  for (std::size_t i = 0; i < domain.enumerationConstants.size(); ++i) {
    const std::string text =
        i < domain.enumerationTexts.size() ? domain.enumerationTexts[i] : std::string();
    enumerates->Add(Variant(text + "|" + platform::automation::Str(domain.enumerationConstants[i])),
                    platform::automation::Str(static_cast<double>(i)));
  }
  filterNode.QarnEnumerates = enumerates;
}

}  // namespace designer::filter
