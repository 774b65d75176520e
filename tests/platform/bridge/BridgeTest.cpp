/*
 * An ErpServer subclass installed on a test machine writes down each call that reaches it. This
 * lets the tests check the session chain from the access moniker to a registered manager, the
 * error sources of refusals, the typed rows of input lists, and member lookup on output objects.
 * Managers are created, invoked and released through that server. The tests check that a manager
 * is released only when its last reference is dropped.
 */
#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"
#include "platform/automation/DispatchObject.h"
#include "platform/bridge/BridgeError.h"
#include "platform/bridge/ErpClient.h"
#include "platform/bridge/InputList.h"
#include "platform/bridge/OutputObject.h"
#include "platform/bridge/ProcedureObject.h"
#include "tests/support/TestMachine.h"

namespace platform::bridge {
namespace {

using automation::AutomationError;
using automation::CallByName;
using automation::CallKind;
using automation::ObjectRef;
using automation::Variant;

// An ERP that writes down what reaches it and answers every call with its dispatch number.
class RecordingErp : public ErpServer {
 public:
  // Records the name of each member called along the session chain.
  void SessionChainStep(std::string_view member) override { steps.emplace_back(member); }
  long CreateUserSession() override {
    steps.emplace_back("createUserSession");
    // Always returns session 7, which then shows up in the addmanager step.
    return 7;
  }
  long CreateManager(ProcedureClass cls) override {
    steps.push_back("create " + std::string(ClassInfo(cls).name));
    // Managers are numbered from 1 by this counter.
    return ++managers;
  }
  void ReleaseManager(long manager) override {
    steps.push_back("release " + std::to_string(manager));
  }
  ManagerRef AddManager(long session, ManagerRef ref) override {
    steps.push_back("addmanager " + std::to_string(session) + " " + std::to_string(ref.manager));
    // Hands back a reference one greater than the one passed in, so the returned reference can be
    // told apart from the created one; reference 1 of manager 1 becomes 1.2.
    return {ref.manager, ref.reference + 1};
  }
  Variant Invoke(ManagerRef ref, long dispatchId, std::span<Variant> args) override {
    steps.push_back("invoke " + std::to_string(ref.manager) + "." + std::to_string(ref.reference) +
                    " " + std::to_string(dispatchId));
    lastArgs.assign(args.begin(), args.end());
    // Echoes the dispatch number as a Long, so a caller can see which member was invoked.
    return static_cast<std::int32_t>(dispatchId);
  }
  std::vector<std::string> steps;
  std::vector<Variant> lastArgs;
  long managers = 0;
};

class BridgeTest : public ::testing::Test {
 protected:
  // Installs the client on the machine for each test, so that the bridge classes reach this
  // recorder.
  BridgeTest() : erp(std::make_shared<RecordingErp>()) { ErpClient::Install(m.machine(), erp); }
  automation::ClassRegistry& classes() { return m->classes(); }
  testing_support::TestMachine m;
  std::shared_ptr<RecordingErp> erp;
};

// Runs f and returns the number of the AutomationError it raises, or 0 if it raises none; the
// error's source is copied out when a string is given. Other exceptions pass through.
long ErrorNumberOf(const std::function<void()>& f, std::string* source = nullptr) {
  try {
    f();
  } catch (const AutomationError& e) {
    if (source) *source = e.source();
    return e.number();
  }
  return 0;
}

TEST_F(BridgeTest, SessionChainFromTheMonikerToARegisteredManager) {
  ObjectRef access = classes().GetObject(std::string(kAccessMoniker));
  ObjectRef toolkit = CallByName(access, "zdlToolKit_getDefaultToolkit").AsObject();
  ObjectRef userInfo = CallByName(toolkit, "createUserInfo").AsObject();
  std::vector<Variant> args{Variant(userInfo)};
  ObjectRef session = CallByName(toolkit, "createUserSession", CallKind::Method, args).AsObject();

  ObjectRef created =
      classes().CreateObject(std::string(ClassInfo(ProcedureClass::QueryManager).clsid));
  EXPECT_EQ(created->TypeName(), "QueryManager");
  std::vector<Variant> manager{Variant(created)};
  // The vector element is passed by reference: addmanager replaces it with another reference to
  // the same manager.
  CallByName(session, "addmanager", CallKind::Method, manager);
  ObjectRef handedBack = manager[0].AsObject();
  EXPECT_NE(handedBack, created) << "addmanager hands back another reference";

  std::vector<Variant> context{Variant("ctx")};
  EXPECT_EQ(automation::CLng(handedBack->InvokeId(113, context)), 113);
  EXPECT_EQ(erp->lastArgs.size(), 1u);
  // Dropping the created object and the vector's copy does not release the manager, because the
  // handed-back reference still holds it.
  created.reset();
  manager.clear();
  EXPECT_EQ(erp->steps.back(), "invoke 1.2 113") << "the manager lives while a reference does";
  handedBack.reset();
  // Dropping the last reference sends the release of manager 1.
  EXPECT_EQ(erp->steps,
            (std::vector<std::string>{"GetObject", "zdlToolKit_getDefaultToolkit", "createUserInfo",
                                      "createUserSession", "create QueryManager", "addmanager 7 1",
                                      "invoke 1.2 113", "release 1"}));
}

TEST_F(BridgeTest, RefusalsOfTheBridgeComeWithAJavaSource) {
  std::string source;
  // A moniker naming a class the bridge does not know is refused with the bridge error number and
  // the class-not-found source.
  EXPECT_EQ(ErrorNumberOf([&] { classes().GetObject("java:com.qarn.b3.zdl1.Other"); }, &source),
            kBridgeErrorNumber);
  EXPECT_EQ(source, kClassNotFound);

  ObjectRef toolkit =
      CallByName(classes().GetObject(std::string(kAccessMoniker)), "zdlToolKit_getDefaultToolkit")
          .AsObject();
  // A string given where the user info object belongs is refused by the bridge itself, with a
  // source beginning "java".
  std::vector<Variant> notUserInfo{Variant("x")};
  EXPECT_EQ(ErrorNumberOf(
                [&] { CallByName(toolkit, "createUserSession", CallKind::Method, notUserInfo); },
                &source),
            kBridgeErrorNumber);
  EXPECT_EQ(source.substr(0, 4), "java");
  // An unknown member raises an ordinary automation error, not the bridge's.
  EXPECT_EQ(ErrorNumberOf([&] { CallByName(toolkit, "noSuchMember"); }),
            automation::err::kMemberNotSupported);
}

TEST_F(BridgeTest, InputListsByClassIdKeepTheirRowsTyped) {
  // Class lookup ignores letter case, as the two spellings show; the add method's name carries the
  // row type and the lowercased class suffix.
  const auto* groups = FindInputListClass("InputList_tgroup");
  const auto* tables = FindInputListClass("inputlist_TQARNTABLE");
  ASSERT_TRUE(groups && tables);
  EXPECT_EQ(AddMethodOf(*groups), "addLong_tgroup");
  EXPECT_EQ(AddMethodOf(*tables), "addString_tqarntable");

  ObjectRef list = classes().CreateObject(std::string(groups->clsid));
  // Rows of different types are stored as Long: a 16-bit integer, True as -1, and the text "12" as
  // 12.
  for (Variant row : {Variant(std::int16_t{3}), Variant(true), Variant("12")}) {
    std::vector<Variant> args{row};
    CallByName(list, "addLong_tgroup", CallKind::Method, args);
  }
  const auto& rows = std::dynamic_pointer_cast<InputList>(list)->rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Type(), automation::VarType::Long);
  EXPECT_EQ(automation::CLng(rows[1]), -1) << "an automation Boolean arrives as -1";
  EXPECT_EQ(automation::CLng(rows[2]), 12);
  std::vector<Variant> one{Variant(1)};
  // The add method of another row type is not a member of this list.
  EXPECT_EQ(ErrorNumberOf([&] { CallByName(list, "addString_tgroup", CallKind::Method, one); }),
            automation::err::kMemberNotSupported);
  // Every known input list class must be registered in the machine's class registry.
  for (const auto& info : InputListClasses())
    EXPECT_TRUE(classes().Lookup(info.clsid).has_value()) << info.name;
}

TEST_F(BridgeTest, OutputsAreReadByTheirExactNames) {
  auto output = std::make_shared<OutputObject>();
  output->Set("getOermes", "");
  auto table = output->AddTable("getTgroup");
  // The list answers both its item getter and its size member; items are read by a 0-based index,
  // so index 1 gives the second item.
  table->SetList("getLong_tgroupAt", {"sizeLong_tgroup"}, {Variant(4), Variant(9)});
  auto qarnTable = output->AddTable("getTqarntable");
  // Two size member names are given, and both answer the count.
  qarnTable->SetList("getString_tqarntableAt", {"sizeString_tqarntable", "sizeString"},
                     {Variant("SACUSCUS"), Variant("SAORDHDR")});
  bool released = false;
  output->OnRelease([&] { released = true; });

  // After output is reset, out is the only owner, so the release callback can run only when out
  // goes.
  ObjectRef out = output;
  output.reset();
  // Lookup ignores case but not spelling: getoermes finds getOermes, while getOmess is not a
  // member.
  EXPECT_EQ(CallByName(out, "getoermes").AsString(), "");
  ObjectRef tables = CallByName(out, "getTqarntable").AsObject();
  EXPECT_EQ(automation::CLng(CallByName(tables, "sizeString_tqarntable")), 2);
  EXPECT_EQ(automation::CLng(CallByName(tables, "sizeString")), 2);
  std::vector<Variant> index{Variant(std::int16_t{1})};
  EXPECT_EQ(CallByName(tables, "getString_tqarntableAt", CallKind::Method, index).AsString(),
            "SAORDHDR");
  ObjectRef groups = CallByName(out, "getTgroup").AsObject();
  EXPECT_EQ(automation::CLng(CallByName(groups, "getLong_tgroupAt", CallKind::Method, index)), 9);

  std::string source;
  std::vector<Variant> beyond{Variant(std::int16_t{2})};
  // Index 2 is past the list's two items, which the bridge refuses itself with the
  // index-out-of-bounds source.
  EXPECT_EQ(ErrorNumberOf([&] { CallByName(groups, "getLong_tgroupAt", CallKind::Method, beyond); },
                          &source),
            kBridgeErrorNumber);
  EXPECT_EQ(source, kIndexOutOfBounds);
  EXPECT_EQ(ErrorNumberOf([&] { CallByName(out, "getOmess"); }),
            automation::err::kMemberNotSupported);
  out.reset();
  // The release callback fires once the last reference is dropped.
  EXPECT_TRUE(released);
}

}  // namespace
}  // namespace platform::bridge
