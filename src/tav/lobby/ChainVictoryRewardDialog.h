// The reward table of the player's league: the win-streak rewards (type 0) or the league-point
// rewards (type 1), each with its acquired mark. It only shows; only its close button closes it.
#pragma once

#include "zokr/ZoState.h"

#include <memory>

namespace tav {

class ChainVictoryRewardGroup;
class PictureButton;
class UiLoads;

class ChainVictoryRewardDialog : public zokr::ZoState {
public:
    static constexpr const char* CLASS_NAME = "ChainVictoryRewardDialog";
    static constexpr int TYPE_WINS = 0;
    static constexpr int TYPE_POINT = 1;
    static constexpr int LIST_WIDTH = 532;
    static constexpr int LIST_HEIGHT = 448;
    static constexpr int PANEL_WIDTH = 540;
    static constexpr int PANEL_HEIGHT = 566;

    explicit ChainVictoryRewardDialog(int type);
    static bool show(int type);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    int type() const { return type_; }
    const std::shared_ptr<ChainVictoryRewardGroup>& list() const { return list_; }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }

private:
    const int type_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<ChainVictoryRewardGroup> list_;
    std::shared_ptr<PictureButton> close_;
    bool closed_ = false;
};

} // namespace tav
