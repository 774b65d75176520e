// The ERP's record of one template as the properties dialog reads and writes it: its description,
// the folder it lives in, its main table and whether it makes one document per record; whether it
// is published (which locks the table and that choice); and the conversion of a template that
// writes data back into one that only reads. Each is one TemplateManager procedure on an object of
// the dialog's own; an error is shown under 501 for the bridge's, else under the dialog's caption
// `captionText`, and the call counts as failed.
#pragma once

#include <optional>
#include <string>

namespace platform::system {
class Process;
}

namespace designer::admin {

struct TemplateRecord {
  std::string description;
  std::string path;
  std::string mainTable;
  bool multiDocument = false;  // the ERP's "1"
};

// ReadTemplateRecord (106) with the full set-up. The ERP's refusal (`getOerrmess`) goes into
// `refusal` and is shown unchanged without a title; the object is then reset before it is
// released, while one that answered is released as it is. Nothing on a refusal or an error.
std::optional<TemplateRecord> ReadTemplateRecord(platform::system::Process& process,
                                                 const std::string& templateName,
                                                 std::string& refusal, long captionText);

// ReadTemplateStatus (137) with the context string only: true while the template is published
// (the ERP's "1"). Nothing on an error.
std::optional<bool> ReadTemplateStatus(platform::system::Process& process,
                                       const std::string& templateName, long captionText);

// WriteTemplateRecord (115) with the context string only; one document per record goes as 1 or 2
// and the table by reference. The ERP's refusal (`getOerrmessprop`) is shown unchanged without a
// title and counts as an answer: false only when the call failed.
bool WriteTemplateRecord(platform::system::Process& process, const std::string& templateName,
                         const TemplateRecord& record, long captionText);

// ConvertTemplate (102) in mode 2 (convert), full protocol: the ERP's refusal (`errMessConv`) is
// shown under `captionText` and counts as an answer: false only when the call failed.
bool ConvertToReadOnly(platform::system::Process& process, const std::string& templateName,
                       long captionText);

}  // namespace designer::admin
