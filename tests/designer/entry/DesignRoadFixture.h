// The design road as the template's macros start it, for tests that need a template designed
// through it: Marrowby's classes and the Office file formats on an EntryTest machine; a test
// starts the field selection dialog on an open template and chooses fields as a designer does.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "apps/marrowby/Marrowby.h"
#include "designer/select/frmMain.h"
#include "platform/automation/DispatchObject.h"
#include "platform/ooxml/excel/PackageWorkbookFiles.h"
#include "platform/ooxml/word/DocxFiles.h"
#include "tests/designer/entry/EntryFixture.h"

namespace designer::entry {

// A field's text without the blank in front that marks some fields in Excel.
inline std::string_view Unmarked(std::string_view text) {
  return text.starts_with(' ') ? text.substr(1) : text;
}

class DesignRoadFixture : public EntryTest {
 protected:
  DesignRoadFixture() {
    marrowby::Install(machine());
    platform::ooxml::InstallWordFiles(machine());
    platform::ooxml::excel::InstallWorkbookFiles(machine());
  }

  // What a template's macro does: create the designer's class by its ProgID, call StartMarrowby
  // and let the object go. The dialog then holds the process; its start-up step runs 100 ms later.
  select::frmMain& StartMarrowby(std::string_view progId,
                                 const platform::automation::Variant& document,
                                 const platform::automation::Variant& application,
                                 std::string_view templateName) {
    {
      auto designer = machine().classes().CreateObject(progId);
      std::vector<platform::automation::Variant> arguments{
          document, application, platform::automation::Variant(std::string(templateName))};
      platform::automation::CallByName(designer, "StartMarrowby",
                                       platform::automation::CallKind::Method, arguments);
    }
    process = machine().RunningProcess(marrowby::kExeName);
    if (!process) throw std::runtime_error("no designer process");
    machine().clock().Advance(100);
    auto dialog = platform::forms::FindDefaultInstance<select::frmMain>(*process);
    if (!dialog || !dialog->IsLoaded()) throw std::runtime_error("no field selection dialog");
    return *dialog;
  }

  // The designer clicks a table in the tree, then a field of its field list, then Select.
  static void Choose(select::frmMain& dialog, std::string_view table, std::string_view field) {
    platform::forms::Node* node = nullptr;
    for (platform::forms::Node* each : dialog.TreeView1.Nodes().All())
      if (each->Text() == table) node = each;
    ASSERT_NE(node, nullptr) << table;
    dialog.TreeView1.UserClickNode(*node);
    platform::forms::ListItem* item = nullptr;
    for (auto* each : dialog.ListView1.ListItems().All())
      if (Unmarked(each->Text()) == field) item = each;
    ASSERT_NE(item, nullptr) << field;
    dialog.ListView1.UserClickItem(*item);
    dialog.cmdSelect.UserClick();
  }
};

}  // namespace designer::entry
