// The flag editor: for each of the three layers a piece of the grid (or none), and through the
// decoration panel its size, colour and place, with the whole flag previewed after every change.
// It sends nothing: OK keeps the design as the reserved flag and hands it to the caller.
#pragma once

#include "tav/data/compati/GuildFlagData.h"

#include "zokr/ZoState.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace tav {

class DecorateFlagPanel;
class GuildFlagContainer;
class GuildFlagListGroup;
class PictureButton;
class SwitchTextButton;
class TextButton;
class UiLoads;
class ZoTextLabel;

class GuildFlagCreateDialog : public zokr::ZoState {
public:
    static constexpr int32_t PIECE_COUNT = 29;
    static constexpr int LIST_WIDTH = 550;
    static constexpr int LIST_HEIGHT = 270;

    using Callback = std::function<void(const std::shared_ptr<GuildFlagData>&)>;

    explicit GuildFlagCreateDialog(Callback callback);
    static std::shared_ptr<GuildFlagCreateDialog> show(Callback callback);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    // A cell picked for that layer.
    void updateGuildFlag(int32_t layer, int32_t id);
    void switchLayer(int32_t layer);
    void openDecoration();
    void closeDecoration();
    void pressOk();

    const std::shared_ptr<GuildFlagData>& workingFlag() const { return flag_; }
    int32_t currentLayer() const { return currentIconHierarchy_; }
    int32_t selectedId() const { return selectedId_; }
    bool decorating() const { return dialog != nullptr; }
    const std::shared_ptr<GuildFlagContainer>& preview() const { return preview_; }
    const std::shared_ptr<GuildFlagListGroup>& pieceList() const { return list_; }
    const std::shared_ptr<DecorateFlagPanel>& decorationPanel() const { return panel_; }
    // By layer number: 0 under, 1 middle, 2 top.
    const std::array<std::shared_ptr<SwitchTextButton>, 3>& layerButtons() const { return layers_; }
    const std::shared_ptr<TextButton>& editButton() const { return edit_; }
    const std::shared_ptr<PictureButton>& okButton() const { return ok_; }
    const std::shared_ptr<ZoTextLabel>& errorLabel() const { return error_; }

private:
    void panelChanged(int32_t layer, int32_t id, int32_t scale, int32_t color, int32_t alignment);
    void checkOk();
    void refreshEdit();

    Callback callback_;
    std::shared_ptr<GuildFlagData> flag_;
    int32_t currentIconHierarchy_ = 2;
    int32_t selectedId_ = -1;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<GuildFlagContainer> preview_;
    std::shared_ptr<GuildFlagListGroup> list_;
    std::shared_ptr<DecorateFlagPanel> panel_;
    std::array<std::shared_ptr<SwitchTextButton>, 3> layers_;
    std::shared_ptr<TextButton> edit_;
    std::shared_ptr<PictureButton> ok_;
    std::shared_ptr<ZoTextLabel> error_;
};

} // namespace tav
