// Base of every object a Variant can hold. Typed C++ code calls the derived classes directly; late
// binding (a member called by name or by dispatch number) goes through Invoke and InvokeId, which
// an object overrides only where callers really bind late.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace platform::automation {

class Variant;

enum class CallKind { Method, PropertyGet, PropertyLet, PropertySet };

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object();

  // What TypeName() shows for the object.
  virtual std::string TypeName() const { return "Object"; }

  // A member called by name. Arguments are passed by reference: the callee may replace them.
  // The default raises 438.
  virtual Variant Invoke(std::string_view member, CallKind kind, std::span<Variant> args);
  // A member called by dispatch number, with the kind of call as Invoke takes it (a property's get
  // and put share one number). The default raises 438.
  virtual Variant InvokeId(long dispatchId, std::span<Variant> args,
                           CallKind kind = CallKind::Method);
};

using ObjectRef = std::shared_ptr<Object>;

}  // namespace platform::automation
