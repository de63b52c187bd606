// The application's packaged files: the read-only folder that holds "rsrc/" beside the program.
// Paths are relative and pass the SafePath check before any file is touched.
#pragma once

#include "platform/process/ProcessReset.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plat {

class PackagedFiles {
public:
    // Config key of the folder; without it the folder of the running program.
    static constexpr const char* CONFIG_ROOT = "app.packagedRoot";

    static std::filesystem::path root();
    // The packaged file of a relative path; none when it is missing or the path is refused.
    static std::optional<std::filesystem::path> locate(const std::string& path);
    static bool exists(const std::string& path) { return locate(path).has_value(); }
    // Fails with FileError when the file is missing, refused or unreadable.
    static std::vector<uint8_t> read(const std::string& path);

    static void setRootForTests(const std::filesystem::path& root);
    static void resetForTests();
    static inline const ProcessReset processReset{&resetForTests};
};

} // namespace plat
