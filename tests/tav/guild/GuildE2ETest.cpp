// A player without a guild against the stand-in, by pointer from the world map: the guild menu,
// a guild founded with a keyword and a flag of three decorated layers designed in the editor, the
// world map's guild button then opening the own guild, and the leader re-making the guild with a
// new flag.
#include "tav/guild/GuildWorld.h"

#include "tav/data/GuildDataWrapper.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/arguments/ReplyArguments.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/guild/CreateGuildDialog.h"
#include "tav/guild/DecorateFlagPanel.h"
#include "tav/guild/GuildAffiliationDialog.h"
#include "tav/guild/GuildChatBourdPanel.h"
#include "tav/guild/GuildDialog.h"
#include "tav/guild/GuildFlagCreateDialog.h"
#include "tav/guild/GuildFlagListGroup.h"
#include "tav/guild/GuildFlagPieceContainer.h"
#include "tav/guild/GuildInfoInputPopupDialog.h"
#include "tav/guild/GuildRegistry.h"
#include "tav/guild/flag/GuildFlagContainer.h"
#include "tav/net/HttpConnector.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/NativeInputField.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/SwitchButton.h"
#include "tav/ui/SwitchTextButton.h"
#include "tav/ui/TextButton.h"
#include "tav/world/WorldGameState.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::WorldRig;
using tav::CreateGuildDialog;
using tav::GuildFlagContainer;
using tav::GuildFlagCreateDialog;
using tav::ServletConstants;
using tav::UserDataWrapper;
using tav::WorldGameState;

using guildtest::Guilds;
using guildtest::top;

// Plays the guild screens from the world map by taps alone and checks the dialogs, the stored
// guild data and the packets sent. Each test builds its own Guilds rig, whose helpers fill fields,
// pick pieces and decorate layers. Control goes from the menu to the founding form, out to the
// flag editor or a text entry, and back to the form. The designed flag travels in the reserved
// design of GuildDataWrapper, which founding and cancelling both clear. Every change of screen is
// awaited before the next tap, because dialogs and answers arrive over several frames.
TEST(GuildE2E, APlayerFoundsAGuildWithADesignedFlagThenTheButtonOpensItAndTheLeaderRemakesIt)
{
    // The extra scenario is merged at the top level, so "badWords" joins the default player.
    // Passing a "player" key here would replace that whole record, its rank and its guildID of -1
    // included.
    Guilds g(json{{"badWords", {"darn"}}});
    auto& rig = g.rig;
    rig.tap(*g.world->featureButton(WorldGameState::GUILD));
    auto menu = g.waitFor<tav::GuildDialog>();
    ASSERT_TRUE(menu->createButton()->mouseAccessible()) << "rank 10 may found a guild";
    rig.tap(*menu->createButton());
    auto form = g.waitFor<CreateGuildDialog>();
    EXPECT_FALSE(form->okButton()->mouseAccessible()) << "nothing entered yet";

    g.enter(*form->nameField(), "Star Wings");
    EXPECT_FALSE(form->okButton()->mouseAccessible()) << "a name without a comment";
    g.enter(*form->commentField(), "Raids on Friday nights");
    EXPECT_TRUE(form->okButton()->mouseAccessible());
    g.enter(*form->keywordField(), "abc123");
    EXPECT_EQ(form->keyWordString(), "abc123");

    // Three layers, each with its size, colour and place.
    rig.tap(*form->flagButton());
    auto editor = g.waitFor<GuildFlagCreateDialog>();
    EXPECT_EQ(editor->currentLayer(), GuildFlagContainer::GUILD_ICON_MAIN);
    EXPECT_TRUE(editor->pieceList()->cellOf(-1)->isChecked()) << "the default flag's main layer is empty";
    // A piece has to be picked before decorate() is called: the edit button that opens the
    // decoration panel takes no taps while the layer is empty, as the main layer is here.
    g.pick(*editor, 5);
    // The arguments are size, colour and place. decorate() presses the size first, since the place
    // buttons take no taps at size 0; with size 2, place 8 can then be pressed.
    g.decorate(*editor, 2, 2, 8);
    g.layer(*editor, GuildFlagContainer::GUILD_ICON_DECO);
    // The list shows the layer's piece (15) and those around it.
    g.pick(*editor, 16);
    g.decorate(*editor, 1, 4, 0);
    g.layer(*editor, GuildFlagContainer::GUILD_ICON_BASE);
    // The helper does not scroll the list, so the id must lie near the layer's present piece. The
    // default base piece is 24, which leaves 25 within reach.
    g.pick(*editor, 25);
    g.decorate(*editor, 1, 6, 7);
    // Ordered by layer index, base 0, decoration 1 and main 2, the reverse of the order they were
    // designed in. Each entry is id, size, colour, place, so {5, 2, 2, 8} is the main piece.
    // Checking all three at the end also shows that switching layers keeps what was set on the
    // earlier ones.
    const GuildFlagContainer::Layer wanted[] = {{25, 1, 6, 7}, {16, 1, 4, 0}, {5, 2, 2, 8}};
    for (int32_t layer = 0; layer < 3; ++layer) {
        const auto values = GuildFlagContainer::layerOf(*editor->workingFlag(), layer);
        EXPECT_EQ(values.id, wanted[layer].id) << layer;
        EXPECT_EQ(values.scale, wanted[layer].scale) << layer;
        EXPECT_EQ(values.color, wanted[layer].color) << layer;
        EXPECT_EQ(values.alignment, wanted[layer].alignment) << layer;
    }
    rig.tap(*editor->okButton());
    // The form is awaited again after each dialog opened above it, so that the next reads and taps
    // reach it and not a dialog that is still closing.
    form = g.waitFor<CreateGuildDialog>();
    EXPECT_EQ(form->flagData()->guildIconMainID, 5);
    EXPECT_EQ(form->flagPreview()->flag()->guildIconBaseColorIndex, 6) << "the preview shows the designed flag";

    rig.tap(*form->okButton());
    ASSERT_TRUE(rig.waitForMessage());
    EXPECT_EQ(rig.openMessage()->kind(), tav::MessageDialog::TYPE_MESSAGE_CONFIRM);
    // Founding shows two messages in a row: this confirmation, then the outcome once the request
    // has been answered. Each needs its own wait and answer, or the world map never comes back to
    // the top.
    rig.answerMessage(0);
    ASSERT_TRUE(rig.waitForMessage());
    rig.answerMessage(0);
    // All three conditions are needed. The map can be on top while a request is still running, and
    // the guild data read below is a null pointer until the guild has been loaded.
    ASSERT_TRUE(rig.frameUntil([&] {
        return zokr::Zo::state() == g.world && !tav::HttpConnector::main().isResponseWaiting()
               && tav::GuildDataWrapper::data() != nullptr;
    })) << rig.topName();

    const auto created = rig.packets(ServletConstants::PACKET_CREATE_GUILD);
    ASSERT_EQ(created.size(), 1u);
    // The id is taken from the user's data and not written as a constant, because it is assigned
    // during the founding. The later checks compare the loaded guild and the opened screen with
    // it.
    const int32_t gid = UserDataWrapper::wrapper.getGuildID();
    EXPECT_GT(gid, 0);
    const auto guild = tav::GuildDataWrapper::data();
    EXPECT_EQ(guild->gid, gid) << "reloaded after a fresh login";
    EXPECT_EQ(guild->guildName, "Star Wings");
    EXPECT_TRUE(guild->useKeyWord);
    ASSERT_TRUE(guild->guildFlagData);
    EXPECT_EQ(guild->guildFlagData->guildIconDecorID, 16);
    EXPECT_EQ(guild->guildFlagData->guildIconMainAlignment, 8);
    EXPECT_EQ(tav::GuildDataWrapper::getReservationGuildFlag(), nullptr) << "sending drops the reserved design";
    EXPECT_FALSE(rig.packets(ServletConstants::PACKET_INIT_AT_LOGIN).empty());

    // The guild button now asks for the own guild and opens its screen.
    rig.runFor(500);
    rig.tap(*g.world->featureButton(WorldGameState::GUILD));
    // The request is awaited before the screen, and the count is taken once more after the screen
    // has opened. A second request sent while opening would make it 2 and fail there.
    ASSERT_TRUE(rig.frameUntil([&] { return rig.packets(ServletConstants::PACKET_GET_MYGUILD_INFO).size() == 1; }))
        << rig.topName();
    auto own = g.waitFor<tav::GuildAffiliationDialog>();
    ASSERT_EQ(rig.packets(ServletConstants::PACKET_GET_MYGUILD_INFO).size(), 1u);
    EXPECT_EQ(own->guild()->gid, gid);
    ASSERT_TRUE(own->managementButton()) << "the leader manages the guild";

    // The leader re-makes it from there: the name stays, the flag changes.
    rig.tap(*own->managementButton());
    form = g.waitFor<CreateGuildDialog>();
    EXPECT_FALSE(own->chatBoard()->polling()) << "no polling while re-making";
    EXPECT_TRUE(form->okButton()->mouseAccessible());
    rig.tap(*form->nameField());
    // Gives an entry dialog time to appear. The form still being on top afterwards is what shows
    // that the tap on the name did nothing; checking at once would pass even if an entry were
    // about to open.
    rig.runFor(400);
    EXPECT_EQ(top<CreateGuildDialog>(), form) << "the name cannot change";
    rig.tap(*form->flagButton());
    editor = g.waitFor<GuildFlagCreateDialog>();
    EXPECT_EQ(editor->workingFlag()->guildIconMainID, 5) << "the guild's own flag";
    // Changes only the main piece, from 5 to 8. The base colour 6 chosen at the founding is
    // checked again at the end, to show that a re-make keeps the layers that were not touched.
    g.pick(*editor, 8);
    rig.tap(*editor->okButton());
    form = g.waitFor<CreateGuildDialog>();
    // A refused word in the new comment: said, the form stays with it, the guild unchanged.
    g.enter(*form->commentField(), "darn good raids");
    // Unlike founding, a re-make asks for no confirmation: the first message to appear is already
    // the refusal, and the accepted attempt further down returns to the guild screen with no
    // message to answer.
    rig.tap(*form->okButton());
    ASSERT_TRUE(rig.waitForMessage());
    EXPECT_EQ(rig.openMessage()->message(), tav::GameSetting::getUIText("login.first.badword"));
    rig.answerMessage(0);
    form = g.waitFor<CreateGuildDialog>();
    // The refused attempt has been sent and counts as a packet. The corrected one brings the total
    // to 2, so a refusal cannot be recognised by a missing packet.
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_REMAKE_GUILD).size(), 1u);
    EXPECT_EQ(own->guild()->comment, "Raids on Friday nights");
    EXPECT_FALSE(own->chatBoard()->polling()) << "still re-making";
    g.enter(*form->commentField(), "Raids on Friday nights");
    rig.tap(*form->okButton());
    ASSERT_TRUE(rig.frameUntil([&] { return zokr::Zo::state() == own && !tav::HttpConnector::main().isResponseWaiting(); }));
    EXPECT_TRUE(own->chatBoard()->polling()) << "polling again once the form closed";
    // Read again from the screen after the form has closed, so that the checks see the guild as
    // the screen holds it now.
    const auto remade = own->guild();
    EXPECT_EQ(remade->guildName, "Star Wings");
    ASSERT_TRUE(remade->guildFlagData);
    EXPECT_EQ(remade->guildFlagData->guildIconMainID, 8);
    EXPECT_EQ(remade->guildFlagData->guildIconBaseColorIndex, 6);
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_REMAKE_GUILD).size(), 2u);
}

// Takes one player through a refused founding, a corrected one and a cancelled re-make. The order
// matters: the re-make needs the guild that the second attempt founds.
TEST(GuildE2E, ARefusedWordKeepsTheFormAOneLetterKeywordIsDroppedAndACancelledRemakeChangesNothing)
{
    Guilds g(json{{"badWords", {"darn"}}});
    auto& rig = g.rig;
    rig.tap(*g.world->featureButton(WorldGameState::GUILD));
    auto menu = g.waitFor<tav::GuildDialog>();
    rig.tap(*menu->createButton());
    auto form = g.waitFor<CreateGuildDialog>();
    g.enter(*form->nameField(), "Comets");
    g.enter(*form->commentField(), "darn fast pilots");
    // The entry accepts a single letter but hands on an empty text, so the form holds no keyword.
    // The founded guild therefore has useKeyWord false further down.
    g.enter(*form->keywordField(), "x");
    EXPECT_EQ(form->keyWordString(), "") << "a one-letter keyword is no keyword";

    // The refused word: the message, the form with its texts, nothing stored.
    rig.tap(*form->okButton());
    ASSERT_TRUE(rig.waitForMessage());
    // Answers the confirmation, which sends the founding. The refusal is the second message, so
    // the text is compared only after the next wait.
    rig.answerMessage(0);
    ASSERT_TRUE(rig.waitForMessage());
    EXPECT_EQ(rig.openMessage()->message(), tav::GameSetting::getUIText("login.first.badword"));
    rig.answerMessage(0);
    form = g.waitFor<CreateGuildDialog>();
    EXPECT_EQ(form->guildToSend()->comment, "darn fast pilots");
    // The scenario starts the player with guild id -1. Both the user's data and the local data
    // must still hold it, since the id is kept in two places and a refused founding may change
    // neither.
    EXPECT_EQ(UserDataWrapper::wrapper.getGuildID(), -1);
    EXPECT_EQ(tav::DataStorage::getLocalData()->guildID, -1);

    // Corrected, the second founding goes through without a keyword.
    g.enter(*form->commentField(), "Fast pilots");
    rig.tap(*form->okButton());
    ASSERT_TRUE(rig.waitForMessage());
    rig.answerMessage(0);
    ASSERT_TRUE(rig.waitForMessage());
    // A refusal and a success both show two messages, so their number cannot tell them apart. Only
    // the text of the second one does.
    EXPECT_NE(rig.openMessage()->message(), tav::GameSetting::getUIText("login.first.badword"));
    rig.answerMessage(0);
    ASSERT_TRUE(rig.frameUntil([&] {
        return zokr::Zo::state() == g.world && !tav::HttpConnector::main().isResponseWaiting()
               && tav::GuildDataWrapper::data() != nullptr;
    })) << rig.topName();
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_CREATE_GUILD).size(), 2u);
    const auto guild = tav::GuildDataWrapper::data();
    EXPECT_EQ(guild->guildName, "Comets");
    EXPECT_FALSE(guild->useKeyWord);
    EXPECT_EQ(tav::DataStorage::getLocalData()->guildID, guild->gid);

    // A re-make cancelled: the callback hears of no guild, nothing is sent, the reserved design goes.
    bool called = false;
    // Starts as a real object, so that the null pointer checked later can only have come from the
    // callback.
    std::shared_ptr<tav::GuildData> remade = std::make_shared<tav::GuildData>();
    // The callback writes to locals by reference and runs during later frames, so the test has to
    // wait for it before those locals go out of scope.
    CreateGuildDialog::show(CreateGuildDialog::TYPE_REMAKE, [&](const std::shared_ptr<tav::GuildData>& updated) {
        called = true;
        remade = updated;
    });
    form = g.waitFor<CreateGuildDialog>();
    rig.tap(*form->flagButton());
    auto editor = g.waitFor<GuildFlagCreateDialog>();
    g.pick(*editor, 8);
    rig.tap(*editor->okButton());
    form = g.waitFor<CreateGuildDialog>();
    // Shows that a design is reserved before the cancel. Without this, the null check after it
    // would also pass if the editor had never reserved one.
    EXPECT_NE(tav::GuildDataWrapper::getReservationGuildFlag(), nullptr);
    rig.tap(*form->cancelButton());
    ASSERT_TRUE(rig.frameUntil([&] { return called; }));
    EXPECT_EQ(remade, nullptr);
    EXPECT_EQ(rig.packets(ServletConstants::PACKET_REMAKE_GUILD).size(), 0u);
    EXPECT_EQ(tav::GuildDataWrapper::getReservationGuildFlag(), nullptr);
    EXPECT_EQ(zokr::Zo::state(), g.world);
}
