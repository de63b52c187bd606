// The HP gauge of a raid boss group on the raid result screen: a caption, the HP over the maximum
// with comma grouping and a 9-slice bar. Once started it drains linearly from the HP the group had
// when the battle began to what is left, then calls its owner back; at 0 the bar's last stub
// shrinks away.
#pragma once

#include "zokr/ZoGroup.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zokr {
class ZoSprite;
}

namespace tav {

class ZoTextLabel;

class RaidBossHpSprite : public zokr::ZoGroup {
public:
    static constexpr int WIDTH = 478;
    static constexpr int HEIGHT = 66;
    static constexpr int FRAME_HEIGHT = 29;
    static constexpr double BAR_WIDTH = 464;
    static constexpr int BAR_HEIGHT = 15;
    static constexpr double BAR_X = 7;
    static constexpr double BAR_RAISE = 7;
    static constexpr double TEXT_LEFT = 6;
    static constexpr int NUMBER_FIELD = 200;
    static constexpr int32_t STUB_SHRINK_MS = 140;
    static constexpr const char* FRAME_IMAGE = "mat_raidboss_hp";
    static constexpr const char* BAR_IMAGE = "raidboss_hp";

    RaidBossHpSprite(
        int32_t initHp, int32_t currentHp, int32_t maxHp, int32_t drainMs, std::function<void()> callback = {});

    void setup();
    // Shows the value and draws the bar at that fraction of its full width.
    void refresh(int32_t value, double rate);
    void setDrawingLayer(int32_t layer);
    void setExecute(bool run) { execute_ = run; }
    void update() override;

    bool executing() const { return execute_; }
    const std::string& shownNumber() const { return shown_; }
    const std::string& maximumText() const { return maximum_; }
    // Where the maximum text's field stands in the gauge.
    double maximumX() const { return maximumX_; }
    double barWidth() const { return barWidth_; }
    const std::shared_ptr<zokr::ZoSprite>& bar() const { return bar_; }
    // The shrinking stub at the end of a drain to 0; none otherwise or once it is gone.
    const std::shared_ptr<zokr::ZoSprite>& stub() const { return stub_; }
    const std::shared_ptr<ZoTextLabel>& number() const { return number_; }

private:
    plat::Bitmap barPicture(double width) const;
    void end();

    int32_t initHp_;
    int32_t currentHp_;
    int32_t maxHp_;
    std::function<void()> callback_;
    bool execute_ = false;
    double initHpRate_;
    double currentHpRate_;
    double rateParSec_;
    bool endAtOnce_;
    int32_t drawingLayer_;
    std::string shown_;
    std::string maximum_;
    double barWidth_ = 0;
    double maximumX_ = 0;
    std::shared_ptr<zokr::ZoSprite> caption_;
    std::shared_ptr<zokr::ZoSprite> bar_;
    std::shared_ptr<zokr::ZoSprite> stub_;
    std::shared_ptr<ZoTextLabel> number_;
};

} // namespace tav
