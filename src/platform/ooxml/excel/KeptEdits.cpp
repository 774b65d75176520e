// What the kept records of a workbook file make of a structural edit (see FileData.h): each
// builds a new record when something it names moved, and leaves the one it was (shared with
// copies and undo) as it is.
#include <optional>

#include "platform/automation/AutomationError.h"
#include "platform/ooxml/Package.h"
#include "platform/ooxml/Xml.h"
#include "platform/ooxml/excel/KeptParts.h"
#include "platform/ooxml/excel/PartEdits.h"
#include "platform/ooxml/excel/SheetElementEdits.h"

namespace platform::ooxml::excel {
namespace {

using namespace platform::excel;

// A record copied when the first thing in it changes.
template <class Record>
class EditedRecord {
 public:
  explicit EditedRecord(const Record& original) : original_(original) {}

  Record& Get() {
    if (!copy_) copy_.emplace(original_);
    return *copy_;
  }
  std::shared_ptr<const FileData> Result() {
    return copy_ ? std::make_shared<const Record>(std::move(*copy_)) : nullptr;
  }

 private:
  const Record& original_;
  std::optional<Record> copy_;
};

// Texts of kept XML fragments after the edit; those with nothing left go.
template <class Record, class Item, class EditOne>
void EditEach(EditedRecord<Record>& record, const std::vector<Item>& items,
              std::vector<Item> Record::*member, EditOne edit) {
  for (std::size_t i = items.size(); i-- > 0;) {
    auto edited = edit(items[i]);
    if (!edited) continue;
    std::vector<Item>& list = record.Get().*member;
    if (edited->empty())
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    else
      edit.Store(list[i], *edited);
  }
}

// The parts of a record as they stand: edited before, else as the package stored them.
class PartTexts {
 public:
  PartTexts(const EditedParts& edited, const std::shared_ptr<const std::string>& bytes)
      : edited_(edited), bytes_(bytes) {}

  std::string Read(const std::string& part) {
    if (const auto found = edited_.find(part); found != edited_.end()) return *found->second;
    if (!package_) package_ = Package::FromBytes(*bytes_);
    return package_->HasPart(part) ? package_->ReadPart(part) : std::string();
  }

 private:
  const EditedParts& edited_;
  const std::shared_ptr<const std::string>& bytes_;
  std::optional<Package> package_;
};

template <class Record, class EditPart>
void EditParts(EditedRecord<Record>& record, const std::vector<std::string>& parts,
               PartTexts& texts, EditPart edit) {
  for (const std::string& part : parts) {
    std::optional<std::string> edited;
    try {
      const std::string text = texts.Read(part);
      if (!text.empty()) edited = edit(text, part);
    } catch (const automation::AutomationError&) {
      continue;  // a part that cannot be read is not ours to mend: it goes back as stored
    }
    if (edited)
      record.Get().editedParts[part] = std::make_shared<const std::string>(std::move(*edited));
  }
}

struct ElementEdit {
  const FormulaEdit& edit;
  std::optional<std::string> operator()(const KeptElement& element) const {
    return EditSheetElement(element.name, element.xml, edit);
  }
  void Store(KeptElement& element, std::string& xml) const { element.xml = std::move(xml); }
};

struct ValidationEdit {
  const FormulaEdit& edit;
  std::optional<std::string> operator()(const std::string& xml) const {
    return EditValidationElement(xml, edit);
  }
  void Store(std::string& kept, std::string& xml) const { kept = std::move(xml); }
};

// A kept defined name's formula: workbook-level, so it names its sheets.
struct NameEdit {
  const FormulaEdit& edit;
  std::optional<std::string> operator()(const std::string& xml) const {
    if (xml.find('!') == std::string::npos) return std::nullopt;
    pugi::xml_document document = ParseXml(xml, "definedName");
    pugi::xml_node name = document.document_element();
    const auto edited = EditFormula(name.text().get(), {edit.edit, edit.editedSheet, false});
    if (!edited) return std::nullopt;
    name.text().set(edited->c_str());
    return SerializeXmlNode(name);
  }
  void Store(std::string& kept, std::string& xml) const { kept = std::move(xml); }
};

}  // namespace

std::shared_ptr<const FileData> KeptSheet::AfterEdit(std::uint64_t holder,
                                                     const FormulaEdit& edit) const {
  EditedRecord<KeptSheet> record(*this);
  EditEach(record, elements, &KeptSheet::elements, ElementEdit{edit});
  EditEach(record, otherValidations, &KeptSheet::otherValidations, ValidationEdit{edit});
  // The sheet's parts are its original's only: a copy of the sheet writes none of them.
  if (holder == sheetId && package && edit.onEditedSheet) {
    PartTexts texts(editedParts, package);
    EditParts(record, tableParts, texts, [&](const std::string& text, const std::string& part) {
      return EditTablePart(text, part, edit);
    });
    EditParts(record, pivotTableParts, texts,
              [&](const std::string& text, const std::string& part) {
                return EditPivotTablePart(text, part, edit.edit);
              });
    if (!drawingPart.empty())
      EditParts(record, {drawingPart}, texts,
                [&](const std::string& text, const std::string& part) {
                  return EditDrawingPart(text, part, edit.edit);
                });
  }
  return record.Result();
}

std::shared_ptr<const FileData> KeptWorkbook::AfterEdit(std::uint64_t holder,
                                                        const FormulaEdit& edit) const {
  (void)holder;
  EditedRecord<KeptWorkbook> record(*this);
  EditEach(record, otherNames, &KeptWorkbook::otherNames, NameEdit{edit});
  if (pivotCacheParts.empty() && chartParts.empty()) return record.Result();
  PartTexts texts(editedParts, bytes);
  EditParts(record, pivotCacheParts, texts, [&](const std::string& text, const std::string& part) {
    return EditPivotCachePart(text, part, edit);
  });
  // A chart's series name their sheet.
  const FormulaEdit named{edit.edit, edit.editedSheet, false};
  EditParts(record, chartParts, texts, [&](const std::string& text, const std::string& part) {
    return EditChartPart(text, part, named);
  });
  return record.Result();
}

}  // namespace platform::ooxml::excel
