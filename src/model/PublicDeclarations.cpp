#include "model/PublicDeclarations.h"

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

}  // namespace model
