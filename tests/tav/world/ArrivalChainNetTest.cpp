// The dialogs of an arrival at the world map against the stand-in: which of them show, in which
// order, and what the login present and the pending receipts change on the way.
#include "support/FakeStore.h"
#include "support/WorldRig.h"

#include "tav/data/DataStorage.h"
#include "tav/data/ReceiptJournal.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/ScreenArguments.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/PlanetDef.h"
#include "tav/data/compati/ReceivedSystemMailData.h"
#include "tav/data/compati/ReinforcedRoboDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserData.h"
#include "tav/world/ArrivalChain.h"
#include "tav/world/LoginPresentDialog.h"
#include "tav/world/PlayerRankUpDialog.h"

#include <gtest/gtest.h>

using nlohmann::json;
using strelltest::WorldRig;
using tav::ArrivalChain;
using tav::DataStorage;
using tav::LoginPresentDialog;
using tav::PlayerRankUpDialog;
using tav::UserDataWrapper;

namespace {

// The id is used twice: prepare() adds this planet as event-only, and the closed-planet case makes
// it the player's current planet.
constexpr int32_t EVENT_PLANET = 3;
constexpr int32_t REINFORCED_ROBO = 70;

// What arrive() brings back from one walk through the chain: the dialogs by name in the order they
// showed, how often the chain called its second hook, and the arguments the login present dialog
// was given.
struct Arrival {
    std::vector<std::string> dialogs;
    int rises = 0;
    // Stays null when the login present dialog did not show, so a test asserts it before reading
    // through it.
    std::shared_ptr<LoginPresentDialog::Arguments> present;
};

void prepare(WorldRig& rig)
{
    rig.loginSession();
    rig.fakeSeat<PlayerRankUpDialog::Arguments>(PlayerRankUpDialog::CLASS_NAME);
    rig.fakeSeat<LoginPresentDialog::Arguments>(LoginPresentDialog::CLASS_NAME);
    rig.fakeSeat<tav::SystemMailDialogArguments>(ArrivalChain::SYSTEM_MAIL_DIALOG);
    auto& home = rig.model().addPlanet(1, {1});
    auto& event = rig.model().addPlanet(EVENT_PLANET, {1001});
    event.eventOnly = true;
    auto boost = std::make_shared<tav::ReinforcedRoboDef>();
    boost->roboId = REINFORCED_ROBO;
    boost->title = "boost";
    boost->descLogin = "stronger today";
    boost->planetId = 1;
    // The boost hangs on planet 1, the planet the cases stand on unless they ask for the event
    // planet.
    home.reinforcedRobo = std::vector{boost};
    rig.addRobo(REINFORCED_ROBO, 3);
    // This state is static and not part of the rig, so it is reset once the planets and the boost
    // are in the model.
    tav::PlanetDefWrapper::resetForTests();
}

// Runs one whole arrival and answers its dialogs as they come up. A lastRank of 0 brings no
// rank-up dialog even for a player of rank 2, while 1 does, so tests that don't care about ranks
// leave the default.
Arrival arrive(WorldRig& rig, int32_t lastRank = 0)
{
    Arrival arrival;
    // The second hook writes into the local by reference, so the walk has to finish inside this
    // function.
    auto chain = std::make_shared<ArrivalChain>(*rig.screen, lastRank, 30,
                                                ArrivalChain::Hooks{[] {}, [&arrival] { ++arrival.rises; }});
    chain->run();
    // The lambda returns true for a dialog it has answered itself. Returning false leaves the
    // answer to walkDialogs, and the name still lands in the list, which is how messages and the
    // reinforce notice are recorded.
    arrival.dialogs = rig.walkDialogs(12, [&](const std::string& name) {
        if (name == PlayerRankUpDialog::CLASS_NAME) {
            rig.answerSeat<PlayerRankUpDialog::Arguments>(name).callback();
        } else if (name == LoginPresentDialog::CLASS_NAME) {
            auto arguments = rig.answerSeat<LoginPresentDialog::Arguments>(name);
            // Copied before the callback moves the chain on, so the test can still read the
            // arguments after the walk.
            arrival.present = std::make_shared<LoginPresentDialog::Arguments>(arguments);
            arguments.callback();
        } else if (name == ArrivalChain::SYSTEM_MAIL_DIALOG) {
            // Several mails open the same dialog under the same name, so the count of openings so
            // far tells which of them is being answered.
            rig.answerSeat<tav::SystemMailDialogArguments>(name, rig.openings(name)).then();
        } else {
            return false;
        }
        return true;
    });
    return arrival;
}

// Builds a message's name in the form walkDialogs reports it: the kind, then the text of the key.
// A kind 0 message therefore starts with "MessageDialog 0 ".
std::string message(int kind, const std::string& key)
{
    return "MessageDialog " + std::to_string(kind) + " " + tav::GameSetting::getUIText(key);
}

} // namespace

TEST(ArrivalChain, DialogsComeInTheirOrderAndOnlyWhereTheyApply)
{
    const std::string pending = message(0, "receipt.pending");
    const std::string missions = "MessageDialog 17 ";
    const std::string reinforce = "ReinforceInfoDialog";
    const std::string present = LoginPresentDialog::CLASS_NAME;
    const std::string mail = ArrivalChain::SYSTEM_MAIL_DIALOG;
    // The rows below fill these fields by position, so a new field has to be added to every row in
    // the same place.
    struct Case {
        const char* name;
        bool present = true;
        bool receipts = false;
        bool missions = false;
        bool seenReinforce = false;
        bool onEndedEventPlanet = false;
        int mails = 0;
        int32_t lastRank = 0;
        std::vector<std::string> dialogs;
    };
    // In the second row everything applies: the present, the missions, the notice not yet seen and
    // two mails give five dialogs. In the fifth the notice is unseen and a mail waits as well, yet
    // only the pending message shows, because a pending receipt ends the chain there. Beneath a
    // present, the same message comes second.
    const std::vector<Case> cases = {
        {"a present, the notice seen", true, false, false, true, false, 0, 0, {present}},
        {"a present and all that follows it", true, false, true, false, false, 2, 0, {present, missions, reinforce, mail, mail}},
        {"a rank-up first", true, false, false, true, false, 0, 1, {PlayerRankUpDialog::CLASS_NAME, present}},
        {"no present", false, false, false, false, false, 1, 0, {reinforce, mail}},
        {"a pending receipt and no present", false, true, false, false, false, 1, 0, {pending}},
        {"a pending receipt beneath the present", true, true, false, true, false, 0, 0, {present, pending}},
        {"the event planet has closed", false, false, false, true, true, 0, 0,
         {message(1, "message.eventplanet.timeout")}},
    };
    strelltest::FakeStore store;
    // Paid once and shared by the cases. The payment has to come before store.scenario(), which
    // hands the state of the store to each new rig.
    const std::string paid = store.pay("strellvane.metal.60").receipt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldRig rig(json{{"loginPresent", c.present ? json::object() : json(false)}, {"store", store.scenario()}});
        prepare(rig);
        rig.player().playerRank = 2;
        auto local = DataStorage::getLocalData();
        local->seenReinforceInfo = c.seenReinforce;
        local->setCurrentPlanetId(c.onEndedEventPlanet ? EVENT_PLANET : 1);
        // Filed under 1, the same number the journal is asked for at the end of the case.
        if (c.receipts)
            tav::ReceiptJournal::add({1, paid, "", ""});
        if (c.missions)
            UserDataWrapper::wrapper.setNewDailyMission(std::vector<uint8_t>{1});
        for (int i = 0; i < c.mails; ++i)
            UserDataWrapper::wrapper.pushDialogSystemMail(std::make_shared<tav::ReceivedSystemMailData>());

        const Arrival arrival = arrive(rig, c.lastRank);
        EXPECT_EQ(arrival.dialogs, c.dialogs);
        EXPECT_EQ(arrival.rises, c.onEndedEventPlanet ? 1 : 0);
        // The present is asked for exactly once in every row, also where none is granted or the
        // event planet has closed.
        EXPECT_EQ(rig.packets(tav::ServletConstants::PACKET_DAILY_PRESENT).size(), 1u);
        // Says something only for rows with a present: the list of new missions must be used up by
        // then. Without a present it holds whatever the list contains.
        EXPECT_FALSE(UserDataWrapper::wrapper.getNewDailyMission().has_value() && c.present);
        if (c.receipts) {
            EXPECT_EQ(rig.sentReceipts(), std::vector<std::string>{paid});
            EXPECT_TRUE(tav::ReceiptJournal::of(1).empty());
        }
    }
}

// Both arrivals run on one rig, so the second meets a server that has already given the present.
TEST(ArrivalChain, ThePresentIsGrantedBeforeItsDialogAndASecondArrivalGetsNone)
{
    WorldRig rig(json{{"loginPresent", json::object()}});
    prepare(rig);
    // Keeps the reinforce notice out, so that the second arrival can end with no dialog at all.
    DataStorage::getLocalData()->seenReinforceInfo = true;
    const int32_t money = UserDataWrapper::wrapper.getMoney();
    const Arrival first = arrive(rig);
    ASSERT_TRUE(first.present);
    EXPECT_EQ(first.present->playeridx, 0);
    EXPECT_EQ(UserDataWrapper::wrapper.getMoney() - money, 1000);
    EXPECT_EQ(first.present->newRoboFlag, (std::vector<int32_t>{0}));

    const Arrival second = arrive(rig);
    EXPECT_TRUE(second.dialogs.empty());
    // Still measured from before the first arrival, so 1000 again means the second added nothing.
    EXPECT_EQ(UserDataWrapper::wrapper.getMoney() - money, 1000);
}

TEST(ArrivalChain, APresentWithFewerValuesThanItemsIsRefusedBeforeAnythingIsGranted)
{
    // Two items but one value. The first coin has its value and could be granted alone; the
    // unchanged money shows that the reply is refused as a whole.
    const json coins = {{"ItemParam", {{"kind", tav::ItemParam::KIND_MONEY}, {"id", 500}}}};
    const json present = {{"LoginPresentRewardData",
                           {{"index", 0}, {"items", json::array({coins, coins})}, {"param", json::array({coins})}}}};
    WorldRig rig(json{{"packets", json::array({{{"packet", tav::ServletConstants::PACKET_DAILY_PRESENT},
                                                {"reply", json::array({present, nullptr, nullptr, nullptr, nullptr,
                                                                       json::array(), nullptr})}}})}});
    prepare(rig);
    DataStorage::getLocalData()->seenReinforceInfo = true;
    const int32_t money = UserDataWrapper::wrapper.getMoney();
    const Arrival arrival = arrive(rig);
    EXPECT_FALSE(arrival.present) << "no present dialog";
    // The error shows on the network layer's own dialog, which the walk does not list, so it is
    // awaited separately.
    ASSERT_TRUE(rig.frameUntil([&] { return rig.net.dialog->showing().has_value(); }, 5000));
    EXPECT_EQ(rig.net.dialog->showing()->text, "<message.error.response_mismatch>");
    EXPECT_EQ(UserDataWrapper::wrapper.getMoney(), money) << "neither coin granted";
}

// The flags stand in item order, robo then coins. The robo is flagged as new and yet owned
// afterwards, so its newness has to be settled before the grant.
TEST(ArrivalChain, ANewRoboInThePresentIsMarkedOnceForItsKind)
{
    WorldRig rig(json{{"loginPresent", {{"day", 6}}}});
    prepare(rig);
    rig.addRobo(30, 2);
    DataStorage::getLocalData()->seenReinforceInfo = true;
    const Arrival arrival = arrive(rig);
    ASSERT_TRUE(arrival.present);
    EXPECT_EQ(arrival.present->playeridx, 6);
    // Day 7 holds robo 30, never owned, and coins.
    EXPECT_EQ(arrival.present->newRoboFlag, (std::vector<int32_t>{1, 0}));
    EXPECT_TRUE(UserDataWrapper::wrapper.isAcquiredRobo(30));
}

// The receipt sits in the local record here, not in the journal. It has to survive saving and
// loading, go to the server once and be gone from both places.
TEST(ArrivalChain, AReceiptAnOlderRecordQueuedIsSentOnTheNextStart)
{
    strelltest::FakeStore store;
    const std::string paid = store.pay("strellvane.metal.10").receipt();
    WorldRig rig(json{{"store", store.scenario()}});
    prepare(rig);
    DataStorage::getLocalData()->addReceipt(1, paid);
    ASSERT_TRUE(DataStorage::saveLocalData());
    // The process goes down; the next start reads the record from the device.
    DataStorage::makeLocalData();
    // Proves that the record in memory is blank, so a receipt found later can only come from the
    // saved one.
    ASSERT_FALSE(DataStorage::getLocalData()->existsReceipt(1));
    DataStorage::loadLocalData();
    // Set after the load, because the record was saved without the flag.
    DataStorage::getLocalData()->seenReinforceInfo = true;

    const Arrival arrival = arrive(rig);
    EXPECT_EQ(rig.sentReceipts(), std::vector<std::string>{paid});
    EXPECT_FALSE(DataStorage::getLocalData()->existsReceipt(1));
    EXPECT_TRUE(tav::ReceiptJournal::of(1).empty());
    // Only the last dialog is compared, as this scenario says nothing about a login present.
    EXPECT_EQ(arrival.dialogs.back(), message(0, "receipt.pending"));
}
