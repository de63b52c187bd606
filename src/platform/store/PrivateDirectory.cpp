#include "platform/store/PrivateDirectory.h"

#include <cerrno>
#include <sys/stat.h>
#include <vector>

namespace plat {

bool PrivateDirectory::ensure(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> missing;
    std::error_code error;
    for (std::filesystem::path at = folder; !at.empty() && !std::filesystem::exists(at, error);
         at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path())
            break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) == 0) {
            // The umask may have taken bits away; a folder made here is private all the same.
            ::chmod(it->c_str(), 0700);
        } else if (errno != EEXIST) {
            return false;
        }
    }
    if (!std::filesystem::is_directory(folder, error)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

} // namespace plat
