// Checks that the sources under one folder include only headers of their own package or of a
// package on a lower level, as a packages file orders them. Packages on one level are peers and
// never include each other. A package may also name headers it must never reach, directly or
// through the headers it includes: the battle's rules stay headless that way. A tool names the
// packages it links, and its sources include headers of those and of the packages below them only.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace strelltools {

struct Package {
    std::string name;
    int level = 0;
    // Path prefixes below the source root: "tav/data/" for a whole tree, "tav/*" for the files
    // directly in "tav/" only, "tav/battle/BattleArranger" for the files whose path starts so.
    std::vector<std::string> paths;
    // Headers the package may never reach: "platform/gpu/" a whole tree, "zokr/Zo.h" one header.
    std::vector<std::string> forbidden;
};

struct Tool {
    // The tool's folder under tools/.
    std::string name;
    std::vector<std::string> packages;
};

struct PackageViolation {
    std::string file;
    int line = 0;
    std::string include;
    std::string message;
};

class PackageCheck {
public:
    // Reads "level name path..." lines, "never name header..." lines for a package named before
    // and "tool name package..." lines naming packages before; '#' starts a comment. Throws
    // std::runtime_error naming the line of a malformed entry.
    static PackageCheck parse(const std::string& text);
    static PackageCheck load(const std::filesystem::path& file);

    // The package a path below the source root belongs to (the longest matching prefix); none
    // when no package claims it.
    const Package* packageOf(const std::string& path) const;

    // Every quoted include of every .h and .cpp under root that breaks the order or reaches a header
    // its package may never include (with the chain of headers it goes through), and every file
    // that no package claims, in path order.
    std::vector<PackageViolation> check(const std::filesystem::path& root) const;
    // The same for one file's text, as if it stood at path below the root.
    std::vector<PackageViolation> checkText(const std::string& path, const std::string& text,
                                            const std::filesystem::path& root) const;

    // Every quoted include of the .h and .cpp files under toolRoot that names a header of the tree
    // below root outside the tool's packages and the packages below them, in path order; the
    // files' paths are given below toolRoot.
    std::vector<PackageViolation> checkTool(const Tool& tool, const std::filesystem::path& toolRoot,
                                            const std::filesystem::path& root) const;

    const std::vector<Package>& packages() const { return packages_; }
    const std::vector<Tool>& tools() const { return tools_; }

private:
    // The chain from `header` to the first header forbidden to the package that it reaches, the
    // header itself first; empty when it reaches none.
    std::vector<std::string> forbiddenChain(const Package& package, const std::string& header,
                                            const std::filesystem::path& root) const;

    const Package* named(const std::string& name) const;

    std::vector<Package> packages_;
    std::vector<Tool> tools_;
    // The tree's includes of each header read so far, by its path on disk.
    mutable std::map<std::string, std::vector<std::string>> includeCache_;
};

} // namespace strelltools
