#include "designer/entry/OneTemplateDialog.h"

#include <string>
#include <typeinfo>

#include "common/TextLoader.h"
#include "designer/admin/frmCopy.h"
#include "designer/admin/frmNewQarnTemplate.h"
#include "designer/admin/frmPropertiesQarnTemplate.h"
#include "designer/admin/frmPublishQarnTemplate.h"
#include "designer/admin/frmPublishedTemplates.h"
#include "designer/admin/frmTemplDelete.h"
#include "designer/admin/frmTestQarnTemplate.h"
#include "designer/admin/frmUnpublish.h"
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

// The first of the dialogs, in the order given, that is loaded.
template <class... Dialogs>
OpenDialog FindFirstLoaded(platform::system::Process& process) {
  OpenDialog open;
  (FindLoaded<Dialogs>(process, open) || ...);
  return open;
}

// The field selection dialog comes first: a field properties dialog loaded beside it is its own
// list-mode dialog.
OpenDialog FindOpenTemplateDialog(platform::system::Process& process) {
  return FindFirstLoaded<select::frmMain, wizard::wzMain, filter::frmFilterData,
                         select::frmWordFieldTree, select::frmExcelFieldTree,
                         admin::frmPublishQarnTemplate>(process);
}

// The copy and unpublish dialogs come before the template list they are modal over: they are the
// ones to finish first.
OpenDialog FindOpenEndingDialog(platform::system::Process& process) {
  return FindFirstLoaded<admin::frmCopy, admin::frmUnpublish, admin::frmPublishedTemplates,
                         admin::frmTemplDelete, admin::frmTestQarnTemplate,
                         admin::frmPropertiesQarnTemplate, admin::frmNewQarnTemplate>(process);
}

// True when nothing is open; otherwise the open dialog is activated, after the message when it is
// not the one wanted.
bool Admit(platform::system::Process& process, const OpenDialog& open, std::type_index wanted) {
  if (!open.form) return true;
  if (open.kind != wanted) {
    const std::string text = common::GetResourceString(process, kTextFinishOpenDialog);
    forms::MsgBox(process, platform::automation::Replace(text, "%s", open.form->Caption()),
                  forms::vbExclamation, common::GetResourceString(process, kTextDesignerTitle));
  }
  open.form->Show();
  return false;
}

}  // namespace

bool MayOpenTemplateDialog(platform::system::Process& process, std::type_index wanted) {
  OpenDialog open = FindOpenTemplateDialog(process);
  if (!open.form) open = FindOpenEndingDialog(process);
  return Admit(process, open, wanted);
}

bool MayChangeTemplate(platform::system::Process& process) {
  return Admit(process, FindOpenTemplateDialog(process), typeid(void));
}

}  // namespace designer::entry
