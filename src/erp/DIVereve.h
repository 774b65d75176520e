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
// the context string is not empty and a session exists; otherwise shows one box under title 501
// saying why not, and returns false. Never raises. The box says:
//  - text 500 when the context read is empty, 503 when the session cannot be made;
//  - for any failure raised while the context is read (the reader not made, the read raising,
//    the ERP's database locked or damaged), the ERP's own description where it gave one, whatever
//    its number; where it gave none, or only the runtime's standard text for the number, the
//    number, that text and the source ("440 Application-defined or object-defined error
//    (zdl1bridge)").
bool EnsureErpSession(platform::system::Process& process);

// True when a user session exists afterwards; makes it when there is none. Shows nothing, never
// raises; a failed attempt leaves no session, so the next check tries again.
bool CreateUserSession(platform::system::Process& process);

}  // namespace erp::DIVereve
