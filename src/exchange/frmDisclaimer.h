// The workbook server's write-back disclaimer, shown modally before a workbook is saved to the ERP
// (the window every write-back disclaimer has, common/DisclaimerForm.h). It opens where it was
// designed, at the left 2760 and top 3750 twips, uncentred.
//
// Load: with the consent given for good (the installation value "3") it unloads at once, without
// captions and without an answer; else its captions come from the server's texts. Agree: the
// consent (common/Disclaimer.h) into the server's DisclaimerAnswer, for good when "do not show
// again" is ticked; the window unloads. Disagree: DisclaimerAnswer "disagree"; the window unloads.
// The close box leaves DisclaimerAnswer as it was. Only "agree" lets the save go on.
#pragma once

#include <string>

#include "common/DisclaimerForm.h"

namespace exchange {

class frmDisclaimer : public common::DisclaimerForm {
 public:
  explicit frmDisclaimer(platform::system::Process& process);

 protected:
  void Form_Load() override;
  std::string& DisclaimerAnswer() override;
  void cmdDisagree_Click() override;
};

}  // namespace exchange
