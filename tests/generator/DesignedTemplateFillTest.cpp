// A template as the designer's Word writer makes it, filled for all records of a request: the
// order lines' field table gets one row per line and every form field its value, in document order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/writer/FieldInsertion.h"
#include "generator/CreateWordDocument.h"
#include "model/DesignerContext.h"
#include "model/Nodes.h"
#include "model/Tree.h"
#include "platform/system/FileSystem.h"
#include "tests/generator/WordFillFixture.h"

namespace generator {
namespace {

namespace word = platform::word;
using platform::automation::Variant;

class DesignedTemplateFillTest : public PapermintFixture {
 protected:
  // Builds a table node whose fields are string property nodes, each keyed and described by its
  // own name. The node's table name is the path's first eight characters, so both "SAORDHDR$ 1|"
  // and the nested "SAORDHDR$ 1|SAORDLIN by order$ 4|" give "SAORDHDR".
  static std::shared_ptr<model::TableNode> Node(const std::string& fullpath,
                                                const std::vector<std::string>& fields) {
    auto node = std::make_shared<model::TableNode>();
    node->Fullpath = fullpath;
    node->QarnTable = fullpath.substr(0, 8);
    node->Repeating = 3;
    for (const auto& name : fields) {
      auto field = std::make_shared<model::PropertyNode>();
      field->OfficeFieldName = name;
      field->Description = name;
      field->Direction = 1;
      field->DomainType = "string";
      node->AddPropertyChild(field, name);
    }
    return node;
  }

  // The designer writes the order number and the order lines' fields into a template for all
  // records and saves it.
  void DesignTemplate(std::string_view path) {
    auto designer = machine().StartProcess({.exeName = "Marrowby", .title = "Marrowby"});
    auto app = word.StartWord();
    auto document = app->Documents()->Add();
    // The designer's writer reads its host from this state, so the Word application and the new
    // document must be set here before any field is inserted.
    auto& context = designer->State<model::DesignerContext>();
    context.HostKind = model::kWord;
    context.MultiDocument = false;
    context.WordApplication = app;
    context.WordDocument = document;
    auto root = Node("SAORDHDR$ 1|", {"OrderNo"});
    auto lines = Node("SAORDHDR$ 1|SAORDLIN by order$ 4|", {"LineItem", "LineQty"});
    // The order lines hang under the order header and only the root goes into the tree; the writer
    // reaches the lines through the root.
    root->AddTableChild(lines, lines->Fullpath);
    designer->State<model::Tree>().AddTableNode(root, root->Fullpath);
    designer::writer::InsertSelectedFields(*designer, 3);
    // The lines' fields must come out as one table, the table the fill later grows.
    ASSERT_EQ(document->Tables()->Count(), 1);
    machine().files().CreateFolders(platform::system::FolderOf(path));
    document->SaveAs(path);
    // The template is already saved under path, so Word quits without saving a second time.
    app->Quit(word::wdDoNotSaveChanges);
  }
};

TEST_F(DesignedTemplateFillTest, TwoOrdersOfFiveLinesGiveFiveLineRowsFilledInDocumentOrder) {
  DesignTemplate("C:\\Users\\user\\Temp\\Offer.dot");
  // Arguments in order: Word document type 1, one document, run mode 0, request 17, document mode
  // 0.
  auto& server = Prepare<FillingServer>(Line("1", "1", "0", "17", "0"));
  server.readCommandString();
  server.BeginDocument();
  const std::vector<std::vector<std::string>> rows = {{"S-1001", "bolt", "4"},
                                                      {"S-1001", "nut", "9"},
                                                      {"S-1001", "washer", "2"},
                                                      {"S-1002", "hinge", "1"},
                                                      {"S-1002", "screw", "12"}};
  std::vector<std::string> names, expected;
  std::vector<Variant> values;
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      // Each record gives the three names in the same order, so 5 rows yield 15 name/value pairs
      // with OrderNo repeated for every line.
      names.push_back(std::vector<std::string>{"OrderNo", "LineItem", "LineQty"}[c]);
      values.emplace_back(row[c]);
      expected.push_back(row[c]);
    }
  }
  exchange::records::AddValuesToCollection(server.Values(), names, values);

  ApplicationSpecificStorage::CreateWordDocument(
      *process, server, Blocks({{"OrderNo", 5}, {"LineItem", 5}, {"LineQty", 5}}));

  auto document = server.Application()->ActiveDocument();
  // The table keeps its first row and gains one row per line: 1 + 5 = 6.
  EXPECT_EQ(TableRows(*document), std::vector<long>{6});
  std::vector<std::string> results;
  for (const auto& field : document->FormFields()->Items()) results.push_back(field->Result());
  // Read in document order, the field results give back the values row by row, in the order they
  // were added.
  EXPECT_EQ(results, expected);
  EXPECT_TRUE(user.Boxes().empty());
}

}  // namespace
}  // namespace generator
