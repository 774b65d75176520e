// Which wrapper (CharacterFormat.h) text written into a story goes into. Word's rules, as the
// model keeps them: text typed between two characters of one content control or hyperlink goes
// into it, text typed at its edge stays outside, text that replaces characters of one wrapper
// stays in it, and a new paragraph stays in the content control or table cell it splits.
#pragma once

#include <memory>

#include "platform/word/CharacterFormat.h"

namespace platform::word {

using WrapperRef = std::shared_ptr<const Wrapper>;

// The innermost wrapper that holds both characters, or none.
WrapperRef CommonWrapper(const FormatRef& a, const FormatRef& b);
// The innermost wrapper of whole paragraphs that holds the character, or none.
WrapperRef ParagraphsWrapper(const FormatRef& format);
// The wrapper itself when it holds paragraphs, else the innermost one of paragraphs around it.
WrapperRef ParagraphsWrapper(const WrapperRef& wrapper);
// The format held by `wrapper` instead of its own wrapper; null when that leaves it plain.
FormatRef WithWrapper(const FormatRef& format, const WrapperRef& wrapper);

}  // namespace platform::word
