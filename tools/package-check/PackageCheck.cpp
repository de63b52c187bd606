/*
 * Enforces layering rules on the quoted includes of a source tree. A rules text is parsed into
 * packages, each with a level, path prefixes and headers it must never reach, and into tools with
 * the packages they link. Checking a file finds its package by the most specific prefix, then
 * judges each include that exists under the root: first by a search through nested includes for a
 * forbidden header, then by comparing levels. Broken rules come back as a list, while a faulty
 * rules text throws. Include lists read during the search are cached in the object and shared by
 * later checks.
 */
#include "PackageCheck.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

namespace strelltools {

namespace {

bool matches(const std::string& prefix, const std::string& path)
{
    if (prefix.size() >= 2 && prefix.compare(prefix.size() - 2, 2, "/*") == 0) {
        // Drops only the star; the slash stays, so the search for a further slash starts at the
        // file name.
        const std::string dir = prefix.substr(0, prefix.size() - 1);
        return path.compare(0, dir.size(), dir) == 0 && path.find('/', dir.size()) == std::string::npos;
    }
    return path.compare(0, prefix.size(), prefix) == 0;
}

// An entry with a closing slash bans the whole folder beneath it; without one it bans exactly that
// header.
bool forbids(const std::string& entry, const std::string& header)
{
    return entry.back() == '/' ? header.compare(0, entry.size(), entry) == 0 : header == entry;
}

// Built once, since compiling a regex for each line would be slow. Angle-bracket includes do not
// match, and neither does an include behind a line comment, because only blanks may precede the
// hash.
const std::regex& includeLine()
{
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    return include;
}

// The .h and .cpp files under root, in path order.
std::vector<std::filesystem::path> sourcesUnder(const std::filesystem::path& root)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps the reports the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// A file that cannot be opened gives an empty text here, whereas load throws.
std::string readText(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The quoted includes of a file that name headers of the tree, in their order.
std::vector<std::string> treeIncludes(const std::string& text, const std::filesystem::path& root)
{
    std::vector<std::string> out;
    std::istringstream lines(text);
    std::string line;
    std::smatch match;
    while (std::getline(lines, line))
        if (std::regex_search(line, match, includeLine()) && std::filesystem::exists(root / match[1].str()))
            out.push_back(match[1]);
    return out;
}

// How specific a match is: a whole-tree prefix beats a files-only one of the same folder.
size_t weight(const std::string& prefix)
{
    return prefix.back() == '*' ? prefix.size() - 1 : prefix.size() + 1;
}

} // namespace

// A line is a level, a name and paths, or starts with "never" or "tool". The latter two look their
// packages up among those already parsed, so a package's own line must come before them.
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
        if (level == "never") {
            std::string name, header;
            words >> name;
            auto named = std::find_if(check.packages_.begin(), check.packages_.end(),
                                      [&](const Package& p) { return p.name == name; });
            if (named == check.packages_.end())
                throw std::runtime_error("packages line " + std::to_string(number) + ": never names no package: " + name);
            // Several never lines for one package add up, so the count before reading shows
            // whether this line brought a header.
            const size_t before = named->forbidden.size();
            while (words >> header)
                named->forbidden.push_back(header);
            if (named->forbidden.size() == before)
                throw std::runtime_error("packages line " + std::to_string(number) + ": never needs a header: " + name);
            continue;
        }
        if (level == "tool") {
            Tool tool;
            std::string name;
            words >> tool.name;
            while (words >> name) {
                if (!check.named(name))
                    throw std::runtime_error("packages line " + std::to_string(number) + ": tool names no package: " + name);
                tool.packages.push_back(name);
            }
            // A bare "tool" leaves both name and packages empty, so this one test covers a missing
            // name too.
            if (tool.packages.empty())
                throw std::runtime_error("packages line " + std::to_string(number) + ": tool needs a name and a package");
            check.tools_.push_back(std::move(tool));
            continue;
        }
        Package package;
        try {
            size_t used = 0;
            package.level = std::stoi(level, &used);
            // stoi stops at the first character that is no digit: "2x" would pass as 2 with one
            // character used. The throw joins the failures of stoi itself in the handler below.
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
        // Names must be unique because never and tool lines refer to packages by name alone.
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

// The pointer refers into the package list, so it holds only while that list is neither changed
// nor destroyed.
const Package* PackageCheck::named(const std::string& name) const
{
    auto found = std::find_if(packages_.begin(), packages_.end(), [&](const Package& p) { return p.name == name; });
    return found == packages_.end() ? nullptr : &*found;
}

// Among the matching prefixes the heaviest wins, and on a tie the one listed first, since only a
// greater weight replaces it. Null means no prefix matches.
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

// The path is relative to the root with forward slashes, the form the prefixes are written in.
std::vector<PackageViolation> PackageCheck::checkText(const std::string& path, const std::string& text,
                                                      const std::filesystem::path& root) const
{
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
        if (!std::regex_search(line, match, includeLine()))
            continue;
        const std::string target = match[1];
        // Only headers of the tree count; a header beside the file or from elsewhere is no package's.
        if (!std::filesystem::exists(root / target))
            continue;
        // Runs before the level test and does not replace it, so one include can yield two
        // reports.
        const auto chain = forbiddenChain(*own, target, root);
        if (!chain.empty()) {
            // The chain runs from the included header to the forbidden one. For a.h, b.h, c.h the
            // message names c.h as forbidden and "through a.h, b.h"; a chain of one needs no such
            // addition.
            std::string message = own->name + " may never include " + chain.back();
            if (chain.size() > 1) {
                message += " (through ";
                for (size_t i = 0; i + 1 < chain.size(); ++i)
                    message += (i ? ", " : "") + chain[i];
                message += ")";
            }
            out.push_back({path, number, target, message});
        }
        // A package at level 2 may include itself and level 1; another package at level 2 is a
        // peer, and one at level 3 lies above it.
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

// Returns the path of includes from the header to the first forbidden one found, both ends
// included, or an empty list. The header itself is tested first.
std::vector<std::string> PackageCheck::forbiddenChain(const Package& package, const std::string& header,
                                                      const std::filesystem::path& root) const
{
    if (package.forbidden.empty())
        return {};
    auto forbidden = [&](const std::string& h) {
        return std::any_of(package.forbidden.begin(), package.forbidden.end(),
                           [&](const std::string& entry) { return forbids(entry, h); });
    };
    // Breadth first, so that the chain named is a shortest one; each header is read once.
    std::map<std::string, std::string> cameFrom{{header, ""}};
    // The map of origins also marks what has been reached, so include cycles end. The start's
    // empty origin stops the walk back.
    std::deque<std::string> queue{header};
    while (!queue.empty()) {
        const std::string at = queue.front();
        queue.pop_front();
        if (forbidden(at)) {
            std::vector<std::string> chain;
            for (std::string step = at; !step.empty(); step = cameFrom[step])
                chain.insert(chain.begin(), step);
            return chain;
        }
        // The cache outlives this call and is keyed by the full path, so another root gets its own
        // entries. A header edited after its first reading is not read again by this object.
        const std::string file = (root / at).string();
        auto known = includeCache_.find(file);
        if (known == includeCache_.end())
            known = includeCache_.emplace(file, treeIncludes(readText(root / at), root)).first;
        for (const std::string& next : known->second)
            if (cameFrom.emplace(next, at).second)
                queue.push_back(next);
    }
    return {};
}

std::vector<PackageViolation> PackageCheck::checkTool(const Tool& tool, const std::filesystem::path& toolRoot,
                                                      const std::filesystem::path& root) const
{
    // Each package links the packages of the level below it, so a tool reaches every level under
    // its highest package besides the packages it names.
    int top = 0;
    // The lookup cannot be null for a parsed tool, as parse refuses unknown names.
    for (const std::string& name : tool.packages)
        top = std::max(top, named(name)->level);
    std::vector<PackageViolation> out;
    for (const auto& file : sourcesUnder(toolRoot)) {
        // Reports name the file relative to the tool's folder, but its includes are looked up
        // under the root, so the tool's own headers are passed over unless the same path exists
        // there.
        const std::string path = std::filesystem::relative(file, toolRoot).generic_string();
        std::istringstream lines(readText(file));
        std::string line;
        int number = 0;
        while (std::getline(lines, line)) {
            ++number;
            std::smatch match;
            if (!std::regex_search(line, match, includeLine()) || !std::filesystem::exists(root / match[1].str()))
                continue;
            const std::string target = match[1];
            // With named packages at levels 1 and 3, a header of level 2 passes, while an unnamed
            // package at level 3 or above is reported. Never lists are not consulted for tools.
            const Package* theirs = packageOf(target);
            if (!theirs)
                out.push_back({path, number, target, "the header belongs to no package"});
            else if (theirs->level >= top
                     && std::find(tool.packages.begin(), tool.packages.end(), theirs->name) == tool.packages.end())
                out.push_back({path, number, target, tool.name + " does not link " + theirs->name});
        }
    }
    return out;
}

// Covers the packages' own tree only; tools are checked one at a time through checkTool. An empty
// result means no rule was found broken.
std::vector<PackageViolation> PackageCheck::check(const std::filesystem::path& root) const
{
    std::vector<PackageViolation> out;
    for (const auto& file : sourcesUnder(root)) {
        const std::string path = std::filesystem::relative(file, root).generic_string();
        for (auto& violation : checkText(path, readText(file), root))
            out.push_back(std::move(violation));
    }
    return out;
}

} // namespace strelltools
