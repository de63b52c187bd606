/*
 * Keeps event lists and queued dialog mails in the wrapper's memory, outside the player record.
 * Setters replace a whole list, and mails leave in the order they were pushed.
 */
#include "tav/data/UserDataWrapperInternal.h"

namespace tav {

using namespace userdata_internal;

// ---- server counters, events, dialog mails ----

void UserDataWrapper::setEnableEventData(const std::optional<std::vector<std::shared_ptr<EventBannerData>>>& list)
{
    // No list clears the stored one, whereas an empty list is stored as present but empty.
    if (!list) {
        enableEventData_.reset();
        return;
    }
    Events events;
    for (const auto& banner : *list)
        events.push_back(std::make_shared<EventDataWrapper>(banner));
    enableEventData_ = std::move(events);
}

void UserDataWrapper::setEventBannerIDs(const std::optional<std::string>& ids)
{
    // The literal text "null" counts as no value, so it never becomes an id.
    if (!ids || *ids == "null") {
        eventBannerIDs_.reset();
        return;
    }
    std::vector<std::string> list;
    // The pieces are string views, so each is copied into a string of its own that outlives the
    // argument.
    for (const std::string_view id : ServerText::splitAtCommas(*ids))
        list.emplace_back(id);
    eventBannerIDs_ = std::move(list);
}

void UserDataWrapper::pushDialogSystemMail(std::shared_ptr<ReceivedSystemMailData> mail)
{
    dialogSystemMails_.push_back(std::move(mail));
}

std::shared_ptr<ReceivedSystemMailData> UserDataWrapper::popDialogSystemMail()
{
    if (dialogSystemMails_.empty())
        return nullptr;
    auto mail = std::move(dialogSystemMails_.front());
    dialogSystemMails_.pop_front();
    return mail;
}

} // namespace tav
