// One entry of the raid list: the own raid or one rescue request, with the boss banner, the owner
// or the boss, the raid level and a live count-down, or an empty slot. A selected entry slides out
// to the right; a press on an entry holding a raid tells the list.
#pragma once

#include "tav/lobby/GuildRaidMark.h"
#include "tav/ui/TextLine.h"

#include "zokr/ZoGroup.h"

#include "platform/bitmap/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zokr {
class ZoExtendedSprite;
}

namespace tav {

class RaidBattleInfoWrapper;
class UiLoads;

class RaidListItem : public zokr::ZoGroup {
public:
    static constexpr int TYPE_MASTER = 0;
    static constexpr int TYPE_RESCUE = 1;
    static constexpr int MOVE_WIDTH = 20;
    static constexpr int MOVE_TIME = 100;
    static constexpr int WIDTH = 300;
    static constexpr int HEIGHT = 95;
    // The boss banner on the row: tall enough that the row's three lines stand inside its border,
    // and short enough to stay inside the row's frame.
    static constexpr int BANNER_X = 22;
    static constexpr int BANNER_WIDTH = 256;
    static constexpr int BANNER_HEIGHT = 76;
    static constexpr uint32_t RAID_FILL = 0xD0203048;
    static constexpr uint32_t ESCAPE_COLOR = 0xFFFF794C;
    static constexpr uint32_t REST_COLOR = 0xFFFFD24C;
    using Callback = std::function<void(RaidListItem& item)>;

    RaidListItem(int type, std::shared_ptr<RaidBattleInfoWrapper> info, Callback callback);

    bool isLoaded() const override;
    void setup();
    // Shows another raid (or none) with its own banner and mark, and redraws.
    void setInfo(std::shared_ptr<RaidBattleInfoWrapper> info);
    void refresh();
    void update() override;
    void dispose() override;

    // ceil(ms / 1000) as hours, minutes and seconds: 1 ms reads 00:00:01.
    static std::string countDownText(int32_t ms);
    // The count-down this entry shows: the own raid's escape time or the request's rest time.
    int32_t shownRestTime() const;
    // The path of a boss's banner; none for a boss the settings do not know.
    static std::string bannerPath(int32_t bossId);

    const int type;
    std::shared_ptr<RaidBattleInfoWrapper> info;
    bool selected = false;
    // The texts of the last drawing, top to bottom, and where each one's line lies on the entry.
    const std::vector<std::string>& shownTexts() const { return shownTexts_; }
    const std::vector<TextLine>& shownLines() const { return shownLines_; }
    double slide() const { return slide_; }
    const std::shared_ptr<zokr::ZoExtendedSprite>& canvas() const { return canvas_; }

private:
    // A picture stretched to a size, made again only when the picture or the size changes: the
    // entry is redrawn every second of its count-down.
    struct ScaledPicture {
        std::shared_ptr<const plat::Bitmap> from;
        plat::Bitmap to;
        const plat::Bitmap& of(const std::shared_ptr<const plat::Bitmap>& picture, int w, int h);
    };

    void loadPictures();

    Callback callback_;
    std::shared_ptr<UiLoads> loads_;
    std::shared_ptr<UiLoads> bannerLoads_;
    std::shared_ptr<zokr::ZoExtendedSprite> canvas_;
    std::vector<std::string> shownTexts_;
    std::vector<TextLine> shownLines_;
    ScaledPicture frame_;
    ScaledPicture empty_;
    ScaledPicture banner_;
    GuildRaidMark guildMark_;
    int32_t lastRestTime_ = -1;
    double slide_ = 0;
    bool built_ = false;
};

} // namespace tav
