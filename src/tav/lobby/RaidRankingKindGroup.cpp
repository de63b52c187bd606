/*
 * Shows the tabs of one event and reports the id chosen. setup and a pressed tab both end in
 * choose, which marks the tabs and calls the callback unless told to be silent. The first shown_
 * entries of buttonList_ are the tabs on display; the rest wait in the pool.
 */
#include "tav/lobby/RaidRankingKindGroup.h"

namespace tav {

RaidRankingKindGroup::RaidRankingKindGroup(int w, int h, Callback callback)
    : callback_(std::move(callback))
{
    width = w;
    height = h;
}

int32_t RaidRankingKindGroup::setup(const RankingParam& rankingParam, bool initial)
{
    for (size_t i = 0; i < shown_; ++i)
        remove(buttonList_[i]);
    shown_ = 0;
    std::vector<int32_t> ids;
    if (rankingParam)
        for (const auto& entry : *rankingParam)
            if (!entry.empty())
                ids.push_back(entry[0]);
    if (ids.empty()) {
        // Unless this is the initial setup, the callback hears -1 as well, so the owner can clear
        // what it shows.
        choose(-1, initial);
        return -1;
    }
    // Three ids at width 596 give slots of about 198.7 px, with each 154 px tab about 22.3 px into
    // its slot.
    const double slot = width / double(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i == buttonList_.size())
            buttonList_.push_back(RaidRankingKindButton::make());
        const auto& button = buttonList_[i];
        button->setRankingId(ids[i], guard([this](int32_t id) { choose(id); }));
        button->x = slot * double(i) + (slot - RaidRankingKindButton::WIDTH) / 2.0;
        button->y = (height - RaidRankingKindButton::HEIGHT) / 2.0;
        add(button);
        ++shown_;
    }
    choose(ids.front(), initial);
    return ids.front();
}

void RaidRankingKindGroup::choose(int32_t id, bool silent)
{
    for (size_t i = 0; i < shown_; ++i)
        buttonList_[i]->rankingId() == id ? buttonList_[i]->select() : buttonList_[i]->unselect();
    if (!silent && callback_)
        callback_(id);
}

void RaidRankingKindGroup::dispose()
{
    ZoGroup::dispose();
    // Tabs waiting in the pool are not in the group, so they are disposed of here.
    for (const auto& button : buttonList_)
        if (!button->disposed)
            button->dispose();
}

} // namespace tav
