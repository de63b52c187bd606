/*
 * Asks the system for its list of interfaces and stops at the first non-loopback one that is up
 * and running.
 */
#include "platform/app/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace plat {

bool NetworkInterfaces::hasActiveInterface()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool active = false;
    for (const ifaddrs* entry = list; entry && !active; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        active = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    // getifaddrs allocates the list, so it is freed here whether or not one was found.
    freeifaddrs(list);
    return active;
}

} // namespace plat
