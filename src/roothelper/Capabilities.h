#pragma once

#include <cstdint>
#include <string>

namespace varnholt::roothelper {

// The rights the helper keeps once its client's tunnel is up. It stays uid 0, which owns what
// it still writes (/etc/resolv.conf, /run/varnholt, resolvconf's files), and keeps these
// capabilities alone, each for one reason:
//   CAP_NET_ADMIN     putting back or removing routes that a killed client left; and
//                     systemd-resolved takes resolvectl's changes from a sender that has it;
//   CAP_KILL          signalling the client, which runs as nobody by then;
//   CAP_DAC_OVERRIDE  only where DNS goes through resolvconf: its hooks, which the
//                     administrator installed for root, write files of other users (dnsmasq's
//                     /run/dnsmasq).
// Everything else goes from its sets and from the bounding set, so that the programs it
// starts (resolvectl, resolvconf) get no more either. Being uid 0, it still owns root's files:
// this narrows what a fault in the helper could do, it does not make the helper a user.
namespace Capabilities {

// The kept capabilities as a mask of capability numbers (bit N for capability N).
std::uint64_t kept(bool resolvconf);
// Gives up the rest; "" on success, else why (one sentence).
std::string keepOnlyKept(bool resolvconf);

} // namespace Capabilities

} // namespace varnholt::roothelper
