// One counter of the player's holdings: money or premium currency with a plus button that opens
// the matching shop, or a gacha-ticket count with a help button.
#pragma once

#include "tav/ui/HelpButton.h"
#include "tav/ui/PanelParts.h"

#include "zokr/ZoGroup.h"
#include "zokr/ZoSprite.h"

#include <functional>
#include <memory>

namespace tav {

class MoneyPanel : public zokr::ZoGroup {
public:
    static constexpr int TYPE_CASH = 0;
    static constexpr int TYPE_METAL = 1;
    static constexpr int TYPE_TICKET = 2;
    static constexpr int TYPE_TICKET_SILVER = 3;
    static constexpr int TYPE_TICKET_SPECIAL = 4;
    // Without a plus button the panel is this much narrower.
    static constexpr double PLUS_WIDTH = 24;

    // The full width of a type's panel; 0 outside 0 to 4.
    static double PANEL_WIDTH(int type);

    // Its right edge `offset` px from the canvas's right edge, at y 4. A type outside 0 to 4 throws.
    explicit MoneyPanel(int type = TYPE_CASH, double offset = 0, std::function<void()> callback = {});

    void setValue(int value);
    void update() override;
    void dispose() override;

    int type;
    bool plusEnabled;
    const std::shared_ptr<zokr::ZoSprite>& canvas() const { return canvas_; }
    const std::shared_ptr<plat::TextField>& numberText() const { return number_; }
    const std::shared_ptr<PictureButton>& plusButton() const { return plus_.button; }
    const std::shared_ptr<zokr::ZoExtendedSprite>& touchArea() const { return plus_.touch; }
    const std::shared_ptr<HelpButton>& helpButton() const { return help_; }

private:
    void link();

    std::shared_ptr<zokr::ZoSprite> canvas_;
    std::shared_ptr<plat::TextField> number_;
    PanelParts::Plus plus_;
    std::shared_ptr<HelpButton> help_;
    // The special ticket's picture arrives by load, into a slot its callback shares; the others are
    // built in.
    struct LoadedIcon {
        std::shared_ptr<plat::Bitmap> picture;
    };
    std::shared_ptr<LoadedIcon> loadedIcon_;
};

} // namespace tav
