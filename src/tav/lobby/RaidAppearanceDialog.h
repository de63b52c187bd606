// Which raid bosses can appear now: the limited groups with their time left and the counted
// bosses with their appearances left, with the renewal notice when a count is in the list. It
// only shows; its close button alone closes it.
#pragma once

#include "tav/lobby/RaidAppearanceGroup.h"

#include "zokr/ZoState.h"

#include <memory>
#include <string>

namespace zokr {
class ZoGroup;
}

namespace tav {

class PictureButton;
class UiLoads;

class RaidAppearanceDialog : public zokr::ZoState {
public:
    static constexpr int WINDOW_WIDTH = 436;
    static constexpr int WINDOW_HEIGHT = 566;
    static constexpr int LIST_WIDTH = 426;
    static constexpr int LIST_HEIGHT = 448;
    static constexpr int AREA_TOP = 78;
    static constexpr int AREA_WIDTH = 430;
    static constexpr int AREA_HEIGHT = 452;
    static constexpr int DESC_WIDTH = 430;
    static constexpr int DESC_ALLOWANCE = 29;
    static constexpr uint32_t CURTAIN = 0x80000000;

    RaidAppearanceDialog(const RaidAppearanceGroup::Groups& groups, const RaidAppearanceGroup::Counts& counts);
    static std::shared_ptr<RaidAppearanceDialog> show(const RaidAppearanceGroup::Groups& groups,
                                                      const RaidAppearanceGroup::Counts& counts);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    // The list's shortening for the description: max(0, its height - 29) when it is used.
    int allowance() const { return allowance_; }
    bool usesDescription() const { return !description_.empty(); }
    const std::shared_ptr<RaidAppearanceGroup>& listGroup() const { return listGroup_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }

private:
    std::shared_ptr<UiLoads> loads_;
    std::string description_;
    int descriptionHeight_ = 0;
    int allowance_ = 0;
    std::shared_ptr<RaidAppearanceGroup> listGroup_;
    std::shared_ptr<zokr::ZoGroup> barGroup_;
    std::shared_ptr<PictureButton> close_;
};

} // namespace tav
