// What the device says of its network: whether any interface other than loopback is up and
// running. A device that tells nothing counts as offline.
#pragma once

namespace plat {

class NetworkInterfaces {
public:
    static bool hasActiveInterface();
};

} // namespace plat
