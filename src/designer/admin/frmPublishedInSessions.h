// The ERP sessions of a template being published: the ERP's programs that can offer the template,
// each with a check box that says whether it will. The publish dialog shows it modal between the
// disclaimer and the publication, and publishes afterwards however it closed.
//
// Its load: the dialog font, the template name from the publish dialog's txtTemplate, captions,
// help context 10 in Word, 110 in Excel, and the sessions the ERP names for the template, five
// texts each: flag, session code and three texts to show. A row is ticked exactly when its flag is
// "1"; the flag is not shown. An error of the read is shown (under 501 or the caption 430) and the
// rows read before it stay.
//
// OK sends every row's availability in list order, "1" ticked or "2" not, on one procedure object
// (erp/QarnPublish.h), and closes; when the object cannot be set up, nothing is sent and the
// dialog stays. The close box sends nothing. A click on a column header turns the sort order
// round (the clicked header shows it); the column sorted on never changes.
#pragma once

#include "platform/forms/Forms.h"

namespace designer::admin {

class frmPublishedInSessions : public platform::forms::Form {
 public:
  explicit frmPublishedInSessions(platform::system::Process& process);

  platform::forms::Label& lblTemplateName = Add<platform::forms::Label>("lblTemplateName");
  platform::forms::TextBox& txtTemplateName = Add<platform::forms::TextBox>("txtTemplateName");
  platform::forms::Label& lblPublishedInSessions =
      Add<platform::forms::Label>("lblPublishedInSessions");
  platform::forms::ListView& lvSessions = Add<platform::forms::ListView>("lvSessions");
  platform::forms::ImageList& ImageList2 = Add<platform::forms::ImageList>("ImageList2");
  platform::forms::CommandButton& cmdOK = Add<platform::forms::CommandButton>("cmdOK");
  platform::forms::CommandButton& cmdHelp = Add<platform::forms::CommandButton>("cmdHelp");

 protected:
  void Form_Load() override;

 private:
  void LoadSessions();
  void cmdOK_Click();
};

}  // namespace designer::admin
