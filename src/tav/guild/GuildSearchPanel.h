// The guild board's side panel: the recommended guilds (the board's first page) or a search by
// name, the chosen one framed in yellow.
#pragma once

#include "tav/data/compati/GuildData.h"

#include "zokr/ZoGroup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tav {

class SwitchButton;
class UiLoads;

class GuildSearchPanel : public zokr::ZoGroup {
public:
    static constexpr int32_t SELECT_RECOMMEND = 0;
    static constexpr int32_t SELECT_NAME = 1;
    // Told to the board before the name search opens: the list empties.
    static constexpr int32_t SELECT_NONE = -1;
    static constexpr int WIDTH = 220;
    static constexpr int HEIGHT = 300;
    static constexpr int BUTTON_WIDTH = 190;
    static constexpr int BUTTON_HEIGHT = 70;

    using Guilds = std::vector<std::shared_ptr<GuildData>>;
    using Callback = std::function<void(const std::optional<Guilds>& list, int32_t kind)>;

    explicit GuildSearchPanel(Callback callback);

    bool isLoaded() const override;
    void setup();
    void dispose() override;

    int32_t selected() const { return selected_; }
    const std::shared_ptr<SwitchButton>& recommendButton() const { return recommend_; }
    const std::shared_ptr<SwitchButton>& nameButton() const { return byName_; }

private:
    void select(int32_t kind);
    std::shared_ptr<SwitchButton> choice(const char* caption, int y);

    Callback callback_;
    std::shared_ptr<UiLoads> loads_;
    int32_t selected_ = SELECT_RECOMMEND;
    std::shared_ptr<SwitchButton> recommend_;
    std::shared_ptr<SwitchButton> byName_;
};

} // namespace tav
