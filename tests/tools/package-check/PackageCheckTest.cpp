#include "PackageCheck.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using strelltools::PackageCheck;

namespace {

// A small tree in the shape of the game layer: records below data below ui, two peer features and
// the top package of the files directly in tav/.
struct PackageTree : ::testing::Test {
    PackageTree()
        : check(PackageCheck::parse("# bottom up\n"
                                    "1 engine zokr/\n"
                                    "3 records tav/data/compati/\n"
                                    "6 data tav/data/\n"
                                    "8 ui tav/ui/\n"
                                    "9 title tav/title/\n"
                                    "9 world tav/world/\n"
                                    "10 main tav/* tav/ports/   # Main and the adapters\n"))
    {
        for (const char* header : {"zokr/Zo.h", "tav/data/compati/Value.h", "tav/data/GameSetting.h", "tav/ui/Button.h",
                                   "tav/title/TitleGameState.h", "tav/world/WorldGameState.h", "tav/Main.h",
                                   "tav/ports/Adapter.h"})
            write(header, "#pragma once\n");
    }

    void write(const std::string& path, const std::string& text)
    {
        const auto file = tree.path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    strelltest::TempDir tree;
    PackageCheck check;
};

TEST_F(PackageTree, FilesBelongToTheirMostSpecificPackage)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tav/data/compati/Value.h", "records"}, {"tav/data/GameSetting.cpp", "data"}, {"tav/Main.cpp", "main"},
        {"tav/ports/Adapter.cpp", "main"}, {"tav/title/sub/Deep.cpp", "title"}, {"zokr/render/ZoModel.h", "engine"}};
    for (const auto& [path, package] : cases) {
        ASSERT_NE(check.packageOf(path), nullptr) << path;
        EXPECT_EQ(check.packageOf(path)->name, package) << path;
    }
    // "tav/*" claims the files directly in tav/ only.
    EXPECT_EQ(check.packageOf("tav/garage/GarageState.cpp"), nullptr);
}

TEST_F(PackageTree, DownwardAndOwnIncludesPass)
{
    write("tav/ui/Button.cpp", "#include \"tav/ui/Button.h\"\n#include \"tav/data/GameSetting.h\"\n"
                               "#include \"tav/data/compati/Value.h\"\n#include \"zokr/Zo.h\"\n#include <vector>\n"
                               "#include \"support/NotInTheTree.h\"\n");
    write("tav/Main.cpp", "#include \"tav/title/TitleGameState.h\"\n#include \"tav/world/WorldGameState.h\"\n"
                          "#include \"tav/ports/Adapter.h\"\n");
    EXPECT_TRUE(check.check(tree.path()).empty());
}

TEST_F(PackageTree, UpwardPeerAndUnclaimedIncludesFailWithTheirPlace)
{
    write("tav/data/GameSetting.cpp", "#include \"tav/data/GameSetting.h\"\n\n  #  include \"tav/ui/Button.h\"\n");
    write("tav/title/TitleGameState.cpp", "#include \"tav/world/WorldGameState.h\"\n");
    write("tav/data/compati/Value.cpp", "#include \"tav/Main.h\"\n");
    write("tav/ui/Button.cpp", "#include \"tav/garage/Orphan.h\"\n");
    write("tav/garage/Orphan.h", "#pragma once\n");

    const auto found = check.check(tree.path());
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[0].file, "tav/data/GameSetting.cpp");
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].include, "tav/ui/Button.h");
    EXPECT_EQ(found[0].message, "data lies below ui");
    EXPECT_EQ(found[1].file, "tav/data/compati/Value.cpp");
    EXPECT_EQ(found[1].message, "records lies below main");
    EXPECT_EQ(found[2].file, "tav/garage/Orphan.h");
    EXPECT_EQ(found[2].message, "the file belongs to no package");
    EXPECT_EQ(found[3].file, "tav/title/TitleGameState.cpp");
    EXPECT_EQ(found[3].message, "title and world are peers and never include each other");
    EXPECT_EQ(found[4].file, "tav/ui/Button.cpp");
    EXPECT_EQ(found[4].message, "the header belongs to no package");
}

TEST(PackageCheckFile, MalformedLinesNameTheirNumber)
{
    for (const auto& [text, message] : std::vector<std::pair<std::string, std::string>>{
             {"1 a a/\nx b b/\n", "packages line 2: level is no number: x"},
             {"1 a\n", "packages line 1: needs a level, a name and a path"},
             {"1 a a/\n2 a b/\n", "packages line 2: package named twice: a"}}) {
        try {
            PackageCheck::parse(text);
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

TEST(PackageCheckFile, TheClientsOwnTreeKeepsItsOrder)
{
    const std::filesystem::path src = std::filesystem::path(STRELL_SOURCE_DIR) / "src";
    const auto check = PackageCheck::load(src / "packages.txt");
    for (const auto& v : check.check(src))
        ADD_FAILURE() << v.file << ":" << v.line << " includes " << v.include << ": " << v.message;
}

} // namespace
