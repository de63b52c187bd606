// The mission dialog over the world map: the normal, daily and event tabs with their claimable
// counts, one mission list each, and the claiming of a step's reward, which is applied, presented
// and handed back to the map as the new claimable total.
#pragma once

#include "tav/data/arguments/ReplyArguments.h"

#include "zokr/ZoState.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace tav {

class MissionListGroup;
class MissionListItem;
class MissionTypeButtonContainer;
class PictureButton;
class UiLoads;

class MissionListDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "MissionListDialog";
    static constexpr int WINDOW_WIDTH = 1020;
    static constexpr int WINDOW_HEIGHT = 600;
    static constexpr int LIST_WIDTH = 972;
    static constexpr int LIST_HEIGHT = 448;
    static constexpr int ROW_WIDTH = 936;
    static constexpr int ROW_HEIGHT = 140;

    explicit MissionListDialog(ReplyArguments arguments);
    static void show(const Value& list, std::function<void(int32_t)> callback);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    void getRewardCallback(MissionListItem& row);
    void updateMissionList(int32_t type);

    int32_t currentMissionType() const { return currentMissionType_; }
    int32_t availableFlags() const { return availableFlags_; }
    const std::array<int32_t, 3>& clearCounts() const { return clearCounts_; }
    // None for a type the server sent nothing of.
    const std::shared_ptr<MissionListGroup>& list(int32_t type) const { return lists_.at(size_t(type - 1)); }
    const std::shared_ptr<MissionTypeButtonContainer>& tabs() const { return tabs_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }

private:
    void close();

    ReplyArguments arguments_;
    int32_t currentMissionType_ = 1;
    int32_t availableFlags_ = 2;
    std::array<int32_t, 3> clearCounts_{0, 0, 0};
    std::array<std::shared_ptr<MissionListGroup>, 3> lists_;
    std::shared_ptr<MissionTypeButtonContainer> tabs_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<PictureButton> close_;
};

} // namespace tav
