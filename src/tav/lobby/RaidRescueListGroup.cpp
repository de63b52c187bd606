/*
 * Keeps three raid slots that live as long as the group. A new page changes what the slots show
 * through refresh, without rebuilding them.
 */
#include "tav/lobby/RaidRescueListGroup.h"

namespace tav {

namespace {

std::shared_ptr<RaidBattleInfoWrapper> slotOf(const RaidRescueListGroup::Page* list, size_t k)
{
    // A null page or one with fewer than three raids yields nullptr for the remaining slots;
    // entries past the third are never read.
    return list && k < list->size() ? (*list)[k] : nullptr;
}

} // namespace

RaidRescueListGroup::RaidRescueListGroup(const Page* list, RaidListItem::Callback callback)
{
    width = WIDTH;
    height = HEIGHT;
    for (size_t k = 0; k < items_.size(); ++k)
        items_[k] = std::make_shared<RaidListItem>(RaidListItem::TYPE_RESCUE, slotOf(list, k), callback);
}

void RaidRescueListGroup::setup()
{
    for (size_t k = 0; k < items_.size(); ++k) {
        items_[k]->setup();
        // The slots start at 0, 98 and 196.
        items_[k]->y = double(k) * ITEM_PITCH;
        add(items_[k]);
    }
}

bool RaidRescueListGroup::isLoaded() const
{
    // The items become children in setup, so they are asked directly to be counted before that
    // too.
    for (const auto& item : items_)
        if (!item->isLoaded())
            return false;
    return ZoGroup::isLoaded();
}

void RaidRescueListGroup::refresh(const Page* list)
{
    // All three slots are written, so a page with one raid also replaces what slots 1 and 2 showed
    // before.
    for (size_t k = 0; k < items_.size(); ++k)
        items_[k]->setInfo(slotOf(list, k));
}

void RaidRescueListGroup::unselect()
{
    for (const auto& item : items_)
        item->selected = false;
}

} // namespace tav
