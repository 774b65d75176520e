// The publish dialog: makes a template the ERP knows available to the ERP's users. It shows the
// template's name and the description the ERP holds, which the designer may change (at most 60
// characters; the box keeps the focus while it is empty), and Publish runs three steps in a fixed
// order: the write-back disclaimer (frmDisclaimer) when it is due, the ERP sessions that offer the
// template (frmPublishedInSessions), and the publication in the ERP.
//
// Its load, inside the member that shows it: the dialog font, TemplateName in txtTemplate, the
// description from the ERP (a failed read leaves the box empty, its error shown under 501 or the
// dialog's caption 420), then the template header: when that read fails (the reason has been
// shown) the process ends at once; an error other than the bridge's reaches the opener as 513.
// Then the captions and the help context, 9 in Word, 109 in Excel. While it is loaded, showing it
// again changes nothing: Publish works on the template in txtTemplate.
//
// Publish (hourglass): asks the ERP whether the template writes data back, on every Publish; when
// that question fails (its error shown) nothing is published and the dialog stays. A write-back
// template asks the disclaimer unless the process or the user has agreed to it for good
// (common/Disclaimer.h). Disagree closes both dialogs; the disclaimer's close box closes this
// dialog without publishing. Otherwise the sessions dialog follows and then, however it closed,
// PublishTemplate with the name and the description; the ERP's message is shown and the dialog
// closes. An error of the publication is shown and keeps the dialog open. Cancel and the close
// box send nothing.
#pragma once

#include <string>

#include "platform/forms/Forms.h"

namespace designer::admin {

class frmPublishQarnTemplate : public platform::forms::Form {
 public:
  explicit frmPublishQarnTemplate(platform::system::Process& process);

  platform::forms::Frame& fraPublish = Add<platform::forms::Frame>("fraPublish");
  platform::forms::Label& lblTemplate = Add<platform::forms::Label>("lblTemplate");
  platform::forms::TextBox& txtTemplate = Add<platform::forms::TextBox>("txtTemplate");
  platform::forms::Label& lblTemplateDescription =
      Add<platform::forms::Label>("lblTemplateDescription");
  platform::forms::TextBox& txtTemplateDescription =
      Add<platform::forms::TextBox>("txtTemplateDescription");
  platform::forms::CommandButton& cmdPublish = Add<platform::forms::CommandButton>("cmdPublish");
  platform::forms::CommandButton& cmdCancel = Add<platform::forms::CommandButton>("cmdCancel");
  platform::forms::CommandButton& cmdHelp = Add<platform::forms::CommandButton>("cmdHelp");

  // The description the ERP holds for the template in txtTemplate; "" when the read failed (its
  // error has been shown).
  std::string ReadTemplateDescription();

 protected:
  void Form_Load() override;

 private:
  enum class Clearance { Publish, KeepOpen, Close };

  void cmdPublish_Click();
  // Publish when the template does not write back, consent is kept, or the disclaimer was agreed
  // to; KeepOpen when the ERP did not answer whether it writes back; Close after Disagree or the
  // disclaimer's close box.
  Clearance ClearForPublishing();
};

}  // namespace designer::admin
