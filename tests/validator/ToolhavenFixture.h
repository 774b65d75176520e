// Toolhaven's process on a test machine: Word (with in-memory document files) and Excel, the
// language libraries, the demo ERP with its call log, and a scripted user. A test writes a
// template and its field list, runs the start-up with a command line, and reads the outcome, the
// boxes, the ERP's calls and what is left of the template.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "erpsim/CallLog.h"
#include "platform/automation/Conversions.h"
#include "platform/resources/ResourceServer.h"
#include "platform/system/Machine.h"
#include "platform/system/Process.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/ExcelFixture.h"
#include "tests/support/ScriptedUser.h"
#include "tests/support/WordFixture.h"
#include "validator/FieldList.h"
#include "validator/mldMain.h"

namespace validator {

// The texts as the English library has them.
inline constexpr std::string_view kTitle = "Kelvane Toolhaven";
inline constexpr std::string_view kProgramName = "Toolhaven";

class ToolhavenFixture {
 public:
  ToolhavenFixture() {
    platform::resources::Install(machine());
    word.test().InstallLanguageLibraries();
  }

  platform::system::Machine& machine() { return word.machine(); }

  // Starts the process with the argument text and runs the start-up to its end.
  RunOutcome RunMain(std::string line) {
    process = machine().StartProcess(
        {.exeName = std::string(kProgramName), .title = std::string(kProgramName)},
        std::move(line));
    process->RunAtBoundary([&] { mldMain::Main(*process); });
    EXPECT_TRUE(process->ended());
    return process->State<ToolhavenState>().outcome;
  }
  ToolhavenState& State() { return process->State<ToolhavenState>(); }

  // Registers a template with the ERP and gives it this field list (replacing any it had).
  void SetFieldList(std::string_view name, int hostKind, const std::vector<FieldListEntry>& list) {
    auto& db = erp.database();
    db.Prepare("INSERT OR IGNORE INTO templates (name, host_kind) VALUES (?, ?)")
        .Bind(1, name)
        .Bind(2, std::int64_t{hostKind})
        .Run();
    db.Prepare("DELETE FROM template_properties WHERE template = ?").Bind(1, name).Run();
    auto insert = db.Prepare(
        "INSERT INTO template_properties (template, group_id, sequence, reference, qarn_column) "
        "VALUES (?, ?, ?, ?, 'SACUSCUSCUSTNO')");
    for (const auto& entry : list) {
      insert.Reset();
      insert.Bind(1, name)
          .Bind(2, std::int64_t{entry.group})
          .Bind(3, std::int64_t{entry.sequence})
          .Bind(4, entry.reference)
          .Run();
    }
  }
  // The references the ERP keeps for a template, in the order stored.
  std::vector<std::string> StoredReferences(std::string_view name) {
    auto query = erp.database().Prepare(
        "SELECT reference FROM template_properties WHERE template = ? ORDER BY rowid");
    query.Bind(1, name);
    std::vector<std::string> references;
    while (query.Step()) references.push_back(query.Text(0));
    return references;
  }
  // The ERP's steps without the objects' names and arguments: "create", "addmanager",
  // "setcontext 121", "call 149", "reset 104", "release" (outputs' releases left out).
  std::vector<std::string> ProtocolSteps() {
    std::vector<std::string> steps;
    for (const auto& entry : erp.log().entries()) {
      const std::string id = std::to_string(entry.dispatchId);
      switch (entry.step) {
        case erpsim::Step::Create:
          steps.push_back("create");
          break;
        case erpsim::Step::AddManager:
          steps.push_back("addmanager");
          break;
        case erpsim::Step::Reset:
          steps.push_back("reset " + id);
          break;
        case erpsim::Step::SetContext:
          steps.push_back("setcontext " + id);
          break;
        case erpsim::Step::Call:
          steps.push_back("call " + id);
          break;
        case erpsim::Step::Release:
          steps.push_back("release");
          break;
        default:
          break;
      }
    }
    return steps;
  }
  // The (group, sequence) pairs of every deletion sent, in order.
  std::vector<std::pair<std::int32_t, std::int32_t>> DeletedPairs() {
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    for (const auto& call :
         erp.log().CallsOf(platform::bridge::ProcedureClass::MappingManager, 145)) {
      const auto& groups = call.arguments.at(1).rows;
      const auto& sequences = call.arguments.at(2).rows;
      for (std::size_t i = 0; i < groups.size() && i < sequences.size(); ++i)
        pairs.emplace_back(platform::automation::CLng(groups[i]),
                           platform::automation::CLng(sequences[i]));
    }
    return pairs;
  }

  testing_support::WordFixture word;
  testing_support::ExcelFixture excel{machine()};
  testing_support::ErpFixture erp{machine()};
  testing_support::ScriptedUser& user = testing_support::ScriptedUser::InstallOn(machine());
  std::shared_ptr<platform::system::Process> process;
};

}  // namespace validator
