// Whether bytes are XML that any reader of office files takes: well-formed XML 1.0 with
// namespaces. The package's own reader is lenient where the model is concerned (it reads what it
// needs and ignores the rest); this check is strict, for data the package vouches for without
// reading it (a part kept unread whose stored checksum is wrong, written anew under a right one).
//
// libexpat reads the data with namespace processing, as XML 1.0 and its namespaces decide:
// entities the document declares are expanded and what they hold is read as if written in
// place (within expat's limits on how far expansion may amplify the text); a document type and
// the references it leaves undeclared (declarations kept outside may declare them) are taken.
// Nothing outside the data is ever read or fetched: neither the outside declarations a document
// type names nor an outside entity, and a reference to an outside entity refuses the data, since
// whoever reads it would have to reach beyond the part.
//
// Beyond what expat decides, the check holds what the package rules and its reader hold: the
// text is UTF-8 or UTF-16 and a declared encoding names one of them; UTF-16 without a byte order
// mark declares its encoding (XML 1.0 reads such text as UTF-8 otherwise); the version is
// "1." and digits; the data is at most kMaxXmlBytes and nests at most kMaxXmlDepth elements.
//
// The check is bounded by the part's size as well as by expat's own limits, which count neither
// the attributes a document type gives by default nor the namespaces names are handed with:
// expat's memory is capped at a few times the size and some megabytes (never past the model
// limit), and what it hands the check (elements, attributes with their defaults, text, each
// namespace bound, default ones included) and the declared attributes it walks at each use of
// their element, at some tens of times the size and some megabytes. Past either the data is
// refused like any other that cannot be read, with the reason and where expat stood (no place
// when it was refused memory before it took in the text).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ooxml/ModelLimits.h"

namespace platform::ooxml {

// Nothing when `data` is well-formed XML with namespaces; else why not, with its line and
// column (counted in characters from 1). `limits`: the machine's, whose model limit also caps
// the memory the check may take.
std::optional<std::string> WhyNotWellFormed(std::string_view data, const ModelLimits& limits = {});

}  // namespace platform::ooxml
