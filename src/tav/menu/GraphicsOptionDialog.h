// The graphics options of the menu: three display effects of the battle switched off and on, kept
// in the device's record at every change; the next battle created reads them.
#pragma once

#include "zokr/ZoState.h"

#include <memory>
#include <vector>

namespace tav {

class OptionSwitchRow;
class PictureButton;
class UiLoads;

class GraphicsOptionDialog : public zokr::ZoState {
public:
    static constexpr int WINDOW_WIDTH = 720;
    static constexpr int WINDOW_HEIGHT = 470;
    enum Row { IDLING_ANIME, BLUR_FILTER, LINE_EFFECT };

    GraphicsOptionDialog();
    static void show();

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    std::shared_ptr<OptionSwitchRow> row(Row row) const { return rows_.at(size_t(row)); }
    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }

    void change(Row row, bool off);

private:
    std::shared_ptr<UiLoads> loads_;
    std::vector<std::shared_ptr<OptionSwitchRow>> rows_;
    std::shared_ptr<PictureButton> close_;
};

} // namespace tav
