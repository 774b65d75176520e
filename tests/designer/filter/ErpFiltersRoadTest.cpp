// A filter set through the editor's rows, stored by OK, and read back by the simulated ERP's
// selection: every value control's text, in the user's regional settings, selects the records the
// designer meant, in Word and in Excel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "erpsim/RecordSelection.h"
#include "platform/system/Locale.h"
#include "tests/designer/filter/FilterRowsFixture.h"

namespace designer::filter {
namespace {

using platform::automation::Date;
using Customers = std::vector<std::string>;

class ErpFiltersRoad : public FilterRowsTest {
 protected:
  ErpFiltersRoad() {
    // The customers were last seen on 1 to 4 May 2024 at 8 in the morning; the second one's name
    // holds a quote.
    Sql("INSERT INTO record_values (table_code, record_id, field, value) SELECT 'SACUSCUS', "
        "record_id, 'SACUSCUSSEEN', '2024-05-0' || record_id || ' 08:00:00' FROM records WHERE "
        "table_code = 'SACUSCUS'");
    Sql("UPDATE record_values SET value = 'O''Neil Supply' WHERE table_code = 'SACUSCUS' AND "
        "record_id = 2 AND field = 'SACUSCUSNAME'");
  }

  // The customer numbers a retrieve of the template selects.
  Customers Selected() {
    const erpsim::RecordSelection selection =
        erpsim::SelectTemplateRecords(erp.server().statements(), TemplateName(), "", {}, "1");
    EXPECT_EQ(selection.message, "");
    Customers numbers;
    for (const std::int64_t id : selection.recordIds) numbers.push_back(std::to_string(1000 + id));
    return numbers;
  }
};

struct Case {
  const char* what;
  const char* field;
  std::function<void(frmFilterData&)> edit;
  Customers selected;
};

TEST_P(ErpFiltersRoad, WhatTheRowsStoreSelectsTheRecordsTheDesignerMeant) {
  const Case cases[] = {
      {"a number",
       "Number",
       [this](frmFilterData&) {
         Operator(0, 3);
         Type(0, "1002");
       },
       {"1003", "1004"}},
      {"a text with a quote",
       "Name",
       [this](frmFilterData&) {
         Operator(0, 1);
         Type(0, "O'Neil Supply");
       },
       {"1002"}},
      {"an enumeration value",
       "Group",
       [this](frmFilterData& editor) {
         Operator(0, 1);
         editor.ctlFieldEnum(0).UserSelect(2);
       },
       {"1003"}},
      {"a decimal comma of the user's settings",
       "Limit",
       [this](frmFilterData&) {
         machine().locale().SetValue("sDecimal", ",");
         machine().locale().SetValue("sThousand", ".");
         Operator(0, 5);
         Type(0, "12000,5");
       },
       {"1001", "1003", "1004"}},
      {"a picked date",
       "Since",
       [this](frmFilterData& editor) {
         Operator(0, 4);
         editor.ctlDTPicker(0).UserSetValue(Date::FromCivil(2021, 6, 1));
       },
       {"1003", "1004"}},
      {"a picked time with the user's separator",
       "Seen",
       [this](frmFilterData& editor) {
         machine().locale().SetValue("sTime", ".");
         Operator(0, 3);
         editor.ctlDTPicker(0).UserSetValue(Date::FromCivil(2024, 5, 2, 12, 0, 0));
       },
       {"1003", "1004"}},
      {"two conditions joined by Or",
       "Number",
       [this](frmFilterData&) {
         Operator(0, 1);
         Type(0, "1001");
         Joiner(0)->SetOrSelectedValue(true);
         Operator(1, 1);
         Type(1, "1004");
       },
       {"1001", "1004"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sql("DELETE FROM template_filters");
    auto& editor = Open();
    Click(c.field);
    c.edit(editor);
    editor.cmdOK.UserClick();
    ASSERT_FALSE(editor.IsLoaded());
    EXPECT_EQ(Selected(), c.selected);
  }
}

INSTANTIATE_TEST_SUITE_P(Hosts, ErpFiltersRoad, ::testing::Values(1, 2), HostName);

}  // namespace
}  // namespace designer::filter
