// What a release of a material slot's card is: a tap within 30 px of the press on both axes, a
// drop over the card list below y 390 however short the move, any other release a move.
#include "tav/garage/DeckRoboCardSprite.h"

#include <gtest/gtest.h>

using tav::DeckRoboCardSprite;

TEST(DeckRoboCardSprite, AReleaseIsATapADropOnTheListOrAMove)
{
    struct Case {
        double dx, dy, y;
        int type;
    };
    const Case cases[] = {
        {29, 29, 200, DeckRoboCardSprite::RELEASE_TAP},
        {-29, -29, 200, DeckRoboCardSprite::RELEASE_TAP},
        {30, 0, 200, DeckRoboCardSprite::RELEASE_MOVED},
        {0, -30, 200, DeckRoboCardSprite::RELEASE_MOVED},
        {0, 0, 391, DeckRoboCardSprite::RELEASE_LIST},
        {0, 0, 390, DeckRoboCardSprite::RELEASE_TAP},
        {200, 10, 500, DeckRoboCardSprite::RELEASE_LIST},
    };
    for (const Case& c : cases) {
        const double pressX = 300;
        const double pressY = c.y - c.dy;
        EXPECT_EQ(DeckRoboCardSprite::releaseType(pressX, pressY, pressX + c.dx, c.y), c.type)
            << c.dx << "," << c.dy << " at y " << c.y;
    }
}
