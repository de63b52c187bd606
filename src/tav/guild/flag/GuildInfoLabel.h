// A guild's face where the board, the join dialog and the own-guild screen show it: the flag at the
// left, the name on a strip, the comment in a speech bubble, the key icon when joining asks for a
// keyword and, on the join dialog, the member count against the limit.
#pragma once

#include "tav/data/compati/GuildData.h"

#include "zokr/ZoGroup.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zokr {
class ZoSprite;
}

namespace tav {

class GuildFlagContainer;

class GuildInfoLabel : public zokr::ZoGroup {
public:
    static constexpr int WIDTH = 615;
    static constexpr int HEIGHT = 125;
    // Type 1 (an invitation) never shows the key icon.
    static constexpr int32_t TYPE_JOIN = 0;
    static constexpr int32_t TYPE_INVITATION = 1;
    // The comment wraps within this width; the name is one line.
    static constexpr int COMMENT_WIDTH = 280;
    static constexpr size_t NAME_CHARACTERS = 14;

    GuildInfoLabel(int width, int height, std::shared_ptr<GuildData> guild, bool isBoard, int32_t type = TYPE_JOIN);

    bool isLoaded() const override;
    void setup();
    void updateGuildInfo(std::shared_ptr<GuildData> guild);
    void dispose() override;

    // What the panel shows, as drawn last.
    bool showsKeyIcon() const;
    std::string memberCountText() const;
    const std::string& shownName() const { return shownName_; }
    const std::string& shownComment() const { return shownComment_; }
    const std::shared_ptr<GuildData>& guild() const { return guild_; }
    const std::shared_ptr<GuildFlagContainer>& flag() const { return flag_; }
    const std::shared_ptr<zokr::ZoSprite>& canvas() const { return canvas_; }

private:
    int panelWidth_;
    int panelHeight_;
    std::shared_ptr<GuildData> guild_;
    bool isBoard_;
    int32_t type_;
    std::shared_ptr<GuildFlagContainer> flag_;
    std::shared_ptr<zokr::ZoSprite> canvas_;
    std::string shownName_;
    std::string shownComment_;
};

} // namespace tav
