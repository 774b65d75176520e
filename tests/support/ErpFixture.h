// The simulated ERP on a test machine: a fresh demo company in memory behind the bridge, with the
// server's call log and faults at hand. Protocol behaviour is asserted on the log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "erpsim/ErpDatabase.h"
#include "erpsim/Install.h"
#include "erpsim/Server.h"

namespace testing_support {

class ErpFixture {
 public:
  explicit ErpFixture(platform::system::Machine& machine)
      : server_(erpsim::InstallErp(machine, erpsim::kInMemory)) {}

  erpsim::Server& server() { return *server_; }
  erpsim::CallLog& log() { return server_->log(); }
  erpsim::Faults& faults() { return server_->faults(); }
  platform::system::SqliteDatabase& database() { return server_->database(); }
  std::vector<std::string> Lines() const { return server_->log().Lines(); }

 private:
  std::shared_ptr<erpsim::Server> server_;
};

}  // namespace testing_support
