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
// the context string is not empty and a session exists; otherwise shows under title 501 why not
// (text 500: no context; 503: no session; the ERP's own description of any other failure: the
// context reader not made, the read raising, the ERP's database locked or damaged) and returns
// false. Never raises.
bool EnsureErpSession(platform::system::Process& process);

// True when a user session exists afterwards; makes it when there is none. Shows nothing, never
// raises; a failed attempt leaves no session, so the next check tries again.
bool CreateUserSession(platform::system::Process& process);

}  // namespace erp::DIVereve
