// The friend markers of the zones and of the planets: who stands on which marker, the order of
// the badges, the leader's icon and name, and the follow changes made through a marker's list.
#include "support/UiRig.h"

#include "tav/data/compati/UserProfileData.h"
#include "tav/friends/map/FriendListArguments.h"
#include "tav/friends/map/PlanetFriendIconButton.h"
#include "tav/friends/map/WorldFriendIconButton.h"
#include "tav/ui/CommonUIDesc.h"

#include "zokr/ZoStateFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using strelltest::UiRig;
using tav::FriendIconButton;
using tav::PlanetFriendIconButton;
using tav::UserProfileData;
using tav::WorldFriendIconButton;

namespace {

// Held as int32_t so the case tables and profile() take them without casts; profile() narrows to
// the int8_t of the card.
constexpr int32_t FOLLOW = UserProfileData::FOLLOWSTATE_FOLLOW;
constexpr int32_t FOLLOWER = UserProfileData::FOLLOWSTATE_FOLLOWER;
constexpr int32_t MUTUAL = UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL;

// Builds a card with just the fields set here. The defaults matter to the name and leader checks:
// a card that names neither shows "Ann" and robo 100.
std::shared_ptr<UserProfileData> profile(int32_t uid, int32_t cleared, int32_t state, std::string name = "Ann",
                                         int32_t leader = 100)
{
    auto p = std::make_shared<UserProfileData>();
    p->encodedUid = uid;
    p->numClearedMainZones = int16_t(cleared);
    p->followState = int8_t(state);
    p->playerName = std::move(name);
    p->leaderRoboId = leader;
    return p;
}

struct FriendIconButtonTest : ::testing::Test {
    void SetUp() override
    {
        rig.startScreen();
        tav::CommonUIDesc::init();
    }

    // The marker goes on the screen before setup() gives it its friends, and the returned pointer
    // lets a test look at it or dispose it.
    std::shared_ptr<WorldFriendIconButton> world(const FriendIconButton::Profiles& list, int32_t zone)
    {
        auto marker = std::make_shared<WorldFriendIconButton>();
        rig.screen->add(marker);
        // Counts the reload calls of the markers built by one test. setup() itself makes no such
        // call: the count is 1 after the first change in a marker's list.
        marker->setup(list, zone, [this] { ++reloads; });
        return marker;
    }

    std::shared_ptr<PlanetFriendIconButton> planet(const FriendIconButton::Profiles& list, int32_t planetId)
    {
        auto marker = std::make_shared<PlanetFriendIconButton>();
        rig.screen->add(marker);
        // Keeps the answers in order. Unlike the zone marker's callback, this one already runs
        // during setup(), so SHOWN is in the list before a change is made.
        marker->setup(list, planetId, [this](int answer) { answers.push_back(answer); });
        return marker;
    }

    UiRig rig;
    int reloads = 0;
    std::vector<int> answers;
};

} // namespace

// The rows sit on the edges of the groups of ten: zone 10 is the last of planet 1 and 11 the first
// of planet 2, 20 closes planet 2 and 21 opens planet 3. A player who has cleared nothing, zone 0,
// still counts for planet 1.
TEST_F(FriendIconButtonTest, FollowedPlayersStandOnTheirZoneAndOnItsPlanetOfTen)
{
    struct Case {
        int32_t cleared;
        int32_t state;
        int32_t zone;
        int32_t planet;
    };
    const Case cases[] = {
        {10, MUTUAL, 10, 1}, {11, FOLLOW, 11, 2}, {0, FOLLOW, 0, 1}, {20, MUTUAL, 20, 2}, {21, FOLLOW, 21, 3},
    };
    for (const Case& c : cases) {
        const FriendIconButton::Profiles list{profile(1, c.cleared, c.state)};
        EXPECT_EQ(world(list, c.zone)->getStageProfileData().size(), 1u) << c.cleared;
        // The neighbouring zone and planet must stay empty, or a marker that took in the whole
        // list would pass too.
        EXPECT_TRUE(world(list, c.zone + 1)->getStageProfileData().empty()) << c.cleared;
        EXPECT_EQ(planet(list, c.planet)->size(), 1) << c.cleared;
        EXPECT_EQ(planet(list, c.planet + 1)->size(), 0) << c.cleared;
    }
    // Zone 1 is the lower edge of planet 1, which the table does not touch.
    EXPECT_EQ(PlanetFriendIconButton::planetOf(1), 1);
    // A follower the player does not follow back, and a stranger, stand nowhere.
    for (int32_t state : {FOLLOWER, int32_t(UserProfileData::FOLLOWSTATE_NONE)}) {
        // With 5 zones cleared this card would stand on zone 5 and planet 1 if its state allowed
        // it, so only the follow state can explain the empty markers.
        const FriendIconButton::Profiles list{profile(1, 5, state)};
        EXPECT_TRUE(world(list, 5)->getStageProfileData().empty()) << state;
        EXPECT_EQ(planet(list, 1)->size(), 0) << state;
    }
}

TEST_F(FriendIconButtonTest, MutualFriendsComeFirstAndThreeBadgesAtMost)
{
    // All four are mutual and on zone 3, so nothing but the badge limit separates them. The
    // profile data keeps 4 while 3 badges are drawn, and among equals the order of the list holds:
    // Ann, given first, lends her name and leader.
    const FriendIconButton::Profiles four{profile(1, 3, MUTUAL, "Ann", 100), profile(2, 3, MUTUAL, "Bob", 101),
                                          profile(3, 3, MUTUAL, "Cid", 130), profile(4, 3, MUTUAL, "Dee", 160)};
    const auto crowded = world(four, 3);
    EXPECT_EQ(crowded->getStageProfileData().size(), 4u);
    EXPECT_EQ(crowded->badgesShown(), 3);
    EXPECT_EQ(crowded->places()[0]->encodedUid, 1);
    EXPECT_EQ(crowded->shownName(), "Ann");
    EXPECT_EQ(crowded->shownRobo(), 100);
    EXPECT_EQ(crowded->scale.x, FriendIconButton::MARKER_SCALE);

    // The followed player is given first on purpose: the mutual friend reaches the front only if
    // the marker reorders the list.
    const auto ordered = world({profile(1, 3, FOLLOW, "Fol"), profile(2, 3, MUTUAL, "Mut")}, 3);
    EXPECT_EQ(ordered->places()[0]->encodedUid, 2) << "a mutual friend outranks one only followed";
    EXPECT_EQ(ordered->places()[1]->encodedUid, 1);
    EXPECT_EQ(ordered->shownName(), "Mut");
}

TEST_F(FriendIconButtonTest, NamesAreCutAfterFourCharactersAndStrangeLeadersShowRoboTen)
{
    // Four characters stay whole; a fifth cuts the name to three and adds dots, so "abcde" becomes
    // "abc...". The Japanese name has five characters but far more bytes in UTF-8, which shows
    // that characters are counted and a character is not split.
    const std::pair<const char*, const char*> names[] = {
        {"abcd", "abcd"}, {"abcde", "abc..."}, {"ぱいろっと", "ぱいろ..."}, {"", ""}};
    for (const auto& [name, shown] : names)
        EXPECT_EQ(FriendIconButton::shortName(name), shown) << name;
    // 8999 is the highest id here that is shown as itself; 0 and the ids from 9000 up fall back to
    // robo 10.
    const std::pair<int32_t, int32_t> leaders[] = {{0, 10}, {9000, 10}, {12000, 10}, {8999, 8999}, {130, 130}};
    for (const auto& [leader, robo] : leaders) {
        // Emptied for each leader, so that back() is a request made by this marker and not by the
        // one before.
        rig.assets->requests.clear();
        const auto marker = world({profile(1, 2, FOLLOW, "Ann", leader)}, 2);
        EXPECT_EQ(marker->shownRobo(), robo) << leader;
        EXPECT_EQ(rig.assets->requests.back(), "robo/rob" + std::to_string(robo)) << leader;
    }
    // An icon that arrives after the marker is gone draws nothing.
    rig.assets->hold = true;
    // Built while the assets are held, so its icon is still on the way when dispose() runs. The
    // pointer keeps the object alive past release(): what is checked is that a disposed marker
    // ignores the late icon, leaving shownRobo() without a value.
    auto gone = world({profile(1, 2, FOLLOW)}, 2);
    gone->dispose();
    rig.assets->release();
    EXPECT_EQ(gone->shownRobo(), std::nullopt);
}

TEST_F(FriendIconButtonTest, FollowChangesInTheMarkersListRedrawIt)
{
    std::optional<tav::FriendListArguments> opened;
    zokr::ZoStateFactory::registerStateTaking<tav::FriendListArguments>(
        FriendIconButton::LIST_DIALOG, [&opened](const tav::FriendListArguments& arguments) {
            opened = arguments;
            return std::shared_ptr<zokr::ZoState>();
        });
    const auto only = profile(7, 4, MUTUAL, "Solo");
    const auto marker = world({only}, 4);
    rig.tap(*marker);
    // The tap does not open the list at once; some frames have to pass before the factory has been
    // asked.
    rig.frames(10);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->type, tav::FriendListArguments::TYPE_FOLLOW);
    EXPECT_EQ(opened->framePicture, nullptr);
    ASSERT_EQ(opened->profiles.size(), 1u);

    // Unfollowing the last friend empties the marker; following again brings the friend back.
    opened->onChange(FriendIconButton::REMOVE_FOLLOW, only);
    // The card still said MUTUAL when the removal was passed on, so the direction given to
    // onChange decides, not the state on the card.
    EXPECT_TRUE(marker->getStageProfileData().empty());
    EXPECT_EQ(marker->badgesShown(), 0);
    EXPECT_EQ(reloads, 1);
    // The card is brought to its followed state by hand before the change is reported, since no
    // list row is there to do it.
    only->followState = FOLLOW;
    opened->onChange(FriendIconButton::ADD_FOLLOW, only);
    EXPECT_EQ(marker->getStageProfileData().size(), 1u);
    EXPECT_EQ(marker->badgesShown(), 1);
    EXPECT_EQ(marker->shownName(), "Solo");
    EXPECT_EQ(reloads, 2);

    // Zone 12 lies on planet 2 and zone 30 on planet 3, so the marker holds only the first friend,
    // and removing that one is enough to turn the answer from SHOWN to EMPTY.
    const auto friendOnPlanet = profile(8, 12, FOLLOW);
    const auto onPlanet = planet({friendOnPlanet, profile(9, 30, FOLLOW)}, 2);
    EXPECT_EQ(answers, std::vector<int>{PlanetFriendIconButton::SHOWN});
    onPlanet->refresh(FriendIconButton::REMOVE_FOLLOW, friendOnPlanet);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(answers, (std::vector<int>{PlanetFriendIconButton::SHOWN, PlanetFriendIconButton::EMPTY}));
    EXPECT_EQ(onPlanet->size(), 0);
}
