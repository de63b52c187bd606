// The players who have fought the selected raid, each with the score reached against its boss,
// highest first. It only shows; it closes through its close button alone.
#pragma once

#include "tav/lobby/RaidUserGroup.h"

#include "zokr/ZoState.h"

#include <memory>

namespace zokr {
class ZoGroup;
}

namespace tav {

class PictureButton;
class UiLoads;

class RaidUserDialog : public zokr::ZoState {
public:
    static constexpr int LIST_WIDTH = 682;
    static constexpr int LIST_HEIGHT = 500;
    static constexpr int WINDOW_WIDTH = 690;
    static constexpr int WINDOW_HEIGHT = 595;
    static constexpr uint32_t CURTAIN = 0x80000000;

    explicit RaidUserDialog(const RaidUserGroup::Users& list);
    static std::shared_ptr<RaidUserDialog> show(const RaidUserGroup::Users& list);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    const std::shared_ptr<RaidUserGroup>& listGroup() const { return listGroup_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }

private:
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<RaidUserGroup> listGroup_;
    std::shared_ptr<zokr::ZoGroup> barGroup_;
    std::shared_ptr<PictureButton> close_;
};

} // namespace tav
