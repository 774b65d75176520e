// Small charges go without a measure of the model while their sum stays under kUnmeasuredBytes;
// the charge that takes the sum past it measures, and is refused past the room.
#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"
#include "platform/excel/ModelAccount.h"
#include "tests/support/Errors.h"

namespace platform::excel {
namespace {

TEST(ModelAccountUnmeasured, SmallChargesPassTheLimitByLessThanTheBoundAndNoFurther) {
  ModelAccount account;
  account.SetLimit(100'000);
  auto refused = [&](std::uint64_t bytes) {
    return testing_support::ErrorNumberOf([&] { account.Charge(bytes); }) ==
           automation::err::kOutOfMemory;
  };
  EXPECT_FALSE(refused(60'000));  // unmeasured
  EXPECT_FALSE(refused(30'000));  // the sum passes the bound: measured, and it fits
  EXPECT_FALSE(refused(20'000));  // unmeasured again: 110,000 held under 100,000
  EXPECT_EQ(account.held(), 110'000u);
  EXPECT_TRUE(refused(kUnmeasuredBytes - 20'000));  // the sum reaches the bound: measured
  EXPECT_EQ(account.held(), 110'000u);
  EXPECT_FALSE(refused(kUnmeasuredBytes - 20'001));  // what is left of the bound, and no more
  EXPECT_TRUE(refused(1));
  EXPECT_EQ(account.held(), 110'000u + kUnmeasuredBytes - 20'001);

  // Copies an edit charges share the sum with the account they came from.
  ModelAccount other;
  other.SetLimit(10);
  ModelAccount copy = other;
  copy.Charge(kUnmeasuredBytes - 11);
  EXPECT_EQ(testing_support::ErrorNumberOf([&] { other.Charge(11); }),
            automation::err::kOutOfMemory);
}

}  // namespace
}  // namespace platform::excel
