#include "model/PublicDeclarations.h"

#include <gtest/gtest.h>

namespace model {
namespace {

TEST(PublicDeclarations, OnlyTableKindsAreUnqualified) {
  struct Case {
    std::int32_t kind, qualified;
  } cases[] = {{1, 0}, {3, 0}, {4, 0}, {6, 0}, {2, 1}, {5, 1}, {0, 1}, {7, 1}};
  for (const auto& c : cases) EXPECT_EQ(IsQualifiedKind(c.kind), c.qualified) << c.kind;
}

}  // namespace
}  // namespace model
