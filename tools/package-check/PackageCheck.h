// Checks that the sources under one folder include only headers of their own package or of a
// package on a lower level, as a packages file orders them. Packages on one level are peers and
// never include each other.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace strelltools {

struct Package {
    std::string name;
    int level = 0;
    // Folder prefixes below the source root, "tav/data/" for a whole tree, "tav/*" for the files
    // directly in "tav/" only.
    std::vector<std::string> paths;
};

struct PackageViolation {
    std::string file;
    int line = 0;
    std::string include;
    std::string message;
};

class PackageCheck {
public:
    // Reads "level name path..." lines; '#' starts a comment. Throws std::runtime_error naming the
    // line of a malformed entry.
    static PackageCheck parse(const std::string& text);
    static PackageCheck load(const std::filesystem::path& file);

    // The package a path below the source root belongs to (the longest matching prefix); none
    // when no package claims it.
    const Package* packageOf(const std::string& path) const;

    // Every quoted include of every .h and .cpp under root that breaks the order, and every file that
    // no package claims, in path order.
    std::vector<PackageViolation> check(const std::filesystem::path& root) const;
    // The same for one file's text, as if it stood at path below the root.
    std::vector<PackageViolation> checkText(const std::string& path, const std::string& text,
                                            const std::filesystem::path& root) const;

    const std::vector<Package>& packages() const { return packages_; }

private:
    std::vector<Package> packages_;
};

} // namespace strelltools
