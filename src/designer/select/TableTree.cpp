/*
 * Builds the top level of the selection dialog's table tree from the model's root nodes, each with
 * a placeholder child, and marks roots that cannot be used grey. IsGrey reads that mark back from
 * the node's fore colour.
 */
#include "designer/select/TableTree.h"

#include "designer/writer/WriterState.h"
#include "model/DesignerContext.h"
#include "model/DictionaryTree.h"
#include "model/KeyPath.h"
#include "model/Tree.h"
#include "platform/forms/TreeView.h"
#include "platform/system/Process.h"

namespace designer::select {

namespace {

constexpr int kRootImage = 1;
constexpr int kRepeatingRootImage = 4;

}  // namespace

bool IsGrey(const platform::forms::Node& node) {
  return node.ForeColor() == platform::forms::vbButtonFace;
}

void ShowRootTables(platform::system::Process& process, platform::forms::TreeView& treeView) {
  const auto& context = process.State<model::DesignerContext>();
  const std::string& groupTable = process.State<writer::WriterState>().GroupTable;
  for (const auto& root : process.State<model::Tree>().RootNodes()) {
    const std::string key = model::RootKey(root->QarnTable);
    // In Word, a root other than the main table takes image 4 and skips the grey check.
    if (context.HostKind == model::kWord && root->QarnTable != context.MainTable) {
      model::AddTreeNodeWithPlaceholder(treeView, kRepeatingRootImage, root->Description, key,
                                        platform::forms::tvwLast, nullptr);
      continue;
    }
    model::AddTreeNodeWithPlaceholder(treeView, kRootImage, root->Description, key,
                                      platform::forms::tvwLast, nullptr);
    // An empty GroupTable leaves every root usable. Otherwise each root except the named one is
    // greyed, found again by its key.
    if (!groupTable.empty() && groupTable != root->QarnTable)
      treeView.Nodes().Item(key).SetForeColor(platform::forms::vbButtonFace);
  }
}

}  // namespace designer::select
