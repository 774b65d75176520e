// What a user's keystrokes do to a text box and an editable combo box with a key filter, each
// against what Windows's edit control gives: a refused key leaves the text and its selection as
// they were; a key that goes through replaces the selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/forms/FormsTestSupport.h"

namespace platform::forms::testing {
namespace {

// A value box of each kind whose KeyPress refuses "-", whose KeyDown refuses Delete while
// `deleteRefused`, and (the combo box) whose Change puts a text holding "!" back to what it was
// before, the caret after its last character.
class frmTyped : public Form {
 public:
  explicit frmTyped(system::Process& process) : Form(process, "frmTyped") {
    txtValue.SetMaxLength(6);
    for (Control* box : {static_cast<Control*>(&txtValue), static_cast<Control*>(&cboValue)}) {
      box->KeyPress = [](int& ascii) {
        if (ascii == '-') ascii = 0;
      };
      box->KeyDown = [this](int& code, int) {
        if (code == vbKeyDelete && deleteRefused) code = 0;
      };
    }
    cboValue.Change = [this] {
      if (cboValue.Text().find('!') == std::string::npos) {
        lastGood = cboValue.Text();
        return;
      }
      cboValue.SetText(lastGood);
      cboValue.SetSelStart(static_cast<long>(lastGood.size()));
    };
  }
  TextBox& txtValue = Add<TextBox>("txtValue");
  ComboBox& cboValue = Add<ComboBox>("cboValue");
  bool deleteRefused = false;
  std::string lastGood;
};

struct KeyCase {
  std::string what;
  std::string text;
  long selStart = 0, selLength = 0;
  // Typed text, or "{DEL}" / "{BS}" for the keys.
  std::vector<std::string> keys;
  bool deleteRefused = false;
  std::string expected;
  long expectedStart = 0, expectedLength = 0;
};

template <class Box>
void Press(Box& box, const std::string& key) {
  if (key == "{DEL}")
    box.UserPressKey(vbKeyDelete);
  else if (key == "{BS}")
    box.UserPressKey(vbKeyBack);
  else
    box.UserType(key);
}

template <class Box>
void TypeInto(frmTyped& form, Box& box, const KeyCase& c) {
  SCOPED_TRACE(box.Name() + ": " + c.what);
  form.deleteRefused = c.deleteRefused;
  form.lastGood = c.text;
  box.SetText(c.text);
  box.UserFocus();
  box.SetSelStart(c.selStart);
  box.SetSelLength(c.selLength);
  for (const std::string& key : c.keys) Press(box, key);
  EXPECT_EQ(box.Text(), c.expected);
  EXPECT_EQ(box.SelStart(), c.expectedStart);
  EXPECT_EQ(box.SelLength(), c.expectedLength);
}

const KeyCase kBothBoxes[] = {
    {"a refused key over a selection", "5000", 0, 4, {"-"}, false, "5000", 0, 4},
    {"a refused key, then one that goes through", "5000", 0, 4, {"-", "0"}, false, "0", 1, 0},
    {"a key typed over a selection", "abcdef", 1, 3, {"x"}, false, "axef", 2, 0},
    {"a key that leaves the text as it was", "abc", 1, 1, {"b"}, false, "abc", 2, 0},
    {"Backspace over a selection", "abcdef", 1, 3, {"{BS}"}, false, "aef", 1, 0},
    {"Backspace at the caret", "abcdef", 2, 0, {"{BS}"}, false, "acdef", 1, 0},
    {"Backspace at the start", "abc", 0, 0, {"{BS}"}, false, "abc", 0, 0},
    {"Delete over a selection", "abcdef", 1, 3, {"{DEL}"}, false, "aef", 1, 0},
    {"Delete at the caret", "abcdef", 2, 0, {"{DEL}"}, false, "abdef", 2, 0},
    {"Delete at the end", "abc", 3, 0, {"{DEL}"}, false, "abc", 3, 0},
    {"Delete refused by KeyDown", "abcdef", 1, 3, {"{DEL}"}, true, "abcdef", 1, 3},
};

TEST(TypedValuesKeysTest, EachKeyDoesToTheTextAndSelectionWhatWindowsDoes) {
  FormsFixture f;
  auto form = New<frmTyped>(*f.process);
  form->Show();
  for (const KeyCase& c : kBothBoxes) {
    TypeInto(*form, form->txtValue, c);
    TypeInto(*form, form->cboValue, c);
  }
  // MaxLength (6) counts the text as it would be with the selection replaced.
  const KeyCase maxLength[] = {
      {"a full box, a key over a selection", "abcdef", 2, 2, {"x"}, false, "abxef", 3, 0},
      {"a full box, a key without a selection", "abcdef", 2, 0, {"x"}, false, "abcdef", 2, 0},
      {"a full box, a selection of one, two keys", "abcdef", 0, 1, {"xy"}, false, "xbcdef", 1, 0},
  };
  for (const KeyCase& c : maxLength) TypeInto(*form, form->txtValue, c);
}

TEST(TypedValuesKeysTest, AChangeHandlersOwnSelectionStandsAfterAKeyItPutBack) {
  FormsFixture f;
  auto form = New<frmTyped>(*f.process);
  form->Show();
  TypeInto(*form, form->cboValue,
      {"a character the handler puts back", "abc", 1, 0, {"!"}, false, "abc", 3, 0});
}

}  // namespace
}  // namespace platform::forms::testing
