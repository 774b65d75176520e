/*
 * Drives the simulated ERP server through the automation layer the way a client does: it creates
 * procedure objects by class id, calls them by dispatch id and registers them with a user session
 * reached through the access moniker. Each test uses an ERP fixture whose server, database, call
 * log and fault injector it sets up and then inspects. The tests cover which procedures need a
 * context, how registration swaps the reference a caller must use, record batches and their
 * one-time continuations, the logged steps, and faults that fire once on the next matching call.
 */
#include "erpsim/Server.h"

#include <gtest/gtest.h>

#include "erpsim/DemoCompany.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/DispatchObject.h"
#include "platform/bridge/BridgeError.h"
#include "tests/support/ErpFixture.h"
#include "tests/support/TestMachine.h"

namespace erpsim {
namespace {

using platform::automation::AutomationError;
using platform::automation::CallByName;
using platform::automation::CallKind;
using platform::automation::ObjectRef;
using platform::automation::Variant;
using platform::bridge::ClassInfo;
using platform::bridge::ProcedureClass;

class ServerTest : public ::testing::Test {
 protected:
  // Makes a fresh procedure object from its class id alone, unregistered and without a context, so
  // procedures that need the context fail on it until one is set.
  ObjectRef Create(ProcedureClass cls) {
    return m->classes().CreateObject(std::string(ClassInfo(cls).clsid));
  }
  // Follows the client's chain from the access object to the default toolkit, then to user info,
  // then to a session built from that info; the log test expects exactly these four steps, in this
  // order.
  ObjectRef OpenSession() {
    ObjectRef access = m->classes().GetObject(std::string(platform::bridge::kAccessMoniker));
    ObjectRef toolkit = CallByName(access, "zdlToolKit_getDefaultToolkit").AsObject();
    std::vector<Variant> info{CallByName(toolkit, "createUserInfo")};
    return CallByName(toolkit, "createUserSession", CallKind::Method, info).AsObject();
  }
  // Takes the arguments by value so a braced list can be written inline at the call.
  static Variant Invoke(const ObjectRef& object, long id, std::vector<Variant> args = {}) {
    return object->InvokeId(id, args);
  }
  // A MappingManager ready for a procedure: reset, registered, given the context.
  ObjectRef ReadyManager(const ObjectRef& session) {
    // The manager is kept in a vector of its own because addmanager hands the registered reference
    // back through this element, and every later call must use manager[0].
    std::vector<Variant> manager{Variant(Create(ProcedureClass::MappingManager))};
    // The reset (104) comes before registration, which is the order the log test expects.
    Invoke(manager[0].AsObject(), 104);
    // Afterwards the created reference no longer works: only the one written back into manager[0]
    // does.
    CallByName(session, "addmanager", CallKind::Method, manager);
    Invoke(manager[0].AsObject(), 121, {Variant(std::string(kDemoContextString))});
    return manager[0].AsObject();
  }

  testing_support::TestMachine m;
  testing_support::ErpFixture erp{m.machine()};
};

// Returns the AutomationError that f throws; if f throws nothing, it returns number 0 with an
// empty source, so checks on source or number fail instead of passing. Exceptions of any other
// type still propagate.
AutomationError ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const AutomationError& e) {
    return e;
  }
  return AutomationError(0, "", "no error");
}

// Reading the context (124 on TemplateManager, 122 on MappingManager) works on a bare object.
// Reading the company (123) fails with an illegal-state source until a context is set.
TEST_F(ServerTest, TheContextIsReadWithoutASessionAndEveryOtherProcedureNeedsIt) {
  for (auto [cls, id] : {std::pair{ProcedureClass::TemplateManager, 124L},
                         std::pair{ProcedureClass::MappingManager, 122L}})
    EXPECT_EQ(Invoke(Create(cls), id).AsString(), kDemoContextString);

  ObjectRef bare = Create(ProcedureClass::MappingManager);
  const auto noContext = ErrorOf([&] { Invoke(bare, 123, {Variant("")}); });
  EXPECT_EQ(noContext.source(), platform::bridge::kIllegalState);
  // A context that names another company is accepted here, but the next call then fails with the
  // bridge error number rather than as illegal state.
  Invoke(bare, 121, {Variant("999/other/en")});
  EXPECT_EQ(ErrorOf([&] { Invoke(bare, 123, {Variant("")}); }).number(),
            platform::bridge::kBridgeErrorNumber);

  // A procedure object that was never registered still runs once it has the context.
  Invoke(bare, 121, {Variant(std::string(kDemoContextString))});
  ObjectRef company = Invoke(bare, 123, {Variant("")}).AsObject();
  EXPECT_EQ(CallByName(company, "getOqarncompnumber").AsString(), kDemoCompanyNumber);
  EXPECT_EQ(CallByName(company, "getOqarncompdesc").AsString(), "Corvell & Pike Trading");
  // 199 is no member of MappingManager, so the dispatch itself refuses it.
  EXPECT_EQ(ErrorOf([&] { Invoke(bare, 199); }).number(),
            platform::automation::err::kMemberNotSupported);
}

// Once registered, the created reference fails as illegal state; the reference handed back works
// and appears in the log with a prime, as MappingManager#1'.
TEST_F(ServerTest, TheReferenceHandedBackIsTheOnlyOneThatWorksAfterRegistration) {
  ObjectRef session = OpenSession();
  ObjectRef created = Create(ProcedureClass::MappingManager);
  std::vector<Variant> manager{Variant(created)};
  CallByName(session, "addmanager", CallKind::Method, manager);
  const auto stale = ErrorOf([&] { Invoke(created, 104); });
  EXPECT_EQ(stale.source(), platform::bridge::kIllegalState);
  Invoke(manager[0].AsObject(), 104);
  EXPECT_EQ(erp.Lines().back(), "MappingManager#1' reset 104");
}

TEST_F(ServerTest, ADocumentRequestAnswersItsQueryTextAndAnUnknownKeyIsRefused) {
  ObjectRef query = Create(ProcedureClass::QueryManager);
  // A QueryManager takes its context through 113, not the 121 that MappingManager uses.
  Invoke(query, 113, {Variant(std::string(kDemoContextString))});
  for (auto key : {kDemoOrderRequest, kDemoCustomerRequest}) {
    ObjectRef request = Invoke(query, 131, {Variant(std::string(key))}).AsObject();
    EXPECT_FALSE(CallByName(request, "getOquerystr").AsString().empty()) << key;
  }
  const auto unknown = ErrorOf([&] { Invoke(query, 131, {Variant("99")}); });
  // An unknown request key is refused with a java-prefixed source, and the description names the
  // key.
  EXPECT_TRUE(unknown.source().starts_with("java")) << unknown.source();
  EXPECT_NE(unknown.description().find("99"), std::string::npos);

  // The order request selects the four sales orders, in order.
  auto records = erp.database().Prepare(
      "SELECT v.value FROM request_records r JOIN record_values v ON v.record_id = r.record_id "
      "AND v.table_code = 'SAORDHDR' AND v.field = 'SAORDHDRORDERNO' WHERE r.request_key = ? "
      "ORDER BY r.position");
  // The request's records are read in their stored position order, so this comparison also checks
  // the sequence.
  records.Bind(1, kDemoOrderRequest);
  std::vector<std::string> orders;
  while (records.Step()) orders.push_back(records.Text(0));
  EXPECT_EQ(orders, (std::vector<std::string>{"5001", "5002", "5003", "5004"}));
}

TEST_F(ServerTest, RecordBatchesGoOnOnlyWhereTheServerSaid) {
  // With three records per batch, the four customer records come as one batch of 3 and a last
  // batch of 1.
  erp.server().SetRecordsPerBatch(3);
  ObjectRef query = Create(ProcedureClass::QueryManager);
  Invoke(query, 113, {Variant(std::string(kDemoContextString))});
  const auto fetch = [&](std::string continuation) {
    return Invoke(query, 107,
                  {Variant(std::string(kDemoCustomerRequest)), Variant(""),
                   Variant(std::move(continuation)), Variant::Nothing()});
  };
  const Variant first = fetch("");
  const Variant tree = CallByName(first.AsObject(), "getBatchtree");
  EXPECT_EQ(platform::automation::CLng(CallByName(tree.AsObject(), "sizeRecord")), 3);
  ASSERT_EQ(platform::automation::CLng(CallByName(tree.AsObject(), "sizeBlock")), 1);
  std::vector<Variant> at{Variant(0)};
  const ObjectRef block =
      CallByName(tree.AsObject(), "getBlockAt", CallKind::Method, at).AsObject();
  std::vector<std::string> groupBy;
  for (std::int32_t e = 0; e < platform::automation::CLng(CallByName(block, "sizeBlockEntry"));
       ++e) {
    std::vector<Variant> position{Variant(e)};
    const ObjectRef entry =
        CallByName(block, "getBlockEntryAt", CallKind::Method, position).AsObject();
    // Only block entries whose getRepblock5 is 1 are group-by fields; their getRepblock1 gives the
    // name.
    if (platform::automation::CLng(CallByName(entry, "getRepblock5")) == 1)
      groupBy.push_back(platform::automation::CStr(CallByName(entry, "getRepblock1")));
  }
  EXPECT_EQ(groupBy, std::vector<std::string>{"CustomerGroup"});

  const std::string next = CallByName(first.AsObject(), "getIotreefile").AsString();
  ASSERT_FALSE(next.empty());
  // A continuation shaped like SQL and a plain unknown one are both refused the same way.
  for (const std::string& unknown : {std::string("batch-0' OR '1'='1"), std::string("x")})
    EXPECT_TRUE(ErrorOf([&] { fetch(unknown); }).source().starts_with("java")) << unknown;
  const Variant last = fetch(next);
  const Variant lastTree = CallByName(last.AsObject(), "getBatchtree");
  EXPECT_EQ(platform::automation::CLng(CallByName(lastTree.AsObject(), "sizeRecord")), 1);
  EXPECT_EQ(platform::automation::CLng(CallByName(lastTree.AsObject(), "sizeBlock")), 0)
      << "the repeating fields come once, in the first batch";
  EXPECT_EQ(CallByName(last.AsObject(), "getIotreefile").AsString(), "");
  // A continuation is used up by its fetch: asking for it again is refused.
  EXPECT_TRUE(ErrorOf([&] { fetch(next); }).source().starts_with("java")) << "good for one fetch";
}

TEST_F(ServerTest, TheLogShowsEveryStepWithArgumentsAndListRows) {
  ObjectRef session = OpenSession();
  ObjectRef list = m->classes().CreateObject(
      std::string(platform::bridge::FindInputListClass("InputList_tgroup")->clsid));
  for (int row : {4, 7}) {
    std::vector<Variant> args{Variant(row)};
    CallByName(list, "addLong_tgroup", CallKind::Method, args);
  }
  {
    ObjectRef manager = ReadyManager(session);
    Variant output = Invoke(manager, 123, {Variant(""), Variant(list)});
    Invoke(manager, 104);
  }
  EXPECT_EQ(erp.Lines(),
            (std::vector<std::string>{
                "GetObject", "zdlToolKit_getDefaultToolkit", "createUserInfo", "createUserSession",
                "create MappingManager#1", "MappingManager#1 reset 104",
                "addmanager MappingManager#1 -> MappingManager#1'",
                "MappingManager#1' setcontext 121(\"100/demo/en\")",
                "MappingManager#1' call 123 ReadCompany(\"\", InputList_tgroup[4, 7])",
                "MappingManager#1' reset 104", "MappingManager#1' release output",
                "release MappingManager#1"}));
  // CallsOf keeps only the logged MappingManager 123 calls; argument 1 is the input list, whose
  // rows 4 and 7 were added above.
  const auto calls = erp.log().CallsOf(ProcedureClass::MappingManager, 123);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arguments[1].rows.size(), 2u);
}

TEST_F(ServerTest, FaultsAreShownOnceWhereTheyWereAskedFor) {
  ObjectRef session = OpenSession();
  ObjectRef manager = ReadyManager(session);
  // Faults queue per class and dispatch id: the two on 123 fire one after the other, on its first
  // and second calls.
  erp.faults().FailNext(ProcedureClass::MappingManager, 123, Fault::Bridge("refused", "java.x"));
  erp.faults().FailNext(ProcedureClass::MappingManager, 104, Fault::Other(91, "gone", "VBA"));
  erp.faults().FailNext(ProcedureClass::MappingManager, 123,
                        Fault::MessageOutput(" ", "getOermes"));

  const auto bridgeError = ErrorOf([&] { Invoke(manager, 123, {Variant("")}); });
  EXPECT_EQ(bridgeError.source(), "java.x");
  EXPECT_EQ(bridgeError.description(), "refused");
  const auto other = ErrorOf([&] { Invoke(manager, 104); });
  EXPECT_EQ(other.number(), 91);
  EXPECT_EQ(other.source(), "VBA");
  // A message-output fault does not throw: the call returns its usual output, with getOermes added
  // and set to " ".
  ObjectRef refused = Invoke(manager, 123, {Variant("")}).AsObject();
  EXPECT_EQ(CallByName(refused, "getOermes").AsString(), " ");
  EXPECT_EQ(CallByName(refused, "getOqarncompnumber").AsString(), kDemoCompanyNumber);
  ObjectRef normal = Invoke(manager, 123, {Variant("")}).AsObject();
  // The fourth call to 123 finds no queued fault, so its output has no getOermes member.
  EXPECT_FALSE(std::dynamic_pointer_cast<platform::bridge::OutputObject>(normal)->Has("getOermes"));

  // contextEmpty makes the context read answer "", and userSessionFails makes opening a session
  // fail with a java source.
  erp.faults().contextEmpty = true;
  EXPECT_EQ(Invoke(Create(ProcedureClass::TemplateManager), 124).AsString(), "");
  erp.faults().userSessionFails = true;
  EXPECT_EQ(ErrorOf([&] { OpenSession(); }).source().substr(0, 4), "java");
}

}  // namespace
}  // namespace erpsim
