// The designer's process with its ERP session open and a client holding it, for the pickers and
// the tables chooser that the test dialog shows modal: each is shown as the test dialog shows it
// and the scripted user acts in it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "designer/admin/PickedValues.h"
#include "designer/wizard/SelectedTable.h"
#include "erp/DIVereve.h"
#include "platform/bridge/OutputObject.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/Screen.h"
#include "tests/designer/entry/EntryFixture.h"

namespace designer::admin {

class PickersTest : public entry::EntryTest {
 protected:
  static constexpr auto TM = platform::bridge::ProcedureClass::TemplateManager;

  PickersTest() {
    process->AddClientObject();
    EXPECT_TRUE(erp::DIVereve::EnsureErpSession(*process));
    erp.log().Clear();
  }

  // Shows the form modal through its default instance (`show` does it the form's own way); the
  // user does `act` in it.
  template <class F>
  void Pick(
      std::function<void(F&)> act,
      std::function<void(F&)> show = [](F& form) { form.Show(platform::forms::vbModal); }) {
    user.OnModal(platform::forms::DefaultInstance<F>(*process)->Name(),
                 [act](platform::forms::Form& form) { act(static_cast<F&>(form)); });
    show(*platform::forms::DefaultInstance<F>(*process));
  }

  PickedValues& picked() { return process->State<PickedValues>(); }
  wizard::TableChoice& choice() { return process->State<wizard::TableChoice>(); }
  int Pointer() { return platform::forms::ScreenOf(*process).MousePointer(); }

  // The rows as "code|description", in list order, with "*" after a selected row.
  static std::vector<std::string> Rows(platform::forms::ListView& list) {
    std::vector<std::string> rows;
    for (const auto* row : list.ListItems().All())
      rows.push_back(row->Text() + "|" + row->SubItems(1) + (row->Selected() ? "*" : ""));
    return rows;
  }
  // A text list output whose count may overstate its strings.
  static platform::automation::Variant TextList(std::vector<platform::automation::Variant> texts,
                                                std::int32_t count) {
    auto table = std::make_shared<platform::bridge::OutputObject>();
    table->SetList("getStringAt", {}, std::move(texts));
    table->Set("sizeString", count);
    return platform::automation::Variant(table);
  }
};

}  // namespace designer::admin
