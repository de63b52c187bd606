// The link switch against the stand-in: its states, the link and unlink requests, and a link that
// belongs to another account moving this device to it.
#include "support/TitleRig.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/title/AccountInterlockDialog.h"
#include "tav/title/TitleGameState.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/SwitchButton.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::TitleRig;
using tav::AccountInterlockDialog;
using tav::DataStorage;
using tav::ServletConstants;
using zokr::Zo;

namespace {

constexpr const char* OTHER_ACCOUNT = "bbbbbbbb-0000-4000-8000-00000000beef";

// Returns the dialog once its close button exists, so callers do not touch a dialog that is on top
// but not yet built. The result is null when another state ends up on top, so callers assert it
// before use.
std::shared_ptr<AccountInterlockDialog> openSwitch(TitleRig& rig)
{
    tav::ZoUtil::pushDialog(AccountInterlockDialog::CLASS_NAME);
    rig.frameUntil([] {
        auto top = Zo::states().empty() ? nullptr : std::dynamic_pointer_cast<AccountInterlockDialog>(Zo::states().back());
        return top && top->closeButton();
    });
    return Zo::states().empty() ? nullptr : std::dynamic_pointer_cast<AccountInterlockDialog>(Zo::states().back());
}

// A missing button counts as disabled, so this can be asked without a null check first.
bool enabled(const std::shared_ptr<tav::SwitchButton>& button) { return button && button->mouseAccessible(); }

// An Android device whose rules offer the Google link, logged in to the stand-in.
void linkDevice(TitleRig& rig, std::optional<std::string> platformId, int override)
{
    rig.poseAs(Zo::PLATFORM_ANDROID);
    tav::GameSetting::def->rule->googleIdInterlock = true;
    rig.returningDevice();
    // Passing nullopt leaves the stored platform id untouched instead of writing an empty one.
    if (platformId)
        DataStorage::setExUiid(platformId);
    DataStorage::setExUiidOverride(override, AccountInterlockDialog::TYPE_INTERLOCK_GOOGLE);
    bool in = false;
    // The login answers through a callback while frames run, so the helper keeps running frames
    // until it has come. Any answer ends the wait; the code passed to the callback is ignored.
    tav::HttpConnector::main().login([&](int) { in = true; }, TitleRig::VENDOR_ID);
    rig.frameUntil([&] { return in; });
}

} // namespace

TEST(AccountInterlockNet, TheSwitchesShowTheStoredLinkAndThePlatformDecidesTheRow)
{
    // `row` tells whether the dialog offers the switches at all, `onLit` which of the two is lit,
    // and `usable` whether both accept taps. The first two cases differ only in the override, -1
    // against -2. "never seen" has the row but no platform id, so "off" is lit and neither switch
    // can be used.
    struct Case {
        std::string name;
        int32_t platform;
        bool rule;
        std::optional<std::string> platformId;
        int override;
        bool row, onLit, usable;
    };
    const Case cases[] = {
        {"linked", Zo::PLATFORM_ANDROID, true, "G-1", -1, true, true, true},
        {"turned off", Zo::PLATFORM_ANDROID, true, "G-1", -2, true, false, true},
        {"never seen", Zo::PLATFORM_ANDROID, true, std::nullopt, -1, true, false, false},
        {"rule off", Zo::PLATFORM_ANDROID, false, "G-1", -1, false, false, false},
        {"desktop", Zo::PLATFORM_OTHER, true, "G-1", -1, false, false, false},
    };
    for (const Case& c : cases) {
        TitleRig rig;
        rig.poseAs(c.platform);
        tav::GameSetting::def->rule->googleIdInterlock = c.rule;
        rig.returningDevice();
        if (c.platformId)
            DataStorage::setExUiid(c.platformId);
        DataStorage::setExUiidOverride(c.override, 0);
        auto dialog = openSwitch(rig);
        ASSERT_TRUE(dialog) << c.name;
        EXPECT_EQ(bool(dialog->onSwitch()), c.row) << c.name;
        // Without the row there are no switches, and the checks below would dereference null.
        if (!c.row)
            continue;
        EXPECT_EQ(dialog->onSwitch()->isOn(), c.onLit) << c.name;
        EXPECT_EQ(dialog->offSwitch()->isOn(), !c.onLit) << c.name;
        EXPECT_EQ(enabled(dialog->onSwitch()), c.usable) << c.name;
        EXPECT_EQ(enabled(dialog->offSwitch()), c.usable) << c.name;
    }
}

TEST(AccountInterlockNet, TurningTheLinkOffAndOnAgainAsksTheServerFirst)
{
    TitleRig rig;
    linkDevice(rig, std::string("G-1"), -1);
    auto dialog = openSwitch(rig);
    ASSERT_TRUE(dialog);
    // The lit switch does nothing: no question, no request.
    rig.tap(*dialog->onSwitch());
    // The absence of a message cannot be waited for, so the test gives one 300 ms to appear.
    rig.runFor(300);
    EXPECT_FALSE(rig.openMessage());

    rig.tap(*dialog->offSwitch());
    ASSERT_TRUE(rig.waitForMessage());
    EXPECT_EQ(rig.openMessage()->message(), "?message.interlock.removed");
    // Answer 1 is the cancel of the question and 0 its OK.
    rig.answerMessage(1);
    EXPECT_EQ(DataStorage::getExUiidOverried(), -1) << "cancel changes nothing";
    rig.tap(*dialog->offSwitch());
    rig.answerMessage(0);
    ASSERT_TRUE(rig.frameUntil([] { return DataStorage::getExUiidOverried() == -2; }));
    EXPECT_TRUE(dialog->offSwitch()->isOn());
    auto sent = rig.packets(ServletConstants::PACKET_INTERLOCK_UIID);
    // Exactly one packet also proves that the lit switch and the cancelled question sent nothing.
    ASSERT_EQ(sent.size(), 1u);
    // Turning the link off sends 2 in `ints`, turning it on again sends 0 in the second packet
    // below. The off request still names the platform id in `obj0`.
    EXPECT_EQ(sent[0]["ints"], json::array({2}));
    EXPECT_EQ(sent[0]["obj0"], "G-1");
    EXPECT_EQ(sent[0]["obj1"], "0");

    rig.tap(*dialog->onSwitch());
    rig.answerMessage(0);
    ASSERT_TRUE(rig.frameUntil([] { return DataStorage::getExUiidOverried() == -1; }));
    EXPECT_TRUE(dialog->onSwitch()->isOn());
    sent = rig.packets(ServletConstants::PACKET_INTERLOCK_UIID);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["ints"], json::array({0}));
    // Nobody else holds G-1 here, so linking again leaves the device on its own account.
    EXPECT_EQ(DataStorage::getUiid(), std::optional<std::string>(TitleRig::DEVICE));
}

TEST(AccountInterlockNet, ALinkHeldByAnotherAccountMovesThisDeviceToItAndANewTitle)
{
    // The server starts with a second account that already holds G-1. The device has the same id
    // but its link is off (-2), so switching it on asks for a link that is taken.
    TitleRig rig(json{{"accounts", json::array({{{"uiid", OTHER_ACCOUNT}, {"linked", "G-1"}}})}});
    linkDevice(rig, std::string("G-1"), -2);
    // The title that follows finds its pictures.
    rig.prepare();
    // Any value other than the fresh record's 1 will do: the drop from 4 to 1 at the end shows the
    // reset.
    DataStorage::getLocalData()->currentPlanetId = 4;
    auto dialog = openSwitch(rig);
    ASSERT_TRUE(dialog);
    rig.tap(*dialog->onSwitch());
    rig.answerMessage(0);
    ASSERT_TRUE(rig.waitForMessage(5000));
    EXPECT_EQ(rig.openMessage()->message(), "?message.connection.alreadyinterlock");
    EXPECT_EQ(DataStorage::getUiid(), std::optional<std::string>(TitleRig::DEVICE)) << "nothing changes before the notice closes";
    rig.answerMessage(0);
    // Closing the notice brings up a new title screen; the account change is checked only once
    // that is on top.
    ASSERT_TRUE(rig.frameUntil([&] { return rig.topTitle() != nullptr; }));
    EXPECT_EQ(DataStorage::getUiid(), std::optional<std::string>(OTHER_ACCOUNT));
    EXPECT_EQ(DataStorage::getExUiidOverried(), -1);
    EXPECT_EQ(DataStorage::getLocalData()->currentPlanetId, 1) << "the local record was reset";
}
