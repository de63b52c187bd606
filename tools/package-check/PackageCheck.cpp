#include "PackageCheck.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace strelltools {

namespace {

bool matches(const std::string& prefix, const std::string& path)
{
    if (prefix.size() >= 2 && prefix.compare(prefix.size() - 2, 2, "/*") == 0) {
        const std::string dir = prefix.substr(0, prefix.size() - 1);
        return path.compare(0, dir.size(), dir) == 0 && path.find('/', dir.size()) == std::string::npos;
    }
    return path.compare(0, prefix.size(), prefix) == 0;
}

// How specific a match is: a whole-tree prefix beats a files-only one of the same folder.
size_t weight(const std::string& prefix)
{
    return prefix.back() == '*' ? prefix.size() - 1 : prefix.size() + 1;
}

} // namespace

PackageCheck PackageCheck::parse(const std::string& text)
{
    PackageCheck check;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string level;
        if (!(words >> level))
            continue;
        Package package;
        try {
            size_t used = 0;
            package.level = std::stoi(level, &used);
            if (used != level.size())
                throw std::invalid_argument(level);
        } catch (const std::exception&) {
            throw std::runtime_error("packages line " + std::to_string(number) + ": level is no number: " + level);
        }
        std::string path;
        words >> package.name;
        while (words >> path)
            package.paths.push_back(path);
        if (package.name.empty() || package.paths.empty())
            throw std::runtime_error("packages line " + std::to_string(number) + ": needs a level, a name and a path");
        for (const Package& other : check.packages_)
            if (other.name == package.name)
                throw std::runtime_error("packages line " + std::to_string(number) + ": package named twice: "
                                         + package.name);
        check.packages_.push_back(std::move(package));
    }
    return check;
}

PackageCheck PackageCheck::load(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

const Package* PackageCheck::packageOf(const std::string& path) const
{
    const Package* best = nullptr;
    size_t bestWeight = 0;
    for (const Package& package : packages_)
        for (const std::string& prefix : package.paths)
            if (matches(prefix, path) && weight(prefix) > bestWeight) {
                best = &package;
                bestWeight = weight(prefix);
            }
    return best;
}

std::vector<PackageViolation> PackageCheck::checkText(const std::string& path, const std::string& text,
                                                      const std::filesystem::path& root) const
{
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<PackageViolation> out;
    const Package* own = packageOf(path);
    if (!own) {
        out.push_back({path, 0, "", "the file belongs to no package"});
        return out;
    }
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::smatch match;
        if (!std::regex_search(line, match, include))
            continue;
        const std::string target = match[1];
        // Only headers of the tree count; a header beside the file or from elsewhere is no package's.
        if (!std::filesystem::exists(root / target))
            continue;
        const Package* theirs = packageOf(target);
        if (!theirs)
            out.push_back({path, number, target, "the header belongs to no package"});
        else if (theirs == own || theirs->level < own->level)
            continue;
        else if (theirs->level == own->level)
            out.push_back({path, number, target, own->name + " and " + theirs->name + " are peers and never include each other"});
        else
            out.push_back({path, number, target, own->name + " lies below " + theirs->name});
    }
    return out;
}

std::vector<PackageViolation> PackageCheck::check(const std::filesystem::path& root) const
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<PackageViolation> out;
    for (const auto& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string path = std::filesystem::relative(file, root).generic_string();
        for (auto& violation : checkText(path, text.str(), root))
            out.push_back(std::move(violation));
    }
    return out;
}

} // namespace strelltools
