// The cut-scene after a won stage whose campaign has an outro talk: shutters close to a letterbox,
// the two speakers slide in from the sides, the talk plays, and a second call clears it away. The
// battle screen builds it with itself, so its loads count in the battle's loading, and drives it
// through BattleDemo after a victory only.
#pragma once

#include "tav/talk/TalkPanel.h"

#include "tav/data/BattleDemo.h"
#include "tav/data/compati/CampaignDef.h"
#include "tav/data/compati/ZoneDef.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace tav {

class OutroPanel : public TalkPanel, public BattleDemo {
public:
    static constexpr const char* CLASS_NAME = "OutroPanel";

    static constexpr double SHUTTER_TOP_DROP = 101;
    static constexpr double SHUTTER_TOP_SPEED = 400;
    static constexpr double SHUTTER_BOTTOM_RISE = 204;
    static constexpr double SHUTTER_BOTTOM_SPEED = 964.7058823529412;
    static constexpr int32_t ENTER_MS = 500;
    static constexpr int32_t TALK_MS = 1300;
    static constexpr double ENTER_SPEED = 2400;
    static constexpr double START_Y = 20;

    OutroPanel(std::shared_ptr<ZoneDef> zone, std::shared_ptr<CampaignDef> campaign, std::shared_ptr<TalkDef> talk,
               int32_t leaderRoboId);
    ~OutroPanel() override;

    void setup() override;
    void startDemo(std::function<void()> callback) override;
    void finishDemo(std::function<void()> callback) override;
    void dispose() override;

    int32_t leftRoboId() const { return leftId_; }
    int32_t rightRoboId() const { return rightId_; }
    const std::shared_ptr<zokr::ZoSprite>& demoShutterTop() const { return shutterTop; }
    const std::shared_ptr<zokr::ZoSprite>& demoShutterBottom() const { return shutterBottom; }

private:
    Callback later(std::function<void(OutroPanel&)> fn);
    void enter(Slot slot, double offset);

    std::shared_ptr<ZoneDef> zone;
    std::shared_ptr<CampaignDef> campaign;
    int32_t leaderRoboId;
    // The outro's own pair, not the talk's.
    std::shared_ptr<zokr::ZoSprite> shutterTop;
    std::shared_ptr<zokr::ZoSprite> shutterBottom;
    int32_t leftId_ = -1;
    int32_t rightId_ = -1;
    std::map<std::string, Picture> loaded_;
};

} // namespace tav
