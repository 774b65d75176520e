/*
 * Tests how ClassRegistry creates and finds objects. Creating an object needs two things: a
 * factory whose pattern covers the prog id, and a registration that a server registrar adds when
 * RegisterServer is called. After that, the object is found by prog id in any case or by class id,
 * and its members can be called by name or by number. Monikers and running objects are looked up
 * separately, and the most recent running registration wins.
 */
#include "platform/automation/ClassRegistry.h"

#include <gtest/gtest.h>

#include "platform/automation/AutomationError.h"
#include "platform/automation/DispatchObject.h"

#include "tests/support/Errors.h"

namespace platform::automation {
namespace {

using testing_support::ErrorNumberOf;

// A dispatch object whose Greet member reports the server path it was built with, so the test can
// see which registration made it.
class Greeter : public DispatchObject {
 public:
  explicit Greeter(std::string server) : server_(std::move(server)) {
    AddMember("Greet", [this](CallKind, std::span<Variant> args) {
      return Variant("hello " + args[0].AsString() + " from " + server_);
    });
    // A by-reference argument the callee replaces.
    AddMember("Swap", [](CallKind, std::span<Variant> args) {
      args[0] = Variant("replaced");
      return Variant();
    });
    // Member number 7 has no name, so it can only be reached through InvokeId, and number 8 must
    // fail.
    AddMember(7, [](CallKind, std::span<Variant>) { return Variant(std::int32_t{7}); });
  }

 private:
  std::string server_;
};

TEST(ClassRegistry, CreateNeedsRegistrationAndCode) {
  InMemoryRegistrationStore store;
  ClassRegistry classes(store);
  // With a factory but no registration, creation still fails with kCannotCreateObject.
  classes.AddFactory("lang*.Speaker", [](const ClassRegistration& r) {
    return std::make_shared<Greeter>(r.server);
  });
  // Code present, not registered yet.
  EXPECT_EQ(ErrorNumberOf([&] { classes.CreateObject("lang20.Speaker"); }),
            err::kCannotCreateObject);
  // The registrar rejects any path not ending in lang20.dll, so RegisterServer("other.dll")
  // returns false and registers nothing.
  classes.AddServerRegistrar([&](const std::string& path) {
    if (!path.ends_with("lang20.dll")) return false;
    classes.Register({"lang20.Speaker", "{00000000-0000-0000-0000-000000000020}", path});
    return true;
  });
  EXPECT_FALSE(classes.RegisterServer("other.dll"));
  EXPECT_TRUE(classes.RegisterServer("C:\\x\\lang20.dll"));
  ObjectRef speaker = classes.CreateObject("LANG20.speaker");
  std::vector<Variant> args{Variant("you")};
  EXPECT_EQ(CallByName(speaker, "greet", CallKind::Method, args).AsString(),
            "hello you from C:\\x\\lang20.dll");
  EXPECT_TRUE(classes.CreateObject("{00000000-0000-0000-0000-000000000020}"));

  // The callee overwrites args[0], and the caller's vector sees "replaced".
  std::vector<Variant> byRef{Variant("original")};
  CallByName(speaker, "Swap", CallKind::Method, byRef);
  EXPECT_EQ(byRef[0].AsString(), "replaced");
  std::vector<Variant> none;
  EXPECT_EQ(*speaker->InvokeId(7, none).Get<std::int32_t>(), 7);
  EXPECT_EQ(ErrorNumberOf([&] { speaker->InvokeId(8, none); }), err::kMemberNotSupported);
  EXPECT_EQ(ErrorNumberOf([&] { CallByName(nullptr, "Greet"); }), err::kObjectVariableNotSet);
}

TEST(ClassRegistry, MonikersAndRunningObjects) {
  InMemoryRegistrationStore store;
  ClassRegistry classes(store);
  auto access = std::make_shared<Greeter>("bridge");
  classes.AddMoniker("java:", [&](std::string_view) { return access; });
  EXPECT_EQ(classes.GetObject("JAVA:com.example.Access"), access);
  EXPECT_EQ(ErrorNumberOf([&] { classes.GetObject("", "Word.Application"); }),
            err::kCannotCreateObject);
  auto first = std::make_shared<Greeter>("1"), second = std::make_shared<Greeter>("2");
  // Both objects stay registered: GetObject returns the second, and revoking it brings the first
  // back.
  classes.RegisterRunning("Word.Application", first);
  classes.RegisterRunning("Word.Application", second);
  EXPECT_EQ(classes.GetObject("", "word.application"), second);
  classes.RevokeRunning(second);
  EXPECT_EQ(classes.GetRunning("Word.Application"), first);
}

}  // namespace
}  // namespace platform::automation
