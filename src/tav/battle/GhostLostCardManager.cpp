/*
 * Drains the queue of notices, at most one per update and no sooner than the spacing in
 * nextDropCardTime allows. Each notice then runs through a chain of nested timers: show and slide,
 * burn, fade, removal. The timers hold only weak pointers and check for disposal at each stage, so
 * a notice or manager that goes early just ends the chain.
 */
#include "tav/battle/GhostLostCardManager.h"

#include "tav/battle/GhostLostCardGroup.h"

#include "zokr/Zo.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoPath.h"

namespace tav {

using zokr::Zo;

GhostLostCardManager::GhostLostCardManager()
{
    width = GhostLostCardGroup::WIDTH;
    height = GhostLostCardGroup::HEIGHT;
}

void GhostLostCardManager::update()
{
    zokr::ZoGroup::update();
    // The signed difference keeps the comparison right when the unsigned clock wraps: now 5
    // against a due time of 0xFFFFFFF0 gives 21, which is due.
    if (pendingList.empty() || int32_t(Zo::now - nextDropCardTime) < 0)
        return;
    const auto [type, id] = pendingList.front();
    pendingList.pop_front();
    auto notice = GhostLostCardGroup::create(type, id);
    notice->setVisible(false);
    add(notice);
    std::weak_ptr<zokr::ZoEntity> weak = notice;
    std::weak_ptr<zokr::ZoEntity> self = weak_from_this();
    Zo::scheduleCallback(SHOW_DELAY_MS, [weak, self] {
        auto shown = std::static_pointer_cast<GhostLostCardGroup>(weak.lock());
        if (!shown || shown->disposed)
            return;
        shown->setVisible(true);
        const double cx = shown->x + shown->width / 2;
        const double cy = shown->y + shown->height / 2;
        auto path = std::make_shared<zokr::ZoPath>();
        // The path runs through centre points: 288 to the right, then 20 back to settle.
        path->add(cx, cy).add(cx + 288, cy, 1600).add(cx + 268, cy, 300);
        shown->followPath(path);
        Zo::scheduleCallback(DROPCARD_IN_TIME, [weak, self] {
            auto burning = std::static_pointer_cast<GhostLostCardGroup>(weak.lock());
            if (!burning || burning->disposed)
                return;
            burning->burn();
            // The fade starts 400 ms into the burn and lasts 200, which together fill
            // DROPCARD_OUT_TIME.
            Zo::scheduleCallback(DROPCARD_OUT_TIME - 200, [weak, self] {
                auto fading = std::static_pointer_cast<GhostLostCardGroup>(weak.lock());
                if (!fading || fading->disposed)
                    return;
                fading->affect(zokr::ZoModel::AFFECTION_ALPHA_INV_SLIDE_LEFT, 200, [weak, self] {
                    auto gone = weak.lock();
                    auto owner = std::static_pointer_cast<zokr::ZoGroup>(self.lock());
                    // affect() hands this callback to each sprite of the notice; the first call
                    // disposes of it and later ones stop here.
                    if (!gone || gone->disposed)
                        return;
                    if (owner && !owner->disposed)
                        owner->remove(gone);
                    gone->dispose();
                });
            });
        });
    });
    // 400 + 600 + 100 = 1100 ms, the length of one chain: 100 hidden, 400 in, 400 burning, 200
    // fading.
    nextDropCardTime = Zo::now + DROPCARD_IN_TIME + DROPCARD_OUT_TIME + 100;
}

} // namespace tav
