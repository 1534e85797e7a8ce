#pragma once

#include <string>

namespace varnholt::roothelper {

// Takes the helper out of the caller's cgroups before it changes anything. pkexec leaves it
// in the cgroup of the caller's session, which systemd delegates to the user: there she could
// freeze the helper and its client (cgroup.freeze, the v1 freezer) or kill both at once
// (cgroup.kill) and leave their routes, DNS and records behind.
//
// In each cgroup hierarchy the helper is in (cgroup v2 and each v1 hierarchy), its cgroup is
// kept only when it is root's: it and every cgroup above it, up to the hierarchy's root, are
// folders of root's whose files only root may write, so that only root can freeze, kill or
// move what is in it (as in a container or a service where everything is root's). Elsewhere
// the helper moves to the hierarchy's root cgroup: that is root's wherever a cgroup is, takes
// processes in v1 and in v2 alike (the rule that an inner cgroup of v2 holds no processes
// spares the root), and is above every cgroup that a user can be given, so that no freeze
// or kill of hers reaches it; a cgroup of our own below the caller's slice would not take
// processes where systemd enables controllers there. Its client, started later, follows.
//
// The hierarchies are looked at through cgroup file systems that a child of the helper's
// mounts in a mount namespace of its own, rather than through the caller's mounts: these
// need not show every hierarchy (ip netns exec mounts a sysfs without them), and none of
// them is needed. The child hands back the root cgroups' cgroup.procs, and the helper moves
// itself (writing 0 moves the writer), so that no process id is written that may have become
// another's; the child dies with the helper and has a deadline, since it runs in the caller's
// cgroups, where she could freeze it. A hierarchy that cannot be mounted is accepted only
// where the helper sits in its root. "" when the helper is in cgroups of root's alone
// afterwards, else a sentence saying why not.
std::string leaveCallersCgroups();

} // namespace varnholt::roothelper
