// A form with the tree the designer chooses fields from, its nodes keyed by key paths.
#pragma once

#include <memory>
#include <string>

#include "platform/forms/Forms.h"

namespace model {

class frmTree : public platform::forms::Form {
 public:
  explicit frmTree(platform::system::Process& process) : Form(process, "frmTree") {}
  platform::forms::TreeView& TreeView1 = Add<platform::forms::TreeView>("TreeView1");

  frmTree& Node(std::string key, std::string text) {
    TreeView1.Nodes().Add({}, platform::forms::tvwNext, std::move(key), std::move(text));
    return *this;
  }
};

}  // namespace model
