// The process-wide values of ERP access, one set per process of every deliverable that opens a
// user session (Marrowby, Cellbarrow, Knobwork, Papermint).
#pragma once

#include <string>

#include "platform/automation/Object.h"

namespace platform::system {
class Process;
}

namespace erp {

// Error numbers of the session check.
inline constexpr long kNoErpContext = 513;   // no context string (also: no session, to callers)
inline constexpr long kNoUserSession = 514;  // the user session cannot be made

// Texts of the session check and of the calling protocol (each deliverable's own group).
inline constexpr long kTextNoErpContext = 500;
inline constexpr long kTextBridgeErrorTitle = 501;
inline constexpr long kTextNoUserSession = 503;
inline constexpr long kTextDesignerTitle = 135;

struct ErpState {
  explicit ErpState(platform::system::Process&) {}

  // The context string read from the ERP; rewritten by every session check, empty until the first.
  std::string ErpContext;
  // The user session; made once and kept until the process ends.
  platform::automation::ObjectRef ErpSession;
  // The procedure object of the routine in progress; empty between calls, except after a routine
  // that failed, until the next routine replaces it.
  platform::automation::ObjectRef CurrentManager;
  // The object that reads the context string; exists only during the session check.
  platform::automation::ObjectRef ContextManager;
};

}  // namespace erp
