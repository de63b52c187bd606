#include "tav/guild/GuildChatInputPanel.h"

#include "tav/common/ZoUtil.h"
#include "tav/friends/map/PlayerText.h"
#include "tav/guild/GuildUi.h"

#include "zokr/Zo.h"
#include "zokr/util/ZoUtf8.h"

namespace tav {

GuildChatInputPanel::GuildChatInputPanel(Callback callback)
    : callback_(std::move(callback))
{
}

std::shared_ptr<GuildChatInputPanel> GuildChatInputPanel::show(Callback callback)
{
    auto panel = std::make_shared<GuildChatInputPanel>(std::move(callback));
    ZoUtil::pushState(panel);
    return panel;
}

std::string GuildChatInputPanel::deleteBR(const std::string& text) { return PlayerText::deleteBR(text); }

bool GuildChatInputPanel::sendable(const std::string& text)
{
    const size_t length = zokr::ZoUtf8::utf16Length(deleteBR(text));
    return length >= 1 && length <= size_t(MAX_CHARACTERS);
}

std::string GuildChatInputPanel::title() const
{
    return guildui::fill(guildui::text("guild.chatinput.title"), std::to_string(MAX_CHARACTERS));
}

void GuildChatInputPanel::send(const std::string& text)
{
    answered_ = true;
    auto keep = shared_from_this();
    const auto callback = callback_;
    zokr::Zo::popState();
    if (callback)
        callback(deleteBR(text));
}

void GuildChatInputPanel::dispose()
{
    // Closed by its cancel button: the board hears of no text.
    if (!answered_) {
        answered_ = true;
        if (const auto callback = callback_)
            callback(std::nullopt);
    }
    TextFormDialog::dispose();
}

} // namespace tav
