/*
 * Tests control arrays on a form whose constructor creates element 0 of a combo box array and of a
 * text box array; more elements are loaded at run time. Load copies an existing element's
 * properties into the new one, and the array's wiring callback gives each element a Click handler
 * that records its index. The tests check the copied properties, tab order, bounds, the error
 * numbers for misuse, and that unloading the form keeps only the design elements.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"
#include "tests/platform/forms/FormsTestSupport.h"

namespace platform::forms::testing {
namespace {

using ::testing::ElementsAre;

// Condition rows as the filter editor builds them: element 0 in the design, more loaded later.
class frmRows : public Form {
 public:
  explicit frmRows(system::Process& process) : Form(process, "frmRows") {
    fraRows.Move(0, 0, 6000, 2640);
    ComboBox& first = ctlConstraint.Add(0);
    first.SetContainer(&fraRows);
    first.Move(120, 240, 1695, 315);
    first.SetBackColor(vbButtonFace);
    first.SetEnabled(false);
    first.AddItem("equals");
    TextBox& value = txtValue.Add(0);
    value.SetText("design");
    // Wire applies to element 0 and to each element loaded later, so each handler captures its own
    // index, as the clicks 2 then 0 in the second test show.
    ctlConstraint.Wire([this](ComboBox& box, int index) {
      box.Click = [this, index] { clicks.push_back(index); };
    });
  }
  Frame& fraRows = Add<Frame>("fraRows");
  ControlArray<ComboBox> ctlConstraint{*this, "ctlConstraint"};
  ControlArray<TextBox> txtValue{*this, "txtValue"};
  CommandButton& cmdLast = Add<CommandButton>("cmdLast");
  std::vector<int> clicks;
};

long ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const automation::AutomationError& e) {
    return e.number();
  }
  return 0;
}

TEST(ControlArrays, LoadCopiesTheLowestElementHiddenWithoutItsList) {
  FormsFixture f;
  auto form = New<frmRows>(*f.process);
  // Row 1 copies position, size, colour, enabled state and container from element 0, but it starts
  // hidden with an empty list. Text box text is copied as well.
  ComboBox& row1 = form->ctlConstraint.Load(1);
  EXPECT_TRUE(form->IsLoaded());  // Load of an element loads the form
  EXPECT_EQ(row1.Left(), 120);
  EXPECT_EQ(row1.Top(), 240);
  EXPECT_EQ(row1.Width(), 1695);
  EXPECT_EQ(row1.BackColor(), vbButtonFace);
  EXPECT_FALSE(row1.Enabled());
  EXPECT_EQ(row1.Container(), &form->fraRows);
  EXPECT_FALSE(row1.Visible());
  EXPECT_EQ(row1.ListCount(), 0);
  EXPECT_EQ(row1.Index(), 1);
  EXPECT_EQ(form->txtValue.Load(1).Text(), "design");
  // Tab order: fraRows, cmdLast (members), ctlConstraint(0), txtValue(0) (constructor), then
  // the loaded elements last; setting a TabIndex moves the others along.
  EXPECT_EQ(form->ctlConstraint(0).TabIndex(), 2);
  EXPECT_EQ(row1.TabIndex(), 4);
  // Moving row1 from 4 to 1 shifts every control from 1 to 3 up by one: cmdLast goes from 1 to 2,
  // ctlConstraint(0) from 2 to 3 and txtValue(0) from 3 to 4. txtValue(1) keeps 5.
  row1.SetTabIndex(1);
  EXPECT_EQ(form->cmdLast.TabIndex(), 2);
  EXPECT_EQ(form->ctlConstraint(0).TabIndex(), 3);
  EXPECT_EQ(form->txtValue(1).TabIndex(), 5);
}

TEST(ControlArrays, EveryElementIsWiredWithItsIndex) {
  FormsFixture f;
  auto form = New<frmRows>(*f.process);
  form->ctlConstraint.Load(2).AddItem("x");
  form->ctlConstraint(2).SetListIndex(0);
  form->ctlConstraint(0).SetListIndex(0);
  EXPECT_THAT(form->clicks, ElementsAre(2, 0));
  EXPECT_EQ(&form->Controls<ComboBox>("ctlConstraint", 2), &form->ctlConstraint(2));
  EXPECT_EQ(form->ctlConstraint.LBound(), 0);
  EXPECT_EQ(form->ctlConstraint.UBound(), 2);
  // Index 1 was never loaded, so the array spans 0 to 2 but holds only two elements.
  EXPECT_EQ(form->ctlConstraint.Count(), 2);
}

TEST(ControlArrays, UnloadDestroysRunTimeElementsOnly) {
  FormsFixture f;
  // The client object holds the process, so unloading the form below does not end it.
  f.process->AddClientObject();
  auto form = New<frmRows>(*f.process);
  form->ctlConstraint.Load(1);
  form->ctlConstraint.Load(2);
  struct Case {
    const char* what;
    std::function<void()> call;
    long error;
  } cases[] = {
      {"load an index already there", [&] { form->ctlConstraint.Load(1); },
       err::kObjectAlreadyLoaded},
      {"unload a design element", [&] { form->ctlConstraint.Unload(0); },
       err::kCannotUnloadDesignControl},
      {"unload a missing element", [&] { form->ctlConstraint.Unload(7); },
       err::kControlArrayElementMissing},
      {"use a missing element", [&] { form->ctlConstraint(7); }, err::kControlArrayElementMissing},
  };
  for (auto& c : cases) EXPECT_EQ(ErrorOf(c.call), c.error) << c.what;
  form->ctlConstraint.Unload(2);
  EXPECT_FALSE(form->ctlConstraint.Exists(2));
  form->Unload();
  EXPECT_EQ(form->ctlConstraint.Count(), 1);  // the form loads again, with its design only
  // Four controls remain: fraRows, cmdLast and the two design elements.
  EXPECT_EQ(form->Controls().size(), 4u);
}

TEST(ControlArrays, AnElementMayUnloadItselfInItsOwnHandler) {
  FormsFixture f;
  auto form = New<frmRows>(*f.process);
  form->Show();
  ComboBox& row = form->ctlConstraint.Load(1);
  row.AddItem("x");
  // The handler unloads the element that raised the Click, then keeps running. The Click comes
  // from SetListIndex, and the element is gone once it returns.
  row.Click = [&] {
    form->ctlConstraint.Unload(1);
    form->clicks.push_back(-1);
  };
  row.SetListIndex(0);
  EXPECT_THAT(form->clicks, ElementsAre(-1));
  EXPECT_FALSE(form->ctlConstraint.Exists(1));
}

}  // namespace
}  // namespace platform::forms::testing
