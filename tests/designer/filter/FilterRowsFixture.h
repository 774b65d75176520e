// The filter editor on a small template of one field per domain type, "Filter Rows" in Word and
// in Excel: customers with a number ("long"), a name ("string"), a group ("enum": 1 Retail, 2
// Wholesale, 3 Export), a credit limit ("double"), a date, a time and notes ("text"). A test
// stores filters for it in the ERP before it opens the editor, which loads the whole template.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/UserControl1.h"
#include "model/DesignerContext.h"
#include "platform/automation/Text.h"
#include "tests/designer/filter/FilterEditorFixture.h"

namespace designer::filter {

class FilterRowsTest : public FilterEditorTest, public ::testing::WithParamInterface<int> {
 protected:
  static constexpr const char* kExcelTemplate = "Filter Rows.xlt";
  static constexpr const char* kWordTemplate = "Filter Rows.dot";

  FilterRowsTest() {
    Sql("INSERT INTO fields (name, table_code, position, description, domain) VALUES "
        "('SACUSCUSSEEN', 'SACUSCUS', 8, 'Last seen', 'TIMESTAMP')");
    for (const auto& [name, host] : {std::pair{kWordTemplate, 1}, std::pair{kExcelTemplate, 2}}) {
      const std::string t = std::string("'") + name + "'";
      Sql("INSERT INTO templates (name, description, host_kind, main_table) VALUES (" + t +
          ", 'Filter rows', " + std::to_string(host) + ", 'SACUSCUS')");
      Sql("INSERT INTO template_groups (template, group_id, qarn_table, parent_group, repeating) "
          "VALUES (" +
          t + ", 1, 'SACUSCUS', 0, 3)");
      int sequence = 0;
      for (const auto& [reference, column] : kFields)
        Sql("INSERT INTO template_properties (template, group_id, sequence, reference, "
            "qarn_column, description) SELECT " +
            t + ", 1, " + std::to_string(++sequence) + ", '" + reference + "', name, description " +
            "FROM fields WHERE name = '" + column + "'");
    }
    book->Worksheets()->Item(1L)->SetName("Sheet1");
  }

  bool InExcel() const { return GetParam() == 2; }
  std::string TemplateName() const { return InExcel() ? kExcelTemplate : kWordTemplate; }

  // Stores a filter of a field of the fixture: operator (plus 9 and fixed value 2 for a cell),
  // join code ("0" first, "1" and, "2" or) and text.
  void StoreFilter(const std::string& reference, int filterId, const std::string& andOr,
                   int filterType, const std::string& text, int fixedValue = 1) {
    Sql("INSERT INTO template_filters (template, group_id, sequence, filter_id, and_or, "
        "filter_type, filter, fixed_value) SELECT template, group_id, sequence, " +
        std::to_string(filterId) + ", '" + andOr + "', '" + std::to_string(filterType) + "', '" +
        platform::automation::Replace(text, "'", "''") + "', " + std::to_string(fixedValue) +
        " FROM template_properties WHERE template = '" + TemplateName() + "' AND reference = '" +
        reference + "'");
  }

  // The editor on the whole template, no field loaded yet.
  frmFilterData& Open() {
    if (InExcel())
      ShowFromExcel("", TemplateName());
    else
      ShowFromWord("", TemplateName());
    return StartUp();
  }
  // The user clicks the field's node.
  frmFilterData& Click(const std::string& key) {
    Editor().trvFilterData.UserClickNode(NodeAt(key));
    return Editor();
  }

  // The field's working filters, one line each: type, And (1) or Or (2), text.
  std::vector<std::string> Filters(const std::string& key) {
    std::vector<std::string> lines;
    if (const auto filters = Editor().ConstraintCollections.Item(key))
      for (const auto& filter : *filters)
        lines.push_back(std::to_string(filter->FilterType) + " " +
                        std::to_string(filter->AndOrConstraint) + " " + filter->Filter);
    return lines;
  }

  std::shared_ptr<control::UserControl1> Joiner(int row) {
    return std::dynamic_pointer_cast<control::UserControl1>(Editor().ctlConjunctor(row).Object());
  }
  // Neither And nor Or, or which one.
  std::string JoinerState(int row) {
    const auto joiner = Joiner(row);
    return joiner->AndSelected() ? "And" : joiner->OrSelected() ? "Or" : "";
  }

  // The user's edits of row i.
  void Operator(int row, int code) { Editor().ctlConstraint(row).UserSelect(code); }
  void Type(int row, const std::string& text) { Editor().ctlField(row).UserType(text); }
  void Source(int row, int position) { Editor().ctlFilterType(row).UserSelect(position); }

  static constexpr std::pair<const char*, const char*> kFields[] = {
      {"Number", "SACUSCUSCUSTNO"}, {"Name", "SACUSCUSNAME"},   {"Group", "SACUSCUSGROUP"},
      {"Limit", "SACUSCUSLIMIT"},   {"Since", "SACUSCUSSINCE"}, {"Seen", "SACUSCUSSEEN"},
      {"Notes", "SACUSCUSNOTES"}};
};

inline std::string HostName(const ::testing::TestParamInfo<int>& info) {
  return info.param == 2 ? "Excel" : "Word";
}

}  // namespace designer::filter
