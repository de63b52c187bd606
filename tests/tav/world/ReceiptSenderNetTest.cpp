// Pending store receipts sent to the stand-in one after another: what the server's answer does to
// the queue in the local record, the premium currency and the rest of the pass.
#include "support/WorldRig.h"

#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/world/ReceiptSender.h"

#include <gtest/gtest.h>

#include <optional>

using nlohmann::json;
using strelltest::WorldRig;
using tav::DataStorage;
using tav::ReceiptSender;
using tav::UserDataWrapper;

namespace {

// The player that loginSession logs in; receipts are stored per player, and only this one's are
// sent.
constexpr int32_t UID = 1;

// Saves as well as adds, because a test reloads the stored record later. A failed assertion here
// leaves only this helper, not the test that called it.
void queue(const std::vector<std::string>& receipts)
{
    for (const auto& receipt : receipts)
        DataStorage::getLocalData()->addReceipt(UID, receipt);
    ASSERT_TRUE(DataStorage::saveLocalData());
}

// Lists the receipts oldest first. shiftReceipt removes what it returns, so they are drained from
// a copy and the live record keeps its queue.
std::vector<std::string> queued()
{
    std::vector<std::string> out;
    auto copy = *DataStorage::getLocalData();
    while (auto receipt = copy.shiftReceipt(UID))
        out.push_back(*receipt);
    return out;
}

// Runs one pass and returns its final code, or an empty value if the callback was not called
// before the wait ran out.
std::optional<int32_t> send(WorldRig& rig)
{
    std::optional<int32_t> result;
    auto sender = std::make_shared<ReceiptSender>([] {});
    sender->sendReceipt([&](int32_t code) { result = code; });
    rig.frameUntil([&] { return result.has_value(); });
    return result;
}

} // namespace

TEST(ReceiptSender, AnswersDecideWhatStaysQueuedAndWhetherThePassGoesOn)
{
    struct Case {
        const char* name;
        json receipts;
        std::vector<std::string> sent;
        int32_t result;
        std::vector<std::string> left;
        int32_t credited;
    };
    // An accepted receipt is removed and credits 36, so three give 108. Any other code ends the
    // pass, but 21005 leaves the receipt queued for another try while 21002 drops it. In the last
    // case r1 is credited, r2 is dropped and r3 is never sent.
    const std::vector<Case> cases = {
        {"all accepted, oldest first", json::object(), {"r1", "r2", "r3"}, 0, {}, 3 * 36},
        {"the store not ready yet", {{"r1", {{"code", 21005}}}}, {"r1"}, 21005, {"r1", "r2", "r3"}, 0},
        {"a rejection", {{"r1", {{"code", 21002}}}}, {"r1"}, 21002, {"r2", "r3"}, 0},
        {"a rejection after a credit", {{"r2", {{"code", 21002}}}}, {"r1", "r2"}, 21002, {"r3"}, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own rig, so the answers and the list of sent receipts start afresh.
        WorldRig rig(json{{"receipts", c.receipts}});
        rig.loginSession();
        queue({"r1", "r2", "r3"});
        // Read before the pass, so that the difference afterwards is just what the pass credited.
        const int32_t metal = UserDataWrapper::wrapper.getMetal();
        EXPECT_EQ(send(rig), c.result);
        EXPECT_EQ(rig.sentReceipts(), c.sent);
        EXPECT_EQ(queued(), c.left);
        EXPECT_EQ(UserDataWrapper::wrapper.getMetal() - metal, c.credited);
        // What is left is what the stored record holds.
        DataStorage::loadLocalData();
        EXPECT_EQ(queued(), c.left);
    }
}

// A reply that accepts r1 but credits 0 raises the mismatch message. By then r1 has left the
// queue, r2 is not sent and the result callback stays silent.
TEST(ReceiptSender, AnAcceptedReceiptWithoutCurrencyIsAMalformedReply)
{
    WorldRig rig(json{{"receipts", {{"r1", {{"metal", 0}}}}}});
    rig.loginSession();
    queue({"r1", "r2"});
    const int32_t metal = UserDataWrapper::wrapper.getMetal();
    std::optional<int32_t> result;
    auto sender = std::make_shared<ReceiptSender>([] {});
    // send() is not used here because it waits for a result, and this pass gives none; the error
    // dialog is awaited instead.
    sender->sendReceipt([&](int32_t code) { result = code; });
    ASSERT_TRUE(rig.frameUntil([&] { return rig.net.dialog->showing().has_value(); }, 5000));
    EXPECT_EQ(rig.net.dialog->showing()->text, "<message.error.response_mismatch>");
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(rig.sentReceipts(), std::vector<std::string>{"r1"});
    EXPECT_EQ(queued(), std::vector<std::string>{"r2"});
    EXPECT_EQ(UserDataWrapper::wrapper.getMetal(), metal);
}

// With nothing queued for the logged-in player, the pass ends with 0 and sends nothing. The other
// player's receipt stays in the record.
TEST(ReceiptSender, AnotherPlayersReceiptsAreNotSent)
{
    WorldRig rig;
    rig.loginSession();
    DataStorage::getLocalData()->addReceipt(UID + 1, "theirs");
    EXPECT_EQ(send(rig), 0);
    EXPECT_TRUE(rig.sentReceipts().empty());
    EXPECT_TRUE(DataStorage::getLocalData()->existsReceipt(UID + 1));
}
