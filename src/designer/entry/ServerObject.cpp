#include "designer/entry/ServerObject.h"

#include "erp/DIVereve.h"
#include "erp/ErpState.h"
#include "platform/automation/Conversions.h"
#include "platform/forms/MsgBox.h"

namespace designer::entry {

using platform::automation::Variant;

ServerObject::ServerObject(std::shared_ptr<platform::system::Process> process,
                           std::string_view progId)
    : lifetime_(std::move(process)), progId_(progId) {}

void ServerObject::RequireErpSession() const {
  if (!erp::DIVereve::EnsureErpSession(process()))
    platform::automation::Raise(erp::kNoErpContext, progId_);
}

void ServerObject::HandleStartErrors(const std::function<void()>& body) const {
  try {
    body();
  } catch (const platform::automation::AutomationError& error) {
    if (error.number() == erp::kNoErpContext) return;
    platform::forms::MsgBox(process(), std::to_string(error.number()) + " " + error.description(),
                            platform::forms::vbOKOnly);
  }
}

void ServerObject::RaiseServerUnavailable() const {
  platform::automation::Raise(kServerUnavailable, progId_,
                              "The remote server machine does not exist or is unavailable");
}

void ServerObject::RaiseCallFailed() const {
  platform::automation::Raise(kRemoteCallFailed, progId_,
                              "Automation error\nThe remote procedure call failed.");
}

Variant& VariantArgument(std::span<Variant> args, std::size_t i) {
  if (i >= args.size())
    platform::automation::Raise(platform::automation::err::kArgumentNotOptional);
  return args[i];
}

std::string TextArgument(std::span<Variant> args, std::size_t i) {
  return platform::automation::CStr(VariantArgument(args, i));
}

std::int32_t LongArgument(std::span<Variant> args, std::size_t i) {
  return platform::automation::CLng(VariantArgument(args, i));
}

bool ArgumentGiven(std::span<Variant> args, std::size_t i) {
  return i < args.size() && !args[i].IsEmpty() && !args[i].IsNothing();
}

}  // namespace designer::entry
