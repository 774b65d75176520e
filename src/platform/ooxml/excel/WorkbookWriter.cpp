#include "platform/ooxml/excel/WorkbookWriter.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/ooxml/Compressor.h"
#include "platform/ooxml/CustomProperties.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/PartName.h"
#include "platform/ooxml/Schemas.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/excel/CalcChain.h"
#include "platform/ooxml/excel/Comments.h"
#include "platform/ooxml/excel/ExtendedProperties.h"
#include "platform/ooxml/excel/KeptParts.h"
#include "platform/ooxml/excel/KeptSheetStrings.h"
#include "platform/ooxml/excel/SharedStrings.h"
#include "platform/ooxml/excel/SheetCopyParts.h"
#include "platform/ooxml/excel/SheetWriter.h"
#include "platform/ooxml/excel/SpreadsheetSchemas.h"
#include "platform/ooxml/excel/Styles.h"
#include "platform/ooxml/excel/XmlText.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

// Parts reached through relationships from the package. Relationships that cannot be read lead
// nowhere, so what only they reach is never taken for dropped.
std::set<std::string> Reachable(const Package& package) {
  std::set<std::string> seen;
  std::deque<std::string> queue{""};
  while (!queue.empty()) {
    const std::string source = std::move(queue.front());
    queue.pop_front();
    if (!package.RelationshipsReadable(source)) continue;
    for (const Relationship& relationship : package.RelationshipsOf(source).items()) {
      const auto part = package.TargetPart(source, relationship);
      if (!part || !package.HasPart(*part)) continue;
      if (seen.insert(FoldPartName(*part)).second) queue.push_back(*part);
    }
  }
  return seen;
}

void ApplyPrefix(pugi::xml_node node, const std::string& prefix) {
  if (prefix.empty()) return;
  node.set_name((prefix + std::string(LocalName(node))).c_str());
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_element) ApplyPrefix(child, prefix);
}

class Writer {
 public:
  Writer(const WorkbookModel& model, WorkbookKind kind, const SaveContext& save)
      : model_(model),
        kind_(kind),
        save_(save),
        kept_(dynamic_cast<const KeptWorkbook*>(model.fileData.get())),
        package_(kept_ ? Package::FromBytes(*kept_->bytes) : Package()) {
    ModelLimits limits;
    limits.maxModelBytes = model.account().limit();
    package_.SetLimits(limits);
  }

  // The package the workbook is written into, whole and ready to save.
  const Package& Write(Compressor& compressor) {
    compressor_ = &compressor;
    std::set<std::string> before;
    if (kept_) before = Reachable(package_);
    workbookPart_ = kept_ ? kept_->workbookPart : std::string(schemas::kWorkbookPart);
    if (!kept_)
      package_.RelationshipsOf("").Add(ooxml::schemas::kOfficeDocumentRelationship, workbookPart_);
    WriteEditedParts();
    ReadKeptStrings();
    DropOwnedParts();
    WriteStylesPart();
    WriteSheets();
    KeepOtherSheetsTexts();
    WriteSharedStringsPart();
    WriteWorkbookPart();
    WriteProperties();
    std::vector<std::string> sheetNames;
    for (const auto& sheet : model_.sheets()) sheetNames.push_back(sheet->name);
    AddMissingExtendedProperties(package_, sheetNames);
    StampCoreProperties(package_, save_, model_.created);
    if (kept_) {
      const std::set<std::string> after = Reachable(package_);
      for (const std::string& part : package_.PartNames())
        if (before.contains(FoldPartName(part)) && !after.contains(FoldPartName(part)))
          package_.RemovePart(part);
    }
    return package_;
  }

 private:
  Relationships& WorkbookRelationships() { return package_.RelationshipsOf(workbookPart_); }

  void RemoveRelationships(std::string_view source, std::string_view type, bool removeParts) {
    Relationships& relationships = package_.RelationshipsOf(source);
    std::vector<std::string> ids;
    for (const Relationship* relationship : relationships.FindAllByType(type)) {
      ids.push_back(relationship->id);
      if (removeParts)
        if (const auto part = package_.TargetPart(source, *relationship);
            part && package_.HasPart(*part))
          package_.RemovePart(*part);
    }
    for (const std::string& id : ids) package_.RelationshipsOf(source).Remove(id);
  }

  // Parts whose places followed structural edits (charts; a sheet's tables and drawing, by the
  // sheet read into them) go in as edited instead of as stored.
  void WriteEditedParts() {
    if (!kept_) return;
    auto put = [&](const EditedParts& parts) {
      for (const auto& [part, text] : parts)
        if (package_.HasPart(part)) package_.WritePart(part, *text, package_.ContentTypeOf(part));
    };
    put(kept_->editedParts);
    for (const auto& sheet : model_.sheets())
      if (const auto* kept = dynamic_cast<const KeptSheet*>(sheet->fileData.get());
          kept && kept->sheetId == sheet->id())
        put(kept->editedParts);
  }

  // The id a sheet read from the file had there; 0 for a sheet the file did not have.
  static unsigned long FileSheetId(const SheetModel& sheet) {
    const auto* kept = dynamic_cast<const KeptSheet*>(sheet.fileData.get());
    return kept && kept->sheetId == sheet.id() ? kept->fileSheetId : 0;
  }

  // Whether the file's calculation chain still names only formulas the model has.
  bool CalcChainMatches() {
    const Relationship* relationship =
        WorkbookRelationships().FindByType(schemas::kCalcChainRelationship);
    if (!relationship) return false;
    const auto part = package_.TargetPart(workbookPart_, *relationship);
    if (!part || !package_.HasPart(*part)) return false;
    std::map<unsigned long, const SheetModel*> sheets;
    for (const auto& sheet : model_.sheets())
      if (const unsigned long id = FileSheetId(*sheet)) sheets.emplace(id, sheet.get());
    try {
      return CalcChainNamesFormulas(package_.ReadPart(*part), sheets);
    } catch (const automation::AutomationError&) {
      return false;
    }
  }

  // The worksheets and shared strings of the file go: the model writes its own. A sheet part
  // the model still has is written again in its place (its comments too, see WriteNotes). The
  // calculation chain goes when it no longer matches the formulas.
  void DropOwnedParts() {
    if (!kept_) return;
    std::set<std::string> keptParts;
    for (const auto& sheet : model_.sheets())
      if (const auto* kept = dynamic_cast<const KeptSheet*>(sheet->fileData.get());
          kept && kept->sheetId == sheet->id())
        keptParts.insert(FoldPartName(kept->part));
    Relationships& relationships = WorkbookRelationships();
    std::vector<std::string> ids;
    for (const Relationship* relationship :
         relationships.FindAllByType(schemas::kWorksheetRelationship)) {
      ids.push_back(relationship->id);
      const auto part = package_.TargetPart(workbookPart_, *relationship);
      if (part && package_.HasPart(*part) && !keptParts.contains(FoldPartName(*part)))
        package_.RemovePart(*part);
    }
    for (const std::string& id : ids) WorkbookRelationships().Remove(id);
    RemoveRelationships(workbookPart_, schemas::kSharedStringsRelationship, true);
    if (!CalcChainMatches())
      RemoveRelationships(workbookPart_, schemas::kCalcChainRelationship, true);
  }

  void WriteStylesPart() {
    const std::string part =
        kept_ && !kept_->stylesPart.empty() ? kept_->stylesPart : std::string(schemas::kStylesPart);
    package_.WritePart(
        part,
        WriteStyles(model_.styles(), kept_ ? &kept_->styles : nullptr,
                    package_.IsStrict() ? StyleForm::Strict : StyleForm::Transitional),
        schemas::kStylesContentType);
    if (!WorkbookRelationships().FindByType(schemas::kStylesRelationship))
      WorkbookRelationships().Add(schemas::kStylesRelationship,
                                  RelativeTarget(workbookPart_, part));
  }

  // Folded, the workbook's defined names: a copied table takes none of them.
  std::set<std::string> DefinedNames() const {
    std::set<std::string> names;
    for (NameId id : model_.SortedNames())
      names.insert(automation::FoldCase(model_.FindName(id)->name));
    return names;
  }

  // A sheet the file had is written in its part; a new one, or a copy, in a new part, a copy with
  // its own tables, drawing and links (see SheetCopyParts.h).
  void WriteSheets() {
    int drawings = 0;
    SheetCopyParts copies(package_, kept_ ? &kept_->editedParts : nullptr, DefinedNames());
    std::vector<std::string> names;
    for (const auto& sheet : model_.sheets()) names.push_back(sheet->name);
    for (const auto& sheet : model_.sheets()) {
      const auto* kept = dynamic_cast<const KeptSheet*>(sheet->fileData.get());
      const bool original = kept && kept->sheetId == sheet->id() && package_.HasPart(kept->part);
      const std::string part =
          original ? kept->part : NewPartName(package_, "xl/worksheets/sheet", ".xml");
      SheetWriteOptions options;
      if (!(original && TabsAsRead())) options.selected = sheet->id() == model_.activeSheet;
      options.kept = kept;
      options.keepRelationships = original;
      options.shortcuts = model_.shortcuts();
      options.sheetNames = names;
      CopiedRelationships copied;
      if (!original) {
        // Claim the name before the comments pick theirs.
        package_.WritePart(part, std::string(), schemas::kWorksheetContentType);
        if (kept) copied = copies.Copy(*kept, part);
        options.copiedRelationships = &copied;
      }
      if (original)
        for (const std::string& id : kept->droppedRelationships)
          package_.RelationshipsOf(part).Remove(id);
      WriteNotes(*sheet, original ? kept : nullptr, part, ++drawings, options);
      PartStream stream(*compressor_);
      WriteSheet(*sheet, strings_, options, stream);
      package_.WritePart(part, stream.Finish(), schemas::kWorksheetContentType);
      sheetRelationships_.push_back(WorkbookRelationships().Add(
          schemas::kWorksheetRelationship, RelativeTarget(workbookPart_, part)));
    }
  }

  // The part a sheet's relationship named in the file, while it is still there.
  std::optional<std::string> KeptTarget(const std::string& part, const std::string& id) {
    const Relationship* relationship = package_.RelationshipsOf(part).Find(id);
    auto target = relationship ? package_.TargetPart(part, *relationship) : std::nullopt;
    return target && package_.HasPart(*target) ? target : std::nullopt;
  }

  // A sheet's comments and the drawing of their shapes, in the parts and under the relationships
  // the file had for them (`kept`: the sheet as read into its own part), new ones where it had
  // none. The drawing keeps its other shapes; it goes with its relationship once it holds
  // nothing. A drawing without notes before or after is not touched.
  void WriteNotes(const SheetModel& sheet, const KeptSheet* kept, const std::string& part,
                  int drawingNumber, SheetWriteOptions& options) {
    std::optional<std::string> commentsPart, vmlPart;
    if (kept) {
      commentsPart = KeptTarget(part, kept->commentsRelationship);
      vmlPart = KeptTarget(part, kept->legacyDrawingId);
    }
    CommentParts notes =
        WriteComments(sheet, drawingNumber, vmlPart ? package_.ReadPart(*vmlPart) : std::string());
    Relationships& relationships = package_.RelationshipsOf(part);
    if (!notes.comments.empty()) {
      if (!commentsPart) {
        commentsPart = NewPartName(package_, "xl/comments", ".xml");
        relationships.Add(schemas::kCommentsRelationship, RelativeTarget(part, *commentsPart));
      }
      package_.WritePart(*commentsPart, std::move(notes.comments), schemas::kCommentsContentType);
    } else if (commentsPart) {
      relationships.Remove(kept->commentsRelationship);
    } else {
      return;
    }
    if (notes.vml.empty()) {
      if (vmlPart) relationships.Remove(kept->legacyDrawingId);
      options.legacyDrawingId = std::string();
      return;
    }
    if (vmlPart) {
      options.legacyDrawingId = kept->legacyDrawingId;
    } else {
      vmlPart = NewPartName(package_, "xl/drawings/vmlDrawing", ".vml");
      options.legacyDrawingId =
          relationships.Add(schemas::kVmlDrawingRelationship, RelativeTarget(part, *vmlPart));
    }
    package_.WritePart(*vmlPart, std::move(notes.vml), schemas::kVmlDrawingContentType);
  }

  void WriteSharedStringsPart() {
    if (strings_.count() == 0) return;
    const std::string part = kept_ && !kept_->sharedStringsPart.empty()
                                 ? kept_->sharedStringsPart
                                 : std::string(schemas::kSharedStringsPart);
    PartStream stream(*compressor_);
    strings_.Write(stream);
    package_.WritePart(part, stream.Finish(), schemas::kSharedStringsContentType);
    WorkbookRelationships().Add(schemas::kSharedStringsRelationship,
                                RelativeTarget(workbookPart_, part));
  }

  std::string MainContentType() const {
    const bool macros = kept_ && (kept_->mainContentType == schemas::kMacroWorkbookContentType ||
                                  kept_->mainContentType == schemas::kMacroTemplateContentType);
    if (kind_ == WorkbookKind::Template)
      return std::string(macros ? schemas::kMacroTemplateContentType
                                : schemas::kTemplateContentType);
    return std::string(macros ? schemas::kMacroWorkbookContentType : schemas::kWorkbookContentType);
  }

  void WriteWorkbookPart() {
    pugi::xml_document document;
    if (kept_) document = package_.ReadXml(workbookPart_);
    pugi::xml_node root = document.document_element();
    if (!root) {
      root = document.append_child("workbook");
      root.append_attribute("xmlns") = std::string(schemas::kMainNamespace).c_str();
      root.append_attribute("xmlns:r") =
          std::string(schemas::kOfficeRelationshipsNamespace).c_str();
    }
    const std::string_view rootName = root.name();
    const std::string prefix = rootName.find(':') == std::string_view::npos
                                   ? std::string()
                                   : std::string(rootName.substr(0, rootName.find(':') + 1));
    std::string relationshipPrefix;
    for (pugi::xml_attribute attribute : root.attributes())
      if (std::string_view(attribute.name()).starts_with("xmlns:") &&
          attribute.value() == schemas::kOfficeRelationshipsNamespace)
        relationshipPrefix = std::string(attribute.name()).substr(6);
    if (relationshipPrefix.empty()) {
      relationshipPrefix = "r";
      root.remove_attribute("xmlns:r");
      root.append_attribute("xmlns:r") =
          std::string(schemas::kOfficeRelationshipsNamespace).c_str();
    }

    // Sheets: the model's worksheets in order, the other sheets the file had among them.
    const std::vector<KeptTab> tabs = TabOrder();
    pugi::xml_node oldSheets = ChildByLocalName(root, "sheets");
    pugi::xml_node sheets =
        oldSheets ? root.insert_child_before("sheets", oldSheets) : root.append_child("sheets");
    if (oldSheets) root.remove_child(oldSheets);
    // Sheets read from the file keep their ids (the calculation chain and other parts refer to
    // them); new ones take the first free.
    std::set<unsigned long> usedIds;
    if (kept_)
      for (const KeptSheetEntry& entry : kept_->otherSheets) usedIds.insert(entry.sheetId);
    std::vector<unsigned long> ids(model_.sheets().size(), 0);
    for (std::size_t i = 0; i < model_.sheets().size(); ++i)
      if (const unsigned long id = FileSheetId(*model_.sheets()[i]);
          id && usedIds.insert(id).second)
        ids[i] = id;
    unsigned long nextId = 1;
    for (std::size_t i = 0; i < model_.sheets().size(); ++i)
      if (!ids[i]) {
        while (usedIds.contains(nextId)) ++nextId;
        ids[i] = nextId++;
      }
    for (const KeptTab& tab : tabs) {
      if (tab.sheet == 0) {
        const pugi::xml_document fragment = ParseXml(OtherSheet(tab)->xml, workbookPart_);
        sheets.append_copy(fragment.document_element());
        continue;
      }
      const std::size_t i = static_cast<std::size_t>(model_.IndexOf(tab.sheet) - 1);
      const SheetModel& sheet = *model_.sheets()[i];
      pugi::xml_node node = sheets.append_child((prefix + "sheet").c_str());
      node.append_attribute("name") = EscapedName(sheet.name).c_str();
      node.append_attribute("sheetId") = ids[i];
      if (sheet.visible == xlSheetHidden) node.append_attribute("state") = "hidden";
      if (sheet.visible == xlSheetVeryHidden) node.append_attribute("state") = "veryHidden";
      node.append_attribute((relationshipPrefix + ":id").c_str()) = sheetRelationships_[i].c_str();
    }
    ApplyPrefix(sheets, prefix);

    WriteNames(root, sheets, prefix, tabs);
    WriteTabs(root, sheets, prefix, tabs);
    package_.WriteXml(workbookPart_, document, MainContentType());
  }

  // Whether the workbook view's tabs and the sheets' selected marks stand as the file had them:
  // the model shows the sheet it showed when read.
  bool TabsAsRead() const { return kept_ && model_.activeSheet == kept_->activeSheetRead; }

  const KeptSheetEntry* OtherSheet(const KeptTab& tab) const {
    for (const KeptSheetEntry& entry : kept_->otherSheets)
      if (entry.relationshipId == tab.otherSheet) return &entry;
    return nullptr;
  }

  // The sheets in the order they are written: the model's worksheets, each other sheet of the
  // file after the last worksheet still there that stood before it (first, when none does).
  std::vector<KeptTab> TabOrder() {
    std::multimap<SheetId, std::string> others;  // by the worksheet they follow
    if (kept_)
      for (const KeptSheetEntry& entry : kept_->otherSheets) {
        if (!WorkbookRelationships().Find(entry.relationshipId)) continue;
        SheetId anchor = 0;
        for (SheetId id : entry.after)
          if (const long at = model_.IndexOf(id); at > model_.IndexOf(anchor)) anchor = id;
        others.emplace(anchor, entry.relationshipId);
      }
    std::vector<KeptTab> tabs;
    auto following = [&](SheetId id) {
      const auto [first, last] = others.equal_range(id);
      for (auto it = first; it != last; ++it) tabs.push_back({0, it->second});
    };
    following(0);
    for (const auto& sheet : model_.sheets()) {
      tabs.push_back({sheet->id(), {}});
      following(sheet->id());
    }
    return tabs;
  }

  // The 0-based place of a tab in `tabs`; -1 when it is gone.
  static long TabIndex(const std::vector<KeptTab>& tabs, const KeptTab& tab) {
    for (std::size_t i = 0; i < tabs.size(); ++i)
      if (tabs[i].sheet == tab.sheet && tabs[i].otherSheet == tab.otherSheet)
        return static_cast<long>(i);
    return -1;
  }

  void WriteNames(pugi::xml_node root, pugi::xml_node sheets, const std::string& prefix,
                  const std::vector<KeptTab>& tabs) {
    pugi::xml_node old = ChildByLocalName(root, "definedNames");
    const bool any = !model_.names().empty() || (kept_ && !kept_->otherNames.empty());
    if (!any) {
      if (old) root.remove_child(old);
      return;
    }
    pugi::xml_node names;
    if (old) {
      names = root.insert_child_before("definedNames", old);
      root.remove_child(old);
    } else {
      // After the sheets and what may follow them before the names.
      pugi::xml_node after = sheets;
      for (const char* name : {"functionGroups", "externalReferences"})
        if (pugi::xml_node found = ChildByLocalName(root, name)) after = found;
      names = root.insert_child_after("definedNames", after);
    }
    for (NameId id : model_.SortedNames()) {
      const DefinedNameRecord* record = model_.FindName(id);
      pugi::xml_node node = names.append_child("definedName");
      node.append_attribute("name") = EscapedName(record->name).c_str();
      if (record->scope != 0)
        node.append_attribute("localSheetId") = TabIndex(tabs, {record->scope, {}});
      if (!record->visible) node.append_attribute("hidden") = "1";
      for (const auto& [attribute, value] : record->fileAttributes)
        node.append_attribute(attribute.c_str()) = value.c_str();
      std::string text = model_.FormatTarget(record->refersTo);
      if (!text.empty() && text.front() == '=') text.erase(0, 1);
      // As a cell's formula: what XML cannot carry in the "_xHHHH_" escape.
      node.text().set(TreeElementText(text).c_str());
    }
    ApplyPrefix(names, prefix);
    if (kept_)
      for (const std::string& xml : kept_->otherNames) {
        const pugi::xml_document fragment = ParseXml(xml, workbookPart_);
        names.append_copy(fragment.document_element());
      }
  }

  // The active tab and the first tab shown: the file's while its tabs stand, else the model's
  // active sheet (the other sheets then selected no more).
  void WriteTabs(pugi::xml_node root, pugi::xml_node sheets, const std::string& prefix,
                 const std::vector<KeptTab>& tabs) {
    pugi::xml_node views = ChildByLocalName(root, "bookViews");
    if (!views) {
      views = root.insert_child_before((prefix + "bookViews").c_str(), sheets);
    }
    pugi::xml_node view = ChildByLocalName(views, "workbookView");
    if (!view) view = views.append_child((prefix + "workbookView").c_str());
    long active = TabIndex(tabs, {model_.activeSheet, {}});
    if (!TabsAsRead())
      DeselectOtherSheets();
    else if (const long read = kept_->activeTab ? TabIndex(tabs, *kept_->activeTab) : -1; read >= 0)
      active = read;
    SetIndex(view, "firstSheet", kept_ && kept_->firstTab ? TabIndex(tabs, *kept_->firstTab) : -1);
    SetIndex(view, "activeTab", active);
  }

  // Sets a view's tab index in its place; the first tab (the default) and none are left out.
  static void SetIndex(pugi::xml_node view, const char* name, long index) {
    if (index <= 0) {
      view.remove_attribute(name);
      return;
    }
    pugi::xml_attribute attribute = view.attribute(name);
    if (!attribute) attribute = view.append_attribute(name);
    attribute = index;
  }

  // Each other sheet's part the file had, through `edit`, written again where `edit` changed it.
  // A part that cannot be read is not ours to mend.
  void EditOtherSheets(const std::function<bool(pugi::xml_node)>& edit) {
    if (!kept_) return;
    for (const KeptSheetEntry& entry : kept_->otherSheets) {
      const Relationship* relationship = WorkbookRelationships().Find(entry.relationshipId);
      const auto part = relationship ? package_.TargetPart(workbookPart_, *relationship)
                                     : std::optional<std::string>();
      if (!part || !package_.HasPart(*part)) continue;
      pugi::xml_document document;
      try {
        document = package_.ReadXml(*part);
      } catch (const automation::AutomationError&) {
        continue;
      }
      if (edit(document.document_element()))
        package_.WriteXml(*part, document, package_.ContentTypeOf(*part));
    }
  }

  // Other sheets the file had selected lose the mark, as the model's active sheet takes it.
  void DeselectOtherSheets() {
    EditOtherSheets([](pugi::xml_node root) {
      bool changed = false;
      for (pugi::xml_node view : ChildByLocalName(root, "sheetViews").children())
        if (view.type() == pugi::node_element) changed |= view.remove_attribute("tabSelected");
      return changed;
    });
  }

  // The file's shared strings, while other sheets (macro sheets) may show them; read before the
  // table goes with the parts the model writes anew.
  void ReadKeptStrings() {
    if (!kept_ || kept_->otherSheets.empty() || kept_->sharedStringsPart.empty() ||
        !package_.HasPart(kept_->sharedStringsPart))
      return;
    keptStrings_ = ReadSharedStrings(package_.ReadPartData(kept_->sharedStringsPart),
                                     kept_->sharedStringsPart);
  }

  // The texts other sheets show join the table the model's cells made, at the indexes their cells
  // now take (see KeptSheetStrings.h).
  void KeepOtherSheetsTexts() {
    if (keptStrings_.size() == 0) return;
    EditOtherSheets([&](pugi::xml_node root) {
      return ReindexSharedStrings(root, [&](std::size_t old) -> std::optional<std::size_t> {
        if (old >= keptStrings_.size()) return std::nullopt;
        return strings_.Index((*keptStrings_.entries)[old]);
      });
    });
  }

  void WriteProperties() {
    std::vector<CustomProperty> properties;
    std::set<std::string> names;
    for (const auto& entry : model_.properties()->entries()) {
      const office::PropertyRecord& record = entry.record;
      CustomProperty property;
      property.name = record.name;
      property.type = static_cast<CustomPropertyType>(record.type);
      property.value = record.value;
      if (record.linkToContent) property.linkTarget = record.linkSource;
      names.insert(automation::FoldCase(record.name));
      properties.push_back(std::move(property));
    }
    if (kept_)
      for (const CustomProperty& other : kept_->otherProperties)
        if (!names.contains(automation::FoldCase(other.name))) properties.push_back(other);
    if (!kept_ && properties.empty()) return;
    WriteCustomProperties(package_, properties);
  }

  const WorkbookModel& model_;
  WorkbookKind kind_;
  const SaveContext& save_;
  const KeptWorkbook* kept_;
  Package package_;
  Compressor* compressor_ = nullptr;  // the save's, for the parts streamed into it
  std::string workbookPart_;
  SharedStringTable keptStrings_;  // the file's, while other sheets show its texts
  SharedStringsWriter strings_{kept_ ? kept_->sharedStringNamespaces : std::string()};
  std::vector<std::string> sheetRelationships_;
};

}  // namespace

std::string WriteWorkbook(const WorkbookModel& model, WorkbookKind kind, Compressor& compressor,
                          const SaveContext& save) {
  return Writer(model, kind, save).Write(compressor).Save(compressor);
}

void WriteWorkbook(const WorkbookModel& model, WorkbookKind kind, Compressor& compressor,
                   const SaveContext& save, const PackageSink& put) {
  Writer(model, kind, save).Write(compressor).Save(compressor, put);
}

std::string WriteWorkbook(const WorkbookModel& model, WorkbookKind kind) {
  Compressor compressor;
  return WriteWorkbook(model, kind, compressor);
}

}  // namespace platform::ooxml::excel
