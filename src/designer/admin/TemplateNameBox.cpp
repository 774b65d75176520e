/*
 * Completes a typed template name with the host's extension and rebuilds the description from it.
 */
#include "designer/admin/TemplateNameBox.h"

#include <string>
#include <string_view>

#include "common/TextLoader.h"
#include "designer/admin/BaseTemplate.h"
#include "model/DesignerContext.h"
#include "platform/automation/Text.h"
#include "platform/forms/TextBox.h"
#include "platform/system/Process.h"

namespace designer::admin {

namespace {

constexpr long kTextDescriptionOf = 230;

}  // namespace

void CompleteTemplateName(platform::system::Process& process, platform::forms::TextBox& name,
                          platform::forms::TextBox& description) {
  std::string typed = name.Text();
  if (typed.empty()) return;
  const std::string_view extension = TemplateExtension(process.State<model::DesignerContext>());
  if (extension.empty()) return;
  // In Word, "Letter" becomes "Letter.dot". "Letter.DOT" does not end in ".dot", so it becomes
  // "Letter.DOT.dot".
  if (!typed.ends_with(extension)) typed += extension;
  name.SetText(typed);
  // The name less the extension's length replaces "%s" in text 230, so "Letter.dot" gives
  // "Letter".
  description.SetText(
      platform::automation::Replace(common::GetResourceString(process, kTextDescriptionOf), "%s",
                                    typed.substr(0, typed.size() - extension.size())));
}

}  // namespace designer::admin
