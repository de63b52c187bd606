/*
 * Checks that one test's rig cannot pass changed services on to the next. The first test changes a
 * service under one rig, ends that rig, and asks a second one whether the change is gone. The
 * second test reads the headers in the source tree to find services that offer a reset without
 * declaring it, then checks the order in which the declared resets run.
 */
#include "support/BattleFieldRig.h"
#include "support/ProcessScope.h"

#include "tav/battle/field/RoboBones.h"
#include "tav/battle/field/SkillMoveTable.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoLogger.h"
#include "zokr/ZoState.h"
#include "zokr/ZoStateFactory.h"

#include "platform/store/Stores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using strelltest::BattleFieldRig;

namespace {

// A service left changed by one rig, and how the next rig sees whether it came back fresh.
struct Leftover {
    const char* service;
    // Runs under the earlier rig and leaves the service changed on purpose, with no clean-up of
    // its own.
    std::function<void(BattleFieldRig&)> change;
    // Runs under the later rig and returns true if no trace of the change is left.
    std::function<bool(BattleFieldRig&)> fresh;
};

// The counter is shared and captured by value, so it stays valid for as long as a log sink that
// counts into it is kept anywhere.
std::vector<Leftover> leftovers(const std::shared_ptr<int>& sunkLines)
{
    // Puts one enemy on the field, since a bone can only be looked up on a sprite. The reference
    // belongs to the rig and must not outlive it.
    const auto robo = [](BattleFieldRig& rig) -> tav::RoboSprite& {
        rig.addRobo(10);
        return *rig.settle(false, 10, 0, 0);
    };
    return {
        {"RoboBones",
         [](BattleFieldRig&) {
             // This provider finds any bone, whatever its name. If it were still installed, the
             // later rig would report "no_such_bone" as present.
             tav::RoboBones::setProvider([](const tav::RoboSprite&, std::string_view) {
                 return std::optional<tav::FieldPoint>(tav::FieldPoint{1, 2});
             });
         },
         [robo](BattleFieldRig& rig) { return !tav::RoboBones::hasBone(robo(rig), "no_such_bone"); }},
        {"SkillMoveTable", [](BattleFieldRig&) { tav::SkillMoveTable::define(9999, [](tav::RoboSprite&, int32_t, int32_t) {}); },
         [](BattleFieldRig&) { return tav::SkillMoveTable::find(9999) == nullptr; }},
        {"ZoStateFactory",
         [](BattleFieldRig&) {
             zokr::ZoStateFactory::registerState("LeftoverState", [] { return std::make_shared<zokr::ZoState>(); });
         },
         [](BattleFieldRig&) { return !zokr::ZoStateFactory::isRegistered("LeftoverState"); }},
        {"Zo", [](BattleFieldRig&) { zokr::Zo::focusGainedCallback = [](int32_t) {}; },
         [](BattleFieldRig&) { return !zokr::Zo::focusGainedCallback; }},
        {"ZoLogger",
         [sunkLines](BattleFieldRig&) { zokr::ZoLogger::setDebugLogSink([sunkLines](const std::string&) { ++*sunkLines; }); },
         [sunkLines](BattleFieldRig&) {
             // The sink cannot be looked at directly, so a line is written and the counter
             // compared: a sink that was left behind would add one.
             const int before = *sunkLines;
             zokr::ZoLogger::writeDebugLog("ProcessScopeTest: a line for the fresh debug log");
             return *sunkLines == before;
         }},
        {"UiPorts", [](BattleFieldRig&) { tav::UiPorts::assets = std::make_shared<tav::PackagedUiAssets>(); },
         [](BattleFieldRig&) { return !tav::UiPorts::assets; }},
        {"Stores", [](BattleFieldRig&) { plat::Stores::resetForTests("/tmp/leftover-data", "/tmp/leftover-cache"); },
         [](BattleFieldRig&) { return plat::Stores::dataDirectory() != "/tmp/leftover-data"; }},
    };
}

// The text of a file, or nothing.
std::string textOf(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(ProcessScope, ARigStartsWithNoServiceAsAnEarlierRigLeftIt)
{
    auto sunkLines = std::make_shared<int>(0);
    for (const Leftover& leftover : leftovers(sunkLines)) {
        {
            // The inner block ends this rig before the next one is made, so two rigs never exist
            // together.
            BattleFieldRig earlier;
            leftover.change(earlier);
        }
        BattleFieldRig later;
        EXPECT_TRUE(leftover.fresh(later)) << leftover.service << " kept what the earlier rig left";
    }
}

TEST(ProcessScope, EveryServiceThatCanBeResetDeclaresItsResetBesideItsState)
{
    // A header that offers a reset and declares no ProcessReset would leave its service to leak
    // from one test into the next.
    std::vector<std::string> undeclared;
    const std::filesystem::path src = std::filesystem::path(STRELL_SOURCE_DIR) / "src";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        // Other files are skipped, because a reset has to be declared in the header beside the
        // state it clears.
        if (entry.path().extension() != ".h")
            continue;
        const std::string text = textOf(entry.path());
        // Matches ProcessReset, a name and an opening brace, so a mere mention of the type does
        // not count. It is static so that the pattern is compiled once and not for each header.
        static const std::regex declaration(R"(ProcessReset\s+\w+\s*\{)");
        if (text.find("resetForTests(") != std::string::npos && !std::regex_search(text, declaration))
            undeclared.push_back(std::filesystem::relative(entry.path(), src).string());
    }
    EXPECT_EQ(undeclared, std::vector<std::string>{});

    // The rig runs them by package, the higher first: the game's before the engine's before the
    // platform's.
    const std::vector<std::string> order = strelltest::ProcessScope::resetPaths();
    // Gives the place of a header in the reset order. A path that is not listed gets the size of
    // the list, one past the last place.
    const auto at = [&order](const std::string& path) {
        return std::find(order.begin(), order.end(), path) - order.begin();
    };
    for (const char* path : {"tav/battle/field/RoboBones.h", "tav/battle/field/SkillMoveTable.h", "zokr/Zo.h",
                             "platform/store/Stores.h"})
        EXPECT_LT(at(path), std::ptrdiff_t(order.size())) << path << " is not among the resets";
    EXPECT_LT(at("tav/data/GameSetting.h"), at("zokr/Zo.h"));
    // A missing Stores.h would rank last and pass this comparison, which is why the loop above
    // first checks that it is listed.
    EXPECT_LT(at("zokr/Zo.h"), at("platform/store/Stores.h"));
}
