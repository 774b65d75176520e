// Chains of edits chosen by the fuzzer's bytes, from a file the bytes choose, run on a workbook
// with every shortcut on, one with some and one with none (EditChainBench.h): any way they part is
// a finding, as is a sanitizer's report. The chains are short and their fills small, so that an
// input costs little.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <span>

#include "EditChainBench.h"
#include "tests/support/TestMachine.h"

using namespace platform::ooxml::excel::chains;

namespace {

constexpr ChainSize kFuzzChain{8, 20};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testing_support::TestMachine machine;
  // The first byte chooses whether the workbook holds a table, now and then.
  ChainBench bench(machine.machine(), size > 0 && data[0] % 4 == 0);
  ByteChoices choices(std::span(data, size));
  const ChainSetup setup = bench.Draw(choices);
  const std::vector<Step> chain = DrawChain(choices, kFuzzChain);
  if (const auto parted = bench.Run(chain, setup)) {
    std::cerr << "The chain parts the workbooks at " << parted->what << "\n"
              << Describe(chain) << "The shortest chain found that parts them:\n"
              << Describe(bench.Shortest(chain, setup));
    __builtin_trap();
  }
  return 0;
}
