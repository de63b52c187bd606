// The pause screen over a battle: it freezes the game clock and offers to resume or to give the
// battle up. It lives in the engine's front group, which keeps updating on real time while the game
// is suspended, over a shared empty state that keeps presses off the battle screen.
#pragma once

#include "zokr/ZoGroup.h"

#include <functional>
#include <memory>

namespace zokr {
class ZoState;
}

namespace tav {

class BattleGameManager;
class TextButton;

class SuspendDialog : public zokr::ZoGroup {
public:
    static constexpr int32_t CLOSE_MS = 150;

    static std::shared_ptr<SuspendDialog> show(BattleGameManager& manager);

    explicit SuspendDialog(BattleGameManager& manager);

    const std::shared_ptr<TextButton>& resumeButton() const { return resume_; }
    const std::shared_ptr<TextButton>& giveupButton() const { return giveup_; }
    bool isSuspended() const { return suspended; }
    // The mode line as shown.
    const std::string& modeText() const { return modeText_; }
    // The one empty state pushed while a pause dialog is open.
    static const std::shared_ptr<zokr::ZoState>& dummyState();

private:
    void build();
    void close(std::function<void()> then);

    BattleGameManager* manager_;
    bool suspended = false;
    std::string modeText_;
    std::shared_ptr<TextButton> resume_;
    std::shared_ptr<TextButton> giveup_;
};

} // namespace tav
