// The generating road as the ERP side walks it: the designed Word template copied, as the ERP side
// copies a template for a run, under its own file name into a folder of its own; Papermint started
// on the copy for the demo request of the four orders, one document per record, in runtime mode
// (the copy deleted at the end); the documents kept as .docx files by the papermint step, and each
// printed with its path and the values filled in.
#pragma once

#include <string>

namespace desktop {
class Desktop;
}

namespace demo {

// templatePath: the designed template (a Windows path). The documents go into the user's Documents
// folder. Returns how many were kept.
std::size_t GenerateWordDocuments(desktop::Desktop& desktop, const std::string& templatePath);

}  // namespace demo
