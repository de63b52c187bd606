/*
 * Loads cards and icons through RsrcManager against a rig with packaged pictures and fake card
 * art, then reads single pixels to see what was composed. The robo facts decide which art number
 * is read and which variant slot holds the composite. Several robos can share one source picture,
 * so many checks make sure that composing, darkening or writing the rate text never alters that
 * shared picture. Robos or weapons the game does not know must produce no answer and no entry.
 */
#include "support/RsrcRig.h"

#include "tav/common/RoboArtComposer.h"
#include "tav/common/RsrcManager.h"

#include <gtest/gtest.h>

using strelltest::FakeCardArt;
using strelltest::RsrcRig;
using tav::RoboArtComposer;
using tav::RsrcManager;
using tav::RsrcRoboFacts;

namespace {

// All three colour channels lie below 200 (16, 32 and 128), so bare robo art never counts in
// whitePixels.
constexpr uint32_t ROBO = 0xFF102080;

// An rsrc of -1 means the robo uses its own number for its art. Weapon 1 has an entry in addRobos,
// and rarity 2 matches the frameColor(2) expected in the tests.
RsrcRoboFacts robo(int32_t id, int32_t rsrc = -1)
{
    RsrcRoboFacts def;
    def.id = id;
    def.rsrc = rsrc;
    def.weaponId = 1;
    def.rarity = 2;
    return def;
}

// Robos as the sample game has them: 100 plain, 101 and 130 on 100's art, 200 large,
// 300 an evolution material, 400 kept out of decks.
void addRobos(RsrcRig& rig)
{
    rig.game->weaponRanges = {{1, 2}};
    for (auto def : {robo(100), robo(101, 100), robo(130, 100), robo(200), robo(300), robo(400)})
        rig.game->robos[def.id] = def;
    rig.game->robos[200].size = 1;
    rig.game->robos[300].evolutionRate = 50;
    rig.game->robos[400].organizeDisabled = true;
    // Robos 101 and 130 get no file of their own, so their cards can only come from rob100.png.
    for (int number : {100, 200, 300, 400})
        rig.packaged("rsrc/robo/rob" + std::to_string(number) + ".png", RsrcRig::png(96, 60, ROBO));
}

// Pixels of a rectangle that are nearly white (the rate text).
int whitePixels(const plat::Bitmap& bitmap, plat::PixelRect area)
{
    // The right and bottom edges are exclusive, and a pixel counts only when red, green and blue
    // are all above 200; alpha is ignored.
    int count = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) {
            const uint32_t c = bitmap.getPixel32(x, y);
            count += ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) > 200 && (c & 0xFF) > 200 ? 1 : 0;
        }
    return count;
}

// Turns the callback interface into a plain return value by running frames until the answer
// arrives. The result is null when none came within the wait.
RsrcManager::Picture card(RsrcRig& rig, int32_t id, bool pictorial = false)
{
    RsrcManager::Picture answer;
    auto cb = [&](const RsrcManager::Picture& p) { answer = p; };
    if (pictorial)
        RsrcManager::getInstance().loadPictorialBookCard(id, cb);
    else
        RsrcManager::getInstance().loadCard(id, cb);
    rig.frameUntil([&] { return answer != nullptr; }, 5);
    return answer;
}

} // namespace

TEST(RoboArtComposer, ArtNumberAndSlotFollowTheRoboArtRule)
{
    struct Case {
        int32_t id, rsrc, number, offset;
    };
    // The slot is id minus rsrc and is accepted from 0 to 50: 130 on 100 gives 30, and 150 on 100
    // gives 50. A difference of 51, or -10 for robo 90, falls back to the robo's own number with
    // slot 0.
    for (const Case& c : {Case{100, -1, 100, 0}, Case{130, 100, 100, 30}, Case{150, 100, 100, 50},
                          Case{151, 100, 151, 0}, Case{160, 100, 160, 0}, Case{90, 100, 90, 0}, Case{7, 7, 7, 0}}) {
        SCOPED_TRACE(std::to_string(c.id) + " on " + std::to_string(c.rsrc));
        const auto art = RoboArtComposer::roboArt(robo(c.id, c.rsrc));
        EXPECT_EQ(art.number, c.number);
        EXPECT_EQ(art.offset, c.offset);
    }
}

TEST(RoboArtComposer, CardLaysOutFrameEnergyRarityPictureAndMarks)
{
    RsrcRig rig;
    addRobos(rig);
    struct Probe {
        int x, y;
        uint32_t color;
    };
    struct Case {
        int32_t id;
        std::vector<Probe> probes;
    };
    const uint32_t frame = FakeCardArt::frameColor(2);
    // Robo 100 is the baseline. The size 1 of robo 200 puts the large mark at (90, 82), where robo
    // 100 shows art, while the points to its left and above still show the picture. Robo 400 swaps
    // the frame and loses the energy icon, so the frame colour shows at (15, 15), but it keeps its
    // rarity mark.
    const std::vector<Case> cases{
        {100,
         {{1, 1, frame}, {15, 15, FakeCardArt::ENERGY}, {54, 95, FakeCardArt::RARITY}, {50, 60, ROBO}, {90, 82, ROBO}}},
        {200, {{90, 82, FakeCardArt::LARGE}, {77, 82, ROBO}, {90, 73, ROBO}}},
        {400, {{1, 1, FakeCardArt::EXP_FRAME}, {15, 15, FakeCardArt::EXP_FRAME}, {54, 95, FakeCardArt::RARITY}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto composite = card(rig, c.id);
        ASSERT_TRUE(composite);
        EXPECT_EQ(composite->width(), FakeCardArt::FRAME_WIDTH);
        for (const Probe& p : c.probes)
            EXPECT_EQ(composite->getPixel32(p.x, p.y), p.color) << "at " << p.x << "," << p.y;
    }
    // Covers x 9 to 58 and y 27 to 54. Robo 300 has an evolution rate and must show text here;
    // robo 100 has none and must show no white at all.
    const plat::PixelRect rateBox{9, 27, 50, 28};
    EXPECT_GT(whitePixels(*card(rig, 300), rateBox), 10) << "the rate text at (9, 27)";
    EXPECT_EQ(whitePixels(*card(rig, 100), rateBox), 0);
}

TEST(RoboArtComposer, RobosSharingAPictureKeepTheirOwnComposites)
{
    RsrcRig rig;
    addRobos(rig);
    auto& manager = RsrcManager::getInstance();
    RsrcManager::Picture leader, follower;
    manager.loadCard(100, [&](const auto& p) { leader = p; });
    manager.loadCard(101, [&](const auto& p) { follower = p; });
    ASSERT_TRUE(rig.frameUntil([&] { return leader && follower; }, 5));
    EXPECT_EQ(manager.generationSize(), 1u) << "one read of rob100.png";
    auto entry = manager.entryOf("rsrc/robo/rob100.png");
    EXPECT_EQ(entry->variant(0), leader);
    // The slot is 101 - 100 = 1, which keeps this composite apart from the leader's in slot 0 of
    // the same entry.
    EXPECT_EQ(entry->variant(1), follower);
    EXPECT_NE(leader, follower);

    RsrcManager::Picture again;
    // No frame runs between this call and the check, so a deferred answer would leave again null
    // and fail.
    manager.loadCard(101, [&](const auto& p) { again = p; });
    EXPECT_EQ(again, follower) << "answered inside the call with the same composite";
}

TEST(RoboArtComposer, IconsCarryTheRateTextOnACopy)
{
    RsrcRig rig;
    addRobos(rig);
    auto& manager = RsrcManager::getInstance();
    RsrcManager::Picture plain, material, withId;
    std::string uid;
    manager.loadRoboIcon(100, [&](const auto& p) { plain = p; });
    manager.loadRoboIcon(300, [&](const auto& p) { material = p; });
    manager.loadRoboIconWithID(300, "u-77", [&](const auto& p, const std::string& who) {
        withId = p;
        uid = who;
    });
    ASSERT_TRUE(rig.frameUntil([&] { return plain && material && withId; }, 5));
    EXPECT_EQ(plain, manager.entryOf("rsrc/robo/rob100.png")->picture()) << "no rate: the shared picture";
    const auto shared = manager.entryOf("rsrc/robo/rob300.png")->picture();
    EXPECT_NE(material, shared);
    // The area spans the whole 96 by 60 picture, so text drawn anywhere into the shared bitmap
    // would be found.
    EXPECT_EQ(whitePixels(*shared, {0, 0, 96, 60}), 0) << "the shared picture is not drawn into";
    EXPECT_GT(whitePixels(*material, {3, 0, 50, 25}), 10) << "the rate text at (3, -3)";
    EXPECT_EQ(material->getPixel32(26, 27), ROBO) << "no energy icon without an id";
    EXPECT_EQ(withId->getPixel32(26, 27), FakeCardArt::ENERGY);
    EXPECT_EQ(uid, "u-77");
}

TEST(RoboArtComposer, PictorialBookShowsUnacquiredRobosAsSilhouettesApart)
{
    RsrcRig rig;
    addRobos(rig);
    // The silhouette is requested first on purpose of order: if it were darkened in place, the
    // ordinary card loaded afterwards from the same picture would come out black too.
    auto book = card(rig, 100, true);
    auto ordinary = card(rig, 100);
    ASSERT_TRUE(book && ordinary);
    EXPECT_EQ(book->getPixel32(50, 60), 0xFF000000u) << "black, alpha kept";
    EXPECT_EQ(book->getPixel32(15, 15), FakeCardArt::frameColor(2)) << "no energy icon";
    EXPECT_EQ(book->getPixel32(54, 95), FakeCardArt::frameColor(2)) << "no rarity mark";
    EXPECT_EQ(ordinary->getPixel32(50, 60), ROBO) << "the same picture is not darkened";

    RsrcManager::Picture icon;
    RsrcManager::getInstance().loadRoboPictorialBookIcon(100, [&](const auto& p) { icon = p; });
    EXPECT_EQ(icon->getPixel32(10, 10), 0xFF000000u);
    // Acquisition is looked up on each request: the same call on the same loaded picture now gives
    // the art in colour instead of the silhouette.
    rig.game->acquired.insert(100);
    RsrcManager::getInstance().loadRoboPictorialBookIcon(100, [&](const auto& p) { icon = p; });
    EXPECT_EQ(icon->getPixel32(10, 10), ROBO);
}

TEST(RoboArtComposer, UnknownRobosAndWeaponsGetNoAnswer)
{
    RsrcRig rig;
    addRobos(rig);
    // Robo 500 is known but its weapon 99 is not, whereas 999 is missing altogether; both must be
    // dropped.
    rig.game->robos[500] = robo(500);
    rig.game->robos[500].weaponId = 99;
    int answers = 0;
    auto& manager = RsrcManager::getInstance();
    manager.loadCard(999, [&](const auto&) { ++answers; });
    manager.loadCard(500, [&](const auto&) { ++answers; });
    manager.loadRoboIcon(999, [&](const auto&) { ++answers; });
    manager.loadPictorialBookCard(999, [&](const auto&) { ++answers; });
    // Gives a deferred answer a chance to arrive before the count is checked. The empty generation
    // then shows that no load was even started.
    for (int i = 0; i < 3; ++i)
        rig.frame();
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(manager.generationSize(), 0u);
}
