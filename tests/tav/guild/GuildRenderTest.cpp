// The flag editor as the offscreen GPU draws it, with the game's texts and the packaged placeholder
// pieces through the program's own loaders: a design of three decorated layers being edited.
#include "support/GoldenFrame.h"
#include "support/PackagedRenderRig.h"

#include "tav/data/GuildDataWrapper.h"
#include "tav/data/compati/GuildFlagData.h"
#include "tav/guild/GuildFlagCreateDialog.h"

#include <gtest/gtest.h>

TEST(GuildRender, TheFlagEditorWithADesignOfThreeLayers)
{
    strelltest::PackagedRenderRig stage;
    stage.start();
    auto flag = tav::GuildDataWrapper::createGuildFlagData();
    flag->guildIconBaseID = 12;
    flag->guildIconBaseColorIndex = 5;
    flag->guildIconDecorID = 16;
    flag->guildIconDecorScale = 1;
    flag->guildIconDecorColorIndex = 4;
    flag->guildIconMainID = 5;
    flag->guildIconMainScale = 2;
    flag->guildIconMainColorIndex = 2;
    flag->guildIconMainAlignment = 8;
    tav::GuildDataWrapper::setReservationGuildFlag(flag);
    auto editor = std::make_shared<tav::GuildFlagCreateDialog>(tav::GuildFlagCreateDialog::Callback{});
    const auto frame = stage.shows(editor, false);
    EXPECT_EQ(editor->workingFlag(), flag);
    EXPECT_TRUE(strelltest::GoldenFrame::matches(frame, "guild-flag-editor"));
}
