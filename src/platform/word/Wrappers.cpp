/*
 * Finds, along a character's chain of wrappers from the innermost outward, the wrapper that typed
 * or pasted text belongs in. The chains are walked through each wrapper's outer link. A null
 * format stands for plain text, which has no wrapper.
 */
#include "platform/word/Wrappers.h"

namespace platform::word {
namespace {

const Wrapper* WrapperOf(const FormatRef& format) {
  return format ? format->wrapper.get() : nullptr;
}

// True when outer is inner itself or any wrapper enclosing it.
bool Holds(const Wrapper* outer, const Wrapper* inner) {
  for (; inner; inner = inner->outer.get())
    if (inner == outer) return true;
  return false;
}

}  // namespace

WrapperRef CommonWrapper(const FormatRef& a, const FormatRef& b) {
  // Plain text on either side has nothing in common with anything.
  if (!a || !b) return nullptr;
  // The walk goes outward from a's innermost wrapper, so the first one that also encloses b's
  // wrapper is the innermost common one.
  for (const WrapperRef* candidate = &a->wrapper; *candidate; candidate = &(*candidate)->outer)
    if (Holds(candidate->get(), WrapperOf(b))) return *candidate;
  return nullptr;
}

WrapperRef ParagraphsWrapper(const WrapperRef& wrapper) {
  // The wrapper itself is tested first, then each enclosing one in turn.
  for (const WrapperRef* candidate = &wrapper; *candidate; candidate = &(*candidate)->outer)
    if ((*candidate)->holdsParagraphs) return *candidate;
  return nullptr;
}

WrapperRef ParagraphsWrapper(const FormatRef& format) {
  return format ? ParagraphsWrapper(format->wrapper) : nullptr;
}

FormatRef WithWrapper(const FormatRef& format, const WrapperRef& wrapper) {
  // Nothing changes when the wrapper is already the format's own. This also covers a plain format
  // given no wrapper.
  if (WrapperOf(format) == wrapper.get()) return format;
  CharacterFormat changed = format ? *format : CharacterFormat{};
  changed.wrapper = wrapper;
  // A format with no run, paragraph, markup or before formatting and no wrapper becomes null,
  // which keeps plain text in its single null form.
  if (changed.run.empty() && changed.paragraph.empty() && changed.markup.empty() &&
      changed.before.empty() && !changed.wrapper)
    return nullptr;
  return std::make_shared<const CharacterFormat>(std::move(changed));
}

}  // namespace platform::word
