/*
 * Draws bars and numbers straight onto a panel's canvas and builds the live pieces, labels and
 * plus buttons, that a panel holds as objects. Everything is centred vertically against the one
 * panel height of 46. A number's path runs from numberField, which makes a reusable field, through
 * fitNumber, which sizes it for each new text, to stampNumber, which positions and draws it.
 */
#include "tav/ui/PanelParts.h"

#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/FitToRoom.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiTextFields.h"

namespace tav {

void PanelParts::stampBar(plat::Bitmap& canvas, double barWidth)
{
    const plat::Bitmap bar = ScaledBitmap::createScale9GridBitmapData(CommonUIDesc::builtIn("mat_black1")->bitmap, 10,
                                                                       10, 2, 2, barWidth, BAR_HEIGHT);
    canvas.draw(bar, plat::Matrix2D::translation(canvas.width() - bar.width(), (canvas.height() - bar.height()) / 2));
}

std::shared_ptr<plat::TextField> PanelParts::numberField(double width, plat::TextAlign align)
{
    UiTextStyle style;
    style.width = width;
    style.font = CommonUIDesc::titleFontName;
    style.size = NUMBER_SIZE;
    style.color = 0xFFFFFFFF;
    style.align = align;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    auto field = UiTextFields::make(style);
    field->setHeight(NUMBER_HEIGHT);
    return field;
}

// The full size is set again first, since the field may still be small from an earlier, longer
// number. The height is measured before and after shrinking, and half the difference is the
// answer: a text going from 28 to 20 px high gives 4, one that already fits gives 0.
double PanelParts::fitNumber(plat::TextField& field, const std::string& text, double room, double size)
{
    UiTextFields::setSize(field, size);
    UiTextFields::setText(field, text);
    const double fullHeight = field.textHeight();
    FitToRoom::shrinkText(field, room - plat::TextField::GUTTER, SMALLEST_NUMBER_SIZE);
    return (fullHeight - field.textHeight()) / 2;
}

void PanelParts::stampNumber(plat::Bitmap& canvas, plat::TextField& field, const std::string& text, double right,
                             double left)
{
    const double lower = fitNumber(field, text, right - left);
    // The height is put back to 36 after fitting, so the position below is worked out for a fixed
    // box: (46 - 36) / 2 = 5, plus the lowering of a shrunk text.
    field.setHeight(NUMBER_HEIGHT);
    field.setPosition(right - field.width(), (HEIGHT - NUMBER_HEIGHT) / 2 + lower);
    field.drawOnto(canvas);
}

std::shared_ptr<ZoTextLabel> PanelParts::countdownLabel(double x, uint32_t width, const std::string& alignment,
                                                        const std::string& text)
{
    auto label = std::make_shared<ZoTextLabel>(x, (HEIGHT - COUNTDOWN_HEIGHT) / 2, width, CommonUIDesc::titleFontName,
                                               20, plat::BitmapFilter(CommonUIDesc::GLOW_BLACK), 0xFFFFFFFF, alignment);
    label->setText(text);
    return label;
}

// 7 gives "07", 45 goes through "045" to "45", and 123 keeps only "23". The leading zero
// guarantees at least two characters, so the substring start is never negative.
std::string PanelParts::twoDigits(int value)
{
    const std::string text = "0" + std::to_string(value);
    return text.substr(text.size() - 2);
}

// Neither piece is added to a group here; the caller has to add both. An empty callback is
// allowed, and a press then only plays the sound.
PanelParts::Plus PanelParts::makePlus(double panelWidth, std::function<void()> callback)
{
    Plus plus;
    plus.button = std::make_shared<PictureButton>(CommonUIDesc::builtIn("btn_plus"), int(PLUS_SIZE), int(PLUS_SIZE));
    plus.button->make(panelWidth - PLUS_SIZE, (HEIGHT - PLUS_SIZE) / 2);
    // The action plays the button sound itself.
    plus.button->setType(ButtonBase::TYPE_OFF);
    plus.button->setButtonCallback([callback = std::move(callback)] {
        CommonUIDesc::playButtonSound();
        if (callback)
            callback();
    });
    // This sprite gets a size but no picture, so it serves purely as an area to touch.
    plus.touch = std::make_shared<zokr::ZoExtendedSprite>();
    plus.touch->width = panelWidth;
    plus.touch->height = HEIGHT;
    plus.button->relateMouseHandler(plus.touch);
    return plus;
}

} // namespace tav
