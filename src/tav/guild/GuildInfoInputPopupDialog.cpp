/*
 * Supplies the rules of a one-line text form for three kinds of text, with the kind in arguments_
 * choosing title, limits, error line and field settings. The checks are static and build on each
 * other: acceptable() decides whether OK works, and handedOn() what the callback receives. They
 * differ for a keyword, which OK takes at any length but hands on only when its length fits too.
 */
#include "tav/guild/GuildInfoInputPopupDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/ServletConstants.h"

#include "zokr/Zo.h"
#include "zokr/util/ZoUtf8.h"

namespace tav {

namespace {

// Used in the messages and for checking names and comments; the keyword check has its own minimum
// in ServletConstants, and the two must match for the hint to be true.
constexpr int MIN_LENGTH = 2;

// Each fill replaces the first placeholder left.
std::string fill(std::string text, const std::string& placeholder, const std::string& value)
{
    if (const size_t at = text.find(placeholder); at != std::string::npos)
        text.replace(at, placeholder.size(), value);
    return text;
}

} // namespace

GuildInfoInputPopupDialog::GuildInfoInputPopupDialog(Arguments arguments)
    : arguments_(std::move(arguments))
{
}

std::shared_ptr<GuildInfoInputPopupDialog> GuildInfoInputPopupDialog::show(int32_t kind, const std::string& text,
                                                                           std::function<void(const std::string&)> callback)
{
    auto dialog = std::make_shared<GuildInfoInputPopupDialog>(Arguments{kind, text, std::move(callback)});
    ZoUtil::pushState(dialog);
    return dialog;
}

// Any kind other than comment or keyword gets the limit of a name.
int GuildInfoInputPopupDialog::maxOf(int32_t kind)
{
    if (kind == KIND_COMMENT)
        return ServletConstants::GUILDCOMMENT_LENGTH_MAX;
    if (kind == KIND_KEYWORD)
        return ServletConstants::GUILDKEY_LENGTH_MAX;
    return ServletConstants::GUILDNAME_LENGTH_MAX;
}

// Both flags start true and each character can only clear them, so "" passes, while a mix of ASCII
// and half-width kana clears both and fails.
bool GuildInfoInputPopupDialog::isHalfWidth(const std::string& text)
{
    const auto codePoints = zokr::ZoUtf8::decode(text);
    bool ascii = true;
    bool halfKana = true;
    for (const char32_t c : codePoints) {
        ascii = ascii && c <= 0x7F;
        halfKana = halfKana && c >= 0xFF61 && c <= 0xFF9F;
    }
    return ascii || halfKana;
}

bool GuildInfoInputPopupDialog::isValidKeyword(const std::string& text)
{
    const size_t length = zokr::ZoUtf8::utf16Length(text);
    return isHalfWidth(text) && length >= size_t(ServletConstants::GUILDKEY_LENGTH_MIN)
           && length <= size_t(ServletConstants::GUILDKEY_LENGTH_MAX);
}

std::string GuildInfoInputPopupDialog::errorOf(int32_t kind, const std::string& text)
{
    const std::string max = std::to_string(maxOf(kind));
    // The keyword text is a standing hint that does not depend on the input. Its "%1" is filled
    // twice because fill() replaces one occurrence per call.
    if (kind == KIND_KEYWORD) {
        std::string hint = GameSetting::getUIText("guild.info.password.length");
        hint = fill(fill(hint, "%1", std::to_string(MIN_LENGTH)), "%1", std::to_string(MIN_LENGTH));
        return fill(hint, "%2", max);
    }
    // Length counts UTF-16 units, so a character outside the basic plane, such as most emoji,
    // counts as 2 and reaches the minimum alone.
    const size_t length = zokr::ZoUtf8::utf16Length(text);
    if (length >= size_t(MIN_LENGTH) && length <= size_t(maxOf(kind)))
        return "";
    return fill(fill(GameSetting::getUIText("friend.message.length"), "%1", std::to_string(MIN_LENGTH)), "%2", max);
}

bool GuildInfoInputPopupDialog::acceptable(int32_t kind, const std::string& text)
{
    return kind == KIND_KEYWORD ? isHalfWidth(text) : errorOf(kind, text).empty();
}

// The keyword "a" is half-width but too short, so OK accepts it and the callback gets "".
std::string GuildInfoInputPopupDialog::handedOn(int32_t kind, const std::string& text)
{
    if (kind == KIND_KEYWORD)
        return isValidKeyword(text) ? text : "";
    return text;
}

std::string GuildInfoInputPopupDialog::title() const
{
    const char* key = arguments_.kind == KIND_COMMENT   ? "guild.commnet.input.desc"
                      : arguments_.kind == KIND_KEYWORD ? "guild.password.input.desc"
                                                        : "guild.name.input.desc";
    return fill(fill(GameSetting::getUIText(key), "%1", std::to_string(MIN_LENGTH)), "%2", std::to_string(maxOf(arguments_.kind)));
}

void GuildInfoInputPopupDialog::adjustField(plat::TextInputOptions& options) const
{
    options.align = plat::TextInputOptions::Align::Left;
    if (arguments_.kind == KIND_KEYWORD) {
        // The field's restriction to letters and digits is narrower than isHalfWidth(), which also
        // lets punctuation and half-width kana through.
        options.keyboard = "email";
        options.restrict = "a-zA-Z0-9";
    }
}

void GuildInfoInputPopupDialog::send(const std::string& text)
{
    // The text is worked out and the callback copied before the pop, and keep holds the dialog
    // alive until the callback returns. The callback therefore runs with this dialog already off
    // the stack.
    auto keep = shared_from_this();
    const auto callback = arguments_.callback;
    const std::string handed = handedOn(arguments_.kind, text);
    zokr::Zo::popState();
    if (callback)
        callback(handed);
}

} // namespace tav
