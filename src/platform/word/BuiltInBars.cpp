/*
 * Builds the records of Word's built-in command bars from the constant table and converts between
 * those and a template's bars. BarsWithTemplate starts from Word's bars, replaces each built-in
 * bar that the template holds, and appends the rest. TemplateBars goes the other way and drops
 * each built-in bar that still equals Word's own.
 */
#include "platform/word/BuiltInBars.h"

#include <algorithm>

namespace platform::word {
namespace {

using office::CommandBarRecord;

// Returns the first record with exactly this name, or nullptr when there is none.
const CommandBarRecord* Named(const std::vector<CommandBarRecord>& bars, const std::string& name) {
  auto found = std::ranges::find(bars, name, &CommandBarRecord::name);
  return found == bars.end() ? nullptr : &*found;
}

}  // namespace

std::vector<CommandBarRecord> BuiltInBars() {
  return office::BuiltInBarRecords(built_in_bars::kBars);
}

std::vector<CommandBarRecord> BarsWithTemplate(const std::vector<CommandBarRecord>& templateBars) {
  std::vector<CommandBarRecord> bars = BuiltInBars();
  for (const CommandBarRecord& bar : templateBars) {
    auto builtIn = std::ranges::find(bars, bar.name, &CommandBarRecord::name);
    // A bar replaces Word's only when both it and the bar found are marked built-in; a template
    // bar of its own that shares a built-in name is appended, so that name then appears twice.
    if (bar.builtIn && builtIn != bars.end() && builtIn->builtIn)
      *builtIn = bar;
    else
      bars.push_back(bar);
  }
  return bars;
}

std::vector<CommandBarRecord> TemplateBars(const std::vector<CommandBarRecord>& bars) {
  const std::vector<CommandBarRecord> word = BuiltInBars();
  std::vector<CommandBarRecord> kept;
  for (const CommandBarRecord& bar : bars) {
    const CommandBarRecord* original = bar.builtIn ? Named(word, bar.name) : nullptr;
    // A built-in bar equal to Word's is dropped; a changed one, a bar not marked built-in, or a
    // built-in name Word lacks is kept.
    if (original && *original == bar) continue;
    kept.push_back(bar);
  }
  return kept;
}

}  // namespace platform::word
