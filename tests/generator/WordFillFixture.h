// Word documents for the generator's fill: form fields on lines and in the second row of tables,
// the RepeatingBlocks table the record fetch returns with them, and a server whose value
// collection and begun documents a test sets as the record loop would.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "exchange/records/PropertyCollection.h"
#include "exchange/records/RepeatingBlocks.h"
#include "platform/automation/Array.h"
#include "platform/word/FormFields.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "platform/word/Story.h"
#include "platform/word/Tables.h"
#include "tests/generator/PapermintFixture.h"

namespace generator {

// A server as the record loop leaves it for the fill: documents begun and the current values. Its
// start-up prepares the run and leaves the loop to the test.
class FillingServer : public MyServer {
 public:
  using MyServer::MyServer;
  platform::automation::Variant performAction(std::string&, std::string&) override { return {}; }
  void BeginDocument() { ++addedDocuments_; }
  exchange::records::PropertyCollectionRef& Values() { return formFieldCollection_; }
};

// One repeating field as row 0 and row 2 of RepeatingBlocks give it.
struct Block {
  std::string name;
  std::int32_t records;
};

inline platform::automation::Variant Blocks(const std::vector<Block>& blocks) {
  using platform::automation::Array;
  using platform::automation::Bound;
  using platform::automation::Variant;
  Array table(Bound{0, exchange::records::kBlockRows - 1},
              Bound{0, static_cast<long>(blocks.size()) - 1});
  for (std::size_t j = 0; j < blocks.size(); ++j) {
    const long column = static_cast<long>(j);
    table(exchange::records::kBlockFieldNameRow, column) = Variant(blocks[j].name);
    table(exchange::records::kBlockRecordCountRow, column) = Variant(blocks[j].records);
    table(exchange::records::kBlockFieldTypeRow, column) = Variant(std::int32_t{0});
  }
  return Variant(std::move(table));
}

// Writes into a document at its selection, the way the designer lays fields out.
class DocumentBuilder {
 public:
  explicit DocumentBuilder(platform::word::Document& document) : document_(document) {}

  platform::word::Selection& selection() { return *document_.ActiveWindow()->Selection(); }

  // A text form field at the selection, its text shown; the selection then stands after it.
  DocumentBuilder& Field(const std::string& name, const std::string& text) {
    auto field =
        document_.FormFields()->Add(*selection().Range(), platform::word::wdFieldFormTextInput);
    field->SetName(name);
    field->TextInput()->EditType(platform::word::wdRegularText, text);
    selection().EndKey(platform::word::wdLine);
    return *this;
  }
  // A form field of another type (a check box, 71), named like a text field.
  DocumentBuilder& OtherField(const std::string& name, long type) {
    Field(name, name);
    platform::word::Story& story = *document_.state()->selectionStory;
    for (const auto& field : story.fields())
      if (field.data.form && field.data.form->name == name) {
        auto data = field.data;
        data.type = type;
        story.SetFieldData(field.id, std::move(data));
        break;
      }
    return *this;
  }
  // A new line after a table or a field.
  DocumentBuilder& Line() {
    while (selection().Information(platform::word::wdWithInTable).AsBool()) selection().MoveDown();
    selection().EndKey(platform::word::wdLine);
    selection().TypeParagraph();
    return *this;
  }
  // A table of `rows` rows with one column per field, the fields (names with the texts they
  // show) in its last row, then a line after it.
  DocumentBuilder& Table(const std::vector<std::pair<std::string, std::string>>& fields,
                         long rows = 2) {
    auto table = document_.Tables()->Add(*selection().Range(), rows, 1);
    for (std::size_t c = 0; c < fields.size(); ++c) {
      if (c > 0) table->Columns()->Add();
      table->Cell(rows, static_cast<long>(c + 1))->Select();
      selection().Collapse();
      Field(fields[c].first, fields[c].second);
    }
    return Line();
  }

 private:
  platform::word::Document& document_;
};

inline std::vector<std::string> FormFieldNames(platform::word::Document& document) {
  std::vector<std::string> names;
  for (const auto& field : document.FormFields()->Items()) names.push_back(field->Name());
  return names;
}

inline std::vector<long> TableRows(platform::word::Document& document) {
  std::vector<long> rows;
  for (const auto& table : document.Tables()->Items()) rows.push_back(table->Rows()->Count());
  return rows;
}

}  // namespace generator
