/*
 * Document properties over a fresh PropertyStore: typed Adds, lookups by name regardless of case
 * or by 1-based position, values converted to each property's type, and the errors for missing,
 * duplicate, mistyped and deleted properties.
 */
#include "platform/office/DocumentProperties.h"

#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"
#include "platform/office/OfficeErrors.h"

namespace platform::office {
namespace {

using automation::Variant;

// Returns the number of a thrown AutomationError, or 0 if f completes; any other exception passes
// through.
long ErrorOf(auto&& f) {
  try {
    f();
  } catch (const automation::AutomationError& e) {
    return e.number();
  }
  return 0;
}

TEST(DocumentProperties, AddLookUpAndConvertByType) {
  int changes = 0;
  // The callback counts changes: the three Adds and one SetValue give 4.
  DocumentProperties props(std::make_shared<PropertyStore>(), [&] { ++changes; });
  props.Add("WriteToQarn", false, msoPropertyTypeBoolean, Variant(false));
  props.Add("QarnGroup0", false, msoPropertyTypeNumber, Variant(3.6));
  props.Add("Template", false, msoPropertyTypeString, Variant(std::string(300, 'x')));

  EXPECT_EQ(props.Count(), 3);
  EXPECT_FALSE(props.Item("writetoqarn")->Value().AsBool());
  // The string "True" is converted to the Boolean property's type.
  props.Item("WRITETOQARN")->SetValue(Variant("True"));
  EXPECT_TRUE(props.Item("WriteToQarn")->Value().AsBool());
  // 3.6 stored as a Number reads back as the int32 4.
  EXPECT_EQ(*props.Item("QarnGroup0")->Value().Get<std::int32_t>(), 4);
  // A 300-character string is cut to 255.
  EXPECT_EQ(props.Item("Template")->Value().AsString().size(), 255u);
  EXPECT_EQ(props.Item(2)->Name(), "QarnGroup0");
  EXPECT_EQ(changes, 4);
}

TEST(DocumentProperties, ErrorsForMissingDuplicateAndDeleted) {
  DocumentProperties props(std::make_shared<PropertyStore>(), nullptr);
  auto p = props.Add("UseFromExcel", false, msoPropertyTypeBoolean, Variant(true));
  EXPECT_EQ(ErrorOf([&] { props.Item("Missing"); }), automation::err::kInvalidProcedureCall);
  // A name differing only in case counts as a duplicate.
  EXPECT_EQ(ErrorOf([&] { props.Add("usefromexcel", false, msoPropertyTypeString, Variant("x")); }),
            kMethodFailed);
  EXPECT_EQ(ErrorOf([&] { props.Item("UseFromExcel")->SetValue(Variant("maybe")); }),
            automation::err::kTypeMismatch);
  p->Delete();
  EXPECT_EQ(props.Count(), 0);
  EXPECT_EQ(ErrorOf([&] { p->Value(); }), kObjectDeleted);
  // The same name added again is a new property; the old object stays deleted.
  props.Add("UseFromExcel", false, msoPropertyTypeBoolean, Variant(false));
  EXPECT_EQ(ErrorOf([&] { p->Name(); }), kObjectDeleted);
}

}  // namespace
}  // namespace platform::office
