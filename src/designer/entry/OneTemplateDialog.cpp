#include "designer/entry/OneTemplateDialog.h"

#include <string>
#include <typeinfo>

#include "common/TextLoader.h"
#include "designer/admin/frmPublishQarnTemplate.h"
#include "designer/filter/frmFilterData.h"
#include "designer/select/frmExcelFieldTree.h"
#include "designer/select/frmMain.h"
#include "designer/select/frmWordFieldTree.h"
#include "designer/wizard/wzMain.h"
#include "platform/automation/Text.h"
#include "platform/forms/DefaultInstance.h"
#include "platform/forms/MsgBox.h"

namespace designer::entry {

namespace forms = platform::forms;

namespace {

constexpr long kTextFinishOpenDialog = 1101;
constexpr long kTextDesignerTitle = 135;

struct OpenDialog {
  forms::Form* form = nullptr;
  std::type_index kind = typeid(void);
};

template <class Dialog>
bool FindLoaded(platform::system::Process& process, OpenDialog& open) {
  auto form = forms::FindDefaultInstance<Dialog>(process);
  if (!form || !form->IsLoaded()) return false;
  open = {form.get(), typeid(Dialog)};
  return true;
}

// The field selection dialog comes first: a field properties dialog loaded beside it is its own
// list-mode dialog.
OpenDialog FindOpenTemplateDialog(platform::system::Process& process) {
  OpenDialog open;
  FindLoaded<select::frmMain>(process, open) || FindLoaded<wizard::wzMain>(process, open) ||
      FindLoaded<filter::frmFilterData>(process, open) ||
      FindLoaded<select::frmWordFieldTree>(process, open) ||
      FindLoaded<select::frmExcelFieldTree>(process, open) ||
      FindLoaded<admin::frmPublishQarnTemplate>(process, open);
  return open;
}

}  // namespace

bool MayOpenTemplateDialog(platform::system::Process& process, std::type_index wanted) {
  const OpenDialog open = FindOpenTemplateDialog(process);
  if (!open.form) return true;
  if (open.kind != wanted) {
    const std::string text = common::GetResourceString(process, kTextFinishOpenDialog);
    forms::MsgBox(process, platform::automation::Replace(text, "%s", open.form->Caption()),
                  forms::vbExclamation, common::GetResourceString(process, kTextDesignerTitle));
  }
  open.form->Show();
  return false;
}

}  // namespace designer::entry
