// The guild flag and the guild's summary panel over the real resource pipeline: the pictures a
// flag asks for, the flag drawn once they are in, rebuilds from another record, one layer or a
// piece alone, and the panel's key icon, member count and update.
#include "support/ScreenRig.h"

#include "tav/data/GameSetting.h"
#include "tav/data/GuildDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/guild/flag/GuildFlagContainer.h"
#include "tav/guild/flag/GuildInfoLabel.h"
#include "tav/ui/CommonUIDesc.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using strelltest::ScreenRig;
using tav::GuildFlagContainer;
using tav::GuildInfoLabel;

namespace {

// Tests the flag container and the guild panel that holds one, using packaged pictures of distinct
// colours so that a single pixel tells which piece was drawn there. shown() takes a flag through
// its required order: added to the screen, loaded, created, then composed over further frames.
// After each rebuild the tests wait for composed() again before reading pixels. The container
// writes changes into the record it was given, so the tests check that record as well as the
// picture. The panel goes through the same load and setup steps and takes its member limit from
// the static game rules.
constexpr uint32_t BASE_COLOUR = 0xFFC02020;
// The red and blue of BASE_COLOUR exchanged, so mixing up those two channels turns one colour into
// the other and fails the comparison.
constexpr uint32_t TOP_COLOUR = 0xFF2020C0;

struct Flags : ::testing::Test {
    void SetUp() override
    {
        rig.returningDevice();
        rig.packagedPicture("rsrc/guildicon/guildmark24.png", 128, 128, BASE_COLOUR);
        rig.packagedPicture("rsrc/guildicon/guildmark15.png", 40, 40, TOP_COLOUR);
        rig.packagedPicture("rsrc/guildicon/guildmark3.png", 20, 20, 0xFF20C020);
        rig.startScreen();
        tav::CommonUIDesc::init();
        tav::GameSetting::def = std::make_shared<tav::GameDef>();
        tav::GameSetting::def->rule = std::make_shared<tav::RuleDef>();
        // The panel prints this limit after the member count, which gives the "/ 20" in the
        // expected text.
        tav::GameSetting::def->rule->maxGuildMemberNum = 20;
    }
    std::shared_ptr<GuildFlagContainer> shown(std::shared_ptr<tav::GuildFlagData> flag)
    {
        auto container = std::make_shared<GuildFlagContainer>(std::move(flag));
        rig.screen->add(container);
        EXPECT_TRUE(rig.frameUntil([&] { return container->isLoaded(); }));
        // Called only after isLoaded(), when the pictures are in. It does not finish the drawing
        // at once, hence the second wait, and pixel() needs composed() to be set.
        container->create();
        EXPECT_TRUE(rig.frameUntil([&] { return container->composed() != nullptr; }));
        return container;
    }
    std::vector<std::string> guildIconRequests() const
    {
        std::vector<std::string> out;
        // The request table maps each path to a count, and only the paths are kept. The cast is
        // needed because this helper is const while the rig's call is not.
        for (const auto& [path, count] : const_cast<ScreenRig&>(rig).staticRequests("rsrc/guildicon"))
            out.push_back(path);
        return out;
    }
    uint32_t pixel(const GuildFlagContainer& flag, int x, int y) const
    {
        // A row holds four bytes per pixel in the order red, green, blue, alpha. They are repacked
        // with alpha on top to match the constants: the bytes C0 20 20 FF become 0xFFC02020.
        const uint8_t* p = flag.composed()->row(y) + x * 4;
        return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    ScreenRig rig;
};

} // namespace

TEST_F(Flags, NoRecordDrawsTheDefaultFlagOfTwoCentredPiecesOnceTheyAreIn)
{
    auto flag = shown(nullptr);
    EXPECT_EQ(flag->flag()->guildIconBaseID, 24);
    EXPECT_EQ(flag->flag()->guildIconDecorID, 15);
    EXPECT_EQ(flag->flag()->guildIconMainID, -1);
    EXPECT_EQ(flag->width, 128);
    // The decoration piece is smaller than the base and centred, so it covers the middle while the
    // base still shows near the corner at 10, 10.
    EXPECT_EQ(pixel(*flag, 64, 64), TOP_COLOUR);
    EXPECT_EQ(pixel(*flag, 10, 10), BASE_COLOUR);
    EXPECT_FALSE(flag->rebuilding());
}

TEST_F(Flags, RebuildsWriteIntoTheOwnersRecordAndOutOfRangeIdsAskForNoPicture)
{
    auto record = tav::GuildDataWrapper::createGuildFlagData();
    record->guildIconMainID = 40;
    auto flag = shown(record);
    // The list is empty altogether: the default pieces 24 and 15 are packaged and need no request,
    // and id 40 leads to none.
    EXPECT_TRUE(guildIconRequests().empty()) << "no picture 40 is asked for: " << guildIconRequests().size();
    EXPECT_EQ(flag->flag(), record);

    // One layer changed: its id and size go into the record, the colour comes with the call.
    record->guildIconMainColorIndex = 6;
    flag->reloadGuildFlag(GuildFlagContainer::GUILD_ICON_MAIN, 3, 2, 6);
    ASSERT_TRUE(rig.frameUntil([&] { return flag->composed() != nullptr; }));
    EXPECT_EQ(record->guildIconMainID, 3);
    EXPECT_EQ(record->guildIconMainScale, 2);
    const uint32_t grey = pixel(*flag, 64, 64);
    EXPECT_EQ(grey >> 16 & 0xFF, grey & 0xFF) << "the main piece in grey";

    // A piece alone in the base layer, as the decoration panel shows it.
    flag->createGuildFlagSample(15, 1, 0, 0);
    ASSERT_TRUE(rig.frameUntil([&] { return flag->composed() != nullptr; }));
    EXPECT_EQ(record->guildIconBaseID, 15);
    EXPECT_EQ(record->guildIconBaseAlignment, 0);
    EXPECT_EQ(pixel(*flag, 52, 52), TOP_COLOUR) << "a reduced piece against the top left";

    // Another record altogether, every layer empty: a transparent flag.
    auto empty = std::make_shared<tav::GuildFlagData>();
    empty->guildIconBaseID = -1;
    empty->guildIconDecorID = -1;
    empty->guildIconMainID = -1;
    // Replaces the record itself, so later changes go into the new one and the old record keeps
    // its last values.
    flag->createGuildFlag(empty);
    ASSERT_TRUE(rig.frameUntil([&] { return flag->composed() != nullptr; }));
    EXPECT_EQ(flag->flag(), empty);
    EXPECT_EQ(pixel(*flag, 64, 64) >> 24, 0u);
}

TEST_F(Flags, ThePanelShowsTheKeyIconOnlyForAJoinAndTheMembersAgainstTheLimit)
{
    auto guild = std::make_shared<tav::GuildData>();
    // The tags must come through as plain characters, and the trailing line break must go. In the
    // comment below, the break is removed without a space in its place, which joins the words into
    // "Raidsevery".
    guild->guildName = "<b>Wings</b>\n";
    guild->comment = "Raids\r\nevery night";
    guild->useKeyWord = true;
    // A single entry under the key 3 is shown as "3 / 20", so the count comes from the key and not
    // from the number of entries.
    guild->guildMember.emplace(3, std::make_shared<tav::UserProfileData>());
    struct Case {
        bool isBoard;
        int32_t type;
        bool key;
    };
    // The guild has a keyword in all three cases. Changing isBoard leaves the icon as it is;
    // changing the type from join to invitation hides it.
    for (const Case& c : {Case{false, GuildInfoLabel::TYPE_JOIN, true}, Case{true, GuildInfoLabel::TYPE_JOIN, true},
                          Case{true, GuildInfoLabel::TYPE_INVITATION, false}}) {
        auto panel = std::make_shared<GuildInfoLabel>(GuildInfoLabel::WIDTH, GuildInfoLabel::HEIGHT, guild, c.isBoard, c.type);
        rig.screen->add(panel);
        ASSERT_TRUE(rig.frameUntil([&] { return panel->isLoaded(); }));
        panel->setup();
        EXPECT_EQ(panel->showsKeyIcon(), c.key) << c.isBoard << c.type;
        EXPECT_EQ(panel->memberCountText(), "3 / 20");
        EXPECT_EQ(panel->shownName(), "<b>Wings</b>") << "shown as written, on one line";
        EXPECT_EQ(panel->shownComment(), "Raidsevery night");
        EXPECT_EQ(panel->flag()->flag()->guildIconBaseID, 24) << "a guild without a flag shows the default";
        panel->dispose();
    }

    // Another guild in the same panel: name and flag change, the place stays.
    auto panel = std::make_shared<GuildInfoLabel>(GuildInfoLabel::WIDTH, GuildInfoLabel::HEIGHT, guild, false);
    panel->x = 100;
    rig.screen->add(panel);
    ASSERT_TRUE(rig.frameUntil([&] { return panel->isLoaded(); }));
    panel->setup();
    auto other = std::make_shared<tav::GuildData>();
    other->guildName = "Comets";
    other->guildFlagData = tav::GuildDataWrapper::createGuildFlagData();
    other->guildFlagData->guildIconMainID = 3;
    // Reuses the panel that is already set up. The new flag is composed over later frames, so its
    // picture is awaited before the checks.
    panel->updateGuildInfo(other);
    ASSERT_TRUE(rig.frameUntil([&] { return panel->flag()->composed() != nullptr; }));
    EXPECT_EQ(panel->shownName(), "Comets");
    EXPECT_EQ(panel->flag()->flag()->guildIconMainID, 3);
    EXPECT_FALSE(panel->showsKeyIcon());
    EXPECT_EQ(panel->x, 100);
}
