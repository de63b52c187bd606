// A new player's first start against the stand-in, with the real agreement, name entry and opening
// talk in the title's seats: typed through the scripted keyboard, tapped through, up to the world map.
#include "support/TitleRig.h"

#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserData.h"
#include "tav/talk/TalkEventPanel.h"
#include "tav/talk/TalkEventState.h"
#include "tav/talk/TalkRegistry.h"
#include "tav/title/AgreementDialog.h"
#include "tav/title/FirstLoginDialog.h"
#include "tav/ui/NativeInputField.h"
#include "tav/title/TitleRegistry.h"
#include "tav/title/UserNameConfirmDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/ZoTextLabel.h"

#include "platform/app/TextInput.h"
#include "platform/app/scripted/ScriptedTextInput.h"
#include "platform/store/FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using nlohmann::json;
using strelltest::TitleRig;
using tav::ServletConstants;
using tav::TitleGameState;
using zokr::Zo;

namespace {

// The sample game's settings, which carry the opening talk, as the installed ones.
void installSampleSettings()
{
    const auto def = tav::GameSetting::parse(plat::FileBytes::read(std::string(STRELL_RSRC_DIR) + "/setting/0.dat"));
    ASSERT_TRUE(def);
    def->version = TitleRig::INSTALLED_VERSION;
    tav::GameSetting::def = def;
}

} // namespace

TEST(FirstRunE2E, ANewPlayerAgreesIsRefusedABadNameTakesAnotherPlaysTheOpeningTalkAndReachesTheWorldMap)
{
    TitleRig rig({{"version", TitleRig::INSTALLED_VERSION}, {"badWords", json::array({"darn"})}});
    installSampleSettings();
    // The opening talk's pictures, skeletons, music and voices as the build packages them.
    rig.packageBuildResources();
    auto keyboard = std::make_shared<plat::ScriptedTextInput>();
    plat::TextInput::install(keyboard);
    // The real dialogs and the talk screen in their seats; the world map stays a stand-in.
    tav::TitleRegistry::registerStates();
    tav::TalkRegistry::registerStates();
    // A fresh install: a local record, no device id yet.
    tav::DataStorage::makeLocalData();
    tav::DataStorage::getLocalData()->setLocale("ja");
    tav::DataStorage::getLocalData()->currentPlanetId = 4;

    auto title = rig.showTitle();
    rig.toButtons(title);
    title->startButton()->processPush();

    auto agreement = rig.waitForTop<tav::AgreementDialog>();
    ASSERT_TRUE(agreement) << rig.topName();
    rig.press(agreement->agreeButton());

    auto entry = rig.waitForTop<tav::FirstLoginDialog>();
    ASSERT_TRUE(entry) << rig.topName();
    keyboard->type("darnit");
    rig.press(entry->okButton());
    auto confirm = rig.waitForTop<tav::UserNameConfirmDialog>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->name(), "darnit");
    rig.press(confirm->okButton());
    ASSERT_TRUE(rig.frameUntil([&] { return !entry->errorLabel()->getText().empty(); }));
    EXPECT_EQ(entry->errorLabel()->getText(), tav::GameSetting::getUIText("login.first.badword"));
    EXPECT_EQ(entry->nativeInput()->text(), "darnit");
    EXPECT_EQ(rig.waitForTop<tav::FirstLoginDialog>(), entry);

    keyboard->backspace(6);
    keyboard->type("Nova");
    rig.press(entry->okButton());
    confirm = rig.waitForTop<tav::UserNameConfirmDialog>();
    ASSERT_TRUE(confirm);
    rig.press(confirm->okButton());

    auto talk = rig.waitForTop<tav::TalkEventState>();
    ASSERT_TRUE(talk) << rig.topName();
    EXPECT_EQ(tav::UserDataWrapper::data->playerName, "Nova");
    // Tapped through, line by line, as a player would.
    const auto opening = tav::GameSetting::def->talkTable.find(TitleGameState::OPENING_TALK_ID);
    ASSERT_TRUE(opening && (*opening)->sentences);
    const int lastSeen = rig.tapThroughTalk(talk, [&] { return rig.onSeat(TitleGameState::WORLD_STATE); });
    EXPECT_EQ(lastSeen + 1, int((*opening)->sentences->size())) << "every line was played";
    ASSERT_TRUE(rig.onSeat(TitleGameState::WORLD_STATE)) << rig.topName();

    // The device id, the login, the player data, the refused name, the taken one.
    std::vector<std::string> order;
    for (const json& request : rig.net.standin().requests()) {
        const std::string servlet = request.value("servlet", "");
        if (servlet == "static")
            continue;
        order.push_back(request.contains("packet") ? servlet + " " + std::to_string(request["packet"]["type"].get<int>())
                                                   : servlet);
    }
    const std::string login = std::to_string(ServletConstants::PACKET_INIT_AT_LOGIN);
    const std::string name = std::to_string(ServletConstants::PACKET_FIRSTLOGIN_INFO);
    EXPECT_EQ(order, (std::vector<std::string>{"uiid", "entrance", "main " + login, "main " + name, "main " + name}));
    const auto named = rig.packets(ServletConstants::PACKET_FIRSTLOGIN_INFO);
    ASSERT_EQ(named.size(), 2u);

    // The local record starts over for the new player, in the locale it had.
    const auto local = tav::DataStorage::getLocalData();
    EXPECT_EQ(local->getLocale(), "ja");
    EXPECT_EQ(local->currentPlanetId, 1);
    EXPECT_TRUE(local->tutorialMode);
}
