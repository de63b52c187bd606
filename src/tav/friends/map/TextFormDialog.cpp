/*
 * Builds a window around one text field and lets the subclass supply the wording, the limits and
 * the sending. Each change of the field passes through changed(), which sets the error line and
 * the OK button; OK then locks the dialog and calls send(), and refused() unlocks it for another
 * try. create() reads the loaded pictures, so it must come after isLoaded() is true.
 */
#include "tav/friends/map/TextFormDialog.h"

#include "tav/friends/map/SocialWindow.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/NativeInputField.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {

constexpr double PUBLISHER_SCALE = 0.7;

} // namespace

TextFormDialog::TextFormDialog()
    : publisher_(Zo::isLocaleTovanel())
    , loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("txt_ok2", loads_->into("txt_ok2"));
    assets.loadLocaleUI("txt_cancel", loads_->into("txt_cancel"));
}

bool TextFormDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

void TextFormDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    // The extra 160 px make room for the buttons beside the form instead of below it: they start
    // 620 from the window's left edge and are about 147 wide at scale 0.7, which ends inside the
    // 800.
    const int windowWidth = publisher_ ? WINDOW_WIDTH + 160 : WINDOW_WIDTH;
    const SocialWindow window(windowWidth, WINDOW_HEIGHT);
    plat::Bitmap canvas = window.compose(nullptr, nullptr, title(), loads_->get("dotline"));
    const double formX = window.x + 40;
    const double formY = window.y + SocialWindow::TITLE_BAND + 20;
    gc::drawAt(canvas, gc::frame("mat_form", 10, FORM_WIDTH, FORM_HEIGHT), formX, formY);
    auto desc = gc::text(20, windowWidth - 60, 0xFFFFFFFF, plat::TextAlign::CENTER);
    desc->setWordWrap(true);
    gc::place(canvas, *desc, description(), window.x + 30, formY + FORM_HEIGHT + 10);
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);

    error_ = std::make_shared<ZoTextLabel>(window.x + 20, formY + FORM_HEIGHT + 44, uint32_t(windowWidth - 40),
                                           CommonUIDesc::gothicFontName, 20, std::nullopt, 0xFFFF4040);
    add(error_);

    // The subclass adjusts the options after the defaults are set and before the field is built
    // from them, so its values win.
    auto options = NativeInputField::formOptions(25, plat::TextInputOptions::Align::Center, maxCharacters());
    adjustField(options);
    field_ = std::make_shared<NativeInputField>(formX + 8, formY + 8, FORM_WIDTH - 16, FORM_HEIGHT - 16, options);
    add(field_);

    const double scale = publisher_ ? PUBLISHER_SCALE : 1.0;
    const int w = int(BUTTON_WIDTH * scale);
    const int h = int(BUTTON_HEIGHT * scale);
    ok_ = SocialWindow::confirmButton(loads_->get("txt_ok2"), w, h);
    ok_->setButtonCallback(guard([this] {
        // The text is read and tested again at the press, and sending_ stops a second press from
        // sending twice.
        const std::string text = field_->text();
        if (sending_ || !confirmable(text))
            return;
        // Locked and hidden before send(), because a refusal arriving within that call must find
        // the state it is to undo.
        sending_ = true;
        field_->setVisible(false);
        send(text);
    }));
    ok_->disable();
    cancel_ = SocialWindow::cancelButton(loads_->get("txt_cancel"), w, h);
    if (publisher_) {
        ok_->x = cancel_->x = formX + FORM_WIDTH + 20;
        ok_->y = formY;
        cancel_->y = formY + h + 10;
    } else {
        window.placePair(*ok_, *cancel_, 18);
    }
    add(ok_);
    add(cancel_);
    if (backKeyCancels())
        setHardwareBackKeyButton(cancel_);
    // Filled in before the change handler is attached, so the initial text does not enable OK by
    // itself; only checkAtOpening() has it tested right away.
    if (const std::string initial = initialText(); !initial.empty())
        field_->setText(initial);
    field_->setOnChange(guard([this] { changed(); }));
    if (checkAtOpening())
        changed();
    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(back), std::static_pointer_cast<zokr::ZoEntity>(ok_),
                             std::static_pointer_cast<zokr::ZoEntity>(cancel_)})
        CommonUIDesc::moveonSprite(part, 1);
}

void TextFormDialog::changed()
{
    const std::string error = lengthError(field_->text());
    error_->setText(error);
    // Tested apart from the error line, so OK can stay disabled while no error is shown.
    if (confirmable(field_->text()))
        ok_->enable();
    else
        ok_->disable();
}

void TextFormDialog::refused(const std::string& error)
{
    // The typed text is left in the field, so the player can correct it and press OK again.
    sending_ = false;
    field_->setVisible(true);
    error_->setText(error);
}

void TextFormDialog::dispose()
{
    // The field is null when the dialog goes before create() ran. Its handler is detached first,
    // so no late change reaches a dialog being taken down.
    if (field_)
        field_->setOnChange({});
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
