// A template path of 162 letters, most of them accented, is 302 bytes: more than the path box's
// 256, which counts bytes. It is refused before anything is typed, and the line says bytes.
#include <sstream>
#include <string>

#include "apps/rewendle/Rewendle.h"
#include "tests/upgrade/RebuildFixture.h"

namespace rewendle {
namespace {

using HostileInputRewendle = upgrade::RewendleRebuildTest;

TEST_F(HostileInputRewendle, APathOfAccentedLettersIsMeasuredInBytes) {
  std::string accented;
  for (int i = 0; i < 140; ++i) accented += "\xC3\xA9";  // é
  const std::string path = "C:\\Templates\\" + accented + "Offer.dot";
  ASSERT_EQ(path.size(), 302u);

  std::ostringstream out, err;
  EXPECT_EQ(rewendle::Run(machine(), {path, true}, out, err), 2);
  EXPECT_TRUE(err.str().starts_with(
      "rewendle: the template path is 302 bytes long; the path box holds 256\n"))
      << err.str();
  EXPECT_TRUE(user.Boxes().empty());
}

}  // namespace
}  // namespace rewendle
