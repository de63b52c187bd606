// The main menu and its option dialogs on the world map of the sample game, against the stand-in:
// the menu opened from the resource row with its entries in two columns and the link banner, the
// contact page, clearing the cache, the sound switches acting on the audio at once and kept on the
// device, the graphics switches, the push permits told to the server on closing, and present codes
// on the publisher edition on Android.
#include "support/WorldRig.h"

#include "MenuSteps.h"

#include "tav/common/RsrcManager.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/arguments/WebViewArguments.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/friends/FriendsRegistry.h"
#include "tav/friends/map/LinkBannerGroup.h"
#include "tav/menu/CreditInfoDialog.h"
#include "tav/menu/GraphicsOptionDialog.h"
#include "tav/menu/MenuDialog.h"
#include "tav/menu/MenuRegistry.h"
#include "tav/menu/OptionWindow.h"
#include "tav/menu/PresentCodeInputDialog.h"
#include "tav/menu/PushNotificateOptionDialog.h"
#include "tav/menu/SoundOptionDialog.h"
#include "tav/net/HttpConnector.h"
#include "tav/ui/ConsumptionGroup.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/NativeInputField.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/SwipeableGroup.h"
#include "tav/ui/SwitchButton.h"
#include "tav/ui/ZoTextLabel.h"
#include "tav/world/WorldGameState.h"

#include "platform/app/AppEvent.h"
#include "platform/audio/SoundManager.h"
#include "platform/store/Stores.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using nlohmann::json;
using strelltest::WorldRig;
using tav::DataStorage;
using tav::MenuDialog;
using tav::ServletConstants;
using A = MenuDialog::Action;

namespace {

// Null while a state of another type is on top.
template <class S> std::shared_ptr<S> top() { return std::dynamic_pointer_cast<S>(zokr::Zo::states().back()); }

// Brings the sample game to the map with a logged-in player whose first zones are cleared, then
// offers the steps the tests share. world is declared after rig and so is released before it.
struct Menu {
    // `extra` overrides the scenario and `before` runs once the states are registered but ahead of
    // the map, the moment at which a test can replace a dialog's state.
    explicit Menu(json extra = json::object(), std::function<void(WorldRig&)> before = {})
        : rig([&] {
            json s = {{"version", WorldRig::INSTALLED_VERSION}, {"player", {{"mainZoneClearFlags", {1, 1, 1}}}}};
            // Top-level keys are replaced whole, so an extra "player" takes the zone flags above
            // with it. The last but one test uses this to shut the present box.
            if (extra.is_object())
                s.update(extra);
            return s;
        }())
    {
        rig.useSampleGame();
        rig.loginPlayer();
        rig.prepareWorld();
        tav::FriendsRegistry::registerStates();
        tav::MenuRegistry::registerStates();
        if (before)
            before(rig);
        world = rig.showWorld();
        rig.frameUntil([&] { return zokr::Zo::state() == world && !tav::HttpConnector::main().isResponseWaiting(); });
        rig.runFor(500);
    }
    // Polls until S is on top and the net is quiet, then gives it another 400 to settle. It throws
    // on failure, as a function with a result cannot use a fatal assertion.
    template <class S> std::shared_ptr<S> waitFor()
    {
        std::shared_ptr<S> shown;
        if (!rig.frameUntil([&] {
                shown = top<S>();
                return shown && rig.loadingDialogs() == 0 && !tav::HttpConnector::main().isResponseWaiting();
            }))
            throw std::runtime_error(std::string("not on top: ") + typeid(S).name() + ", but " + rig.topName());
        rig.runFor(400);
        return shown;
    }
    std::shared_ptr<MenuDialog> openMenu()
    {
        rig.tap(*world->consumption()->menuButton);
        return waitFor<MenuDialog>();
    }
    // Finds the button by action through the parallel lists and returns null if the entry is not
    // offered, so tests can also check for that.
    std::shared_ptr<zokr::ZoEntity> entry(const MenuDialog& menu, A action)
    {
        for (size_t i = 0; i < menu.entries().size(); ++i)
            if (menu.entries()[i].action == action)
                return menu.entryButtons()[i];
        return nullptr;
    }
    // Called after the map is up and before the menu is opened, so that the entries and rows are
    // built for this edition.
    void publisherOnAndroid()
    {
        zokr::Zo::platform = zokr::Zo::PLATFORM_ANDROID;
        zokr::Zo::setStartLocale("en");
    }
    // Expects the menu on top, brings the entry into view and presses it without waiting for what
    // follows. Tests whose entry opens a message or a replaced dialog use this directly.
    void press(A action)
    {
        auto menu = top<MenuDialog>();
        const auto button = entry(*menu, action);
        if (!button)
            throw std::runtime_error("no such entry");
        strelltest::revealEntry(rig, *menu, *button);
        rig.hold(*button);
    }
    // For entries that open a dialog of their own: the pause lets the press take effect before the
    // wait begins.
    template <class S> std::shared_ptr<S> openEntry(A action)
    {
        press(action);
        rig.runFor(300);
        return waitFor<S>();
    }
    // The key goes down and up in separate steps, as a real press would, so each event is handled
    // in a frame of its own.
    void back()
    {
        zokr::Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK));
        rig.step();
        zokr::Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyUp, plat::AppEvent::KEY_BACK));
        rig.step();
    }
    // Reloads the device's record from the store, so the result shows what was saved. Changes made
    // only in memory are lost by this call.
    static std::shared_ptr<tav::LocalData> stored()
    {
        DataStorage::loadLocalData();
        return DataStorage::getLocalData();
    }
    WorldRig rig;
    std::shared_ptr<tav::WorldGameState> world;
};

// Counts plays from index `from` whose volume is above zero; a muted play may be recorded with
// volume zero.
size_t audiblePlays(const WorldRig& rig, size_t from)
{
    const auto plays = rig.plays();
    size_t n = 0;
    for (size_t i = from; i < plays.size(); ++i)
        n += plays[i].second > 0 ? 1 : 0;
    return n;
}

} // namespace

TEST(MenuNet, OpensFromTheResourceRowWithItsEntriesInTwoColumns)
{
    Menu m;
    auto menu = m.openMenu();
    // Twelve entries: the sample game has all four links, and the home edition adds neither
    // present codes nor an account link.
    const std::vector<A> expected{A::Info,   A::Sound, A::Help,     A::Contact,  A::Push,    A::Metal,
                                  A::Cache,  A::Title, A::Credit,   A::Graphics, A::Facebook, A::Twitter};
    ASSERT_EQ(menu->entries().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(menu->entries()[i].action, expected[i]) << i;
        // Filled row by row: entry 3 stands in column 3 % 2 = 1 and row 3 / 2 = 1.
        EXPECT_EQ(menu->entryButtons()[i]->x, double((i % 2) * MenuDialog::COLUMN_PITCH)) << i;
        EXPECT_EQ(menu->entryButtons()[i]->y, double((i / 2) * MenuDialog::ROW_PITCH)) << i;
    }
    ASSERT_TRUE(menu->banners()->existsBanner()) << "the sample game has a link banner";
    // With a banner below it the list takes its shorter height.
    EXPECT_EQ(menu->list()->height, MenuDialog::LIST_HEIGHT_WITH_BANNER);
    EXPECT_EQ(menu->shownVersion(), tav::GameSetting::getUIText("option.version") + zokr::Zo::applicationVersion);
    // The version line stands whole on the canvas, below the banner at the panel's foot.
    const plat::PixelRect version = menu->versionRect();
    // The rectangle must be at least as tall as its letters, inside the canvas on the left, right
    // and bottom, and start no higher than the banner's lower edge.
    EXPECT_GE(version.height, MenuDialog::VERSION_SIZE);
    EXPECT_GE(version.x, 0);
    EXPECT_LE(version.x + version.width, int(zokr::Zo::width));
    EXPECT_LE(version.y + version.height, int(zokr::Zo::height));
    EXPECT_GE(version.y, menu->banners()->y + menu->banners()->height);
    EXPECT_EQ(menu->commentLabel()->getText(), tav::UserDataWrapper::wrapper.getProfileComment());
    EXPECT_TRUE(menu->persistentUpdate);

    m.back();
    ASSERT_TRUE(m.rig.frameUntil([&] { return zokr::Zo::state() == m.world; })) << "the back key closes it";
}

TEST(MenuNet, ContactPageCarriesTheFriendKeyInItsFirstPlaceholder)
{
    // The web view is replaced before the map is shown, so the test can read the arguments it
    // would be opened with.
    Menu m(json::object(), [](WorldRig& rig) { rig.fakeSeat<tav::WebViewArguments>(MenuDialog::WEB_VIEW_DIALOG); });
    m.openMenu();
    auto& others = tav::GameSetting::def->dict->others;
    // The placeholder stands twice on purpose: the expected address has the key in the first place
    // and a literal %1 in the second.
    others.set("url.contact", "https://help.example/ask?id=%1&again=%1");
    m.press(A::Contact);
    const auto url = m.rig.answerSeat<tav::WebViewArguments>(MenuDialog::WEB_VIEW_DIALOG).url;
    EXPECT_EQ(url, "https://help.example/ask?id=" + tav::UserDataWrapper::wrapper.getFriendKey() + "&again=%1");
}

TEST(MenuNet, ClearingTheCacheAsksFirstAndCancelLeavesItAlone)
{
    Menu m;
    m.openMenu();
    // A file put into the cache by hand tells whether the clearing really happened.
    const auto cached = tav::RsrcManager::getCacheFile("probe/kept.bin");
    ASSERT_TRUE(cached);
    std::filesystem::create_directories(cached->parent_path());
    std::ofstream(*cached) << "x";

    m.press(A::Cache);
    ASSERT_TRUE(m.rig.waitForMessage());
    EXPECT_EQ(m.rig.openMessage()->kind(), tav::MessageDialog::TYPE_MESSAGE_CONFIRM);
    // Answer 1 is the cancel button and answer 0, used further down, the confirmation.
    m.rig.answerMessage(1);
    m.rig.runFor(500);
    // The file survives, and the menu on top shows that no message about a deletion followed.
    EXPECT_TRUE(std::filesystem::exists(*cached));
    EXPECT_TRUE(top<MenuDialog>()) << "no second dialog";

    m.press(A::Cache);
    ASSERT_TRUE(m.rig.waitForMessage());
    m.rig.answerMessage(0);
    // Confirming leads to a second message that reports the deletion. The file must be gone by the
    // time it is shown.
    ASSERT_TRUE(m.rig.waitForMessage());
    EXPECT_EQ(m.rig.openMessage()->message(), tav::GameSetting::getUIText("option.message.cache.deleted"));
    EXPECT_FALSE(std::filesystem::exists(*cached));
    // Closes the report, so the test does not end with a message open.
    m.rig.answerMessage(0);
}

TEST(MenuNet, ThePublisherEditionsFourSoundRowsFitTheListWithNoScrollBarOverTheirButtons)
{
    Menu m;
    m.publisherOnAndroid();
    m.openMenu();
    auto sound = m.openEntry<tav::SoundOptionDialog>(A::Sound);
    const auto last = sound->row(tav::SoundOptionDialog::EVENT_VOICE);
    ASSERT_TRUE(last) << "the publisher edition has the event-voice row";
    // The lower edge of the last row must stay inside the list, with the default margin left free
    // beneath it. That is the condition for having nothing to scroll.
    EXPECT_LE(last->y + tav::OptionSwitchRow::HEIGHT, sound->list()->height - tav::SwipeableGroup::DEFAULT_MARGIN);
    EXPECT_FALSE(sound->list()->isBarVisible()) << "nothing to scroll, so no bar over the OFF buttons";
}

TEST(MenuNet, SoundSwitchesActAtOnceAndAreKept)
{
    Menu m;
    m.openMenu();
    auto sound = m.openEntry<tav::SoundOptionDialog>(A::Sound);
    // row() gives null for a row this edition lacks.
    EXPECT_FALSE(sound->row(tav::SoundOptionDialog::EVENT_VOICE)) << "the home edition has no event-voice row";
    using R = tav::SoundOptionDialog::Row;
    // Pairs a row with the audio's own state and the saved field, so each press is checked in both
    // places.
    struct Case {
        R row;
        bool off;
        bool (*audio)();
        bool tav::LocalData::*field;
    };
    // Both rows are switched off before either is switched on again, so a switch that acted on the
    // wrong row would be noticed.
    for (const Case c : {Case{R::MUSIC, true, &plat::SoundManager::isMusicOff, &tav::LocalData::musicOff},
                         Case{R::VOICE, true, &plat::SoundManager::isVoicesOff, &tav::LocalData::voiceOff},
                         Case{R::MUSIC, false, &plat::SoundManager::isMusicOff, &tav::LocalData::musicOff},
                         Case{R::VOICE, false, &plat::SoundManager::isVoicesOff, &tav::LocalData::voiceOff}}) {
        const auto row = sound->row(c.row);
        m.rig.hold(c.off ? *row->offButton() : *row->onButton());
        m.rig.runFor(200);
        EXPECT_EQ(c.audio(), c.off) << int(c.row) << c.off;
        // The raw pointer is taken because shared_ptr has no ->* operator for a pointer to member.
        EXPECT_EQ(Menu::stored().get()->*c.field, c.off) << "saved at once";
        EXPECT_EQ(row->shownOff(), c.off);
        EXPECT_EQ(row->offButton()->isOn(), c.off);
        // The two buttons form a pair: exactly one of them looks pressed.
        EXPECT_EQ(row->onButton()->isOn(), !c.off);
    }

    // Effects: off plays the cancel sound before muting; on plays one button sound after.
    const auto effects = sound->row(R::EFFECTS);
    // Read just before each press, so every count below covers one press only.
    size_t from = m.rig.plays().size();
    m.rig.hold(*effects->offButton());
    m.rig.runFor(200);
    EXPECT_TRUE(plat::SoundManager::isEffectsOff());
    EXPECT_EQ(audiblePlays(m.rig, from), 1u) << "the cancel sound, before the mute";
    from = m.rig.plays().size();
    // The switch is already off. Pressing it again would still be heard if the mute had not
    // reached the button sounds.
    m.rig.hold(*effects->offButton());
    m.rig.runFor(200);
    EXPECT_EQ(audiblePlays(m.rig, from), 0u) << "muted";
    from = m.rig.plays().size();
    m.rig.hold(*effects->onButton());
    m.rig.runFor(200);
    EXPECT_FALSE(plat::SoundManager::isEffectsOff());
    EXPECT_EQ(audiblePlays(m.rig, from), 1u) << "exactly one button sound, after the unmute";
    EXPECT_FALSE(Menu::stored()->soundOff);
}

TEST(MenuNet, PressingTheSelectedSwitchSavesNothing)
{
    Menu m;
    m.openMenu();
    auto graphics = m.openEntry<tav::GraphicsOptionDialog>(A::Graphics);
    const auto local = DataStorage::getLocalData();
    // Changed in memory only, as a trap: had the press below saved the record, this value would
    // have been stored with it.
    local->lineEffectOff = true;
    const auto row = graphics->row(tav::GraphicsOptionDialog::IDLING_ANIME);
    // The animation is on at this point, so this presses the button that is already selected.
    m.rig.tap(*row->onButton());
    m.rig.runFor(200);
    EXPECT_FALSE(Menu::stored()->lineEffectOff) << "the unsaved change stayed unsaved";
    // Fetches the record anew after the reload and puts the field back, so the loop starts from a
    // known state.
    DataStorage::getLocalData()->lineEffectOff = false;

    struct Case {
        tav::GraphicsOptionDialog::Row row;
        bool tav::LocalData::*field;
    };
    for (const Case c : {Case{tav::GraphicsOptionDialog::IDLING_ANIME, &tav::LocalData::idlingAnimeOff},
                         Case{tav::GraphicsOptionDialog::BLUR_FILTER, &tav::LocalData::blurFilterOff},
                         Case{tav::GraphicsOptionDialog::LINE_EFFECT, &tav::LocalData::lineEffectOff}}) {
        // Reads the present value and presses the opposite button, so each case is a real change
        // whatever the default was.
        const bool before = DataStorage::getLocalData().get()->*c.field;
        const auto shown = graphics->row(c.row);
        m.rig.tap(before ? *shown->onButton() : *shown->offButton());
        m.rig.runFor(200);
        EXPECT_EQ(Menu::stored().get()->*c.field, !before) << int(c.row);
        EXPECT_EQ(shown->shownOff(), !before);
    }
}

TEST(MenuNet, PushPermitsGoToTheServerOnClosingOnlyWhenChanged)
{
    Menu m;
    m.openMenu();
    // offs lists the rows to flip, whatever their present state; sent is the flag value expected
    // on closing, or nothing when no packet may go out.
    struct Case {
        std::vector<tav::PushNotificateOptionDialog::Row> offs;
        std::optional<int32_t> sent;
    };
    using P = tav::PushNotificateOptionDialog;
    // The cases build on each other. Flipping STAMINA turns 7 into 6, since its bit is 1; flipping
    // it once more gives 7 again. The last case flips two rows and then back, which leaves 7
    // unchanged and sends nothing.
    const std::vector<Case> cases{{{}, std::nullopt}, {{P::STAMINA}, 6}, {{P::STAMINA}, 7}, {{P::STAMINA, P::EVENT}, std::nullopt}};
    size_t sentBefore = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        auto push = m.openEntry<P>(A::Push);
        EXPECT_EQ(push->row(P::RAID_RESCUE) != nullptr, tav::GameSetting::hasRuleFlag(P::RULEFLAG_RAID_BATTLE))
            << "the raid row only with raids";
        for (const auto row : cases[i].offs) {
            const auto shown = push->row(row);
            // Presses whichever button is not selected, so the same code switches a row off or on.
            m.rig.tap(shown->shownOff() ? *shown->onButton() : *shown->offButton());
            m.rig.runFor(200);
        }
        if (i == 3) {
            // Changed and changed back.
            for (const auto row : cases[i].offs) {
                const auto shown = push->row(row);
                m.rig.tap(shown->shownOff() ? *shown->onButton() : *shown->offButton());
                m.rig.runFor(200);
            }
        }
        // Closing is what compares and sends; the flips above send nothing by themselves.
        m.rig.tap(*push->closeButton());
        ASSERT_TRUE(m.rig.frameUntil([&] { return top<MenuDialog>() && !tav::HttpConnector::main().isResponseWaiting(); })) << i;
        m.rig.runFor(300);
        const auto packets = m.rig.packets(ServletConstants::PACKET_PUSH_TOKEN);
        if (!cases[i].sent) {
            // The count includes packets of earlier cases, so it is compared with the number
            // before and not with zero.
            EXPECT_EQ(packets.size(), sentBefore) << "case " << i << " sends nothing";
            continue;
        }
        ASSERT_EQ(packets.size(), sentBefore + 1) << i;
        sentBefore = packets.size();
        EXPECT_EQ(packets.back()["ints"], json({*cases[i].sent})) << i;
        EXPECT_EQ(packets.back()["obj0"], json("")) << "the desktop has no push token";
        // Read through a reload, which shows that the accepted flags were saved and not just set.
        EXPECT_EQ(Menu::stored()->getPushFlags(), *cases[i].sent) << "saved once accepted";
    }
}

TEST(MenuNet, ARefusedPushChangeIsTakenBack)
{
    // The scripted reply has no "times" limit and makes the server refuse the change.
    Menu m(json{{"packets", json::array({{{"packet", ServletConstants::PACKET_PUSH_TOKEN}, {"reply", json::array({1})}}})}});
    m.openMenu();
    auto push = m.openEntry<tav::PushNotificateOptionDialog>(A::Push);
    m.rig.tap(*push->row(tav::PushNotificateOptionDialog::EVENT)->offButton());
    m.rig.runFor(200);
    // The switch changes the record at once, before the server is asked; without this check the
    // later false could mean that nothing had happened.
    EXPECT_TRUE(DataStorage::getLocalData()->pushEventOff);
    m.rig.tap(*push->closeButton());
    ASSERT_TRUE(m.rig.frameUntil([&] { return top<MenuDialog>() && !tav::HttpConnector::main().isResponseWaiting(); }));
    EXPECT_FALSE(DataStorage::getLocalData()->pushEventOff) << "the device keeps what the server keeps";
    // Every permit is back, so the refused change left no other flag altered.
    EXPECT_EQ(DataStorage::getLocalData()->getPushFlags(), ServletConstants::PUSH_PERMIT_ALL);
}

TEST(MenuNet, PresentCodesOnThePublisherEditionOnAndroid)
{
    // Starts with an empty present box, so the one present granted by the code gives a count of
    // exactly 1.
    Menu m(json{{"presents", json::array()}});
    m.publisherOnAndroid();
    auto menu = m.openMenu();
    ASSERT_TRUE(m.entry(*menu, A::PresentCode)) << "offered there";
    EXPECT_EQ(menu->entries().back().action, A::PresentCode) << "last: the sample's rules link no account";
    auto dialog = m.openEntry<tav::PresentCodeInputDialog>(A::PresentCode);
    EXPECT_FALSE(dialog->okButton()->mouseAccessible());

    // Letters and digits only, at most 16.
    m.rig.keyboard->type("ab-c d!1234567890XYZW");
    m.rig.frames(2);
    // The hyphen, the space and the exclamation mark are dropped first, leaving 18 characters. The
    // cut to 16 then takes off "ZW": 4 letters, 10 digits and "XY" remain.
    EXPECT_EQ(dialog->field()->text(), "abcd1234567890XY");
    EXPECT_TRUE(dialog->okButton()->mouseAccessible());

    // A code the server does not know: the red error, the code kept, OK still enabled.
    m.rig.tap(*dialog->okButton());
    // The label is empty until the first answer, so text in it marks the reply.
    ASSERT_TRUE(m.rig.frameUntil([&] { return !tav::HttpConnector::main().isResponseWaiting() && !dialog->statusLabel()->getText().empty(); }));
    EXPECT_EQ(dialog->statusLabel()->getText(), tav::GameSetting::getUIText("presentcode.dialog.error"));
    EXPECT_EQ(dialog->statusColor(), tav::PresentCodeInputDialog::ERROR_COLOR);
    EXPECT_EQ(dialog->field()->text(), "abcd1234567890XY");
    EXPECT_TRUE(dialog->okButton()->mouseAccessible());
    // Emptied, OK goes grey.
    m.rig.keyboard->backspace(20);
    // Twenty backspaces on sixteen characters: the surplus must do no harm on an empty field.
    m.rig.frames(2);
    EXPECT_EQ(dialog->field()->text(), "");
    EXPECT_FALSE(dialog->okButton()->mouseAccessible());

    m.rig.keyboard->type("WELCOME");
    m.rig.frames(2);
    m.rig.tap(*dialog->okButton());
    // Waits for the colour and not for text, because the earlier error has already filled the
    // label.
    ASSERT_TRUE(m.rig.frameUntil([&] { return !tav::HttpConnector::main().isResponseWaiting() && dialog->statusColor() == tav::PresentCodeInputDialog::ACCEPT_COLOR; }));
    EXPECT_EQ(dialog->statusLabel()->getText(), tav::GameSetting::getUIText("presentcode.dialog.accept"))
        << "the present box's zone is cleared: no caution";
    // Unlike after the refusal, the field is emptied on success, and OK is disabled with it.
    EXPECT_EQ(dialog->field()->text(), "");
    EXPECT_FALSE(dialog->okButton()->mouseAccessible());
    EXPECT_EQ(tav::UserDataWrapper::wrapper.getNumPresents(), 1) << "the model and the map's badge";
    EXPECT_EQ(m.world->badge(tav::WorldGameState::PRESENTS), 1);

    // The same code again: refused, once per player.
    m.rig.keyboard->type("WELCOME");
    m.rig.frames(2);
    m.rig.tap(*dialog->okButton());
    // The colour was left at ACCEPT_COLOR by the first use, so a change to ERROR_COLOR can only
    // come from this answer.
    ASSERT_TRUE(m.rig.frameUntil([&] { return !tav::HttpConnector::main().isResponseWaiting() && dialog->statusColor() == tav::PresentCodeInputDialog::ERROR_COLOR; }));
    m.back();
    ASSERT_TRUE(m.rig.frameUntil([&] { return top<MenuDialog>() != nullptr; }));
}

TEST(MenuNet, AnAcceptedCodeCautionsWhileThePresentBoxIsShut)
{
    // This replaces the whole player entry, leaving no zone cleared, which is what keeps the
    // present box shut.
    Menu m(json{{"player", {{"mainZoneClearFlags", json::array()}}}});
    m.publisherOnAndroid();
    m.openMenu();
    auto dialog = m.openEntry<tav::PresentCodeInputDialog>(A::PresentCode);
    m.rig.keyboard->type("STRELLVANE");
    m.rig.frames(2);
    m.rig.tap(*dialog->okButton());
    ASSERT_TRUE(m.rig.frameUntil([&] { return !tav::HttpConnector::main().isResponseWaiting() && !dialog->statusLabel()->getText().empty(); }));
    // The caution follows on a second line of the same label; the acceptance itself is unchanged.
    EXPECT_EQ(dialog->statusLabel()->getText(), tav::GameSetting::getUIText("presentcode.dialog.accept") + "\n"
                                                    + tav::GameSetting::getUIText("presentcode.dialog.accept.caution"));
}

TEST(MenuNet, CreditsOpenAndCloseBackToTheMenu)
{
    Menu m;
    m.openMenu();
    // openEntry() throws if the credits do not come up, so arriving at the next line already
    // proves that they opened.
    auto credits = m.openEntry<tav::CreditInfoDialog>(A::Credit);
    m.back();
    ASSERT_TRUE(m.rig.frameUntil([&] { return top<MenuDialog>() != nullptr; }));
}
