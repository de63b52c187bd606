// The guild chat board of the own-guild screen: the column of chat pages, the write button, and
// the poll of the server for new lines at the rules' interval while the application has the
// focus and the player is neither writing nor re-making the guild. One poll is out at a time: a
// due moment while one waits (a slow or lost connection) sends nothing more. Every received line
// is kept in the device's record.
#pragma once

#include "tav/guild/GuildMessageHistoryGroup.h"

#include "zokr/ZoGroup.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tav {

class GuildChatInputPanel;
class TextButton;
class UiLoads;
class Value;

class GuildChatBourdPanel : public zokr::ZoGroup {
public:
    static constexpr int WIDTH = 465;
    static constexpr int HEIGHT = 620;
    static constexpr int COLUMN_WIDTH = WIDTH - 15;
    static constexpr int COLUMN_HEIGHT = HEIGHT - 165;
    static constexpr int COLUMN_Y = 70;

    using Page = GuildMessageHistoryArrayItem;

    GuildChatBourdPanel(Page::Lines lines, std::shared_ptr<const Page::Icons> icons, Page::Handler handler,
                        Page::FollowCallback follow, Page::MuteRefresh muteRefresh);

    bool isLoaded() const override;
    void setup();
    void update() override;
    void dispose() override;

    // Received lines: into the column (the handler hears of those about members), then kept.
    void addMessage(const Value& lines);
    void startUpdataChatLog() { polling_ = true; }
    void stopUpdataChatLog() { polling_ = false; }
    void disposeGuildChatInputPanel();

    // The chat lines of a reply, as the device keeps them.
    static Page::Lines linesOf(const Value& reply);
    // The poll's interval in ms.
    static int32_t interval();
    bool polling() const { return polling_; }
    bool pollWaiting() const { return pollWaiting_; }
    // The polls the board has sent (the connection's own resends of one not counted).
    int pollsSent() const { return pollsSent_; }
    const std::shared_ptr<GuildMessageHistoryGroup>& column() const { return column_; }
    const std::shared_ptr<TextButton>& writeButton() const { return write_; }
    const std::shared_ptr<GuildChatInputPanel>& inputPanel() const { return input_; }

private:
    void poll();
    void write();
    void written(const std::optional<std::string>& text);
    void sendLine(const std::string& text);

    Page::Lines lines_;
    std::shared_ptr<const Page::Icons> icons_;
    Page::Handler handler_;
    Page::FollowCallback follow_;
    Page::MuteRefresh muteRefresh_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<GuildMessageHistoryGroup> column_;
    std::shared_ptr<zokr::ZoGroup> scrollBar_;
    std::shared_ptr<TextButton> write_;
    std::shared_ptr<GuildChatInputPanel> input_;
    bool built_ = false;
    bool polling_ = true;
    bool pollWaiting_ = false;
    int pollsSent_ = 0;
    // Engine time: it only moves forward, whatever the device's clock does.
    uint32_t lastPoll_ = 0;
};

} // namespace tav
