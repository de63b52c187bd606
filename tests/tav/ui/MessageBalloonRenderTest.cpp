#include "support/UiRig.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/MessageBalloon.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <memory>

using strelltest::Rgba;
using tav::MessageBalloon;

namespace {

constexpr Rgba WHITE{255, 255, 255, 255};
constexpr Rgba BLUE{0, 0, 255, 255};

TEST(MessageBalloonRenderTest, TheTailPointStaysWhereTheBalloonIsPlaced)
{
    strelltest::UiRenderRig r;
    tav::CommonUIDesc::init();
    r.assets->colors = {{"builtin/mat_balloon7", 0xFF0000FF}, {"builtin/mat_balloon6", 0xFF0000FF},
                        {"builtin/mat_balloon8", 0xFF0000FF}};
    // Above and to the left of the point.
    auto topLeft = std::make_shared<MessageBalloon>(600, 300, MessageBalloon::TYPE_BALOON_TOP_LEFT, 0xFFFFFFFF, "Hello",
                                                    MessageBalloon::FACE_NONE, true);
    // Below and to the right of it.
    auto bottomRight = std::make_shared<MessageBalloon>(300, 400, MessageBalloon::TYPE_BALOON_BOTTOM_RIGHT, 0xFFFFFFFF,
                                                        "Hello", MessageBalloon::FACE_NONE, true);
    // See-through.
    auto sub = std::make_shared<MessageBalloon>(800, 500, MessageBalloon::TYPE_BALOON_SUB, 0xFFFFFFFF, "Hello",
                                                MessageBalloon::FACE_NONE, true);
    for (const auto& balloon : {topLeft, bottomRight, sub}) {
        // Still, so that the bob does not move the picture under the probes.
        balloon->affect(zokr::ZoModel::AFFECTION_NONE);
        r.screen->add(balloon);
    }
    r.step();
    const auto shot = r.shot();
    // Top-left shape: its bottom edge on the point, its right edge 18 px right of it.
    EXPECT_TRUE(r.shows(shot, 600, 297, BLUE));
    EXPECT_TRUE(r.shows(shot, 616, 297, BLUE));
    EXPECT_TRUE(r.shows(shot, 620, 297, WHITE));
    EXPECT_TRUE(r.shows(shot, 600, 302, WHITE));
    EXPECT_TRUE(r.shows(shot, 600 + 18 - topLeft->balloonWidth() + 2, 302 - topLeft->balloonHeight() + 2, BLUE));
    // Bottom-right shape: its top edge on the point, its left edge 26 px left of it.
    EXPECT_TRUE(r.shows(shot, 276, 402, BLUE));
    EXPECT_TRUE(r.shows(shot, 272, 402, WHITE));
    EXPECT_TRUE(r.shows(shot, 300, 397, WHITE));
    // The sub balloon lets 8 % of the screen through.
    EXPECT_TRUE(r.shows(shot, 800 - 20, 502, Rgba{20, 20, 255, 255}, 6));
}

} // namespace
