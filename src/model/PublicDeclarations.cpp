#include "model/PublicDeclarations.h"

#include "model/DesignerContext.h"
#include "platform/system/Process.h"

namespace model {

std::int32_t IsQualifiedKind(std::int32_t kind) {
  switch (kind) {
    case 1:
    case 3:
    case 4:
    case 6:
      return 0;
    default:
      return 1;
  }
}

std::int32_t NewGroupId(platform::system::Process& process) {
  return ++process.State<DesignerContext>().MaxGroupId;
}

void RegisterGroupId(platform::system::Process& process, std::int32_t id) {
  auto& context = process.State<DesignerContext>();
  if (id > context.MaxGroupId) context.MaxGroupId = id;
}

std::int32_t RepeatingForKind(platform::system::Process& process, std::int32_t kind,
                              std::string_view tableCode, std::int32_t parentRepeating) {
  const auto& context = process.State<DesignerContext>();
  switch (kind) {
    case 1:
      return tableCode == context.MainTable && context.MultiDocument ? 1 : 3;
    case 2:
    case 3:
      return 1;
    case 4:
    case 5:
    case 6:
      return parentRepeating;
    default:
      return 0;
  }
}

}  // namespace model
