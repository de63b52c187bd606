/*
 * Finds and reads packaged files by relative path. A read goes through locate, which resolves the
 * path against the current root and accepts only a regular file. The root is chosen anew on each
 * call: the test override first, then the configured folder, then the program's own folder.
 */
#include "platform/store/PackagedFiles.h"

#include "platform/config/Config.h"
#include "platform/store/FileBytes.h"
#include "platform/store/SafePath.h"

#include <system_error>

namespace plat {

namespace {

std::optional<std::filesystem::path>& rootOverride()
{
    static std::optional<std::filesystem::path> root;
    return root;
}

std::filesystem::path programFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::filesystem::current_path(error);
    return program.parent_path();
}

} // namespace

std::filesystem::path PackagedFiles::root()
{
    if (rootOverride())
        return *rootOverride();
    const std::string configured = Config::instance().getString(CONFIG_ROOT, "");
    if (!configured.empty())
        return configured;
    // Worked out once per process; an override or a configured folder set later still wins,
    // because both are asked first.
    static const std::filesystem::path folder = programFolder();
    return folder;
}

std::optional<std::filesystem::path> PackagedFiles::locate(const std::string& path)
{
    auto file = SafePath::resolve(root(), path);
    std::error_code error;
    // With the error argument a failed lookup counts as absent instead of throwing.
    if (!file || !std::filesystem::is_regular_file(*file, error))
        return std::nullopt;
    return file;
}

std::vector<uint8_t> PackagedFiles::read(const std::string& path)
{
    auto file = locate(path);
    if (!file)
        throw FileError("no packaged file " + path);
    return FileBytes::read(*file);
}

void PackagedFiles::setRootForTests(const std::filesystem::path& root) { rootOverride() = root; }

void PackagedFiles::resetForTests() { rootOverride().reset(); }

} // namespace plat
