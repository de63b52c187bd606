// The dialogs an arrival at the world map may bring, one after another: the rank-up, the daily
// login present (with the pending store receipts settled beneath it), the renewed daily missions,
// the notice of reinforced robos, the message that the current event planet has closed, and the
// queued system mails. The world map makes one for each construction and runs it from create().
#pragma once

#include "zokr/ZoState.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tav {

class Value;

class ArrivalChain : public std::enable_shared_from_this<ArrivalChain> {
public:
    static constexpr int32_t RANK_UP_DELAY_MS = 500;
    static constexpr int32_t PLANET_EVENT_TYPE = 3;
    // Opened by class name: a dialog-type system mail, with SystemMailDialogArguments.
    static constexpr const char* SYSTEM_MAIL_DIALOG = "SystemMailDialog";

    struct Hooks {
        // Redraws the resource panel.
        std::function<void()> refreshPanel;
        // Closing the ended-event-planet message: the world map goes to the universe.
        std::function<void()> riseToUniverse;
    };

    // owner is the world map: every step runs only while it lives. lastRank and rewardMetal are
    // what a campaign victory hands the world map (0 otherwise).
    ArrivalChain(const zokr::ZoState& owner, int32_t lastRank, int32_t rewardMetal, Hooks hooks);

    void run();

    void checkLoginPresent();
    void phaseReinforceInfoDialog(std::function<void()> callback = {});
    void phaseEndedEventPlanetInfoDialog();
    void phaseDialogSystemMail(std::function<void()> callback = {});

private:
    template <class Fn> auto step(Fn fn)
    {
        return owner_.guard([self = shared_from_this(), fn = std::move(fn)](auto&&... args) mutable {
            fn(*self, std::forward<decltype(args)>(args)...);
        });
    }
    void onLoginPresent(const Value& reply);
    void afterLoginPresent();
    void showReceiptResult(int32_t code);
    void checkInventory();

    const zokr::ZoState& owner_;
    int32_t lastRank_;
    int32_t rewardMetal_;
    Hooks hooks_;
};

} // namespace tav
