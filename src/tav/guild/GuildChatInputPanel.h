// The guild chat's input: up to 120 characters; send hands on the text without its line breaks
// (only while 1 to 120 remain), cancel hands on none. Either way the panel closes first.
#pragma once

#include "tav/friends/map/TextFormDialog.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tav {

class GuildChatInputPanel : public TextFormDialog {
public:
    static constexpr int MAX_CHARACTERS = 120;

    using Callback = std::function<void(const std::optional<std::string>& text)>;

    explicit GuildChatInputPanel(Callback callback);
    static std::shared_ptr<GuildChatInputPanel> show(Callback callback);

    // Whether the text may be sent: 1 to 120 units once line breaks are removed.
    static bool sendable(const std::string& text);
    static std::string deleteBR(const std::string& text);

    void dispose() override;

protected:
    std::string title() const override;
    std::string description() const override { return ""; }
    int maxCharacters() const override { return MAX_CHARACTERS; }
    std::string lengthError(const std::string&) const override { return ""; }
    bool confirmable(const std::string& text) const override { return sendable(text); }
    void send(const std::string& text) override;

private:
    Callback callback_;
    bool answered_ = false;
};

} // namespace tav
