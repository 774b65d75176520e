// Structured references follow their table's columns: a reference to a deleted column reads
// "#REF!", a range of columns that loses an end shrinks to the columns left, and what names no
// deleted column stays as written.
#include <gtest/gtest.h>

#include "platform/excel/FormulaEdits.h"

namespace platform::excel {
namespace {

TEST(EditsAsExcelStructuredReferences, ReferencesToDeletedColumnsReadRef) {
  // Table T over B1:G9; columns C:D (Qty, Mid) deleted.
  const SheetEdit edit = StructuralEdit{1, Area::Columns(3, 4), Shift::Left};
  const DeletedTableColumns t{"T",
                              {"Key", "Qty", "Mid", "Price", "Total", "Unit [kg]"},
                              {false, true, true, false, false, false}};
  const DeletedTableColumns unit{"Other", {"Key", "Unit [kg]"}, {false, true}};
  const DeletedTableColumns deleted[] = {t, unit};
  struct Case {
    const char* before;
    const char* after;
    bool onEditedSheet = false;
    const char* ownTable = "";
  } const cases[] = {
      {"SUM(T[Qty])", "SUM(#REF!)"},
      {"t[[#This Row],[qty]]*2", "#REF!*2"},
      {"T[@Qty]+T[@Key]", "#REF!+T[@Key]"},
      {"T[@[Mid]]", "#REF!"},
      {"SUM(T[[#Headers],[#Data],[Qty]])", "SUM(#REF!)"},
      {"SUM(T[[Qty]:[Total]])", "SUM(T[[Price]:[Total]])"},
      {"SUM(T[[Key]:[Mid]])", "SUM(T[[Key]])"},
      {"T[[#Totals],[Mid]:[Key]]", "T[[#Totals],[Key]]"},
      {"T[ [#This Row], [Qty]:[Total] ]", "T[ [#This Row], [Price]:[Total] ]"},
      {"SUM(T[@[Qty]:[Price]])", "SUM(T[@[Price]])"},
      {"SUM(T[[Qty]:[Mid]])", "SUM(#REF!)"},
      {"SUM(T[[Key]:[Price]])", "SUM(T[[Key]:[Price]])"},
      {"T[#All]+ROWS(T)+ROWS(T[])+T[@]", "T[#All]+ROWS(T)+ROWS(T[])+T[@]"},
      {"T[Unit '[kg']]+T[[Key]:[Unit '[kg']]]", "T[Unit '[kg']]+T[[Key]:[Unit '[kg']]]"},
      {"Other[Unit '[kg']]", "#REF!"},
      {"Other[Qty]+Third[Qty]", "Other[Qty]+Third[Qty]"},
      {"\"T[Qty]\"&T[Key]", "\"T[Qty]\"&T[Key]"},
      {"[1]Data!A1+T[Key]+[1]!T[Qty]", "[1]Data!A1+T[Key]+[1]!T[Qty]"},
      // On the edited sheet the cells move as well.
      {"T[Qty]+H1", "#REF!+F1", true},
      // A table's own column formulas name its columns without its name.
      {"[@Qty]*2+[@Price]", "#REF!*2+[@Price]", true, "T"},
      {"SUM([[#This Row],[Qty]:[Total]])", "SUM([[#This Row],[Price]:[Total]])", true, "T"},
      {"[@Qty]", "[@Qty]", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    const auto edited =
        EditFormula(c.before, FormulaEdit{edit, "Data", c.onEditedSheet, deleted, c.ownTable});
    EXPECT_EQ(edited.value_or(c.before), c.after);
  }
}

}  // namespace
}  // namespace platform::excel
