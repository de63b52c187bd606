// The tabs of the mission dialog: normal, daily and event, each with its claimable count as a
// badge, greyed and still when the server sent no missions of its type, and the "new" mark until
// the tab's first redraw.
#pragma once

#include "zokr/ZoGroup.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include "platform/bitmap/Bitmap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tav {

class UiLoads;
class Value;

class MissionTypeButton : public zokr::ZoExtendedSprite {
public:
    static constexpr int WIDTH = 200;
    static constexpr int HEIGHT = 64;
    static constexpr int MAX_BADGE = 99;
    static constexpr int MARK_HEIGHT = 16;
    static constexpr int MARGIN = 8;

    MissionTypeButton(int32_t type, double x, double y, const std::string& textImage, bool selected, bool disable,
                      std::function<void(MissionTypeButton&)> callback);

    // `entry` is the type's entry of the mission list: its third element marks the tab new.
    void setup(const Value& entry, int32_t clearCount);
    void refresh(int32_t count, bool newMark);
    bool isLoaded() const override;
    void dispose() override;

    int32_t type = 0;
    bool selected = false;
    bool disable = false;

    int32_t shownCount() const { return count_; }
    // The badge's text; empty without a badge.
    const std::string& shownBadge() const { return badge_; }
    bool showsNewMark() const { return newMark_; }
    // Where the last redraw put the type's text, the "new" mark and the badge (empty when not drawn).
    const plat::PixelRect& captionRect() const { return captionRect_; }
    const plat::PixelRect& markRect() const { return markRect_; }
    const plat::PixelRect& badgeRect() const { return badgeRect_; }

private:
    std::string textImage_;
    std::function<void(MissionTypeButton&)> callback_;
    std::shared_ptr<UiLoads> loads_;
    int32_t count_ = 0;
    std::string badge_;
    bool newMark_ = false;
    bool ready_ = false;
    plat::PixelRect captionRect_;
    plat::PixelRect markRect_;
    plat::PixelRect badgeRect_;
};

class MissionTypeButtonContainer : public zokr::ZoGroup {
public:
    static constexpr int GAP = 10;

    // Bit 1 (2) normal, bit 2 (4) daily, bit 3 (8) event.
    static std::shared_ptr<MissionTypeButtonContainer> make(double x, double y, int32_t availableFlags,
                                                            std::array<int32_t, 3>& clearCounts,
                                                            std::function<void(int32_t type)> callback);

    void setup(const Value& missions);
    bool isLoaded() const override;
    void refresh(int32_t type);
    void updateClearCount(int32_t type);
    int32_t getAllMissionClearCount() const;

    const std::shared_ptr<MissionTypeButton>& tab(int32_t type) const { return tabs_.at(size_t(type - 1)); }

private:
    MissionTypeButtonContainer(std::array<int32_t, 3>& clearCounts, std::function<void(int32_t type)> callback);
    void build(int32_t availableFlags);

    std::array<std::shared_ptr<MissionTypeButton>, 3> tabs_;
    std::array<int32_t, 3>& clearCounts_;
    std::function<void(int32_t type)> callback_;
};

} // namespace tav
