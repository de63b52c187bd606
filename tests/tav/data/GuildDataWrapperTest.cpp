// The player's own guild: membership answers, the default and the reserved flag.
#include "tav/data/GuildDataWrapper.h"

#include "tav/data/UserDataWrapper.h"

#include "support/ModelFixture.h"

#include <gtest/gtest.h>

using tav::GuildDataWrapper;

namespace {

// The player, uid 777, sits in a guild of three under a cap of three, so the guild is full from
// the start. The fixture only builds the guild; a test that needs it in force has to pass it to
// init itself.
class GuildDataWrapperTest : public ::testing::Test {
protected:
    GuildDataWrapperTest()
    {
        model.login().encodedUid = 777;
        model.rule().maxGuildMemberNum = 3;
        guild = std::make_shared<tav::GuildData>();
        guild->guildMember.emplace();
        for (int32_t uid : {777, 10, 11}) {
            auto member = std::make_shared<tav::UserProfileData>();
            member->encodedUid = uid;
            guild->guildMember->push_back(member);
        }
    }

    strelltest::ModelFixture model;
    std::shared_ptr<tav::GuildData> guild;
};

TEST_F(GuildDataWrapperTest, WithoutAGuildEveryAnswerIsNone)
{
    EXPECT_EQ(GuildDataWrapper::data(), nullptr);
    // With no guild the answer is "full", so a caller looking for a free place finds none.
    EXPECT_TRUE(GuildDataWrapper::isGuildMemberMax());
    EXPECT_FALSE(GuildDataWrapper::isGuildMember(10));
    EXPECT_EQ(GuildDataWrapper::getGuildMember(), std::nullopt);
    EXPECT_EQ(GuildDataWrapper::getGuildMemberProfileData(10), nullptr);
    // Removing and adding without a guild must neither throw nor create one, which the last check
    // confirms.
    GuildDataWrapper::removeGuildMember(10);
    GuildDataWrapper::addGuildMember(std::make_shared<tav::UserProfileData>());
    EXPECT_EQ(GuildDataWrapper::data(), nullptr);
}

TEST_F(GuildDataWrapperTest, MembershipAnswersNeverNameThePlayer)
{
    GuildDataWrapper::init(guild);
    EXPECT_TRUE(GuildDataWrapper::isGuildMemberMax());
    // The profile lookup leaves the player out, although isGuildMember still counts uid 777 as a
    // member.
    EXPECT_EQ(GuildDataWrapper::getGuildMemberProfileData(777), nullptr);
    EXPECT_TRUE(GuildDataWrapper::isGuildMember(777));
    EXPECT_EQ(GuildDataWrapper::getGuildMemberProfileData(10), (*guild->guildMember)[1]);

    // Removing 10 takes the count from 3 to 2, below the cap. The unknown uid 99 changes nothing,
    // so a single added profile fills the guild again.
    GuildDataWrapper::removeGuildMember(10);
    GuildDataWrapper::removeGuildMember(99);
    EXPECT_FALSE(GuildDataWrapper::isGuildMemberMax());
    EXPECT_FALSE(GuildDataWrapper::isGuildMember(10));
    GuildDataWrapper::addGuildMember(std::make_shared<tav::UserProfileData>());
    EXPECT_TRUE(GuildDataWrapper::isGuildMemberMax());

    // Removing the player's own uid drops the whole guild, and the answers return to those of a
    // player without one.
    GuildDataWrapper::removeGuildMember(777);
    EXPECT_EQ(GuildDataWrapper::data(), nullptr);
    EXPECT_TRUE(GuildDataWrapper::isGuildMemberMax());
}

TEST_F(GuildDataWrapperTest, FlagsOwnCopiedOrDefault)
{
    const auto first = GuildDataWrapper::getGuildFlagData();
    // Each call without a guild flag builds a new default object. Holding the first one keeps its
    // address from being reused for the second.
    EXPECT_NE(first, GuildDataWrapper::getGuildFlagData());
    EXPECT_EQ(first->guildIconBaseID, 24);
    EXPECT_EQ(first->guildIconDecorID, 15);
    EXPECT_EQ(first->guildIconMainID, -1);
    EXPECT_EQ(first->guildIconMainAlignment, 4);
    EXPECT_EQ(first->guildIconBaseScale, 0);

    GuildDataWrapper::init(guild);
    EXPECT_FALSE(GuildDataWrapper::hasGuildFlagData());
    guild->guildFlagData = std::make_shared<tav::GuildFlagData>();
    guild->guildFlagData->guildIconMainID = 3;
    // The plain call hands out the guild's own flag object, so edits to it reach the guild;
    // passing true gives a separate copy with the same values.
    EXPECT_EQ(GuildDataWrapper::getGuildFlagData(), guild->guildFlagData);
    const auto copy = GuildDataWrapper::getGuildFlagData(true);
    EXPECT_NE(copy, guild->guildFlagData);
    EXPECT_EQ(copy->guildIconMainID, 3);

    GuildDataWrapper::setReservationGuildFlag(copy);
    EXPECT_EQ(GuildDataWrapper::getReservationGuildFlag(), copy);
    GuildDataWrapper::setReservationGuildFlag(nullptr);
    EXPECT_EQ(GuildDataWrapper::getReservationGuildFlag(), nullptr);
}

} // namespace
