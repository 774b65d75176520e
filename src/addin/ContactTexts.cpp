// The text members: texts of Knobwork's group that the add-in workbook shows in the user's
// language.
#include "addin/Contact.h"
#include "addin/General.h"
#include "common/TextLoader.h"

namespace addin {

namespace {

// Numbers of the texts that common::GetResourceString loads for this process.
constexpr long kTextOneCell = 301;
constexpr long kTextNoCellName = 302;
constexpr long kTextSelectCellForm = 400;
constexpr long kTextSelectCellOk = 401;
constexpr long kTextSelectCellCancel = 402;

}  // namespace

// Only the two exact keys "one cell" and "no cell name" are matched, case included; any other key,
// the empty one too, gives an empty string.
std::string Contact::GetStringForExcel(const std::string& myString) {
  if (myString == "one cell") return common::GetResourceString(process(), kTextOneCell);
  if (myString == "no cell name") return common::GetResourceString(process(), kTextNoCellName);
  return {};
}

// The three captions are handed back through the reference parameters; the returned Variant is
// always empty.
Contact::Variant Contact::GetLabelsForSelectCell(std::string& aFormCaption,
                                                 std::string& anOkCaption,
                                                 std::string& aCancelCaption) {
  aFormCaption = common::GetResourceString(process(), kTextSelectCellForm);
  anOkCaption = common::GetResourceString(process(), kTextSelectCellOk);
  aCancelCaption = common::GetResourceString(process(), kTextSelectCellCancel);
  return Variant();
}

// The question comes back through aQuestion, not through the empty Variant returned.
Contact::Variant Contact::GetQuestionToRefresh(std::string& aQuestion) {
  aQuestion = QuestionToRefresh(process());
  return Variant();
}

}  // namespace addin
