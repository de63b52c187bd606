// Store receipts sent to the stand-in through the one redeemer: what the server's answers do to the
// journal, the premium currency and the store, when passes and single sends overlap, and that the
// journal outlives the process and never shows a receipt in a log.
#include "support/FakeStore.h"
#include "support/NativeTestbed.h"
#include "support/WorldRig.h"

#include "platform/store/Stores.h"
#include "tav/common/NativeExtensions.h"
#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/ReceiptJournal.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/ReceiptRedeemer.h"

#include <gtest/gtest.h>

#include <optional>

using nlohmann::json;
using strelltest::FakeStore;
using strelltest::WorldRig;
using tav::PendingReceipt;
using tav::ReceiptJournal;
using tav::ReceiptRedeemer;
using tav::UserDataWrapper;

namespace {

// Each test logs a player in on a WorldRig, queues receipts in ReceiptJournal or leaves purchases
// owned in a FakeStore, then starts ReceiptRedeemer and runs frames until its work is answered.
// The outcome is read from the callback's code, the receipts or packets that were sent, the
// entries left in the journal and the change in the player's metal. Journal, redeemer and player
// data are reached through static members, so they are shared by the whole process. Since redeem
// takes no user id, UID must match the player the rig logs in.
constexpr int32_t UID = 1;

// Keeps the journal's order, so comparing the result with a list checks the sequence as well as
// the content.
std::vector<std::string> journal()
{
    std::vector<std::string> out;
    for (const auto& entry : ReceiptJournal::of(UID))
        out.push_back(entry.receipt);
    return out;
}

// Starts a pass and runs frames until its callback fires. If no answer comes, the optional stays
// empty and so differs from every expected code.
std::optional<int32_t> redeem(WorldRig& rig)
{
    std::optional<int32_t> result;
    ReceiptRedeemer::redeem([&](int32_t code) { result = code; });
    rig.frameUntil([&] { return result.has_value(); });
    return result;
}

// Three App Store receipts of the 10, 60 and 130 packs.
std::vector<std::string> threeReceipts(FakeStore& store)
{
    // Paid in this order on a fresh store, so r[i] and store.paid[i] in the tests are the same
    // purchase.
    std::vector<std::string> out;
    for (const char* product : {"strellvane.metal.10", "strellvane.metal.60", "strellvane.metal.130"})
        out.push_back(store.pay(product).receipt());
    return out;
}

} // namespace

TEST(ReceiptRedeemer, AnswersDecideWhatLeavesTheJournalAndWhetherThePassGoesOn)
{
    FakeStore store;
    const auto r = threeReceipts(store);
    const auto order = [&](size_t i) { return store.paid[i].orderId; };
    const std::string forged = store.paid[1].receipt().substr(0, store.paid[1].receipt().rfind('.') + 1) + std::string(64, '0');
    struct Case {
        const char* name;
        json receipts;
        std::vector<std::string> queued;
        std::vector<std::string> sent;
        int32_t result;
        std::vector<std::string> left;
        int32_t credited;
    };
    // Leaving the journal and continuing the pass are separate outcomes. In the third case r[0] is
    // credited with 10 and removed, r[1] gets 21005 and stays, and r[2] is never sent. In the
    // fourth the refused receipt is removed, yet the pass still ends there and r[2] waits.
    const std::vector<Case> cases = {
        {"all credited, oldest first", json::object(), r, r, 0, {}, 10 + 60 + 130},
        {"the server cannot check the first yet", {{order(0), {{"code", 21005}}}}, r, {r[0]}, 21005, r, 0},
        {"a credit, then one that must wait", {{order(1), {{"code", 21005}}}}, r, {r[0], r[1]}, 21005, {r[1], r[2]}, 10},
        {"a forged receipt is refused and the pass stops", json::object(), {r[0], forged, r[2]}, {r[0], forged}, 21002,
         {r[2]}, 10},
        {"nothing queued", json::object(), {}, {}, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case: r[0] is credited in the first, third and fourth, which works
        // only if redeemed purchases do not carry over.
        WorldRig rig(json{{"receipts", c.receipts}, {"store", store.scenario()}});
        rig.loginSession();
        for (const auto& receipt : c.queued)
            ASSERT_TRUE(ReceiptJournal::add({UID, receipt, "", ""}));
        // Taken after login, so only what the pass itself credits is counted.
        const int32_t metal = UserDataWrapper::wrapper.getMetal();
        EXPECT_EQ(redeem(rig), c.result);
        EXPECT_EQ(rig.sentReceipts(), c.sent);
        EXPECT_EQ(journal(), c.left);
        EXPECT_EQ(UserDataWrapper::wrapper.getMetal() - metal, c.credited);
        // What is left is what the device keeps.
        ReceiptJournal::resetForTests();
        // The journal and the opened stores are both forgotten, so the next read has to come from
        // what was saved.
        plat::Stores::forgetOpenedForTests();
        EXPECT_EQ(journal(), c.left);
    }
}

TEST(ReceiptRedeemer, AReceiptSentTwiceIsCreditedOnceAndLeavesTheJournalEachTime)
{
    FakeStore store;
    const std::string receipt = store.pay("strellvane.metal.60").receipt();
    WorldRig rig(json{{"store", store.scenario()}});
    rig.loginSession();
    const int32_t metal = UserDataWrapper::wrapper.getMetal();
    ASSERT_TRUE(ReceiptJournal::add({UID, receipt, "", ""}));
    EXPECT_EQ(redeem(rig), 0);
    // The same receipt again, as after a stop before its answer was taken in.
    ASSERT_TRUE(ReceiptJournal::add({UID, receipt, "", ""}));
    // 21007 is as final as a success for the journal: the entry goes, but the metal stays at the
    // 60 of the first pass.
    EXPECT_EQ(redeem(rig), 21007);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(UserDataWrapper::wrapper.getMetal() - metal, 60);
}

TEST(ReceiptRedeemer, OverlappingSendersSendEachReceiptOnceAndNeverDropOneUnsent)
{
    FakeStore store;
    const auto r = threeReceipts(store);
    // The second receipt must wait: a stale sender that removed "the oldest" would drop it.
    WorldRig rig(json{{"receipts", {{store.paid[1].orderId, {{"code", 21005}}}}}, {"store", store.scenario()}});
    rig.loginSession();
    ASSERT_TRUE(ReceiptJournal::add({UID, r[0], "", ""}));
    ASSERT_TRUE(ReceiptJournal::add({UID, r[1], "", ""}));
    std::vector<std::string> answers;
    ReceiptRedeemer::redeem([&](int32_t code) { answers.push_back("arrival " + std::to_string(code)); });
    // The shop's purchase comes in while the arrival's pass runs, and sends its own receipt.
    ASSERT_TRUE(ReceiptJournal::add({UID, r[2], "", ""}));
    // r[0] is already part of the running pass, so this call must share that send's answer and not
    // cause a second one.
    ReceiptRedeemer::redeemOne(r[0], [&](int32_t code) { answers.push_back("again " + std::to_string(code)); });
    ReceiptRedeemer::redeem([&](int32_t code) { answers.push_back("shop " + std::to_string(code)); });
    ReceiptRedeemer::redeemOne(r[2], [&](int32_t code) { answers.push_back("new " + std::to_string(code)); });
    ASSERT_TRUE(rig.frameUntil([&] { return answers.size() == 4; }));
    // One send of r[1] ends both passes with 21005, and the single sends are answered after them.
    // r[2] is still sent, because a stopped pass does not hold back a receipt sent by itself.
    EXPECT_EQ(answers, (std::vector<std::string>{"arrival 21005", "shop 21005", "again 0", "new 0"}));
    EXPECT_EQ(rig.sentReceipts(), (std::vector<std::string>{r[0], r[1], r[2]}));
    EXPECT_EQ(journal(), std::vector<std::string>{r[1]});
}

TEST(ReceiptRedeemer, ARedeemedReceiptWithoutCreditEndsThePassNormally)
{
    FakeStore store;
    const auto r = threeReceipts(store);
    // Only the first purchase packet gets this bare reply. r[0] therefore leaves the journal
    // without its 10, the pass goes on, and r[1] brings the 60 expected below.
    WorldRig rig(json{{"store", store.scenario()},
                      {"packets", {{{"packet", tav::ServletConstants::PACKET_PURCHASE}, {"reply", {0, 0}}, {"times", 1}}}}});
    rig.loginSession();
    ASSERT_TRUE(ReceiptJournal::add({UID, r[0], "", ""}));
    ASSERT_TRUE(ReceiptJournal::add({UID, r[1], "", ""}));
    const int32_t metal = UserDataWrapper::wrapper.getMetal();
    EXPECT_EQ(redeem(rig), 0);
    EXPECT_FALSE(rig.net.dialog->showing().has_value());
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(UserDataWrapper::wrapper.getMetal() - metal, 60);
}

TEST(ReceiptRedeemer, BillingPurchasesGoWithTheirSignatureAndAreConsumedOnlyAfterTheAnswer)
{
    FakeStore store;
    // The server holds its answer a while, so the store can be looked at before it comes.
    WorldRig rig(json{{"store", store.scenario()},
                      {"faults", {{{"packet", tav::ServletConstants::PACKET_PURCHASE}, {"action", "delay"}, {"ms", 1500}}}}});
    rig.loginSession();
    rig.poseAs(zokr::Zo::PLATFORM_ANDROID);
    tav::NativeExtensions::prepareAndroidBilling();
    const auto& paid = store.pay("strellvane.metal.130");
    ASSERT_TRUE(ReceiptJournal::add({UID, paid.json, paid.signature, paid.productId}));
    std::optional<int32_t> result;
    ReceiptRedeemer::redeem([&](int32_t code) { result = code; });
    ASSERT_TRUE(rig.frameUntil([&] { return !rig.packets(tav::ServletConstants::PACKET_PURCHASE).empty(); }));
    // Consumption shows in the fake store only after collect, so without this call the check below
    // would pass even if the client had consumed too early.
    store.collect(*rig.native);
    EXPECT_EQ(store.owned().size(), 1u) << "nothing is consumed before the server has answered";
    ASSERT_TRUE(rig.frameUntil([&] { return result.has_value(); }));
    store.collect(*rig.native);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(store.owned().empty());
    const auto sent = rig.packets(tav::ServletConstants::PACKET_PURCHASE)[0];
    EXPECT_EQ(sent["obj0"], paid.json);
    EXPECT_EQ(sent["obj1"], paid.signature);
}

TEST(ReceiptRedeemer, AnOwnedPurchaseHoldingTheListSeparatorIsRedeemedByItselfAndCreditedOnce)
{
    FakeStore store;
    WorldRig rig(json{{"store", store.scenario()}});
    rig.loginSession();
    rig.poseAs(zokr::Zo::PLATFORM_ANDROID);
    rig.native->billingSupported = true;
    tav::NativeExtensions::prepareAndroidBilling();
    // Billing becomes ready and its first exchange runs before any purchase exists, leaving the
    // three below for checkInventory to find.
    rig.native->billing->emit(testbed::billingEvent(plat::BillingEvent::Kind::ServiceReady));
    store.collect(*rig.native);
    rig.runFor(100);
    // Three purchases an earlier run left owned; the middle one carries free text with ";" in it.
    const FakeStore::Paid plain = store.pay("strellvane.metal.10");
    const FakeStore::Paid split = store.pay("strellvane.metal.60", "gift; for a friend;");
    const FakeStore::Paid last = store.pay("strellvane.metal.130");
    const int32_t metal = UserDataWrapper::wrapper.getChargeMetal();
    int credited = 0;
    ReceiptRedeemer::checkInventory([&] { ++credited; });
    // Listing, redeeming and consuming follow one another, and each may need another collect once
    // the server has answered, hence several rounds.
    for (int round = 0; round < 6; ++round) {
        store.collect(*rig.native);
        rig.frameUntil([] { return !ReceiptRedeemer::busy(); });
        rig.runFor(50);
    }
    const auto checks = rig.packets(tav::ServletConstants::PACKET_PURCHASE_CHECK);
    ASSERT_EQ(checks.size(), 1u);
    // Every entry ends with the separator, the last included, and both lists keep the same order
    // so that receipt and signature pair up. The two semicolons in the middle purchase's text
    // would cut it into three pieces and shift that pairing.
    EXPECT_EQ(checks[0]["obj0"], plain.json + ";" + last.json + ";") << "only entries the split cannot mistake";
    EXPECT_EQ(checks[0]["obj1"], plain.signature + ";" + last.signature + ";");
    const auto purchases = rig.packets(tav::ServletConstants::PACKET_PURCHASE);
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0]["obj0"], split.json);
    EXPECT_EQ(purchases[0]["obj1"], split.signature);
    // 10 and 130 come from the joint check and 60 from the single purchase, which is also why the
    // callback runs twice for three purchases.
    EXPECT_EQ(UserDataWrapper::wrapper.getChargeMetal() - metal, 200);
    EXPECT_EQ(credited, 2) << "the world map hears of each credit";
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(store.owned().empty()) << "each consumed after the server's answer";
}

TEST(ReceiptJournal, KeepsLargeReceiptsApartFromTheLocalRecordAndNamesNoneInItsLogs)
{
    WorldRig rig;
    rig.loginSession();
    // Larger than any text the local record can hold.
    const std::string large(100000, 'R');
    const std::string secret = "SECRET-RECEIPT-TEXT";
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ReceiptJournal::add({UID, large, "SIG-TEXT", "p"}));
    EXPECT_TRUE(ReceiptJournal::add({UID, large, "SIG-TEXT", "p"})) << "a receipt kept already counts as kept";
    EXPECT_TRUE(ReceiptJournal::add({UID, secret, "", ""}));
    EXPECT_TRUE(tav::DataStorage::saveLocalData()) << "the local record saves whatever the journal holds";
    ReceiptJournal::resetForTests();
    plat::Stores::forgetOpenedForTests();
    // Three adds leave two entries, in the order they were added, with signature and product
    // intact after the reload.
    EXPECT_EQ(ReceiptJournal::of(UID), (std::vector<PendingReceipt>{{UID, large, "SIG-TEXT", "p"}, {UID, secret, "", ""}}));
    // Two removals of exactly those texts.
    EXPECT_TRUE(ReceiptJournal::remove(UID, secret));
    EXPECT_EQ(journal(), std::vector<std::string>{large});
    // Read only after the removals, so the captured text covers adding, saving, reloading and
    // removing.
    const std::string logs = testing::internal::GetCapturedStderr();
    EXPECT_EQ(logs.find(secret), std::string::npos);
    EXPECT_EQ(logs.find("SIG-TEXT"), std::string::npos);
    // A short run of the letter is searched for, so even a truncated piece of the large receipt
    // would be noticed.
    EXPECT_EQ(logs.find("RRRRRRRR"), std::string::npos);
}
