// One mission in a mission list: its title, the filled-in description, the deadline, the reward
// of the step in use with its amount and, in a tab of the mission dialog, the progress, the claim
// button or the received plate at its right. The announcement of new daily missions shows the
// simple form: title, description and reward only.
#pragma once

#include "tav/data/compati/ItemParam.h"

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

struct MissionDef;
class PictureButton;
class UiLoads;


class MissionListItem : public zokr::ZoGroup {
public:
    static constexpr int32_t STATE_ACQUIRABLE = 0;
    static constexpr int32_t STATE_PROGRESSION = 1;
    static constexpr int32_t STATE_ACQUIRED = 2;
    static constexpr int DETAIL_FRAME = 120;
    static constexpr int SIMPLE_FRAME = 110;
    static constexpr double SMALL_AMOUNT = 0.8;
    static constexpr uint32_t PROGRESS_TINT = 0xFFB8DCFF;
    static constexpr uint32_t CLAIM_TINT = 0xFFFFE060;
    static constexpr uint32_t NOTICE_COLOR = 0xFFFF4040;

    using Callback = std::function<void(MissionListItem& row)>;

    // Looks up the definition (throwing for a mission the settings do not define).
    MissionListItem(int width, int height, int32_t type, bool detail, int32_t missionId, int32_t progress, int32_t value,
                    Callback callback);

    // The state rule: received at -1, claimable once the goal is reached (received when every
    // step was claimed), otherwise in progress.
    static int32_t stateOf(const MissionDef& def, int32_t progress, int32_t value);
    // "date.yyyymmddhh.until" filled in, with the server's time zone before it on the publisher
    // edition; empty without a deadline.
    static std::string deadlineText(const MissionDef& def, bool publisher);
    // The amount printed at the reward's corner; empty where none is. `small` tells the smaller size.
    static std::string amountText(const ItemParam& reward, bool* small = nullptr);

    void setup();
    void updateMission(int32_t progress, int32_t value);
    // Enables or disables the claim button's callback; the row stays visible.
    void setClaimEnabled(bool enabled);
    void setVisibleNewIcon(bool visible);
    bool isStateProgression() const { return missionState == STATE_PROGRESSION; }
    bool isAcquirableState() const { return missionState == STATE_ACQUIRABLE; }
    bool isAcquiredState() const { return missionState == STATE_ACQUIRED; }
    bool isLoaded() const override;
    bool isSetUp() const { return setUp_; }
    void dispose() override;

    int32_t missionId = 0;
    int32_t progress = 0;
    std::shared_ptr<ItemParam> reward;
    int32_t missionState = STATE_ACQUIRABLE;

    int32_t value() const { return value_; }
    const std::string& shownTitle() const { return title_; }
    const std::string& shownDescription() const { return description_; }
    const std::string& shownDeadline() const { return deadline_; }
    const std::string& shownProgress() const { return progressText_; }
    const std::string& shownAmount() const { return amount_; }
    bool shownAmountSmall() const { return amountSmall_; }
    const std::shared_ptr<PictureButton>& claimButton() const { return claim_; }
    const std::shared_ptr<zokr::ZoSprite>& plate() const { return plate_; }
    const std::shared_ptr<zokr::ZoSprite>& newMark() const { return newMark_; }
    const std::shared_ptr<zokr::ZoSprite>& overlay() const { return overlay_; }
    bool rewardPictureShown() const { return rewardPictureShown_; }
    // Where the reward picture stands in the reward frame, and how far down the caption's letters reach.
    const plat::PixelRect& rewardPictureBox() const { return rewardPictureBox_; }
    int captionInkBottom() const { return captionInkBottom_; }

private:
    void loadRewardPicture();
    void composeRewardFrame();
    void draw(bool firstSetup);
    void clearParts();

    int width_;
    int height_;
    int32_t type_;
    bool detail_;
    int32_t value_;
    Callback callback_;
    std::shared_ptr<MissionDef> def_;
    std::shared_ptr<UiLoads> loads_;
    int pendingPicture_ = 0;
    std::shared_ptr<const plat::Bitmap> rewardPicture_;
    std::shared_ptr<zokr::ZoSprite> canvas_;
    std::shared_ptr<zokr::ZoSprite> frame_;
    std::shared_ptr<PictureButton> claim_;
    std::shared_ptr<zokr::ZoSprite> plate_;
    std::shared_ptr<zokr::ZoSprite> newMark_;
    std::shared_ptr<zokr::ZoSprite> overlay_;
    bool claimEnabled_ = false;
    bool newShown_ = false;
    bool setUp_ = false;
    bool rewardPictureShown_ = false;
    plat::PixelRect rewardPictureBox_;
    int captionInkBottom_ = 0;
    std::string title_;
    std::string description_;
    std::string deadline_;
    std::string progressText_;
    std::string amount_;
    bool amountSmall_ = false;
    double titleEnd_ = 0;
};

} // namespace tav
