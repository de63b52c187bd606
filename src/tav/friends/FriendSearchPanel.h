// The side panel of player search: recommended players, a search by name or a search by id, the
// chosen one highlighted. A search asks for its text in the search input dialog.
#pragma once

#include "tav/data/compati/UserProfileData.h"

#include "zokr/ZoGroup.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tav {

class PictureButton;
class UiLoads;

class FriendSearchPanel : public zokr::ZoGroup {
public:
    static constexpr int32_t SELECT_RECOMMEND = 0;
    static constexpr int32_t SELECT_NAME = 1;
    static constexpr int32_t SELECT_UID = 2;
    static constexpr int32_t SEARCH_STARTS = -1;
    static constexpr int PANEL_WIDTH = 210;
    static constexpr int PANEL_HEIGHT = 330;
    static constexpr int BUTTON_WIDTH = 180;
    static constexpr int BUTTON_HEIGHT = 66;

    using Profiles = std::vector<std::shared_ptr<UserProfileData>>;
    using ResultCallback = std::function<void(const std::optional<Profiles>& list, int32_t selection)>;

    explicit FriendSearchPanel(ResultCallback callback);
    void setup();
    bool isLoaded() const override;
    void dispose() override;

    int32_t selected() const { return selected_; }
    const std::shared_ptr<PictureButton>& button(int32_t selection) const { return buttons_[size_t(selection)]; }

private:
    void select(int32_t selection);
    void redrawButtons();

    ResultCallback callback_;
    int32_t selected_ = SELECT_RECOMMEND;
    std::shared_ptr<UiLoads> loads_;
    std::array<std::shared_ptr<PictureButton>, 3> buttons_;
};

} // namespace tav
