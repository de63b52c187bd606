// The clear ranks of the selected campaign on the stage-start dialog: each rank's letter, time
// limit and bonuses, the rank already achieved, and an event's extra reward bonus.
#pragma once

#include "zokr/ZoSprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tav {

struct CampaignClearRankParam;
struct CampaignDef;
class UiLoads;

class ClearRankContainer : public zokr::ZoSprite {
public:
    static constexpr int PANEL_WIDTH = 249;
    static constexpr int TITLE_HEIGHT = 41;
    static constexpr int BLOCK_BASE_HEIGHT = 81;
    static constexpr int LINE_HEIGHT = 23;
    static constexpr uint32_t BONUS_COLOR = 0xFFFFF04C;
    static constexpr uint32_t EVENT_COLOR = 0xFFFF7ED4;
    static constexpr uint32_t NONE_COLOR = 0xFFFFFFFF;

    struct Line {
        std::string text;
        uint32_t color;
        bool operator==(const Line&) const = default;
    };
    struct Block {
        int32_t rankId = 0;
        std::string letter;
        uint32_t letterColor = 0;
        std::string time;
        // "zone.rank.time.within" or "zone.rank.time.over".
        std::string timeKey;
        bool achieved = false;
        std::vector<Line> bonus;
    };

    ClearRankContainer();

    bool isLoaded() const override;
    void setup(const CampaignDef& campaign, int32_t rankId, int32_t addRateUp);
    void dispose() override;

    // A rank's time: t as mm:ss and ".00" with a limit, ".01" without.
    static std::string timeText(int32_t seconds, bool limited);
    // The bonus lines of a rank: drop, then reward, or the single "none" line.
    static std::vector<Line> bonusLines(const CampaignClearRankParam& rank, int32_t addRateUp);
    static std::string letterOf(int32_t rankId);
    static uint32_t colorOf(int32_t rankId);

    const std::vector<Block>& blocks() const { return blocks_; }
    int32_t addRateUp() const { return addRateUp_; }
    double panelHeight() const { return panelHeight_; }

private:
    void compose();

    std::shared_ptr<UiLoads> loads_;
    std::vector<Block> blocks_;
    int32_t addRateUp_ = 0;
    double panelHeight_ = 0;
    double tallest_ = 0;
};

} // namespace tav
