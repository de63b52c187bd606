/*
 * Takes fetched mails into the device's record and shows the stored ones as rows, one per sender.
 * setup copies the batch, saves the record and then acknowledges the keys; the rows themselves
 * come from reloadMailList, which reads the record and not the batch. Rows are placed by
 * setupPanel once their pictures have loaded, and reload does both steps with its own polling. The
 * record from DataStorage is the state shared with the rows, which change it and ask for a reload.
 */
#include "tav/mail/MessageListGroup.h"

#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/MessageData.h"
#include "tav/data/compati/ReceivedPrivateMailData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/mail/MessageListItem.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"

#include "zokr/Zo.h"
#include "zokr/ZoLogger.h"

#include <algorithm>
#include <map>
#include <set>

namespace tav {

MessageListGroup::MessageListGroup(int w, int h)
    : SwipeableGroup(false)
{
    width = w;
    height = h;
    // The swipe range matches the visible height, and the scissor cuts off rows that reach beyond
    // it.
    setSwipeRange(0, h);
    setScissorEnabled(true);
}

// Joins the keys with commas and no spaces: 3, 5 and 9 become "3,5,9". An empty list gives an
// empty text, though setup returns before sending one.
std::string MessageListGroup::keysText(const std::vector<int32_t>& keys)
{
    std::string text;
    for (const int32_t key : keys) {
        if (!text.empty())
            text += ',';
        text += std::to_string(key);
    }
    return text;
}

void MessageListGroup::setup(const Value& batch, std::function<void()> scrollBar, FriendState rowCallback,
                             std::function<void()> count)
{
    for (const auto& row : rows_)
        row->dispose();
    rows_.clear();
    clear(false);
    // The callbacks and setUp_ are stored before the early returns, because rows are built and
    // counted later even when the batch is null. In that case the new-sender counters stay as they
    // were.
    scrollBar_ = std::move(scrollBar);
    rowCallback_ = std::move(rowCallback);
    count_ = std::move(count);
    setUp_ = true;
    const auto local = DataStorage::getLocalData();
    if (!batch.isList() || !local)
        return;
    // Sets count senders rather than mails: three mails from player 7 and one from player 9 make
    // 2. A player with both a mail and an invitation counts once in each set.
    std::set<int32_t> personal;
    std::set<int32_t> inviting;
    std::vector<int32_t> keys;
    for (const Value& entry : batch.asList()) {
        // An entry that is not such a record is passed over and its key is not acknowledged.
        const auto fetched = entry.recordAs<ReceivedPrivateMailData>();
        if (!fetched)
            continue;
        (fetched->isBidGuildID != -1 ? inviting : personal).insert(fetched->sender);
        auto copy = std::make_shared<LocalMailData>();
        copy->setMailData(fetched->uniqueKey, fetched->sender, fetched->senderName, fetched->message, fetched->receivedTime,
                          fetched->isBidGuildID);
        local->addLocalMailData(std::move(copy));
        // The key is noted whatever the record did with the copy, so a mail that was stored before
        // is acknowledged again.
        keys.push_back(fetched->uniqueKey);
    }
    // The counters are replaced, not added to, so they describe this batch alone.
    local->setNewLocalMailNum(int32_t(personal.size()));
    local->setNewGuildBidMailNum(int32_t(inviting.size()));
    if (keys.empty())
        return;
    // Once acknowledged, the server forgets the mails: they are told of only when the device's own
    // copy is kept. A mail not acknowledged comes again with the next fetch, and its key keeps it
    // from being stored twice.
    if (!DataStorage::saveLocalData()) {
        zokr::ZoLogger::writeDebugLog("MessageListGroup: the mails could not be kept; they are not acknowledged");
        return;
    }
    // Set before the request goes out, so that a reply delivered at once can clear it. While it is
    // true isLoaded answers false.
    waiting_ = true;
    acknowledged_ = keys;
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithObject(ServletConstants::PACKET_REMOVE_MASSAGES, Value::text(keysText(keys))),
        guard([this](const Value&) { waiting_ = false; }));
}

// Creates the rows without placing them; setupPanel must follow once they have loaded. The scroll
// position returns to the top because the new list may be shorter.
void MessageListGroup::reloadMailList(int32_t type)
{
    for (const auto& row : rows_)
        row->dispose();
    rows_.clear();
    clear(false);
    setGroupPosition(0);
    const auto local = DataStorage::getLocalData();
    if (!local)
        return;
    const auto& mails = type == TYPE_GUILD_BID_MESSAGE ? local->getLocalGuildBidMailData() : local->getLocalMailData();
    std::vector<std::shared_ptr<MessageData>> conversations;
    // The map finds a sender's conversation, while the vector keeps the order in which senders
    // first appear, which the map would lose.
    std::map<int32_t, std::shared_ptr<MessageData>> bySender;
    for (const auto& mail : mails) {
        if (!mail)
            continue;
        // A reference to the map's slot: a new sender gets a null pointer there, and filling it
        // below fills the map as well.
        auto& conversation = bySender[mail->sender];
        if (!conversation) {
            conversation = std::make_shared<MessageData>();
            conversations.push_back(conversation);
        }
        conversation->addMail(mail);
    }
    std::vector<std::shared_ptr<MessageData>> shown;
    // Conversations without a caption mail are left out here, and the sort below relies on this
    // when it reads the caption's time.
    for (const auto& conversation : conversations)
        if (conversation->getCaptionMail()) {
            conversation->buildMyMail(local->getMyLocalMailData());
            shown.push_back(conversation);
        }
    // Newest caption first. With equal times the stable sort keeps the senders in their stored
    // order.
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
        return a->getCaptionMail()->receivedTime > b->getCaptionMail()->receivedTime;
    });
    // The reload handed to a row disposes that very row, so a row should call it as its last use
    // of itself.
    for (const auto& conversation : shown)
        rows_.push_back(std::make_shared<MessageListItem>(ROW_WIDTH, ROW_HEIGHT, conversation, rowCallback_,
                                                          guard([this](int32_t t) { reload(t); }), count_, type));
    if (count_)
        count_();
}

// Meant for changes made inside a row. The number dropped into the poll is this group's own, apart
// from the dialog's.
void MessageListGroup::reload(int32_t type)
{
    reloadMailList(type);
    layoutWhenLoaded(++generation_);
}

void MessageListGroup::layoutWhenLoaded(int generation)
{
    if (generation != generation_)
        return;
    // A single unfinished row postpones the whole list, so rows appear together and not one by
    // one.
    for (const auto& row : rows_)
        if (!row->isLoaded()) {
            zokr::Zo::scheduleCallback(1, guard([this, generation] { layoutWhenLoaded(generation); }));
            return;
        }
    setupPanel();
    if (scrollBar_)
        scrollBar_();
}

// Expects loaded rows, since their setup draws with the loaded pictures. Children are cleared but
// rows_ is kept, as it holds the rows to be added.
void MessageListGroup::setupPanel()
{
    updateScrollBarAddTiming = false;
    clear(false);
    for (size_t i = 0; i < rows_.size(); ++i) {
        rows_[i]->setup();
        rows_[i]->x = 10;
        // Rows are 170 px high with one pixel between them, so they start at 0, 171, 342 and so
        // on.
        rows_[i]->y = double((ROW_HEIGHT + 1) * i);
        add(rows_[i]);
    }
    updateScrollBarAddTiming = true;
}

// With no rows and no request pending, the answer rests with the base group alone.
bool MessageListGroup::isLoaded() const
{
    if (waiting_)
        return false;
    for (const auto& row : rows_)
        if (!row->isLoaded())
            return false;
    return SwipeableGroup::isLoaded();
}

// Counts stored mails and not senders or rows, and answers 0 until setup has run.
int32_t MessageListGroup::getPersonalNum() const
{
    const auto local = DataStorage::getLocalData();
    return setUp_ && local ? int32_t(local->getLocalMailData().size()) : 0;
}

// Reading takes the value: a second call gives 0 until another batch is stored. A caller that
// needs it again must keep it.
int32_t MessageListGroup::getNewPersonMailNum()
{
    const auto local = DataStorage::getLocalData();
    if (!local)
        return 0;
    const int32_t n = local->getNewLocalMailNum();
    local->setNewLocalMailNum(0);
    return n;
}

int32_t MessageListGroup::getNewGuildBidMailNum()
{
    const auto local = DataStorage::getLocalData();
    if (!local)
        return 0;
    const int32_t n = local->getNewGuildBidMailNum();
    local->setNewGuildBidMailNum(0);
    return n;
}

void MessageListGroup::dispose()
{
    for (const auto& row : rows_)
        row->dispose();
    rows_.clear();
    SwipeableGroup::dispose();
}

} // namespace tav
