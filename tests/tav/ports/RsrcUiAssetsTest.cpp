/*
 * Asks for pictures that cannot be made and checks that the callback still comes, once and with
 * null, so that a caller is not left waiting.
 */
#include "support/ModelFixture.h"

#include "tav/ports/RsrcUiAssets.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

TEST(RsrcUiAssets, ARoboThePipelineCannotDrawAnswersAtOnceWithNothing)
{
    strelltest::ModelFixture model;
    // A robo without its weapon has no card; one without a definition has neither card nor icon.
    model.addRobo(100);
    tav::RsrcUiAssets assets;
    using Load = std::function<void(tav::UiAssets::PictureCallback)>;
    const std::vector<std::pair<std::string, Load>> loads{
        {"card of an unknown robo", [&](auto cb) { assets.loadCard(7, std::move(cb)); }},
        {"icon of an unknown robo", [&](auto cb) { assets.loadRoboIcon(7, std::move(cb)); }},
        {"card of a robo without its weapon", [&](auto cb) { assets.loadCard(100, std::move(cb)); }},
    };
    for (const auto& [name, load] : loads) {
        // No frame runs between the load and the check, so the callback must come from inside the
        // load call itself.
        int answers = 0;
        load([&](const tav::UiAssets::Picture& picture) {
            ++answers;
            EXPECT_EQ(picture, nullptr) << name;
        });
        EXPECT_EQ(answers, 1) << name;
    }
    // Each of the three failed loads logs its own line.
    EXPECT_EQ(model.rig.loggedCount("RsrcUiAssets: no picture of the robo"), 3u);
}
