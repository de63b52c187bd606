// One row of the raid's defeat prizes: the boss level, the main prize with its picture on a plate
// and up to two extra prizes by name, and the mark on a prize already won.
#pragma once

#include "tav/data/compati/RaidDefeatRewardDef.h"

#include "zokr/ZoSprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tav {

class ItemIconSprite;
class UiLoads;

class RaidDefeatRewardItem : public zokr::ZoSprite {
public:
    static constexpr int WIDTH = 496;
    static constexpr int HEIGHT = 140;
    static constexpr int PLATE = 120;

    RaidDefeatRewardItem(int width, int height, std::shared_ptr<RaidDefeatRewardDef> def, int32_t level, bool acquired,
                         bool disableAcquiredCheck);

    bool isLoaded() const override;
    void setup();
    void dispose() override;

    // Won already: a lower level than the current one, or the current one with its prize acquired.
    static bool marked(int32_t entryLevel, int32_t level, bool acquired, bool disableAcquiredCheck);
    bool isMarked() const { return marked(def_ ? def_->level : 0, level_, acquired_, disable_); }
    // The names shown: the main prize, then at most two extras.
    const std::vector<std::string>& shownNames() const { return names_; }

private:
    int width_;
    int height_;
    std::shared_ptr<RaidDefeatRewardDef> def_;
    int32_t level_;
    bool acquired_;
    bool disable_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<ItemIconSprite> icon_;
    bool iconDrawn_ = false;
    std::vector<std::string> names_;
};

} // namespace tav
