#include "platform/ooxml/excel/WorkbookReader.h"

#include <set>

#include "platform/automation/AutomationError.h"
#include "platform/excel/Constants.h"
#include "platform/excel/FormulaText.h"
#include "platform/ooxml/CustomProperties.h"
#include "platform/ooxml/MarkupCompatibility.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/PartName.h"
#include "platform/ooxml/Schemas.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/ZipReader.h"
#include "platform/ooxml/excel/Comments.h"
#include "platform/ooxml/excel/KeptParts.h"
#include "platform/ooxml/excel/SharedStrings.h"
#include "platform/ooxml/excel/SheetReader.h"
#include "platform/ooxml/excel/SpreadsheetSchemas.h"
#include "platform/ooxml/excel/XmlText.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

bool IsWorkbookContentType(std::string_view type) {
  return type == schemas::kWorkbookContentType || type == schemas::kTemplateContentType ||
         type == schemas::kMacroWorkbookContentType || type == schemas::kMacroTemplateContentType;
}

// The r:id of an element, whatever prefix the file gives the relationships namespace.
std::string RelationshipId(const pugi::xml_node& node) {
  for (pugi::xml_attribute attribute : node.attributes()) {
    const std::string_view name = attribute.name();
    if (name.ends_with(":id")) return attribute.value();
  }
  return {};
}

// What the model reads of the workbook part.
constexpr std::string_view kWorkbookElementsRead[] = {"sheets", "definedNames", "bookViews"};

// Refuses a workbook part of a form the reader does not read: one whose main namespace is some
// other than SpreadsheetML's (writers that leave the namespace out are read by the names alone).
// The pre-release forms of 2006 are named as such, whatever namespace their build gave them.
void CheckWorkbookForm(const pugi::xml_node& root) {
  const std::string_view uri = NamespaceOf(root);
  if (uri.empty() || uri == schemas::kMainNamespace) return;
  if (uri.starts_with(schemas::kPreReleaseNamespaceStem) ||
      uri.find(schemas::kPreReleaseYear) != std::string_view::npos)
    RaiseCorrupt(
        "the workbook is saved in a pre-release form of Open XML from 2006, which is not "
        "supported; save it as an Open XML workbook of the usual kind");
  RaiseCorrupt("the workbook is of a form that is not supported (its namespace is \"" +
               PrintableName(uri) + "\"); save it as an Open XML workbook of the usual kind");
}

class Reader {
 public:
  Reader(std::string bytes, const ModelLimits& limits, const Shortcuts& shortcuts)
      : budget_(limits),
        bytes_(std::make_shared<const std::string>(std::move(bytes))),
        package_(Package::FromBytes(*bytes_)),
        kept_(std::make_shared<KeptWorkbook>()),
        model_(std::make_unique<WorkbookModel>()) {
    package_.SetLimits(limits);
    model_->SetShortcuts(shortcuts);
  }

  std::unique_ptr<WorkbookModel> Read() {
    const std::string main = MainPartOf(package_);
    const std::string contentType = package_.ContentTypeOf(main);
    if (!IsWorkbookContentType(contentType)) RaiseCorrupt("the package holds no workbook");
    kept_->bytes = bytes_;
    kept_->workbookPart = main;
    kept_->mainContentType = contentType;

    pugi::xml_document workbook = package_.ReadXml(main, budget_);
    const pugi::xml_node root = workbook.document_element();
    if (LocalName(root) != "workbook") RaiseCorrupt(main + ": not a workbook");
    CheckWorkbookForm(root);
    ResolveAlternateContent(root, kWorkbookElementsRead, schemas::kUnderstoodNamespaces);
    ReadStylesPart(main);
    ReadSharedStringsPart(main);
    ReadSheets(main, root);
    ReadNames(root);
    ReadTabs(root);
    ReadProperties();
    for (const std::string& part : package_.PartNames())
      if (const std::string type = package_.ContentTypeOf(part);
          type == schemas::kChartContentType) {
        if (!sheetCharts_.contains(FoldPartName(part))) kept_->chartParts.push_back(part);
      } else if (type == schemas::kPivotCacheContentType) {
        kept_->pivotCacheParts.push_back(part);
      }
    model_->fileData = kept_;
    // What was built is what the model holds; edits are charged against what it holds then.
    model_->account().SetLimit(budget_.limits().maxModelBytes);
    model_->account().Open(budget_.bytes());
    // The file's groups as cells each holding the text it shows, charged as an edit's would be.
    if (!model_->shortcuts().fileGroupsHeldOnce)
      for (const auto& sheet : model_->sheets()) UnshareFormulas(*sheet, model_->account());
    return std::move(model_);
  }

 private:
  std::optional<std::string> Related(const std::string& source, std::string_view type) {
    auto part = package_.RelatedPart(source, type);
    if (part && !package_.HasPart(*part)) RaiseCorrupt(*part + ": missing");
    return part;
  }

  void ReadStylesPart(const std::string& main) {
    const auto part = Related(main, schemas::kStylesRelationship);
    if (!part) return;
    kept_->stylesPart = *part;
    styles_ = ReadStyles(package_.ReadXml(*part, budget_), *part, model_->styles(), kept_->styles);
  }

  void ReadSharedStringsPart(const std::string& main) {
    const auto part = Related(main, schemas::kSharedStringsRelationship);
    if (!part) return;
    kept_->sharedStringsPart = *part;
    // Read whole, held while its entries are read and charged.
    HeldBytes text(budget_);
    text.Set(package_.PartSize(*part));
    strings_ = ReadSharedStrings(package_.ReadPartData(*part), *part, &budget_);
    kept_->sharedStringNamespaces = strings_.namespaces;
  }

  void ReadSheets(const std::string& main, const pugi::xml_node& root) {
    const Relationships& relationships = package_.RelationshipsOf(main);
    for (pugi::xml_node node : ChildByLocalName(root, "sheets").children()) {
      if (node.type() != pugi::node_element || LocalName(node) != "sheet") continue;
      const std::string id = RelationshipId(node);
      const Relationship* relationship = relationships.Find(id);
      if (!relationship) RaiseCorrupt(main + ": a sheet without its part");
      if (relationship->type != schemas::kWorksheetRelationship) {
        std::vector<SheetId> after;
        for (const auto& sheet : model_->sheets()) after.push_back(sheet->id());
        kept_->otherSheets.push_back(
            {SerializeXmlNode(node), id, node.attribute("sheetId").as_ullong(), std::move(after)});
        tabs_.push_back({0, id});
        continue;
      }
      const auto part = package_.TargetPart(main, *relationship);
      if (!part || !package_.HasPart(*part)) RaiseCorrupt(main + ": a sheet without its part");
      SheetModel& sheet = AddSheet(UnescapeNameText(node.attribute("name").value()));
      const std::string_view state = node.attribute("state").value();
      if (state == "hidden") sheet.visible = xlSheetHidden;
      if (state == "veryHidden") sheet.visible = xlSheetVeryHidden;
      ReadSheetPart(*part, sheet, node.attribute("sheetId").as_ullong(0));
      tabs_.push_back({sheet.id(), {}});
    }
    // A workbook of chart sheets only (a gallery of charts) opens with no worksheets; one without
    // a sheet of any kind is no workbook.
    if (model_->sheets().empty() && kept_->otherSheets.empty())
      RaiseCorrupt(main + ": a workbook without sheets");
  }

  SheetModel& AddSheet(const std::string& name) {
    try {
      return model_->AddSheet(name);
    } catch (const automation::AutomationError&) {
      RaiseCorrupt("a sheet name that is not valid or not unique");
    }
  }

  void ReadSheetPart(const std::string& part, SheetModel& sheet, unsigned long fileSheetId) {
    auto kept = std::make_shared<KeptSheet>();
    kept->sheetId = sheet.id();
    kept->part = part;
    kept->fileSheetId = fileSheetId;
    // The comments belong to the model, their shapes in the drawing the sheet's legacyDrawing
    // names (another VML drawing, a header's pictures, is not theirs).
    std::optional<std::string> commentsPart;
    const Relationships& relationships = package_.RelationshipsOf(part);
    if (const Relationship* comments = relationships.FindByType(schemas::kCommentsRelationship)) {
      commentsPart = package_.TargetPart(part, *comments);
      if (!commentsPart || !package_.HasPart(*commentsPart))
        RaiseCorrupt(part + ": comments without their part");
      kept->commentsRelationship = comments->id;
    }
    const SheetSources sources{strings_, styles_, budget_, model_->shortcuts()};
    ReadSheet(*package_.StreamPart(part), part, sources, sheet, *kept);
    const Relationship* drawing = relationships.Find(kept->legacyDrawingId);
    const auto vmlPart = drawing && drawing->type == schemas::kVmlDrawingRelationship
                             ? package_.TargetPart(part, *drawing)
                             : std::nullopt;
    if (!vmlPart || !package_.HasPart(*vmlPart)) kept->legacyDrawingId.clear();
    if (commentsPart)
      ReadComments(package_.ReadPart(*commentsPart), *commentsPart,
                   kept->legacyDrawingId.empty() ? std::string() : package_.ReadPart(*vmlPart),
                   sheet, budget_);
    KeepPlacedParts(part, *kept);
    sheet.fileData = std::move(kept);
  }

  // The sheet's tables, pivot tables and drawing, which name its cells: only their names now, their
  // texts when an edit moves cells. The package stays with the sheet, from which a copy of it
  // takes its own parts.
  void KeepPlacedParts(const std::string& part, KeptSheet& kept) {
    const Relationships& relationships = package_.RelationshipsOf(part);
    auto target = [&](const Relationship* relationship) {
      auto found = package_.TargetPart(part, *relationship);
      return found && package_.HasPart(*found) ? std::move(*found) : std::string();
    };
    auto related = [&](std::string_view type, std::vector<RelatedPart>& parts) {
      for (const Relationship* relationship : relationships.FindAllByType(type))
        if (std::string found = target(relationship); !found.empty())
          parts.push_back({relationship->id, std::move(found)});
    };
    related(schemas::kTableRelationship, kept.tableParts);
    related(schemas::kPivotTableRelationship, kept.pivotTableParts);
    if (const Relationship* drawing = relationships.FindByType(schemas::kDrawingRelationship))
      kept.drawingPart = target(drawing);
    if (!kept.drawingPart.empty() && package_.RelationshipsReadable(kept.drawingPart))
      for (const Relationship& relationship : package_.RelationshipsOf(kept.drawingPart).items()) {
        const auto chart = relationship.targetMode == TargetMode::Internal
                               ? package_.TargetPart(kept.drawingPart, relationship)
                               : std::nullopt;
        if (chart && package_.ContentTypeOf(*chart) == schemas::kChartContentType &&
            sheetCharts_.insert(FoldPartName(*chart)).second)
          kept.chartParts.push_back(*chart);
      }
    kept.package = bytes_;
  }

  void ReadNames(const pugi::xml_node& root) {
    for (pugi::xml_node node : ChildByLocalName(root, "definedNames").children()) {
      if (node.type() != pugi::node_element || LocalName(node) != "definedName") continue;
      SheetId scope = 0;
      if (const pugi::xml_attribute local = node.attribute("localSheetId")) {
        const long long index = local.as_llong(-1);
        if (index < 0 || static_cast<std::size_t>(index) >= tabs_.size())
          RaiseCorrupt("a name of a sheet that does not exist");
        scope = tabs_[static_cast<std::size_t>(index)].sheet;
        if (scope == 0) continue;  // a name of a chart sheet: not kept
      }
      const std::string name = UnescapeNameText(node.attribute("name").value());
      const std::string text = UnescapeFormulaText(node.text().get());
      NameId id = 0;
      try {
        id = model_->DefineName(scope, name, model_->ParseRefersTo("=" + text, scope, true));
      } catch (const automation::AutomationError&) {
        // A name the model refuses is written back as the file had it, when it belongs to
        // the workbook.
        if (scope == 0) kept_->otherNames.push_back(SerializeXmlNode(node));
        continue;
      }
      DefinedNameRecord& record = *model_->FindName(id);
      if (node.attribute("hidden").as_bool()) record.visible = false;
      for (pugi::xml_attribute attribute : node.attributes()) {
        const std::string_view owned = attribute.name();
        if (owned != "name" && owned != "localSheetId" && owned != "hidden")
          record.fileAttributes.emplace_back(attribute.name(), attribute.value());
      }
    }
  }

  // The active tab (the first when the view names none) and the first tab shown. An active
  // sheet of another kind leaves the model's active sheet its first worksheet.
  void ReadTabs(const pugi::xml_node& root) {
    const pugi::xml_node view =
        ChildByLocalName(ChildByLocalName(root, "bookViews"), "workbookView");
    auto tabAt = [&](const char* attribute, long long absent) -> std::optional<KeptTab> {
      const pugi::xml_attribute index = view.attribute(attribute);
      const long long at = index ? index.as_llong(-1) : absent;
      if (at < 0 || static_cast<std::size_t>(at) >= tabs_.size()) return std::nullopt;
      return tabs_[static_cast<std::size_t>(at)];
    };
    kept_->activeTab = tabAt("activeTab", 0);
    kept_->firstTab = tabAt("firstSheet", -1);
    if (kept_->activeTab && kept_->activeTab->sheet != 0)
      model_->activeSheet = kept_->activeTab->sheet;
    kept_->activeSheetRead = model_->activeSheet;
  }

  void ReadProperties() {
    for (CustomProperty& property : ReadCustomProperties(package_)) {
      if (property.type == CustomPropertyType::Other) {
        kept_->otherProperties.push_back(std::move(property));
        continue;
      }
      office::PropertyRecord record;
      record.name = property.name;
      record.type = static_cast<long>(property.type);
      record.value = property.value;
      record.linkToContent = !property.linkTarget.empty();
      record.linkSource = property.linkTarget;
      model_->properties()->Put(std::move(record));
    }
  }

  ModelBudget budget_;
  std::shared_ptr<const std::string> bytes_;
  Package package_;
  std::shared_ptr<KeptWorkbook> kept_;
  std::set<std::string> sheetCharts_;  // the charts worksheets' drawings hold, folded
  std::unique_ptr<WorkbookModel> model_;
  std::vector<StyleId> styles_;
  SharedStringTable strings_;
  std::vector<KeptTab> tabs_;  // by position in the file's sheet list
};

}  // namespace

std::unique_ptr<WorkbookModel> ReadWorkbook(std::string bytes, const ModelLimits& limits,
                                            const Shortcuts& shortcuts) {
  return ReadingFile([&] { return Reader(std::move(bytes), limits, shortcuts).Read(); });
}

}  // namespace platform::ooxml::excel
