// The present box against the stand-in, by pointer from the world map: one present taken, then all
// the rest; the holdings change by exactly what the stand-in granted, the rows keep their "received"
// plate, the badge shows what is left; and a system mail carried by a reply shows its dialog at the
// map's next safe point.
#include "support/WorldRig.h"

#include "tav/data/ExtraResponseRouter.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserData.h"
#include "tav/friends/FriendsRegistry.h"
#include "tav/friends/PresentListDialog.h"
#include "tav/mail/MailRegistry.h"
#include "tav/net/HttpConnector.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/world/WorldGameState.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::WorldRig;
using tav::ServletConstants;
using tav::UserDataWrapper;
using tav::WorldGameState;

namespace {

// Plays the present box as a player would, from login to the closed dialog, and compares the
// holdings before and after. The Presents fixture turns a JSON scenario into a logged-in player
// standing on the world map, and waitForBox hands over the dialog once its traffic has ended. The
// tests then tap real buttons and run frames until a condition holds, since replies arrive during
// frames and not within the tap. The top helper gives null while another kind of state is
// uppermost, which the waits read as "not yet". Holdings live in the global UserDataWrapper, so
// they are read first and checked as differences.
template <class S> std::shared_ptr<S> top() { return std::dynamic_pointer_cast<S>(zokr::Zo::states().back()); }

// Listed from oldest to newest; the box shows them in reverse, so the message becomes row 0, the
// missiles row 1 and the coins row 3. For coins and metal the amount stands in the id: id 700 with
// num 1 adds 700 money. For the missiles the id names the item and num is the count, so two of
// item 1 are granted. The last entry has no item.
const json PRESENTS = json::array({
    {{"item", {{"kind", 1}, {"id", 700}, {"num", 1}}}, {"message", "Coins"}, {"hoursAgo", 50}},
    {{"item", {{"kind", 5}, {"id", 30}, {"num", 1}}}, {"message", "Metal"}, {"hoursAgo", 3}},
    {{"item", {{"kind", 2}, {"id", 1}, {"num", 2}}}, {"message", "Missiles"}, {"hoursAgo", 2}},
    {{"type", 1}, {"message", "Thanks for playing"}, {"hoursAgo", 1}},
});

// Setup shared by both tests: construction ends with the world map as the current state and no
// reply outstanding, so a test can tap at once.
struct Presents {
    explicit Presents(json extra = json::object())
        : rig([&] {
            json s = {{"version", WorldRig::INSTALLED_VERSION},
                      {"player", {{"mainZoneClearFlags", {1, 1, 1, 1, 1}}, {"money", 1000}, {"freeMetal", 5}}},
                      {"presents", PRESENTS}};
            // Top-level keys in extra replace those of the same name as a whole, so passing
            // "presents" would swap the list, not add to it. A new key such as "packets" is placed
            // beside the others.
            s.update(extra);
            return s;
        }())
    {
        // Set before the login, so that the handler is in place for whatever replies follow. The
        // system mail test relies on it to get the notice out of the reply.
        tav::HttpConnector::main().setExtraResponseCallback(tav::ExtraResponseRouter::handleExtraResponse);
        rig.useSampleGame();
        rig.loginPlayer();
        rig.prepareWorld();
        // The box and the mail dialogs are registered before the map is shown and anything can ask
        // for them.
        tav::FriendsRegistry::registerStates();
        tav::MailRegistry::registerStates();
        world = rig.showWorld();
        rig.frameUntil([&] { return zokr::Zo::state() == world && !tav::HttpConnector::main().isResponseWaiting(); });
        rig.runFor(500);
    }
    // Returns the box when it is uppermost, no loading dialog is open and no reply is awaited.
    // Throws otherwise, because the fatal gtest assertions work only in functions that return
    // void; the message names the state found on top instead.
    std::shared_ptr<tav::PresentListDialog> waitForBox()
    {
        std::shared_ptr<tav::PresentListDialog> box;
        if (!rig.frameUntil([&] {
                box = top<tav::PresentListDialog>();
                return box && rig.loadingDialogs() == 0 && !tav::HttpConnector::main().isResponseWaiting();
            }))
            throw std::runtime_error("the present box is not on top: " + rig.topName());
        rig.runFor(400);
        return box;
    }
    WorldRig rig;
    std::shared_ptr<WorldGameState> world;
};

} // namespace

TEST(PresentsE2E, OnePresentThenAllChangeTheHoldingsByWhatTheServerGranted)
{
    Presents p;
    auto& rig = p.rig;
    auto& user = UserDataWrapper::wrapper;
    // Taken after the login, so later checks measure just what the presents add to the starting
    // money and metal.
    const int32_t money = UserDataWrapper::data->money;
    const int32_t metal = UserDataWrapper::data->freeMetal;
    const int32_t missiles = user.getBattleItemNum(1);
    const auto button = p.world->featureButton(WorldGameState::PRESENTS);
    ASSERT_TRUE(button && button->mouseAccessible());
    rig.tap(*button);
    auto box = p.waitForBox();
    EXPECT_EQ(box->countText(), "4/200");
    EXPECT_EQ(box->pageText(), "1/1");
    const auto rows = box->list()->shownRows();
    // Fatal, because the rows are indexed below.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->present()->message, "Thanks for playing") << "the last of the server's list first";
    // 50 hours are two whole days and two hours; the rest is dropped, so the row reads 2 days.
    EXPECT_EQ(rows[3]->shownAge(), "2" + tav::GameSetting::getUIText("present.time.day"));
    // Four presents fit on one page, so there is nowhere to turn to in either direction.
    EXPECT_FALSE(box->backButton()->mouseAccessible());
    EXPECT_FALSE(box->nextButton()->mouseAccessible());

    // The missiles, from their row.
    const auto missilesRow = rows[1];
    EXPECT_EQ(missilesRow->present()->message, "Missiles");
    rig.tap(*missilesRow->checkButton());
    // A flag of 0 marks a row as taken. Waiting for the reply as well makes sure the grant has
    // reached the holdings before they are compared.
    ASSERT_TRUE(rig.frameUntil([&] { return missilesRow->flag() == 0 && !tav::HttpConnector::main().isResponseWaiting(); }));
    EXPECT_EQ(user.getBattleItemNum(1), missiles + 2);
    EXPECT_EQ(UserDataWrapper::data->money, money) << "nothing else granted";
    // The first number counts what is still to be taken, not the rows on show, so it falls from 4
    // to 3 while the row stays.
    EXPECT_EQ(box->countText(), "3/200");
    EXPECT_TRUE(missilesRow->receivedPlate()->visible);
    EXPECT_FALSE(missilesRow->checkButton()->visible);

    // Then all: the coins and the metal; the message mail too.
    rig.tap(*box->allButton());
    // Taking everything asks for confirmation first; answer 0 accepts it.
    ASSERT_TRUE(rig.waitForMessage());
    rig.answerMessage(0);
    // The box keeps two lists: boxList holds what is left to take and runs empty, while shownList
    // below still has its four entries.
    ASSERT_TRUE(rig.frameUntil([&] { return box->boxList().empty() && !tav::HttpConnector::main().isResponseWaiting(); }));
    rig.runFor(400);
    EXPECT_EQ(UserDataWrapper::data->money, money + 700);
    EXPECT_EQ(UserDataWrapper::data->freeMetal, metal + 30);
    EXPECT_EQ(user.getBattleItemNum(1), missiles + 2) << "no present is granted twice";
    EXPECT_EQ(box->countText(), "0/200");
    for (const auto& row : box->list()->shownRows())
        EXPECT_EQ(row->flag(), 0);
    EXPECT_EQ(box->shownList().size(), 4u) << "taken presents stay listed";
    EXPECT_FALSE(box->allButton()->mouseAccessible());
    const auto takes = rig.packets(ServletConstants::PACKET_PRESENT_GET);
    // One request for the missiles and one for the rest. Taking all is a single packet with -1 in
    // place of a present's id, not a packet per present.
    ASSERT_EQ(takes.size(), 2u);
    EXPECT_EQ(takes[1]["ints"], json({-1}));
    rig.tap(*box->closeButton());
    ASSERT_TRUE(rig.frameUntil([&] { return zokr::Zo::state() == p.world; }));
}

TEST(PresentsE2E, ASystemMailOnAReplyShowsItsDialogAtTheNextArrival)
{
    // The present list's reply carries a notice.
    const json notice = {{"ReceivedSystemMailData",
                          {{"type", 10}, {"title", "News"}, {"url", ""}, {"uniqueKey", 1}, {"message", "Double coins today!"},
                           {"receivedTime", 0}}}};
    // Scripts the reply to the list request: the list itself is empty, and the notice travels in
    // the extras beside it.
    Presents p(json{{"packets", json::array({{{"packet", ServletConstants::PACKET_PRESENT_LIST}, {"reply", json::array()},
                                               {"extras", json::array({notice})}}})}});
    auto& rig = p.rig;
    rig.tap(*p.world->featureButton(WorldGameState::PRESENTS));
    // The box has to be uppermost here, so a notice that stayed open over it would make this wait
    // fail.
    auto box = p.waitForBox();
    rig.tap(*box->closeButton());
    ASSERT_TRUE(rig.frameUntil([&] { return zokr::Zo::state() == p.world; }));
    // The map's next arrival step is the safe point; the mail waits for it.
    p.world->phaseDialogSystemMail();
    ASSERT_TRUE(rig.waitForMessage());
    EXPECT_EQ(rig.openMessage()->message(), "Double coins today!");
    EXPECT_EQ(rig.openMessage()->kind(), tav::MessageDialog::TYPE_SYSTEMMAIL_MESSAGE);
    rig.answerMessage(0);
    // Showing the mail took it off the queue, so the next arrival does not show it a second time.
    EXPECT_EQ(UserDataWrapper::wrapper.popDialogSystemMail(), nullptr);
}
