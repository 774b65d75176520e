// Module `PublicDeclarations`: small procedures of the template designer that several dialogs,
// the model and the ERP routines share.
#pragma once

#include <cstdint>

namespace model {

// Whether a key segment of this kind names a reference rather than a table: 0 for the table kinds
// 1, 3, 4 and 6, 1 for every other kind (the references 2 and 5 among them). A number, because it
// goes to the ERP as one.
std::int32_t IsQualifiedKind(std::int32_t kind);

}  // namespace model
