// How the designer deletes a template, for the template list's Delete and the delete dialog alike.
//
// On a TemplateManager object of its own (set up once, never reset again, released at the end):
// - a published template (or one whose state is not known to be unpublished): the ERP deletes it
//   (TemplateManager.DeleteTemplate, 128); its file is not touched;
// - an unpublished one: its file is the folder and the name. The name must be a plain file name,
//   else the error is shown and nothing is deleted anywhere. When the file exists it is set aside
//   beside itself, the ERP deletes the template, and the file set aside is deleted only once the
//   ERP has accepted; when the ERP refuses or fails, the file is put back under its name, so a
//   refused deletion never costs the user the file. A file that cannot be set aside stops the
//   deletion with its error and leaves the ERP record. When the file does not exist, text 473 asks
//   (OK and Cancel): OK deletes in the ERP, Cancel stops with the normal pointer.
// The report: the ERP's refusal unchanged, else text 472, under the caller's caption; the busy
// pointer stays for the caller to put back. An error: the normal pointer, the description under
// text 501 for the bridge's errors, else under the caption.
#pragma once

#include <string>

namespace platform::system {
class Process;
}

namespace designer::admin {

struct TemplateToDelete {
  std::string name;
  std::string folder;
  bool published = true;
};

enum class DeletionEnd {
  Reported,   // the ERP answered and its answer was shown
  Cancelled,  // the user chose Cancel at text 473
  Failed,     // an error, shown
};

DeletionEnd DeleteTemplate(platform::system::Process& process, const TemplateToDelete& target,
                           const std::string& caption);

}  // namespace designer::admin
