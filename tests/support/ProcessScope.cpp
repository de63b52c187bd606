#include "support/ProcessScope.h"

#include "PackageCheck.h"

#include "platform/process/ProcessReset.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace strelltest {

namespace {

// The reset's header below src/, whatever form of its path the compiler was given.
std::string sourcePath(const std::string& file)
{
    const size_t at = file.rfind("src/");
    if (at == std::string::npos || (at > 0 && file[at - 1] != '/'))
        throw std::logic_error("A process reset lies outside src/: " + file);
    return file.substr(at + 4);
}

struct Ordered {
    int level;
    std::string path;
    plat::ProcessReset::Fn reset;
};

// Every declared reset, the services of higher packages first, since they hold on to the lower
// ones'; within a package by path, so that the order does not hang on what the linker did.
const std::vector<Ordered>& ordered()
{
    static const std::vector<Ordered> list = [] {
        const auto packages = strelltools::PackageCheck::load(std::string(STRELL_SOURCE_DIR) + "/src/packages.txt");
        std::vector<Ordered> all;
        for (const auto& entry : plat::ProcessReset::all()) {
            const std::string path = sourcePath(entry.file);
            const auto* package = packages.packageOf(path);
            if (!package)
                throw std::logic_error("A process reset lies in no package: " + path);
            all.push_back(Ordered{package->level, path, entry.reset});
        }
        std::stable_sort(all.begin(), all.end(), [](const Ordered& a, const Ordered& b) {
            return a.level != b.level ? a.level > b.level : a.path < b.path;
        });
        return all;
    }();
    return list;
}

} // namespace

ProcessScope::ProcessScope()
{
    if (depth_++ == 0)
        resetAll();
}

void ProcessScope::leave()
{
    if (!inside_)
        return;
    inside_ = false;
    if (--depth_ == 0)
        resetAll();
}

void ProcessScope::resetAll()
{
    for (const auto& entry : ordered())
        entry.reset();
}

std::vector<std::string> ProcessScope::resetPaths()
{
    std::vector<std::string> paths;
    for (const auto& entry : ordered())
        paths.push_back(entry.path);
    return paths;
}

} // namespace strelltest
