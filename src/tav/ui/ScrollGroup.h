// A clipped marquee box: a member wider than the box rests, scrolls out at a fixed step per frame,
// stays hidden a while, shows again at its start and repeats; the others stand where the layout
// puts them.
#pragma once

#include "zokr/ZoGroup.h"
#include "zokr/ZoPoint.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace tav {

class ScrollGroup : public zokr::ZoGroup {
public:
    static constexpr int PHASE_NONE = 0;
    static constexpr int PHASE_WAIT_BEGIN = 1;
    static constexpr int PHASE_MOVE = 2;
    static constexpr int PHASE_WAIT_FINISH = 3;

    // layout is one of LayoutManager's nine anchors; speeds are pixels per frame.
    ScrollGroup(double width, double height, int layout = 4, double speedX = -1.5, double speedY = 0,
                int waittimeBegin = 2000, int waittimeFinish = 1000, bool within = false);

    ScrollGroup& add(const std::shared_ptr<zokr::ZoEntity>& entity, bool linkParent = true,
                     bool inheritScroll = true, long pushIndex = -1) override;
    ScrollGroup& remove(const std::shared_ptr<zokr::ZoEntity>& entity, bool unlinkParent = true) override;
    void update() override;

    int phaseOf(const std::shared_ptr<zokr::ZoEntity>& member) const;

    int layout;
    double speedX;
    double speedY;
    int waittimeBegin;
    int waittimeFinish;
    bool scrollIfRangeWithin;

private:
    struct Marquee {
        zokr::ZoPoint base;
        int phase = PHASE_NONE;
        uint32_t next = 0;
    };

    void place(zokr::ZoEntity& member) const;
    void step(zokr::ZoEntity& member, Marquee& marquee) const;

    std::unordered_map<std::shared_ptr<zokr::ZoEntity>, Marquee> marquees_;
};

} // namespace tav
