// A template designer's process on a test machine with the language libraries (the attribute
// markers are texts), its designer context and model at hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "model/DesignerContext.h"
#include "model/StagingArrays.h"
#include "model/Tree.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/Machine.h"
#include "tests/support/TestMachine.h"

namespace model {

class ModelTestProcess : public ::testing::Test {
 protected:
  ModelTestProcess() {
    platform::resources::Install(m.machine());
    m.InstallLanguageLibraries();
    process = m->StartProcess({.exeName = "Marrowby"});
  }
  DesignerContext& context() { return process->State<DesignerContext>(); }
  Tree& tree() { return process->State<Tree>(); }
  StagingArrays& rows() { return process->State<StagingArrays>(); }

  testing_support::TestMachine m;
  std::shared_ptr<platform::system::Process> process;
};

// A staging array of the given values.
inline Variant Column(std::vector<Variant> values) {
  return Variant(platform::automation::Array::Of(std::move(values)));
}

}  // namespace model
