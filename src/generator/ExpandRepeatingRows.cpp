#include "generator/ExpandRepeatingRows.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exchange/records/RepeatingBlocks.h"
#include "platform/automation/AutomationError.h"
#include "platform/forms/FormsHost.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "platform/word/Tables.h"
#include "platform/word/WordConstants.h"

namespace generator::ApplicationSpecificStorage {

namespace word = platform::word;
using exchange::records::RepeatingBlocksTable;
using platform::automation::AutomationError;

namespace {

// A Word call that may fail: the value, or nothing when it failed.
template <class Call>
auto Try(Call&& call) -> std::optional<decltype(call())> {
  try {
    return call();
  } catch (const AutomationError&) {
    return std::nullopt;
  }
}

struct TableMatch {
  std::int32_t count = 0;
  std::int32_t block = 0;
};

std::shared_ptr<word::Selection> SelectionOf(word::Document& document) {
  return document.ActiveWindow()->Selection();
}

// The selection on the bookmark: the range it now covers.
std::shared_ptr<word::Range> GoToBookmark(word::Document& document, const std::string& name) {
  return SelectionOf(document)->GoTo(word::wdGoToBookmark, {}, {}, name);
}

// Whether a position lies within the table, from its first row to the end of its last.
bool TableHolds(const word::Table& table, long position) {
  const auto rows = table.Rows();
  return rows->Item(1)->Range()->Start() <= position &&
         position < rows->Item(rows->Count())->Range()->End();
}

// The text of a second-row cell without its end-of-cell mark; nothing for a cell that is not
// there.
std::optional<std::string> SecondRowText(const word::Table& table, long column) {
  return Try([&] {
    std::string text = table.Cell(2, column)->Range()->Text();
    text.resize(text.size() >= 2 ? text.size() - 2 : 0);
    return text;
  });
}

// Step 1 for one field: the table that holds its bookmark takes its count when one of its
// second-row cells shows the bookmark's text and the count is larger than the table's.
void MatchField(word::Document& document, const RepeatingBlocksTable& blocks, std::int32_t j,
                std::vector<TableMatch>& matches) {
  const auto range = Try([&] { return GoToBookmark(document, blocks.FieldName(j)); });
  if (!range) return;
  const auto inTable = Try([&] { return (*range)->Information(word::wdWithInTable).AsBool(); });
  if (!inTable || !*inTable) return;
  const auto text = Try([&] { return (*range)->Text(); });
  const auto start = Try([&] { return (*range)->Start(); });
  const auto count = Try([&] { return blocks.RecordCount(j); });
  if (!text || !start || !count) return;
  for (std::size_t t = 0; t < matches.size(); ++t) {
    const auto table = Try([&] { return document.Tables()->Item(static_cast<long>(t + 1)); });
    if (!table) continue;
    const auto holds = Try([&] { return TableHolds(**table, *start); });
    if (!holds || !*holds) continue;
    const long columns = Try([&] { return (*table)->Columns()->Count(); }).value_or(0);
    for (long m = 1; m <= columns; ++m) {
      const auto shown = SecondRowText(**table, m);
      if (shown && *shown == *text && matches[t].count < *count) matches[t] = {*count, j};
    }
  }
}

// Step 2 for one table: the block's row copied and pasted count - 1 times.
void RepeatRow(platform::system::Process& process, word::Document& document,
               const RepeatingBlocksTable& blocks, const TableMatch& match) {
  const bool copied = Try([&] {
                        GoToBookmark(document, blocks.FieldName(match.block));
                        const auto selection = SelectionOf(document);
                        selection->SelectRow();
                        selection->Copy();
                        return true;
                      }).value_or(false);
  if (!copied) return;
  for (std::int32_t k = 1; k < match.count; ++k) {
    platform::forms::DoEvents(process);
    Try([&] {
      SelectionOf(document)->Paste();
      return true;
    });
  }
}

}  // namespace

void ExpandRepeatingRows(platform::system::Process& process, word::Document& document,
                         const platform::automation::Variant& RepeatingBlocks) {
  const RepeatingBlocksTable blocks(RepeatingBlocks);
  const auto firstName = Try([&] { return blocks.Count() > 0 ? blocks.FieldName(0) : ""; });
  if (!firstName || firstName->empty()) return;
  const long tables = Try([&] { return document.Tables()->Count(); }).value_or(0);
  std::vector<TableMatch> matches(static_cast<std::size_t>(tables));
  for (std::int32_t j = 0; j < blocks.Count(); ++j) MatchField(document, blocks, j, matches);
  for (const TableMatch& match : matches)
    if (match.count >= 2) RepeatRow(process, document, blocks, match);
}

}  // namespace generator::ApplicationSpecificStorage
