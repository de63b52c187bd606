/*
 * Drives PackageCheck with small package lists and throwaway source trees, then with the real
 * ones. A list in text form is parsed into packages with levels; check() walks a tree and returns
 * a finding for an include that breaks the order or a file without a package, and checkTool() does
 * the like for a tool's own folder. The fixture writes a set of claimed headers before a test body
 * runs, and the tests add or overwrite files before they check. Findings are compared by index, so
 * their order is part of what is tested. The last two tests turn each finding in the source
 * directory into a failure.
 */
#include "PackageCheck.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

using strelltools::PackageCheck;

namespace {

// A small tree in the shape of the game layer: records below data below ui, two peer features and
// the top package of the files directly in tav/.
struct PackageTree : ::testing::Test {
    // The fixture is built anew for each test, so a test may overwrite headers or replace check
    // without touching the next one. title and world share level 9, which makes them peers, and
    // main claims two paths on one line.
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
        // Each of these headers lies in a package of the list above. A test that swaps in another
        // list has to claim these paths too, or check() reports them as belonging to no package.
        for (const char* header : {"zokr/Zo.h", "tav/data/compati/Value.h", "tav/data/GameSetting.h", "tav/ui/Button.h",
                                   "tav/title/TitleGameState.h", "tav/world/WorldGameState.h", "tav/Main.h",
                                   "tav/ports/Adapter.h"})
            write(header, "#pragma once\n");
    }

    // The path is relative to the tree's root. Writing a path again replaces its text, which is
    // how a test gives one of the constructor's headers includes of its own.
    void write(const std::string& path, const std::string& text)
    {
        const auto file = tree.path() / path;
        // An ofstream creates a file but not the folders above it.
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a check reads it.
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
        // packageOf returns a null pointer for an unclaimed path, so this has to be asserted
        // before the name is read.
        ASSERT_NE(check.packageOf(path), nullptr) << path;
        EXPECT_EQ(check.packageOf(path)->name, package) << path;
    }
    // "tav/*" claims the files directly in tav/ only.
    EXPECT_EQ(check.packageOf("tav/garage/GarageState.cpp"), nullptr);
}

TEST_F(PackageTree, DownwardAndOwnIncludesPass)
{
    // ui at level 8 may reach itself, data (6), records (3) and engine (1). Neither <vector> nor
    // support/NotInTheTree.h is a file under the root, and neither is reported.
    write("tav/ui/Button.cpp", "#include \"tav/ui/Button.h\"\n#include \"tav/data/GameSetting.h\"\n"
                               "#include \"tav/data/compati/Value.h\"\n#include \"zokr/Zo.h\"\n#include <vector>\n"
                               "#include \"support/NotInTheTree.h\"\n");
    write("tav/Main.cpp", "#include \"tav/title/TitleGameState.h\"\n#include \"tav/world/WorldGameState.h\"\n"
                          "#include \"tav/ports/Adapter.h\"\n");
    EXPECT_TRUE(check.check(tree.path()).empty());
}

TEST_F(PackageTree, UpwardPeerAndUnclaimedIncludesFailWithTheirPlace)
{
    // The upward include stands on the third line: the blank line counts, and spaces before and
    // after the # do not hide the directive.
    write("tav/data/GameSetting.cpp", "#include \"tav/data/GameSetting.h\"\n\n  #  include \"tav/ui/Button.h\"\n");
    write("tav/title/TitleGameState.cpp", "#include \"tav/world/WorldGameState.h\"\n");
    write("tav/data/compati/Value.cpp", "#include \"tav/Main.h\"\n");
    write("tav/ui/Button.cpp", "#include \"tav/garage/Orphan.h\"\n");
    // This file yields two findings, one for itself and one for the include in Button.cpp that
    // names it, which is why four bad includes give five findings.
    write("tav/garage/Orphan.h", "#pragma once\n");

    const auto found = check.check(tree.path());
    // The findings are ordered by path with upper case first: GameSetting.cpp comes before
    // compati/Value.cpp because G sorts before c. The assert also keeps the indexing below in
    // range.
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

// The battle's rules as the client's file names them: a package of a folder and of single file
// names that may never reach the engine's root header, the platform's pictures or the UI kit, not
// even through a header of its own or of a package below. The screen above it may.
TEST_F(PackageTree, AForbiddenHeaderFailsDirectlyAndThroughTheHeadersOnTheWay)
{
    // A path without a trailing slash is a prefix of file names, so BattleArranger claims
    // BattleArrangerWaves.cpp while BattleGameState.cpp falls to battle. The view folder lies
    // inside field/ but is the longer match. others takes in the fixture's remaining headers,
    // which would otherwise be reported as unclaimed. ui lies below rules, so only the never line
    // forbids it to them.
    check = PackageCheck::parse("1 platform platform/\n"
                                "2 engine zokr/\n"
                                "6 data tav/data/\n"
                                "8 ui tav/ui/\n"
                                "9 rules tav/battle/field/ tav/battle/BattleArranger\n"
                                "10 battle tav/battle/ tav/battle/field/view/\n"
                                "10 others tav/data/compati/ tav/title/ tav/world/ tav/* tav/ports/\n"
                                "never rules zokr/Zo.h platform/bitmap/ tav/ui/\n");
    EXPECT_EQ(check.packageOf("tav/battle/BattleArrangerWaves.cpp")->name, "rules");
    EXPECT_EQ(check.packageOf("tav/battle/BattleGameState.cpp")->name, "battle");
    EXPECT_EQ(check.packageOf("tav/battle/field/view/RoboView.cpp")->name, "battle");

    write("platform/bitmap/Bitmap.h", "#pragma once\n");
    write("platform/skeleton/Armature.h", "#pragma once\n#include \"platform/bitmap/Bitmap.h\"\n");
    write("zokr/ZoGroup.h", "#pragma once\n#include \"zokr/Zo.h\"\n");
    write("zokr/util/ZoNumber.h", "#pragma once\n");
    // Two headers that include each other end the walk all the same.
    write("tav/data/GameSetting.h", "#pragma once\n#include \"zokr/util/ZoNumber.h\"\n#include \"tav/data/Loop.h\"\n");
    write("tav/data/Loop.h", "#pragma once\n#include \"tav/data/GameSetting.h\"\n");
    write("tav/battle/field/RoboSprite.h", "#pragma once\n#include \"tav/data/GameSetting.h\"\n");
    // RoboSprite.h leads through GameSetting.h and Loop.h to ZoNumber.h but never to zokr/Zo.h, so
    // the first two includes pass. Only the third one, ZoGroup.h, reaches the forbidden header.
    write("tav/battle/field/RoboSprite.cpp",
          "#include \"tav/battle/field/RoboSprite.h\"\n#include \"zokr/util/ZoNumber.h\"\n#include \"zokr/ZoGroup.h\"\n");
    write("tav/battle/field/RoboBones.cpp", "#include \"tav/battle/field/RoboSprite.h\"\n"
                                            "#include \"platform/skeleton/Armature.h\"\n");
    write("tav/battle/BattleArrangerWaves.cpp", "#include \"tav/ui/Button.h\"\n");
    // No never line names battle, so the headers that fail in a rules file pass here.
    write("tav/battle/field/view/RoboView.cpp", "#include \"zokr/ZoGroup.h\"\n#include \"platform/skeleton/Armature.h\"\n");
    write("tav/battle/BattleGameState.cpp", "#include \"tav/battle/field/RoboSprite.h\"\n#include \"tav/ui/Button.h\"\n");

    const auto found = check.check(tree.path());
    struct Expected {
        std::string file;
        int line;
        std::string include;
        std::string message;
    };
    const std::vector<Expected> expected = {
        {"tav/battle/BattleArrangerWaves.cpp", 1, "tav/ui/Button.h", "rules may never include tav/ui/Button.h"},
        {"tav/battle/field/RoboBones.cpp", 2, "platform/skeleton/Armature.h",
         "rules may never include platform/bitmap/Bitmap.h (through platform/skeleton/Armature.h)"},
        {"tav/battle/field/RoboSprite.cpp", 3, "zokr/ZoGroup.h", "rules may never include zokr/Zo.h (through zokr/ZoGroup.h)"}};
    ASSERT_EQ(found.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(found[i].file, expected[i].file);
        EXPECT_EQ(found[i].line, expected[i].line) << expected[i].file;
        EXPECT_EQ(found[i].include, expected[i].include) << expected[i].file;
        EXPECT_EQ(found[i].message, expected[i].message);
    }
}

// A tool links the packages it names and, through them, every level below the highest of them;
// a peer of that package or anything above stays out of it.
TEST_F(PackageTree, AToolIncludesOnlyThePackagesItLinksAndThoseBelow)
{
    // The highest package the tool names is data at level 6. engine at 1 is allowed without being
    // named, net at 6 is a peer and refused, and ui at 8 lies above.
    check = PackageCheck::parse("1 engine zokr/\n"
                                "3 records tav/data/compati/\n"
                                "6 data tav/data/\n"
                                "6 net tav/net/\n"
                                "8 ui tav/ui/\n"
                                "tool server data records\n");
    write("tav/net/Cipher.h", "#pragma once\n");
    ASSERT_EQ(check.tools().size(), 1u);
    const auto& server = check.tools()[0];
    EXPECT_EQ(server.name, "server");
    EXPECT_EQ(server.packages, (std::vector<std::string>{"data", "records"}));

    write("tools/server/Model.h", "#pragma once\n#include \"tav/data/GameSetting.h\"\n#include \"zokr/Zo.h\"\n");
    write("tools/server/Model.cpp", "#include \"Model.h\"\n#include \"tav/data/compati/Value.h\"\n#include <vector>\n");
    write("tools/server/sub/Packets.cpp", "#include \"tav/net/Cipher.h\"\n#include \"tav/ui/Button.h\"\n"
                                          "#include \"tav/garage/Orphan.h\"\n");
    write("tav/garage/Orphan.h", "#pragma once\n");

    // Files are reported relative to the tool's folder, while includes resolve against the third
    // argument. Orphan.h is no finding as a file here, since it lies outside the tool's folder.
    const auto found = check.checkTool(server, tree.path() / "tools/server", tree.path());
    const std::vector<std::tuple<std::string, int, std::string>> expected = {
        {"sub/Packets.cpp", 1, "server does not link net"},
        {"sub/Packets.cpp", 2, "server does not link ui"},
        {"sub/Packets.cpp", 3, "the header belongs to no package"}};
    ASSERT_EQ(found.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(found[i].file, std::get<0>(expected[i]));
        EXPECT_EQ(found[i].line, std::get<1>(expected[i]));
        EXPECT_EQ(found[i].message, std::get<2>(expected[i]));
    }
}

TEST(PackageCheckFile, MalformedLinesNameTheirNumber)
{
    for (const auto& [text, message] : std::vector<std::pair<std::string, std::string>>{
             {"1 a a/\nx b b/\n", "packages line 2: level is no number: x"},
             {"1 a\n", "packages line 1: needs a level, a name and a path"},
             {"1 a a/\n2 a b/\n", "packages line 2: package named twice: a"},
             {"never a x.h\n1 a a/\n", "packages line 1: never names no package: a"},
             {"1 a a/\nnever a\n", "packages line 2: never needs a header: a"},
             {"1 a a/\ntool t a b\n", "packages line 2: tool names no package: b"},
             {"1 a a/\ntool t\n", "packages line 2: tool needs a name and a package"}}) {
        try {
            PackageCheck::parse(text);
            // Reached only when parse accepts the text, so a missing exception fails the case
            // instead of passing unseen.
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

TEST(PackageCheckFile, TheClientsOwnTreeKeepsItsOrder)
{
    // This reads the real list and tree, so a source file that no path in packages.txt covers
    // fails here as well as an include against the order.
    const std::filesystem::path src = std::filesystem::path(STRELL_SOURCE_DIR) / "src";
    const auto check = PackageCheck::load(src / "packages.txt");
    for (const auto& v : check.check(src))
        ADD_FAILURE() << v.file << ":" << v.line << " includes " << v.include << ": " << v.message;
}

TEST(PackageCheckFile, TheToolsIncludeOnlyThePackagesTheyLink)
{
    const std::filesystem::path source = STRELL_SOURCE_DIR;
    const auto check = PackageCheck::load(source / "src/packages.txt");
    // With no tool in the list the loop below would run zero times and pass without checking
    // anything.
    ASSERT_FALSE(check.tools().empty());
    // The name in a tool line doubles as the name of the tool's folder under tools/.
    for (const auto& tool : check.tools())
        for (const auto& v : check.checkTool(tool, source / "tools" / tool.name, source / "src"))
            ADD_FAILURE() << tool.name << "/" << v.file << ":" << v.line << " includes " << v.include << ": " << v.message;
}

} // namespace
