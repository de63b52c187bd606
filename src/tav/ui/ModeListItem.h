// One campaign of a zone as a row of the stage-start dialog's mode list: its caption, time limit,
// reward multiplier, first-clear prize (marked once acquired) and event tag.
#pragma once

#include "zokr/ex/ZoExtendedSprite.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tav {

struct CampaignDef;
struct ItemParam;
struct ZoneDef;
class UiLoads;

class ModeListItem : public zokr::ZoExtendedSprite {
public:
    static constexpr int FACE_WIDTH = 554;
    static constexpr int FACE_HEIGHT = 65;
    // How far the picture reaches beyond the face, for the check mark, prize and event tag.
    static constexpr int OVER_LEFT = 14;
    static constexpr int OVER_TOP = 21;
    static constexpr int OVER_RIGHT = 40;
    static constexpr uint32_t LOCKED_COLOR = 0xFF777777;
    static constexpr uint32_t EVENT_RATE_COLOR = 0xFFFF7ED4;
    static constexpr uint32_t RATE_COLOR = 0xFFFFEA00;
    static constexpr uint32_t ACQUIRED_PLAIN = 0x806CB3B3;
    static constexpr uint32_t ACQUIRED_SELECTED = 0x80B32C2C;

    ModeListItem(int32_t idx, int32_t clearNum, std::shared_ptr<CampaignDef> campaign, std::shared_ptr<ZoneDef> zone);

    bool isLoaded() const override;
    void setup();
    void reflesh(bool selected);
    void dispose() override;

    // The caption picture of a campaign type, plain or selected.
    static std::string captionOf(int32_t campaignType, bool selected);
    // A time limit in seconds as minutes, " : ", seconds, " . 00": 150 reads "02 : 30 . 00".
    static std::string timeText(int32_t seconds);
    // A reward rate in percent as "x", the whole part, "." and the tenths: 150 reads "x1.5".
    static std::string rateText(int32_t rate);

    const int32_t idx;
    const int32_t clearNum;
    const std::shared_ptr<CampaignDef> campaign;
    const std::shared_ptr<ZoneDef> zone;
    bool selected() const { return selected_; }
    bool tappable() const { return tappable_; }
    // Empty when the row shows no time or no multiplier.
    const std::string& shownTime() const { return time_; }
    const std::string& shownRate() const { return rate_; }
    uint32_t rateColor() const { return rateColor_; }
    bool hasPrize() const { return prize_ != nullptr; }
    // The prize icon arrived and is drawn, with the acquired mark when the campaign was cleared.
    bool prizeShown() const { return prizeIcon_.width() > 0; }
    bool acquiredShown() const { return prizeShown() && clearNum > 0; }
    // The amount marked on the prize icon; empty for a robo, a cube or a prize not yet drawn.
    const std::string& prizeAmount() const { return prizeAmount_; }
    bool eventTagged() const { return eventTag_; }

private:
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<ItemParam> prize_;
    plat::Bitmap prizeIcon_;
    std::string prizeAmount_;
    std::string time_;
    std::string rate_;
    uint32_t rateColor_ = RATE_COLOR;
    bool selected_ = false;
    bool tappable_ = false;
    bool eventTag_ = false;
};

} // namespace tav
