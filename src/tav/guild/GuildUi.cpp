/*
 * Holds small stateless helpers for the guild screens: texts by key, reads from a reply that fall
 * back instead of failing, and builders for two kinds of text button. The readers build on each
 * other, intOf() going through at().
 */
#include "tav/guild/GuildUi.h"

#include "tav/data/GameSetting.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/TextButton.h"

namespace tav::guildui {

namespace gc = panelcanvas;

std::string text(const char* key) { return GameSetting::getUIText(key); }

std::string fill(std::string text, const std::string& value)
{
    if (const size_t at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

const Value& at(const Value& reply, size_t index)
{
    // Static because at() returns a reference, which has to outlive the call.
    static const Value none;
    return reply.isList() && reply.asList().size() > index ? reply.asList()[index] : none;
}

// 7, [7] and [7, 8] all give 7, 3.9 gives 3, and [] or [[7]] gives -1. A real -1 cannot be told
// from a missing number.
int intOf(const Value& value)
{
    if (value.isNumber())
        return int(value.asNumber());
    if (at(value, 0).isNumber())
        return int(at(value, 0).asNumber());
    return -1;
}

std::shared_ptr<TextButton> formField(int w)
{
    auto field = gc::text(25, w - 24, TEXT_DARK, plat::TextAlign::LEFT, false);
    // Fixed size: the text box leaves 12 at each side of the frame.
    field->setAutoSize(plat::AutoSize::NONE);
    field->setWordWrap(false);
    field->setWidth(w - 24);
    field->setHeight(FIELD_H - 12);
    // The form frame's own corners, not a button plate's.
    auto frame = std::make_shared<ScaledBitmap>(CommonUIDesc::builtIn("mat_form")->bitmap);
    frame->setScale9Grid(plat::PixelRect{8, 8, 4, 4});
    return std::make_shared<TextButton>(w, FIELD_H, frame, field, 12, 0);
}

std::shared_ptr<TextButton> plateButton(const std::string& caption, int w, int h, const char* plate)
{
    auto field = gc::text(24, w - 16, 0xFFFFFF, plat::TextAlign::CENTER);
    field->setWordWrap(true);
    auto button = std::make_shared<TextButton>(w, h, PlateButton::plate(plate), field);
    button->refresh(caption);
    return button;
}

} // namespace tav::guildui
