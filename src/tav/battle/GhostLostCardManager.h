// The queue of lost-card notices of a match, shown one at a time at the left of the battle
// screen: each slides in, burns and fades while the next may already come in.
#pragma once

#include "zokr/ZoGroup.h"

#include <cstdint>
#include <deque>
#include <utility>

namespace tav {

class GhostLostCardManager : public zokr::ZoGroup {
public:
    static constexpr int32_t DROPCARD_IN_TIME = 400;
    static constexpr int32_t DROPCARD_OUT_TIME = 600;
    static constexpr int32_t SHOW_DELAY_MS = 100;

    GhostLostCardManager();

    void push(int32_t type, int32_t id) { pendingList.emplace_back(type, id); }
    void update() override;
    size_t pending() const { return pendingList.size(); }

private:
    std::deque<std::pair<int32_t, int32_t>> pendingList;
    uint32_t nextDropCardTime = 0;
};

} // namespace tav
