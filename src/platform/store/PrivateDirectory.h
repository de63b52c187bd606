// Folders only this user may enter: each folder of a path that does not exist yet is made with
// mode 0700 whatever the process's umask. Folders that exist are left as they are.
#pragma once

#include <filesystem>

namespace plat {

class PrivateDirectory {
public:
    // False when a folder of the path could not be made (errno tells why).
    static bool ensure(const std::filesystem::path& folder);
};

} // namespace plat
