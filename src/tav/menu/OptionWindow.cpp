/*
 * Builds the close button and the on/off rows that the option dialogs share. A row never changes
 * its own value: a press only reports the wanted one through the callback, and the look and the
 * stored value follow when the owner calls refresh.
 */
#include "tav/menu/OptionWindow.h"

#include "tav/friends/map/SocialWindow.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/SwitchButton.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"

namespace tav {

std::shared_ptr<PictureButton> OptionWindow::closeButton(const SocialWindow& window, const Picture& caption)
{
    auto button = PlateButton::make(caption, CLOSE_WIDTH, CLOSE_HEIGHT, PlateButton::GREEN);
    button->setType(ButtonBase::TYPE_CANCEL);
    // Centred across the window, with its lower edge 16 above the window's: a window at x 140 that
    // is 1000 wide puts it at x 535.
    button->x = window.x + (window.width - CLOSE_WIDTH) / 2.0;
    button->y = window.y + window.height - CLOSE_HEIGHT - 16;
    button->setButtonCallback([] { zokr::Zo::popState(); });
    return button;
}

std::shared_ptr<OptionSwitchRow> OptionSwitchRow::make(const std::string& label, double labelSize, int width, const Picture& onPicture,
                                                       const Picture& offPicture, bool off, std::function<void(bool off)> pressed)
{
    // Members are linked to their group, which needs the group's own shared pointer.
    std::shared_ptr<OptionSwitchRow> row(new OptionSwitchRow());
    row->build(label, labelSize, width, onPicture, offPicture, off, std::move(pressed));
    return row;
}

void OptionSwitchRow::build(const std::string& label, double labelSize, int width, const Picture& onPicture,
                            const Picture& offPicture, bool off, std::function<void(bool off)> pressed)
{
    shownOff_ = off;
    this->width = width;
    height = HEIGHT;
    // The button pair ends flush with the row's right edge: a width of 700 puts ON at 384 and OFF
    // at 550. The width has to be at least 328, or the label's width below would be negative
    // before its cast to unsigned.
    const double buttonsX = width - 2 * BUTTON_WIDTH - 16;
    label_ = std::make_shared<ZoTextLabel>(0, (HEIGHT - labelSize) / 2 - 2, uint32_t(buttonsX - 12), CommonUIDesc::gothicFontName,
                                           labelSize, plat::BitmapFilter(CommonUIDesc::GLOW_BLACK), 0xFFFFFFFF, "left");
    label_->setText(label);
    add(label_);
    const auto selected = PlateButton::plate("btn_matyellow");
    const auto plain = PlateButton::plate("btn_matgray");
    // Each button gets the same caption for both of its states, so only the plate tells which one
    // is selected.
    on_ = std::make_shared<SwitchButton>(ButtonPicture(onPicture), ButtonPicture(onPicture), BUTTON_WIDTH, BUTTON_HEIGHT, !off,
                                         plain, selected);
    off_ = std::make_shared<SwitchButton>(ButtonPicture(offPicture), ButtonPicture(offPicture), BUTTON_WIDTH, BUTTON_HEIGHT, off,
                                          plain, selected);
    on_->x = buttonsX;
    off_->x = buttonsX + BUTTON_WIDTH + 16;
    on_->y = off_->y = (HEIGHT - BUTTON_HEIGHT) / 2.0;
    // The stored value is read at press time, so a press on the button already selected does
    // nothing. Until refresh is called, repeated presses on the other one report again.
    on_->setButtonCallback(guard([this, pressed] {
        if (shownOff_ && pressed)
            pressed(false);
    }));
    off_->setButtonCallback(guard([this, pressed] {
        if (!shownOff_ && pressed)
            pressed(true);
    }));
    add(on_);
    add(off_);
}

void OptionSwitchRow::refresh(bool off)
{
    // The stored value and both buttons change together, since the press callbacks decide by the
    // value and the user by the plates.
    shownOff_ = off;
    on_->refresh(!off);
    off_->refresh(off);
}

} // namespace tav
