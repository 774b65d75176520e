// Papermint as the ERP side starts it for the demo: on a copy of the template under its own file
// name in a folder of its own (the copy the ERP side hands Papermint; runtime mode deletes it at
// the end of the run), in runtime mode, for one of the demo company's requests. The command line
// is printed; the documents are kept in the user's Documents folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::system {
class Machine;
}

namespace demo {

struct ErpRun {
  int documentType = 1;  // 1 Word, 2 Excel
  int documents = 1;     // how many the ERP side announces
  std::string_view request;
  bool perRecord = true;  // a document per record, else one for all records
};

struct ErpRunOutcome {
  std::string copy;                // the template's copy (a Windows path)
  std::vector<std::string> saved;  // the documents kept (Windows paths)
};

// templatePath: the designed template (a Windows path). Throws when the output folder cannot be
// written or a document not kept.
ErpRunOutcome RunPapermintAsTheErp(platform::system::Machine& machine,
                                   const std::string& templatePath, const ErpRun& run);

}  // namespace demo
