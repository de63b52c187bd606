/*
 * Keeps one input window that is built hidden and then shown and hidden for line after line. The
 * board calls setup, then revive for each line; a press of send or cancel hides the window,
 * reports through the callback and empties the field. Closing the state keeps everything, and
 * ended_ marks the final end, after which the field is left alone.
 */
#include "tav/guild/GuildChatInputPanel.h"

#include "tav/friends/map/PlayerText.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/guild/GuildUi.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/NativeInputField.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/TextButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/util/ZoUtf8.h"

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

GuildChatInputPanel::GuildChatInputPanel(Callback callback)
    : callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    UiPorts::assetSource().loadUI("dotline", loads_->into("dotline"));
}

std::string GuildChatInputPanel::deleteBR(const std::string& text) { return PlayerText::deleteBR(text); }

// Counts UTF-16 units after the breaks are gone: a text of line breaks alone has 0 and is refused,
// and a character outside the basic plane counts as 2, so 60 of them fit and 61 do not.
bool GuildChatInputPanel::sendable(const std::string& text)
{
    const size_t length = zokr::ZoUtf8::utf16Length(deleteBR(text));
    return length >= 1 && length <= size_t(MAX_CHARACTERS);
}

bool GuildChatInputPanel::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

void GuildChatInputPanel::setup()
{
    if (built_ || ended_)
        return;
    built_ = true;
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    title_ = guildui::fill(guildui::text("guild.chatinput.title"), std::to_string(MAX_CHARACTERS));
    const SocialWindow window(WINDOW_WIDTH, WINDOW_HEIGHT);
    plat::Bitmap canvas = window.compose(nullptr, nullptr, title_, loads_->get("dotline"));
    const double formX = window.x + (WINDOW_WIDTH - FORM_WIDTH) / 2.0;
    const double formY = window.y + SocialWindow::TITLE_BAND + 24;
    gc::drawAt(canvas, gc::frame("mat_form", 10, FORM_WIDTH, FORM_HEIGHT), formX, formY);
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);

    auto options = NativeInputField::formOptions(25, plat::TextInputOptions::Align::Left, MAX_CHARACTERS);
    options.multiline = true;
    // The field is 175 high (140 * 1.25) and starts 10 below the form's top, so it ends 5 short of
    // the form's 190.
    field_ = std::make_shared<NativeInputField>(formX + 12, formY + 10, FORM_WIDTH - 24, AREA_HEIGHT * FIELD_HEIGHT_FACTOR,
                                                options, false);
    field_->setOnChange(guard([this] { changed(); }));
    add(field_);

    send_ = guildui::plateButton(guildui::text("guild.chatinput.speak"), BUTTON_WIDTH, BUTTON_HEIGHT);
    send_->setButtonCallback(guard([this] { sendPressed(); }));
    send_->disable();
    cancel_ = guildui::plateButton(guildui::text("guild.chatinput.cancel"), BUTTON_WIDTH, BUTTON_HEIGHT, PlateButton::GREEN);
    cancel_->setType(ButtonBase::TYPE_CANCEL);
    cancel_->setButtonCallback(guard([this] { cancelPressed(); }));
    window.placePair(*send_, *cancel_, 18);
    add(send_);
    add(cancel_);
    // Leaves the new window hidden until revive; it works only because built_ was set above.
    destroy();
}

void GuildChatInputPanel::revive()
{
    if (!built_ || ended_)
        return;
    setVisible(true);
    field_->setVisible(true);
}

void GuildChatInputPanel::destroy()
{
    if (!built_)
        return;
    send_->disable();
    setVisible(false);
    field_->setVisible(false);
}

void GuildChatInputPanel::changed()
{
    if (sendable(field_->text()))
        send_->enable();
    else
        send_->disable();
}

void GuildChatInputPanel::sendPressed()
{
    const std::string text = field_->text();
    if (!sendable(text))
        return;
    // The window is hidden but not popped here: the callback pops the state. The text was copied
    // beforehand, so emptying the field afterwards does not touch it.
    destroy();
    if (const auto callback = callback_)
        callback(deleteBR(text));
    clearText();
}

void GuildChatInputPanel::cancelPressed()
{
    // Cancel pops the state itself, since the callback does not pop when it is given no text.
    Zo::popState();
    if (const auto callback = callback_)
        callback(std::nullopt);
    destroy();
    clearText();
}

void GuildChatInputPanel::clearText()
{
    if (field_ && !ended_)
        field_->setText("");
}

void GuildChatInputPanel::dispose()
{
    // The base dispose is left out on purpose, as it belongs to the final end and the window must
    // survive for the next revive.
    if (field_ && !ended_)
        field_->setVisible(false);
}

void GuildChatInputPanel::disposeGuildChatInputPanel()
{
    if (ended_)
        return;
    ended_ = true;
    // Detached first, so that no change of the field reaches changed while the panel is being
    // taken down.
    if (field_)
        field_->setOnChange({});
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
