// The credits of the main menu: the maker and the typeface, over a dimmed screen.
#pragma once

#include "zokr/ZoState.h"

#include <memory>

namespace tav {

class PictureButton;
class UiLoads;

class CreditInfoDialog : public zokr::ZoState {
public:
    static constexpr int WINDOW_WIDTH = 600;
    static constexpr int WINDOW_HEIGHT = 300;

    CreditInfoDialog();
    static void show();

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    const std::shared_ptr<PictureButton>& closeButton() const { return close_; }

private:
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<PictureButton> close_;
};

} // namespace tav
