// The flag editor's panel in which the current layer's piece gets its size, colour and place: a
// preview of the piece alone, three size buttons, seven colour buttons and a 3 x 3 grid of places.
// Every press is reported at once; the close button only returns to the piece grid.
#pragma once

#include "tav/data/compati/GuildFlagData.h"

#include "zokr/ZoState.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace tav {

class GuildFlagContainer;
class SwitchButton;
class SwitchTextButton;
class TextButton;
class UiLoads;

class DecorateFlagPanel : public zokr::ZoState {
public:
    static constexpr int WIDTH = 610;
    static constexpr int HEIGHT = 595;

    using Callback = std::function<void(int32_t layer, int32_t id, int32_t scale, int32_t color, int32_t alignment)>;

    DecorateFlagPanel(Callback callback, std::function<void()> closeCallback);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;
    void updateGuildFlag(int32_t layer, int32_t id, int32_t scale = 0, int32_t color = 0, int32_t alignment = 4);

    void pressSize(int32_t scale);
    void pressColor(int32_t color);
    void pressAlignment(int32_t alignment);

    int32_t currentLayer() const { return currentIconHierarchy_; }
    int32_t pieceId() const { return guildIconID_; }
    int32_t scale() const { return guildIconScale_; }
    int32_t color() const { return guildIconColor_; }
    int32_t alignment() const { return guildIconAlignment_; }
    const std::shared_ptr<GuildFlagContainer>& preview() const { return preview_; }
    const std::array<std::shared_ptr<SwitchTextButton>, 3>& sizeButtons() const { return sizes_; }
    const std::array<std::shared_ptr<SwitchTextButton>, 7>& colorButtons() const { return colors_; }
    const std::array<std::shared_ptr<SwitchButton>, 9>& alignmentButtons() const { return alignments_; }
    const std::shared_ptr<TextButton>& closeButton() const { return close_; }

private:
    void report();

    Callback callback_;
    std::function<void()> closeCallback_;
    int32_t currentIconHierarchy_ = 0;
    int32_t guildIconID_ = -1;
    int32_t guildIconScale_ = 0;
    int32_t guildIconColor_ = 0;
    int32_t guildIconAlignment_ = 4;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<GuildFlagData> sample_;
    std::shared_ptr<GuildFlagContainer> preview_;
    std::array<std::shared_ptr<SwitchTextButton>, 3> sizes_;
    std::array<std::shared_ptr<SwitchTextButton>, 7> colors_;
    std::array<std::shared_ptr<SwitchButton>, 9> alignments_;
    std::shared_ptr<TextButton> close_;
};

} // namespace tav
