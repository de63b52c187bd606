// package-check PACKAGES ROOT [TOOLS]: lists every include under ROOT that breaks the order of
// PACKAGES, and with TOOLS every include of a tool there outside the packages it links, and exits
// with 1 when there is one.
#include "PackageCheck.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: package-check PACKAGES ROOT [TOOLS]\n";
        return 2;
    }
    try {
        const auto check = strelltools::PackageCheck::load(argv[1]);
        auto violations = check.check(argv[2]);
        if (argc == 4)
            for (const auto& tool : check.tools())
                for (auto& v : check.checkTool(tool, std::filesystem::path(argv[3]) / tool.name, argv[2])) {
                    v.file = tool.name + "/" + v.file;
                    violations.push_back(std::move(v));
                }
        for (const auto& v : violations)
            std::cerr << v.file << ":" << v.line << ": includes \"" << v.include << "\": " << v.message << "\n";
        if (!violations.empty()) {
            std::cerr << violations.size() << " include(s) break the package order of " << argv[1] << "\n";
            return 1;
        }
        std::cout << "package order holds\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "package-check: " << error.what() << "\n";
        return 2;
    }
}
