// The workbook server's public members called by name as a careless client would: before the step
// that sets the object they work on, with Nothing for Excel or the workbook, or with a workbook
// that was closed. Each gives the result its member promises (an error to the caller, a message,
// an empty entry) and the server process lives on for its other clients.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/Disclaimer.h"
#include "platform/automation/Array.h"
#include "tests/exchange/RetrieveFixture.h"
#include "tests/support/Errors.h"

namespace exchange {
namespace {

namespace automation = platform::automation;
namespace forms = platform::forms;
using automation::Variant;

const std::string kNotSet = automation::StandardDescription(automation::err::kObjectVariableNotSet);

class NullHoldersTest : public RetrieveFixture {
 protected:
  Variant CallByName(std::string_view member, std::vector<Variant>& args) {
    return automation::CallByName(object, member, automation::CallKind::Method, args);
  }
  // GetFiltersForSpreadsheet for the Names given, all of type 0; the entries it gives back.
  std::vector<std::string> Filters(const std::vector<std::string>& names) {
    std::vector<Variant> references, types;
    for (const auto& name : names) {
      references.emplace_back(name);
      types.emplace_back(0);
    }
    std::vector<Variant> args{Variant(automation::Array::Of(references)),
                              Variant(automation::Array::Of(types)), Variant()};
    EXPECT_TRUE(CallByName("GetFiltersForSpreadsheet", args).IsEmpty());
    std::vector<std::string> entries;
    const auto& values = args[2].AsArray();
    for (long i = values.LBound(1); i <= values.UBound(1); ++i)
      entries.push_back(automation::CStr(values(i)));
    return entries;
  }
  bool ServerAlive() { return Server() && !Server()->ended(); }
};

// Every member on a fresh object of a server that has made nothing yet, or given Nothing.
TEST_F(NullHoldersTest, EveryMemberOnAFreshObjectOrWithNothingKeepsTheServerAlive) {
  const Variant nothing{automation::ObjectRef()};
  struct Case {
    std::string label;
    std::string member;
    std::vector<Variant> args;
    long error;                        // raised to the caller, 0 for none
    std::vector<std::string> prompts;  // the boxes the user sees
  };
  const std::vector<Case> cases = {
      {"a workbook's filters before any workbook was made",
       "GetFiltersForSpreadsheet",
       {Variant(automation::Array::Of({Variant("Total")})),
        Variant(automation::Array::Of({Variant(0)})), Variant()},
       0,
       {}},
      {"filters given no array",
       "GetFiltersForSpreadsheet",
       {Variant("Total"), Variant(), Variant()},
       automation::err::kTypeMismatch,
       {}},
      {"the fill before any workbook was made",
       "StoreDataInSpreadsheet",
       {nothing, Variant(), Variant(""), Variant(""), Variant(0)},
       0,
       {kNotSet}},
      {"the end of a run that never began",
       "KillProgressBar",
       {},
       automation::err::kObjectVariableNotSet,
       {}},
      {"a retrieve given Nothing for both", "RetrieveData", {nothing, nothing}, 0, {kNotSet}},
      {"an undo given Nothing for both", "UndoRetrieveData", {nothing, nothing}, 0, {}},
      {"a save given Nothing for both", "SaveQarnRelatedData", {nothing, nothing}, 0, {kNotSet}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    object = machine().classes().CreateObject(kExchangeProgId);
    State().DisclaimerAnswer = std::string(common::kDisclaimerAgreed);
    for (const auto& prompt : c.prompts) user.WillAnswer(forms::vbOK, prompt);
    const std::size_t boxesBefore = user.Boxes().size();
    auto args = c.args;
    Variant result;
    EXPECT_EQ(testing_support::ErrorNumberOf([&] { result = CallByName(c.member, args); }),
              c.error);
    if (c.error == 0) {
      EXPECT_TRUE(result.IsEmpty());
    }
    EXPECT_EQ(user.Boxes().size() - boxesBefore, c.prompts.size());
    EXPECT_TRUE(ServerAlive());
  }
  EXPECT_EQ(Filters({"Total"}), std::vector<std::string>{""});
}

// The filters are read from the object's own workbook; once it is closed every entry is empty.
TEST_F(NullHoldersTest, FiltersOfAClosedWorkbookAreEmpty) {
  const std::string path = "C:\\Temp\\Filters.xlt";
  {
    auto writer = platform::excel::Application::Start(machine());
    auto book = writer->Workbooks()->Add();
    Name(*book, "Total", "Sheet1", "A1");
    Put(*book, "Sheet1", "A1", "42");
    machine().files().CreateFolders("C:\\Temp");
    book->SaveAs(path);
    writer->Quit();
  }
  std::vector<Variant> begin{Variant(1), Variant(path)};
  CallByName("CreateAppAndProgressBar", begin);
  std::vector<Variant> none;
  ASSERT_TRUE(CallByName("CreateNewSpreadsheet", none).AsBool());
  EXPECT_EQ(Filters({"Total", "Missing"}), (std::vector<std::string>{"42", ""}));

  excel->ActiveWorkbook()->Close(false);
  EXPECT_EQ(Filters({"Total", "Missing"}), (std::vector<std::string>{"", ""}));
  EXPECT_TRUE(ServerAlive());
}

// A retrieve without Excel: the session is still checked first; then what needs Excel is passed
// over and the workbook is filled all the same.
TEST_F(NullHoldersTest, ARetrieveWithoutExcelFillsTheWorkbook) {
  auto book = DemoWorkbook();
  std::vector<Variant> args{Variant(automation::ObjectRef()), Variant(automation::ObjectRef(book))};
  erp.faults().contextEmpty = true;
  user.WillAnswer(forms::vbOK);
  EXPECT_EQ(testing_support::ErrorNumberOf([&] { CallByName("RetrieveData", args); }), 513);
  EXPECT_THAT(SheetNames(*book), ::testing::ElementsAre("Customers", "Summary"));

  erp.faults().contextEmpty = false;
  EXPECT_TRUE(CallByName("RetrieveData", args).IsEmpty());
  EXPECT_EQ(Text(*book, "Customers", "A6"), "1004") << "the group has every customer";
  EXPECT_TRUE(ServerAlive());
}
}  // namespace
}  // namespace exchange
