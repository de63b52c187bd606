// The raid owner's request for help: the candidates (friends, or guild members in a guild raid)
// with tick boxes up to the rule's cap, and the run button that sends one rescue request and tells
// whom it reached. It ends only through run and the reply's message; then the caller's callback runs.
#pragma once

#include "tav/data/arguments/RaidRescueArguments.h"
#include "tav/lobby/RaidBattleRescueGroup.h"

#include "zokr/ZoState.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zokr {
class ZoGroup;
class ZoSprite;
}

namespace tav {

class PictureButton;
class UiLoads;
class Value;

class RaidBattleRescueDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "RaidBattleRescueDialog";
    static constexpr int WINDOW_WIDTH = 690;
    static constexpr int WINDOW_HEIGHT = 588;
    static constexpr int WINDOW_TOP = 16;
    static constexpr int LIST_WIDTH = 682;
    static constexpr int LIST_HEIGHT = 332;
    static constexpr int FOOTER_HEIGHT = 109;
    static constexpr int BUTTON_WIDTH = 210;
    static constexpr int BUTTON_HEIGHT = 81;
    static constexpr uint32_t CURTAIN = 0x80000000;
    static constexpr uint32_t COUNT_COLOR = 0xFFFFFFFF;
    static constexpr uint32_t OVER_COLOR = 0xFFFF4040;

    explicit RaidBattleRescueDialog(RaidRescueArguments arguments);
    static std::shared_ptr<RaidBattleRescueDialog> show(int32_t raidUniqueKey, RaidBattleRescueGroup::Profiles list,
                                                        std::function<void()> callback, bool isGuildRaid);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    // The message a success reply gives: "one" or "multi" with the first player and the others' count.
    static std::string resultMessage(const Value& reply);
    void run();

    int32_t cap() const { return cap_; }
    const std::shared_ptr<RaidBattleRescueGroup>& listGroup() const { return listGroup_; }
    const std::shared_ptr<PictureButton>& runButton() const { return run_; }
    const std::string& counterText() const { return counterText_; }
    uint32_t counterColor() const { return counterColor_; }
    bool runEnabled() const { return runEnabled_; }
    const std::string& instruction() const { return instruction_; }

private:
    void checked();
    void drawCounter();
    void close();

    RaidRescueArguments arguments_;
    int32_t cap_ = 0;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<RaidBattleRescueGroup> listGroup_;
    std::shared_ptr<zokr::ZoGroup> barGroup_;
    std::shared_ptr<zokr::ZoSprite> counter_;
    std::shared_ptr<PictureButton> run_;
    std::string counterText_;
    uint32_t counterColor_ = COUNT_COLOR;
    bool runEnabled_ = true;
    bool sent_ = false;
    bool closed_ = false;
    std::string instruction_;
};

} // namespace tav
