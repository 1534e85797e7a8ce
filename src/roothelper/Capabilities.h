#pragma once

#include <cstdint>
#include <string>

namespace varnholt::roothelper {

// The rights the helper keeps once its client is connected. It stays uid 0, which owns what
// it still writes (/etc/resolv.conf, /run/varnholt, resolvconf's files), and keeps these
// capabilities alone, each for one reason:
//   CAP_NET_ADMIN  putting back or removing routes that a killed client left; and
//                  systemd-resolved takes resolvectl's changes from a sender that has it;
//   CAP_KILL       signalling the client, which runs as nobody by then.
// Everything else goes from its sets and from the bounding set, so that the programs it
// starts (resolvectl, resolvconf) get no more either.
namespace Capabilities {

// The kept capabilities as a mask of capability numbers (bit N for capability N).
std::uint64_t kept();
// Gives up the rest; "" on success, else why (one sentence).
std::string keepOnlyKept();

} // namespace Capabilities

} // namespace varnholt::roothelper
