/*
 * Holds a workbook's sheets, defined names, styles and document properties, and keeps formulas,
 * names and file records following every rename, copy and structural edit. Sheet and name ids come
 * from counters that only grow; names_ stays sorted by id, which FindName's binary search relies
 * on. Lookups by scope and name, by reference and in listed order use caches rebuilt lazily behind
 * validity flags. An edit checks refusals first, charges a copy of the account before moving any
 * cell, runs FollowBeforeMove, moves the cells, runs FollowEdit for names, tracked references,
 * array formulas and file records, and ends in Touch().
 */
#include "platform/excel/WorkbookModel.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "platform/automation/AutomationError.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Text.h"
#include "platform/excel/ArrayFormulas.h"
#include "platform/excel/CopiedFormulas.h"
#include "platform/excel/FormulaFollowing.h"
#include "platform/excel/FormulaText.h"
#include "platform/excel/ModelMeasure.h"
#include "platform/excel/NumberFormat.h"
#include "platform/excel/TableCopyName.h"
#include "platform/excel/TableHeaderNames.h"
#include "platform/excel/ValidationEdits.h"

namespace platform::excel {
namespace {

using automation::EqualsIgnoreCase;
using automation::FoldCase;

// The sheet and the areas of a reference, as the key of the index by reference.
std::string ReferenceKey(const Reference& reference) {
  // Example: sheet 3 with the area rows 1 to 2 of column 1 gives "3:1,1,2,1". Anchors and lost
  // areas are not part of the key, so a lookup must check the record again.
  std::string key = std::to_string(reference.sheet);
  for (const Area& a : reference.areas)
    key += ":" + std::to_string(a.top) + "," + std::to_string(a.left) + "," +
           std::to_string(a.bottom) + "," + std::to_string(a.right);
  return key;
}

[[noreturn]] void RaiseExcel(std::string description) {
  automation::Raise(kExcelError, "Excel", std::move(description));
}

// Removes spaces only, not tabs or other blanks.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Splits at commas outside quotes.
std::vector<std::string_view> SplitAreas(std::string_view text) {
  std::vector<std::string_view> parts;
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\'') quoted = !quoted;
    if (text[i] == ',' && !quoted) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

// One key for a name and the sheet it belongs to (0: the workbook).
std::string ScopedKey(SheetId scope, std::string_view name) {
  // Example: "0!Total" for a workbook name, "3!Total" for one scoped to sheet 3.
  return std::to_string(scope) + "!" + std::string(name);
}

// Gives every formula text of the sheet's cells (their formulas and validations) to `rewrite`,
// with the cell's row and column, which changes it in place; `formula` sees each cell formula
// after that. A rewrite renames what a plain formula does not name (sheets) or does not reach by
// (tables), wherever the text stands, so the rows' marks hold, and a formula held by many cells
// is rewritten once for all of them that `place` (row, column) puts alike: a rewrite that reads
// a text otherwise in some cells (a table's own column formulas) tells them apart by it.
template <typename Rewrite, typename Formula, typename Place>
void RewriteFormulas(SheetModel& sheet, const Rewrite& rewrite, const Formula& formula,
                     const Place& place) {
  // What each formula held by many cells became where `place` puts its cell (none where the
  // rewrite left it), beside the formula, kept so that its other cells still hold it with others
  // as they come.
  using Key = std::pair<const CellFormula*, decltype(place(0L, 0L))>;
  std::map<Key, std::pair<HeldFormula, std::optional<HeldFormula>>> rewritten;
  // Gives nothing when the rewrite left the text alone, so unchanged formulas keep being shared.
  auto rewriteHeld = [&](const CellFormula& held, long row, long column) {
    CellFormula copy = held;
    std::string text = copy.text;
    rewrite(text, row, column);
    if (text == copy.text) return std::optional<HeldFormula>();
    copy.text = std::move(text);
    return std::optional<HeldFormula>(std::move(copy));
  };
  for (auto&& [row, data] : sheet.RowsInPlace())
    for (Cell& cell : data.cells) {
      if (!cell.HasExtras()) continue;
      if (const CellFormula* f = cell.formula(); f && !cell.FormulaAlone()) {
        const Key key{f, place(row, cell.column)};
        auto it = rewritten.find(key);
        // The first cell met for a key does the rewrite; later cells with the same formula and
        // place reuse its result, so they end up sharing one held formula again.
        if (it == rewritten.end())
          it = rewritten
                   .emplace(key,
                            std::pair(*HeldFormula::Of(cell), rewriteHeld(*f, row, cell.column)))
                   .first;
        if (it->second.second) cell.SetFormula(*it->second.second);
        formula(*cell.formula());
      } else if (CellFormula* own = cell.SoleFormula()) {
        std::string text = own->text;
        rewrite(text, row, cell.column);
        if (text != own->text) own->text = std::move(text);
        formula(*own);
      }
      // Validation formulas are not shared and are rewritten cell by cell.
      if (CellValidation* v = cell.validation()) {
        rewrite(v->formula1, row, cell.column);
        rewrite(v->formula2, row, cell.column);
      }
    }
}

// The same, for a rewrite that reads a text alike wherever it stands.
template <typename Rewrite, typename Formula>
void RewriteFormulas(SheetModel& sheet, const Rewrite& rewrite, const Formula& formula) {
  // The place is always 0, so every cell sharing a formula uses one key and one rewrite.
  RewriteFormulas(
      sheet, [&](std::string& text, long, long) { rewrite(text); }, formula,
      [](long, long) { return 0; });
}

// The sheet's formulas and file record, where they name the sheet `from`, naming `to`.
void RenameIn(SheetModel& sheet, std::string_view from, std::string_view to) {
  RewriteFormulas(
      sheet,
      [&](std::string& text) {
        if (auto renamed = RenameSheetIn(text, from, to)) text = std::move(*renamed);
      },
      [](const CellFormula&) {});
  // AfterRename gives a new record only when something changed; otherwise the old one stays.
  if (sheet.fileData)
    if (auto renamed = sheet.fileData->AfterRename(sheet.id(), from, to)) sheet.fileData = renamed;
}

// The sheet's formulas, where they name the table `from`, naming `to`.
void RenameTableInSheet(SheetModel& sheet, std::string_view from, std::string_view to) {
  RewriteFormulas(
      sheet,
      [&](std::string& text) {
        if (auto edited = RenameTableIn(text, from, to)) text = std::move(*edited);
      },
      [](const CellFormula&) {});
}

// What Excel names a copy of the sheet `name`: its name without a copy's number, cut at a whole
// character so that the first free " (n)" after it keeps within 31 units ("Data" and "Data (2)"
// both give "Data (3)" once "Data (2)" stands).
template <class Taken>
std::string CopyName(std::string_view name, Taken taken) {
  // A trailing " (n)" with 1 to 9 digits is removed first; open > 0 keeps a name that is only "
  // (2)" from becoming empty.
  if (name.ends_with(')'))
    if (const auto open = name.rfind(" ("); open != std::string_view::npos && open > 0) {
      const std::string_view digits = name.substr(open + 2, name.size() - open - 3);
      if (!digits.empty() && digits.size() < 10 &&
          std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        name = name.substr(0, open);
    }
  // Example: for "Data (2)" the base is "Data"; "Data (2)" is taken, so the loop returns "Data
  // (3)".
  for (long n = 2;; ++n) {
    std::string copy = CutForSuffix(name, " (" + std::to_string(n) + ")", kMaxSheetName);
    if (!taken(copy)) return copy;
  }
}

}  // namespace

WorkbookModel::WorkbookModel() : properties_(std::make_shared<office::PropertyStore>()) {}

// Sheets and properties are copied deeply, so the clone and the original change apart; file
// records are shared as pointers to const, and the account is rebuilt for the copy.
std::unique_ptr<WorkbookModel> WorkbookModel::Clone() const {
  auto copy = std::make_unique<WorkbookModel>();
  for (const auto& sheet : sheets_) copy->sheets_.push_back(std::make_unique<SheetModel>(*sheet));
  copy->names_ = names_;
  copy->styles_ = styles_;
  copy->properties_ = std::make_shared<office::PropertyStore>(*properties_);
  copy->nextSheetId_ = nextSheetId_;
  copy->nextNameId_ = nextNameId_;
  copy->activeSheet = activeSheet;
  copy->fileData = fileData;
  copy->created = created;
  copy->account_ = ModelAccount(*copy, account_);
  copy->shortcuts_ = shortcuts_;
  return copy;
}

SheetModel* WorkbookModel::FindSheet(SheetId id) const {
  for (const auto& sheet : sheets_)
    if (sheet->id() == id) return sheet.get();
  return nullptr;
}

SheetModel* WorkbookModel::FindSheet(std::string_view name) const {
  for (const auto& sheet : sheets_)
    if (EqualsIgnoreCase(sheet->name, name)) return sheet.get();
  return nullptr;
}

// 1-based position, or 0 when no sheet has that id.
long WorkbookModel::IndexOf(SheetId id) const {
  for (std::size_t i = 0; i < sheets_.size(); ++i)
    if (sheets_[i]->id() == id) return static_cast<long>(i + 1);
  return 0;
}

// Example: with code names Sheet1 and Sheet3 in use this gives Sheet2; the comparison ignores
// case.
std::string WorkbookModel::NextCodeName() const {
  for (long n = 1;; ++n) {
    std::string codeName = "Sheet" + std::to_string(n);
    const bool used = std::any_of(sheets_.begin(), sheets_.end(), [&](const auto& s) {
      return EqualsIgnoreCase(s->codeName, codeName);
    });
    if (!used) return codeName;
  }
}

SheetModel& WorkbookModel::Insert(std::unique_ptr<SheetModel> sheet, std::size_t position) {
  // A position past the end appends.
  position = std::min(position, sheets_.size());
  SheetModel& ref = *sheet;
  sheets_.insert(sheets_.begin() + static_cast<long>(position), std::move(sheet));
  // The first sheet added to an empty workbook becomes its active sheet.
  if (activeSheet == 0) activeSheet = ref.id();
  InvalidateNameOrder();
  Touch();
  return ref;
}

SheetModel& WorkbookModel::AddSheet(std::string name, std::size_t position) {
  // Sheet names are unique without regard to case, so "data" is refused beside "Data".
  if (!IsValidSheetName(name) || FindSheet(name)) RaiseExcel(kSheetNameRefusedText);
  // The id counter only grows, so a deleted sheet's id is never given out again.
  return Insert(std::make_unique<SheetModel>(nextSheetId_++, std::move(name), NextCodeName()),
                position);
}

void WorkbookModel::RenameSheet(SheetId id, std::string_view name) {
  SheetModel* sheet = FindSheet(id);
  if (!sheet) RaiseExcel("The sheet has been deleted.");
  SheetModel* other = FindSheet(name);
  // Renaming a sheet to its own name in other letters passes, since other is the sheet itself.
  if (!IsValidSheetName(name) || (other && other != sheet)) RaiseExcel(kSheetNameRefusedText);
  // Formulas name sheets by their names, so they follow the new one, as Excel rewrites them.
  const std::string from = sheet->name;
  sheet->name = std::string(name);
  // Every sheet, since a formula on any sheet may name this one.
  for (auto& s : sheets_) RenameIn(*s, from, name);
  for (auto& n : names_)
    if (auto* formula = std::get_if<std::string>(&n.refersTo))
      if (auto renamed = RenameSheetIn(*formula, from, name)) *formula = std::move(*renamed);
  if (fileData)
    if (auto renamed = fileData->AfterRename(0, from, name)) fileData = renamed;
  InvalidateNameOrder();
  Touch();
}

void WorkbookModel::DeleteSheet(SheetId id) {
  // Names scoped to the sheet go with it; erase_if keeps names_ in id order.
  std::erase_if(names_, [&](const DefinedNameRecord& n) { return n.scope == id; });
  InvalidateNameIndex();
  InvalidateReferenceIndex();
  // Workbook names pointing at the sheet are kept but marked lost, and then read as "#REF!".
  for (auto& n : names_)
    if (auto* ref = std::get_if<Reference>(&n.refersTo); ref && ref->sheet == id) ref->lost = true;
  for (auto& weak : tracked_)
    if (auto ref = weak.lock(); ref && ref->sheet == id) ref->lost = true;
  // Found before the erase; afterwards index - 1 is the position of the sheet that followed.
  const long index = IndexOf(id);
  std::erase_if(sheets_, [&](const auto& s) { return s->id() == id; });
  if (activeSheet == id) {
    activeSheet = 0;
    // Excel shows the next visible sheet, else the one before.
    for (std::size_t i = static_cast<std::size_t>(index - 1); i < sheets_.size(); ++i)
      if (sheets_[i]->visible == xlSheetVisible) {
        activeSheet = sheets_[i]->id();
        break;
      }
    for (std::size_t i = std::min<std::size_t>(index - 1, sheets_.size());
         activeSheet == 0 && i > 0; --i)
      if (sheets_[i - 1]->visible == xlSheetVisible) activeSheet = sheets_[i - 1]->id();
  }
  InvalidateNameOrder();
  Touch();
}

bool WorkbookModel::CopiedWithSheet(const DefinedNameRecord& name, SheetId sourceId) {
  if (name.scope == sourceId) return true;
  const auto* ref = std::get_if<Reference>(&name.refersTo);
  // A workbook Name on the sheet, unless the sheet has a Name of its own spelled alike: the
  // sheet's formulas read that one, so the copy's must too.
  return name.scope == 0 && ref && ref->sheet == sourceId && !FindName(sourceId, name.name);
}

SheetModel& WorkbookModel::CopySheet(SheetId sourceId, std::size_t position) {
  const SheetModel* source = FindSheet(sourceId);
  if (!source) RaiseExcel("The sheet has been deleted.");
  std::string name =
      CopyName(source->name, [&](const std::string& taken) { return FindSheet(taken); });
  const SheetId copyId = nextSheetId_++;
  SheetModel& result = Insert(
      std::make_unique<SheetModel>(*source, copyId, std::move(name), NextCodeName()), position);
  // A snapshot, because DefineName below adds to names_ while it would be walked.
  const std::vector<DefinedNameRecord> snapshot = names_;
  for (const DefinedNameRecord& n : snapshot) {
    if (!CopiedWithSheet(n, sourceId)) continue;
    NameTarget target = n.refersTo;
    // Only a reference is pointed at the copy here; formula texts are left naming the source
    // sheet.
    if (auto* r = std::get_if<Reference>(&target); r && r->sheet == sourceId) r->sheet = copyId;
    // Every name copied, workbook names included, becomes a name scoped to the copy, keeping its
    // visibility and file attributes.
    const NameId id = DefineName(copyId, n.name, std::move(target));
    FindName(id)->visible = n.visible;
    FindName(id)->fileAttributes = n.fileAttributes;
  }
  Touch();
  return result;
}

std::vector<SheetModel*> WorkbookModel::CopySheets(const std::vector<SheetId>& sources,
                                                   std::size_t position) {
  // Charged for all the sheets before any copy is made, on a copy of the account that is then
  // dropped.
  ChargeCopies(sources);
  std::vector<SheetModel*> copies;
  // position++ keeps the copies side by side in the order of their sources.
  for (SheetId source : sources) copies.push_back(&CopySheet(source, position++));
  // What a copy names among the sheets copied with it, it names among the copies.
  for (std::size_t i = 0; i < sources.size(); ++i)
    for (SheetModel* copy : copies) RenameIn(*copy, FindSheet(sources[i])->name, copies[i]->name);
  PointCopiedNames(sources, copies);
  NameCopiedTables(copies);
  return copies;
}

void WorkbookModel::PointCopiedNames(const std::vector<SheetId>& sources,
                                     const std::vector<SheetModel*>& copies) {
  // Only names scoped to one of the copies are pointed on; workbook names and the sources' names
  // stay.
  auto isCopy = [&](SheetId scope) {
    return std::any_of(copies.begin(), copies.end(),
                       [&](const SheetModel* copy) { return copy->id() == scope; });
  };
  for (DefinedNameRecord& n : names_) {
    if (!isCopy(n.scope)) continue;
    for (std::size_t i = 0; i < sources.size(); ++i) {
      if (auto* ref = std::get_if<Reference>(&n.refersTo); ref && ref->sheet == sources[i])
        ref->sheet = copies[i]->id();
      if (auto* formula = std::get_if<std::string>(&n.refersTo))
        if (auto renamed = RenameSheetIn(*formula, FindSheet(sources[i])->name, copies[i]->name))
          *formula = std::move(*renamed);
    }
  }
  InvalidateReferenceIndex();
}

void WorkbookModel::ChargeCopies(const std::vector<SheetId>& sources) const {
  std::uint64_t bytes = 0;
  for (SheetId source : sources)
    if (const SheetModel* sheet = FindSheet(source)) bytes += SheetCopyBytes(*sheet);
  ModelAccount charged = account_;
  charged.Charge(bytes);
}

void WorkbookModel::NameCopiedTables(const std::vector<SheetModel*>& copies) {
  // Seeded with every table name and defined name in the workbook, folded to one case.
  std::set<std::string> taken;  // folded: tables and defined names share their names
  for (const auto& sheet : sheets_)
    if (sheet->fileData)
      for (const FileData::Table& table : sheet->fileData->Tables())
        taken.insert(FoldCase(table.name));
  for (const DefinedNameRecord& n : names_) taken.insert(FoldCase(n.name));
  std::vector<std::pair<std::string, std::string>> renamed;
  for (SheetModel* copy : copies) {
    if (!copy->fileData) continue;
    std::map<std::string, std::string> names;
    for (const FileData::Table& table : copy->fileData->Tables()) {
      std::string name = CopiedTableName(
          table.original, [&](const std::string& n) { return taken.insert(FoldCase(n)).second; });
      renamed.emplace_back(table.name, name);
      names.emplace(table.name, std::move(name));
    }
    if (auto named = copy->fileData->WithTableNames(names)) copy->fileData = named;
  }
  // Each copy's formulas take every table renamed in any copy, so a formula naming a table on
  // another copied sheet follows it too.
  for (SheetModel* copy : copies)
    for (const auto& table : renamed) RenameTableInSheet(*copy, table.first, table.second);
}

// `except` lets the table being renamed on `sheet` keep its own name in other letters; a defined
// name of that spelling blocks the name as a table would.
bool WorkbookModel::TableNameTaken(std::string_view name, SheetId sheet,
                                   std::string_view except) const {
  for (const auto& s : sheets_)
    if (s->fileData)
      for (const FileData::Table& table : s->fileData->Tables())
        if (EqualsIgnoreCase(table.name, name) &&
            !(s->id() == sheet && EqualsIgnoreCase(table.name, except)))
          return true;
  return std::any_of(names_.begin(), names_.end(),
                     [&](const DefinedNameRecord& n) { return EqualsIgnoreCase(n.name, name); });
}

void WorkbookModel::RenameTable(SheetId id, std::string_view from, std::string_view to) {
  SheetModel* sheet = FindSheet(id);
  if (!sheet) RaiseExcel("The sheet has been deleted.");
  if (!IsValidDefinedName(to) || TableNameTaken(to, id, from))
    RaiseExcel("The name that you entered is not valid, or another table or name has it.");
  // Gives nothing when the sheet has no record or no table of that name, which raises below.
  auto renamed = sheet->fileData ? sheet->fileData->WithTableRenamed(id, from, to) : nullptr;
  if (!renamed) RaiseExcel("The sheet has no table of that name.");
  sheet->fileData = std::move(renamed);
  // Formulas name a table by its name, so they follow the new one, as Excel rewrites them.
  for (auto& s : sheets_) RenameTableInSheet(*s, from, to);
  for (auto& n : names_)
    if (auto* formula = std::get_if<std::string>(&n.refersTo))
      if (auto edited = RenameTableIn(*formula, from, to)) *formula = std::move(*edited);
  Touch();
}

std::string WorkbookModel::NextSheetName() const {
  for (long n = 1;; ++n) {
    std::string name = "Sheet" + std::to_string(n);
    // The first "SheetN" no sheet is named, e.g. Sheet2 when Sheet1 and Sheet3 exist.
    if (!FindSheet(name)) return name;
  }
}

// Rebuilt only after an invalidation; DefineName and DeleteName keep a valid index up to date
// themselves.
void WorkbookModel::IndexNames() const {
  if (indexValid_) return;
  byScopeAndName_.Clear();
  for (const DefinedNameRecord& n : names_)
    byScopeAndName_.Insert(ScopedKey(n.scope, n.name), n.id);
  indexValid_ = true;
}

// Binary search: names get ascending ids as they are appended and removals keep the order.
DefinedNameRecord* WorkbookModel::FindName(NameId id) {
  const auto found =
      std::lower_bound(names_.begin(), names_.end(), id,
                       [](const DefinedNameRecord& n, NameId wanted) { return n.id < wanted; });
  return found != names_.end() && found->id == id ? &*found : nullptr;
}

const DefinedNameRecord* WorkbookModel::FindName(NameId id) const {
  return const_cast<WorkbookModel*>(this)->FindName(id);
}

DefinedNameRecord* WorkbookModel::FindName(SheetId scope, std::string_view name) {
  IndexNames();
  const NameId* id = byScopeAndName_.Find(ScopedKey(scope, name));
  return id ? FindName(*id) : nullptr;
}

// A name scoped to a sheet is found only with the sheet named; text with no sheet finds workbook
// names only.
DefinedNameRecord* WorkbookModel::FindNameByText(std::string_view text) {
  // "Total", or with its sheet as Excel writes it or otherwise ("'Sheet1'!Total").
  const auto split = SplitSheet(text);
  if (!split) return nullptr;
  if (!split->sheet) return FindName(0, text);
  const SheetModel* sheet = FindSheet(*split->sheet);
  return sheet ? FindName(sheet->id(), split->areas) : nullptr;
}

std::string WorkbookModel::NameText(const DefinedNameRecord& record) const {
  if (record.scope == 0) return record.name;
  const SheetModel* sheet = FindSheet(record.scope);
  // Example: "Sheet1!Total"; a scope whose sheet is gone gives "#REF!Total".
  return (sheet ? QuoteSheetName(sheet->name) : std::string("#REF")) + "!" + record.name;
}

NameId WorkbookModel::DefineName(SheetId scope, std::string_view name, NameTarget refersTo) {
  if (!IsValidDefinedName(name)) RaiseExcel("The name that you entered is not valid.");
  Touch();
  // Redefining an existing name in the same scope keeps its id and only changes what it refers to.
  if (DefinedNameRecord* existing = FindName(scope, name)) {
    existing->refersTo = std::move(refersTo);
    InvalidateReferenceIndex();
    return existing->id;
  }
  DefinedNameRecord record;
  record.id = nextNameId_++;
  record.name = std::string(name);
  record.scope = scope;
  record.refersTo = std::move(refersTo);
  names_.push_back(std::move(record));
  // Valid indexes are updated for the new name; invalid ones will include it when rebuilt.
  if (indexValid_) byScopeAndName_.Insert(ScopedKey(scope, name), names_.back().id);
  if (referencesValid_) IndexReference(names_.back());
  InvalidateNameOrder();
  return names_.back().id;
}

// An unknown id removes nothing, but the listed order is still dropped and the change marked.
void WorkbookModel::DeleteName(NameId id) {
  if (const DefinedNameRecord* record = FindName(id)) {
    if (indexValid_) byScopeAndName_.Erase(ScopedKey(record->scope, record->name));
    if (const auto* ref = std::get_if<Reference>(&record->refersTo); referencesValid_ && ref) {
      if (auto found = byReference_.find(ReferenceKey(*ref)); found != byReference_.end())
        std::erase(found->second, id);
    }
    // The record's offset in names_ is found from its address.
    names_.erase(names_.begin() + (record - names_.data()));
  }
  InvalidateNameOrder();
  Touch();
}

const std::vector<NameId>& WorkbookModel::SortedNames() const {
  if (sortedValid_) return sorted_;
  std::vector<std::pair<std::string, NameId>> keyed;
  keyed.reserve(names_.size());
  for (const auto& n : names_) keyed.emplace_back(FoldCase(NameText(n)), n.id);
  // Sorted by folded text, then by id for names whose text folds alike.
  std::sort(keyed.begin(), keyed.end());
  sorted_.clear();
  for (const auto& keyedId : keyed) sorted_.push_back(keyedId.second);
  sortedValid_ = true;
  return sorted_;
}

void WorkbookModel::RetargetName(NameId id, NameTarget refersTo) {
  DefinedNameRecord* record = FindName(id);
  // An unknown id is ignored and nothing is marked changed.
  if (!record) return;
  record->refersTo = std::move(refersTo);
  InvalidateReferenceIndex();
  Touch();
}

void WorkbookModel::IndexReference(const DefinedNameRecord& record) const {
  const auto* ref = std::get_if<Reference>(&record.refersTo);
  // Names with formula targets and lost references are never indexed by reference.
  if (ref && !ref->lost) byReference_[ReferenceKey(*ref)].push_back(record.id);
}

void WorkbookModel::IndexReferences() const {
  if (referencesValid_) return;
  byReference_.clear();
  for (const DefinedNameRecord& n : names_) IndexReference(n);
  referencesValid_ = true;
}

const DefinedNameRecord* WorkbookModel::FindNameByReference(const Reference& reference) const {
  IndexReferences();
  const auto found = byReference_.find(ReferenceKey(reference));
  if (found == byReference_.end()) return nullptr;
  // The listed order: by the folded text, then by id (SortedNames).
  const DefinedNameRecord* first = nullptr;
  std::string firstKey;
  for (NameId id : found->second) {
    const DefinedNameRecord* record = FindName(id);
    const auto* ref = record ? std::get_if<Reference>(&record->refersTo) : nullptr;
    // The key leaves out what it does not encode, so each candidate is compared again and a lost
    // one is skipped.
    if (!ref || ref->lost || ref->sheet != reference.sheet || ref->areas != reference.areas)
      continue;
    std::string key = FoldCase(NameText(*record));
    // Picks the name SortedNames would list first, without building that list.
    if (!first || key < firstKey || (key == firstKey && id < first->id)) {
      first = record;
      firstKey = std::move(key);
    }
  }
  return first;
}

std::string WorkbookModel::FormatTarget(const NameTarget& target) const {
  if (const auto* formula = std::get_if<std::string>(&target)) return *formula;
  const Reference& ref = std::get<Reference>(target);
  const SheetModel* sheet = FindSheet(ref.sheet);
  // Each area with its sheet, "#REF!" for a deleted sheet's and in place of one whose cells all
  // went.
  const std::string prefix = sheet ? QuoteSheetName(sheet->name) + "!" : "#REF!";
  std::string text = "=";
  for (std::size_t i = 0; i < ref.areas.size(); ++i) {
    // Text starts as "=", so every area after the first is preceded by a comma.
    if (text.size() > 1) text += ",";
    if (ref.AreaLost(i)) {
      text += sheet ? prefix + "#REF!" : prefix;
      continue;
    }
    text +=
        prefix + FormatArea(ref.areas[i], i < ref.anchors.size() ? ref.anchors[i] : AreaAnchors{});
  }
  return text;
}

NameTarget WorkbookModel::ParseRefersTo(std::string_view formula, SheetId currentSheet,
                                        bool asWritten) const {
  formula = Trim(formula);
  // Text that is not a formula becomes a string constant with its quotes doubled: say "hi" gives
  // ="say ""hi""" and empty text gives ="".
  if (formula.empty() || formula.front() != '=') {
    std::string quoted = "=\"";
    for (char c : formula) {
      if (c == '"') quoted += '"';
      quoted += c;
    }
    return quoted + "\"";
  }
  const std::string_view body = Trim(formula.substr(1));
  Reference ref;
  std::vector<bool> lost;
  for (std::string_view part : SplitAreas(body)) {
    const auto split = SplitSheet(Trim(part));
    // Anything not read as sheet and areas stays a formula, kept as written after trimming.
    if (!split) return std::string(formula);
    // Areas with no sheet named belong to the current sheet; for a workbook-scoped name (current
    // sheet 0) that makes the whole text a formula.
    SheetId sheetId = currentSheet;
    if (split->sheet) {
      const SheetModel* sheet = FindSheet(*split->sheet);
      if (!sheet) return std::string(formula);
      sheetId = sheet->id();
    }
    // "Sheet1!#REF!": an area whose cells were deleted, in its place among the others.
    const bool gone = split->sheet && split->areas == "#REF!";
    // A lost area gets a placeholder anchor and cell, so anchors and areas stay aligned.
    if (gone) ref.anchors.emplace_back();
    auto areas = gone ? std::vector<Area>{Area::Cell(1, 1)} : ParseAreas(split->areas, ref.anchors);
    // Areas on different sheets cannot make one reference and stay a formula.
    if (sheetId == 0 || !areas || (ref.sheet != 0 && ref.sheet != sheetId))
      return std::string(formula);
    ref.sheet = sheetId;
    ref.areas.insert(ref.areas.end(), areas->begin(), areas->end());
    // The flag given covers only the areas just added; earlier ones keep theirs.
    lost.resize(ref.areas.size(), gone);
  }
  // A reference with no cells left is a formula ("=Sheet1!#REF!"), as Excel keeps it.
  if (std::all_of(lost.begin(), lost.end(), [](bool gone) { return gone; }))
    return std::string(formula);
  for (std::size_t i = 0; i < lost.size(); ++i)
    if (lost[i]) ref.LoseArea(i);
  // Anchors are kept only when asked for and when at least one differs from the default.
  if (!asWritten || std::all_of(ref.anchors.begin(), ref.anchors.end(),
                                [](const AreaAnchors& a) { return a == AreaAnchors{}; }))
    ref.anchors.clear();
  return ref;
}

namespace {

// A file's record after the edit. Rows deleted in several areas reach it as deletions of each
// area alone, from the bottom one up, so that what it holds follows edits it knows; the formulas
// and Names of the model follow them at once.
std::shared_ptr<const FileData> RecordAfter(const FileData& record, std::uint64_t holder,
                                            const FormulaEdit& edit) {
  const auto* deletes = std::get_if<RowDeletes>(&edit.edit);
  // Any edit other than row deletions goes to the record unchanged.
  if (!deletes) return record.AfterEdit(holder, edit);
  std::shared_ptr<const FileData> after;
  // Bottom area first, so each deletion leaves the rows of the areas above where they were; null
  // when no step changed the record.
  for (auto area = deletes->areas().rbegin(); area != deletes->areas().rend(); ++area) {
    const SheetEdit one = StructuralEdit{deletes->sheet(), *area, Shift::Up};
    const FormulaEdit alone{one, edit.editedSheet, edit.onEditedSheet, edit.deletedColumns,
                            edit.ownTable};
    if (auto next = (after ? *after : record).AfterEdit(holder, alone)) after = std::move(next);
  }
  return after;
}

}  // namespace

void WorkbookModel::FollowEdit(const SheetEdit& edit,
                               std::span<const DeletedTableColumns> deleted) {
  // Dropped first, since the references below move.
  InvalidateReferenceIndex();
  const SheetId editedId = EditedSheet(edit);
  // Callers have checked the sheet exists; the result is used unchecked.
  const std::string editedName = FindSheet(editedId)->name;
  for (auto& n : names_) {
    if (auto* ref = std::get_if<Reference>(&n.refersTo)) {
      std::visit([&](const auto& e) { Adjust(*ref, e); }, edit);
    } else {
      // A formula text is edited as seen from its scope: a name scoped to the edited sheet reads
      // unqualified references as that sheet's.
      EditFormulaInPlace(std::get<std::string>(n.refersTo),
                         FormulaEdit{edit, editedName, n.scope == editedId, deleted});
    }
  }
  // References nobody holds any more are dropped before the rest follow the edit.
  std::erase_if(tracked_, [](const auto& weak) { return weak.expired(); });
  for (auto& weak : tracked_)
    if (auto ref = weak.lock()) std::visit([&](const auto& e) { Adjust(*ref, e); }, edit);
  for (auto& sheet : sheets_) {
    const FormulaEdit formulaEdit{edit, editedName, sheet->id() == editedId, deleted};
    // Array formulas move only on the edited sheet.
    if (formulaEdit.onEditedSheet) FollowArrayFormulas(*sheet, edit);
    if (sheet->fileData)
      if (auto after = RecordAfter(*sheet->fileData, sheet->id(), formulaEdit))
        sheet->fileData = after;
  }
  if (fileData)
    if (auto after = RecordAfter(*fileData, 0, FormulaEdit{edit, editedName, false, deleted}))
      fileData = after;
}

std::unique_ptr<CellBlock> WorkbookModel::FollowEdit(const CellBlock& copies,
                                                     const SheetEdit& edit) const {
  // Gives nothing when the block needs no change: copied from another workbook, from a deleted
  // sheet, or untouched by the edit.
  if (copies.sourceBook != this) return nullptr;
  const SheetModel* source = FindSheet(copies.sourceSheet);
  if (!source) return nullptr;
  const std::string editedName = FindSheet(EditedSheet(edit))->name;
  const FormulaEdit formulaEdit{edit, editedName, copies.sourceSheet == EditedSheet(edit)};
  // The block's formulas read as at its source, where they follow the edit as the source's do;
  // the source itself may move, whole or in part (copies inserted inside it), and each copy's
  // references move from where its source cell went. The block keeps its size.
  std::unique_ptr<CellBlock> moved;
  // The block is copied only at the first change, so an unchanged block costs no copy.
  auto copy = [&]() -> CellBlock& {
    if (!moved) moved = std::make_unique<CellBlock>(copies);
    return *moved;
  };
  // Only an insertion on the source's own sheet can move the source cells.
  if (const auto* insert = std::get_if<StructuralEdit>(&edit); insert && formulaEdit.onEditedSheet)
    if (auto cells = MovedByInsertion(copies.source, *insert)) copy().moved = cells;
  CopiesEdited edited(copies, formulaEdit, account_);
  for (const auto& [offset, data] : copies.rows)
    for (std::size_t k = 0; k < data.cells.size(); ++k)
      if (auto formula = edited.Of(data.cells[k], copies.source.top + offset))
        copy().rows.at(offset).cells[k].SetFormula(std::move(*formula));
  return moved;
}

// Raises 1004 with Excel's text at the first check that refuses: array formulas, then the sheet's
// record, then for insertions what the sheet's own cells allow. Deletions get only the first two.
void WorkbookModel::RefuseWhatExcelRefuses(const SheetEdit& edit) const {
  const SheetModel* sheet = FindSheet(EditedSheet(edit));
  if (const std::string refusal = ArrayRefusal(*sheet, edit); !refusal.empty()) RaiseExcel(refusal);
  if (sheet->fileData) {
    const std::string refusal = sheet->fileData->Refusal(FormulaEdit{edit, sheet->name, true});
    if (!refusal.empty()) RaiseExcel(refusal);
  }
  if (const auto* inserts = std::get_if<RowInserts>(&edit)) {
    sheet->RefuseRowsAbove(inserts->areas());
  } else if (const auto* one = std::get_if<StructuralEdit>(&edit)) {
    if (one->shift == Shift::Down) sheet->RefuseShiftDown(one->area);
    if (one->shift == Shift::Right) sheet->RefuseShiftRight(one->area);
  }
}

std::string WorkbookModel::DeleteRefusal(SheetId sheetId, const std::vector<Area>& areas,
                                         Shift shift) const {
  // Gives the refusal as text instead of raising; empty when the deletion may go ahead.
  if (!FindSheet(sheetId)) return "The sheet has been deleted.";
  try {
    // Each area is asked as a deletion alone.
    for (const Area& area : areas) RefuseWhatExcelRefuses(StructuralEdit{sheetId, area, shift});
  } catch (const automation::AutomationError& refused) {
    return refused.description();
  }
  return {};
}

std::vector<DeletedTableColumns> WorkbookModel::FollowBeforeMove(const SheetEdit& edit,
                                                                 ModelAccount& account) {
  const SheetId editedId = EditedSheet(edit);
  SheetModel& edited = *FindSheet(editedId);
  const std::string editedName = edited.name;
  // As the edited sheet's record holds them before it follows the edit itself.
  std::vector<DeletedTableColumns> deleted =
      edited.fileData ? edited.fileData->DeletedColumns(FormulaEdit{edit, editedName, true})
                      : std::vector<DeletedTableColumns>{};
  FormulaFollower follower(sheets_, edit, editedName, deleted, shortcuts_);
  // Charged before any formula is unshared or followed, so a refused charge leaves the workbook
  // untouched.
  follower.Charge(account);
  for (auto& sheet : sheets_)
    if (sheet->id() != editedId)
      UnshareGroupsUnlike(*sheet, FormulaEdit{edit, editedName, false, deleted}, account);
  UnshareFormulas(edited, account);
  follower.Follow();
  return deleted;
}

void WorkbookModel::InsertCells(SheetId sheetId, const Area& area, Shift shift,
                                const CellBlock* copies) {
  SheetModel* sheet = FindSheet(sheetId);
  if (!sheet) RaiseExcel("The sheet has been deleted.");
  const SheetEdit edit = StructuralEdit{sheetId, area, shift};
  RefuseWhatExcelRefuses(edit);
  // The copies, and the shared formulas the edit takes apart, are charged before any cell moves,
  // to a copy of the account that counts them until they are put down: a refusal leaves the
  // workbook as it was.
  ModelAccount charged = account_;
  // Excel inserts the cells first and then pastes its copies, so the copies' formulas name what
  // their source's name after the insertion: the block follows the edit first, and what its
  // copies' formulas make is worked out from it, before anything changes.
  const auto moved = copies ? FollowEdit(*copies, edit) : nullptr;
  const CellBlock* pasted = moved ? moved.get() : copies;
  std::optional<CopiedFormulas> formulas;
  if (copies) {
    // The pasted cells and what the sheet's record makes of them are charged before the formulas
    // are built.
    charged.Charge(PasteCharge(*pasted, area) + PasteRecordBytes(sheetId, *copies, area));
    formulas.emplace(*pasted, CopiesCover(*pasted, area), charged,
                     shortcuts_.filledColumnsHeldOnce);
    charged.Charge(formulas->bytes());
  }
  // Cells move only after every charge above went through.
  const auto deleted = FollowBeforeMove(edit, charged);
  if (shift == Shift::Down)
    sheet->InsertShiftDown(area, charged);
  else
    sheet->InsertShiftRight(area, charged);
  FollowEdit(edit, deleted);
  if (copies) {
    PasteBlockOver(*pasted, *formulas, *sheet, styles_, area, charged);
    FollowPaste(sheetId, *pasted, area);
  } else {
    // Without copies, the new cells take the formats and validations beside them.
    InheritFormats(*sheet, area, shift);
    InheritValidations(*sheet, area, shift);
  }
  Touch();
}

void WorkbookModel::InsertRows(const RowInserts& inserts) {
  SheetModel* sheet = FindSheet(inserts.sheet());
  if (!sheet) RaiseExcel("The sheet has been deleted.");
  RefuseWhatExcelRefuses(inserts);
  ModelAccount charged = account_;
  const auto deleted = FollowBeforeMove(inserts, charged);
  sheet->InsertRowsAbove(inserts.areas(), charged);
  // Rows inserted for earlier areas push later ones down: areas rows 3-4 and 10 give new rows 3-4
  // and, with above = 2, row 12.
  long above = 0;
  for (const Area& a : inserts.areas()) {
    // Rows inserted past the sheet's end are gone.
    if (a.top + above <= kMaxRows) {
      const Area inserted = Area::Rows(a.top + above, std::min(a.bottom + above, kMaxRows));
      InheritFormats(*sheet, inserted, Shift::Down);
      InheritValidations(*sheet, inserted, Shift::Down);
    }
    // Counted even when the area fell past the sheet's end.
    above += a.RowCount();
  }
  FollowEdit(inserts, deleted);
  Touch();
}

void WorkbookModel::DeleteCells(SheetId sheetId, const Area& area, Shift shift) {
  SheetModel* sheet = FindSheet(sheetId);
  if (!sheet) RaiseExcel("The sheet has been deleted.");
  const SheetEdit edit = StructuralEdit{sheetId, area, shift};
  RefuseWhatExcelRefuses(edit);
  ModelAccount charged = account_;
  const auto deleted = FollowBeforeMove(edit, charged);
  if (shift == Shift::Up)
    sheet->DeleteShiftUp(area, charged);
  else
    sheet->DeleteShiftLeft(area, charged);
  FollowEdit(edit, deleted);
  Touch();
}

void WorkbookModel::DeleteRows(const RowDeletes& deletes) {
  SheetModel* sheet = FindSheet(deletes.sheet());
  if (!sheet) RaiseExcel("The sheet has been deleted.");
  // Asked area by area, as a deletion of that area alone, so that every check of the sheet's
  // record sees an edit it knows.
  for (const Area& area : deletes.areas())
    RefuseWhatExcelRefuses(StructuralEdit{deletes.sheet(), area, Shift::Up});
  ModelAccount charged = account_;
  const auto deleted = FollowBeforeMove(deletes, charged);
  // All areas are deleted in one step, after all were checked.
  sheet->DeleteRows(deletes.areas(), charged);
  FollowEdit(deletes, deleted);
  Touch();
}

void WorkbookModel::InsertColumns(SheetId sheet, const std::vector<Area>& areas) {
  EditColumns(sheet, areas, Shift::Right);
}

void WorkbookModel::DeleteColumns(SheetId sheet, const std::vector<Area>& areas) {
  EditColumns(sheet, areas, Shift::Left);
}

void WorkbookModel::EditColumns(SheetId sheetId, const std::vector<Area>& areas, Shift shift) {
  const SheetModel* sheet = FindSheet(sheetId);
  if (!sheet) RaiseExcel("The sheet has been deleted.");
  // An area right of another is edited first, which leaves what the other's refusal looks at
  // where it was: each is asked as it stands now.
  for (const Area& area : areas) RefuseWhatExcelRefuses(StructuralEdit{sheetId, area, shift});
  // Every area is checked before the first column moves.
  if (shift == Shift::Right) sheet->RefuseColumnsLeftOf(areas);
  // Right to left, so the columns of areas still to be edited stay where they are; each step
  // checks, charges and marks the change again.
  for (auto area = areas.rbegin(); area != areas.rend(); ++area) {
    if (shift == Shift::Right)
      InsertCells(sheetId, *area, shift);
    else
      DeleteCells(sheetId, *area, shift);
  }
}

PastedCells WorkbookModel::PasteOf(const CellBlock& copies, const Area& covered) const {
  // Copies from another workbook (or a sheet since deleted) name no source record, but land on
  // the sheet's all the same.
  const SheetModel* source = copies.sourceBook == this ? FindSheet(copies.sourceSheet) : nullptr;
  // With no source sheet the id is 0 and no source record is given.
  return {source ? source->id() : 0, copies.source, source ? source->fileData.get() : nullptr,
          covered, copies.moved};
}

std::uint64_t WorkbookModel::PasteRecordBytes(SheetId sheetId, const CellBlock& copies,
                                              const Area& covered) const {
  const SheetModel* sheet = FindSheet(sheetId);
  // A sheet with no record charges nothing for it.
  if (!sheet || !sheet->fileData) return 0;
  return sheet->fileData->PasteBytes(sheetId, PasteOf(copies, covered));
}

void WorkbookModel::FollowPaste(SheetId sheetId, const CellBlock& copies, const Area& covered) {
  SheetModel* sheet = FindSheet(sheetId);
  if (!sheet || !sheet->fileData) return;
  // The record is replaced only when the paste changed it.
  if (auto pasted = sheet->fileData->AfterPaste(sheetId, PasteOf(copies, covered)))
    sheet->fileData = pasted;
}

Area WorkbookModel::Paste(SheetId sheetId, const CellBlock& copies, const Area& destination) {
  SheetModel* sheet = FindSheet(sheetId);
  if (!sheet) RaiseExcel("The sheet has been deleted.");
  // What the sheet's record makes of the copies is charged with them, before anything changes.
  ModelAccount charged = account_;
  // Charged for the area the copies would cover at the destination, before PasteBlock changes
  // anything.
  charged.Charge(PasteRecordBytes(sheetId, copies, PastedArea(copies.source, destination)));
  const Area covered =
      PasteBlock(copies, *sheet, styles_, destination, charged, shortcuts_.filledColumnsHeldOnce);
  FollowPaste(sheetId, copies, covered);
  Touch();
  return covered;
}

void WorkbookModel::FollowHeaderWrites(SheetId sheetId, std::span<const Area> written,
                                       const automation::LocaleInfo& locale) {
  SheetModel* sheet = FindSheet(sheetId);
  if (!sheet || !sheet->fileData) return;
  auto touches = [&](long row, long column) {
    return std::any_of(written.begin(), written.end(),
                       [&](const Area& area) { return area.Contains(row, column); });
  };
  // Only tables with a cell written in their header row are worked on.
  for (const TableHeader& table : sheet->fileData->TableHeaders()) {
    const Area& header = table.header;
    std::vector<std::optional<std::string>> shown(table.columns.size());
    bool touched = false;
    for (long c = header.left; c <= header.right; ++c) {
      if (!touches(header.top, c)) continue;
      const Cell* cell = std::as_const(*sheet).FindCell(header.top, c);
      // A written header cell gives the text it shows under its number format and the locale, an
      // empty one gives ""; unwritten columns stay empty optionals.
      shown[static_cast<std::size_t>(c - header.left)] =
          cell ? FormatCellText(cell->value, styles_.Get(cell->style).numberFormat, locale)
               : std::string();
      touched = true;
    }
    if (!touched) continue;
    const std::vector<std::string> names = HeaderColumnNames(table.columns, shown);
    WriteHeaderCells(*sheet, header, names);
    // Formulas and records are rewritten only when some column's name changed.
    if (names != table.columns) RenameColumns(sheetId, table, names);
    Touch();
  }
}

void WorkbookModel::WriteHeaderCells(SheetModel& sheet, const Area& header,
                                     const std::vector<std::string>& names) {
  SheetModel::RowCursor cursor = sheet.NoRow();
  for (long c = header.left; c <= header.right; ++c) {
    const std::string& name = names[static_cast<std::size_t>(c - header.left)];
    const Cell* cell = std::as_const(sheet).FindCell(header.top, c);
    // A cell already holding exactly that text without a formula is left alone.
    if (cell && !cell->formula() && cell->value.Text() == std::optional<std::string_view>(name))
      continue;
    // A header holds text, never a formula or a number, as Excel keeps it.
    sheet.ValueCell(header.top, c, cursor).SetConstant(CellValue(name));
  }
}

void WorkbookModel::RenameColumns(SheetId sheetId, const TableHeader& table,
                                  const std::vector<std::string>& names) {
  const RenamedTableColumns renamed{table.table, table.columns, names};
  for (auto& sheet : sheets_) {
    const bool tableSheet = sheet->id() == sheetId;
    // A formula in the table names its columns without the table's name ("[@Qty]").
    RewriteFormulas(
        *sheet,
        [&](std::string& text, long row, long column) {
          // Only a formula inside the table on its own sheet reads unqualified column names as
          // this table's.
          const bool own = tableSheet && table.cells.Contains(row, column);
          if (auto edited = RenameColumnsIn(text, renamed, own)) text = std::move(*edited);
        },
        [](const CellFormula&) {},
        [&](long row, long column) { return tableSheet && table.cells.Contains(row, column); });
    if (sheet->fileData)
      if (auto edited = sheet->fileData->WithColumnsRenamed(sheet->id(), renamed))
        sheet->fileData = edited;
  }
  for (auto& n : names_)
    if (auto* formula = std::get_if<std::string>(&n.refersTo))
      if (auto edited = RenameColumnsIn(*formula, renamed, false)) *formula = std::move(*edited);
  if (fileData)
    if (auto edited = fileData->WithColumnsRenamed(0, renamed)) fileData = edited;
}

std::shared_ptr<Reference> WorkbookModel::Track(Reference reference) {
  auto tracked = std::make_shared<Reference>(std::move(reference));
  // Expired entries are pruned on every 64th addition past 64 (at sizes 128, 192 and so on), so
  // the list does not grow with references long since dropped.
  if (tracked_.size() > 64 && tracked_.size() % 64 == 0)
    std::erase_if(tracked_, [](const auto& weak) { return weak.expired(); });
  // Held weakly: the caller's pointer keeps the reference alive and following edits.
  tracked_.push_back(tracked);
  return tracked;
}

void WorkbookModel::InheritFormats(SheetModel& sheet, const Area& area, Shift shift) {
  auto background = [&](long row, long column) {
    const StyleId rowStyle = sheet.RowStyle(row);
    return rowStyle != 0 ? rowStyle : sheet.ColumnStyle(column);
  };
  // A cell is styled only where its style differs from the row's style, or failing that the
  // column's, so no cell is made just to repeat them.
  auto give = [&](long row, long column, StyleId style) {
    if (style != background(row, column)) sheet.CellKeepingMarks(row, column).style = style;
  };
  if (shift == Shift::Down) {
    // Nothing above row 1 to take formats from.
    if (area.top <= 1) return;
    const long from = area.top - 1;
    if (area.IsWholeRows()) {
      const auto& rows = std::as_const(sheet).rows();
      auto it = rows.find(from);
      // A row above with no record gives nothing to copy.
      if (it == rows.end()) return;
      const StyleId rowStyle = it->second.style;
      std::vector<std::pair<long, StyleId>> cells;
      // The styles are copied out before any cell is written, since writing new rows can change
      // the rows being read.
      for (const Cell& c : it->second.cells) cells.emplace_back(c.column, c.style);
      for (long r = area.top; r <= area.bottom; ++r) {
        if (rowStyle != 0) sheet.RowKeepingMarks(r).style = rowStyle;
        for (auto [column, style] : cells) give(r, column, style);
      }
    } else {
      for (long c = area.left; c <= area.right; ++c) {
        // Each column takes the effective style of the cell just above the area.
        const StyleId style = sheet.EffectiveStyle(from, c);
        for (long r = area.top; r <= area.bottom; ++r) give(r, c, style);
      }
    }
    return;
  }
  // Nothing left of column 1 to take formats from.
  if (area.left <= 1) return;
  const long from = area.left - 1;
  if (area.IsWholeColumns()) {
    if (const StyleId columnStyle = sheet.ColumnStyle(from); columnStyle != 0)
      for (long c = area.left; c <= area.right; ++c) sheet.Column(c).style = columnStyle;
    // Past the rightmost column no row holds a cell there, so only the column style applies.
    if (from > sheet.RightmostColumn()) return;  // no cell gives its format
    std::vector<std::pair<long, StyleId>> cells;
    for (const auto& [row, data] : std::as_const(sheet).rows())
      if (const Cell* cell = data.Find(from)) cells.emplace_back(row, cell->style);
    for (auto [row, style] : cells)
      for (long c = area.left; c <= area.right; ++c) give(row, c, style);
  } else {
    for (long r = area.top; r <= area.bottom; ++r) {
      // Each row takes the effective style of the cell just left of the area.
      const StyleId style = sheet.EffectiveStyle(r, from);
      for (long c = area.left; c <= area.right; ++c) give(r, c, style);
    }
  }
}

}  // namespace platform::excel
