// What can drop at random in the raid: the items of the tables it names, each once, under the
// caller's title. Only its close button closes it.
#pragma once

#include "tav/lobby/RaidRandomRewardGroup.h"

#include "zokr/ZoState.h"

#include <memory>
#include <string>

namespace zokr {
class ZoGroup;
}

namespace tav {

class PictureButton;
class UiLoads;

class RaidRandomRewardDialog : public zokr::ZoState {
public:
    RaidRandomRewardDialog(std::string title, const RaidRandomRewardGroup::Steps& rewards);
    static std::shared_ptr<RaidRandomRewardDialog> show(const std::string& title, const RaidRandomRewardGroup::Steps& rewards);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    const std::shared_ptr<RaidRandomRewardGroup>& listGroup() const { return listGroup_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }

private:
    std::string title_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<RaidRandomRewardGroup> listGroup_;
    std::shared_ptr<zokr::ZoGroup> barGroup_;
    std::shared_ptr<PictureButton> close_;
};

} // namespace tav
