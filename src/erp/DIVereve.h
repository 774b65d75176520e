// Opening ERP access: the session check that guarded public members run first, and the user
// session made once per process through the bridge (moniker, default toolkit, user info, user
// session). One implementation for every deliverable; its texts come from the running
// deliverable's own group (common/TextLoader.h).
#pragma once

namespace platform::system {
class Process;
}

namespace erp::DIVereve {

// Reads the context string again (on every call) and makes sure a user session exists. True when
// the context string is not empty and a session exists; otherwise shows text 500 (no context) or
// 503 (no session) under title 501, or nothing for any other failure, and returns false. Never
// raises.
bool EnsureErpSession(platform::system::Process& process);

// True when a user session exists afterwards; makes it when there is none. Shows nothing, never
// raises; a failed attempt leaves no session, so the next check tries again.
bool CreateUserSession(platform::system::Process& process);

}  // namespace erp::DIVereve
