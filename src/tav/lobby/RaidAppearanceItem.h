// One row of the raid appearance list: a boss group that appears for a limited time, with the days
// and time it has left, or a boss whose appearances are counted, with how many are left or the
// renewal notice once none are.
#pragma once

#include "tav/lobby/GuildRaidMark.h"
#include "tav/lobby/RaidListItem.h"
#include "tav/ui/TextLine.h"

#include "zokr/ZoSprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tav {

class RaidAppearNumData;
class RaidGroupDefWrapper;
class UiLoads;

class RaidAppearanceItem : public zokr::ZoSprite {
public:
    static constexpr int WIDTH = 300;
    static constexpr int HEIGHT = 95;
    static constexpr uint32_t SPENT_COVER = 0x66000000;
    // The boss banner is the raid list's, so the row's top line and title stand inside its border.
    static constexpr int BANNER_X = RaidListItem::BANNER_X;
    static constexpr int BANNER_WIDTH = RaidListItem::BANNER_WIDTH;
    static constexpr int BANNER_HEIGHT = RaidListItem::BANNER_HEIGHT;

    RaidAppearanceItem(int width, int height, std::shared_ptr<RaidGroupDefWrapper> group);
    RaidAppearanceItem(int width, int height, std::shared_ptr<RaidAppearNumData> count);

    bool isLoaded() const override;
    void setup();
    void update() override;
    void dispose() override;

    // s = ceil(ms / 1000) as the day text and hh:mm:ss: 90,061,500 ms is day 1 and 01:01:02.
    static std::vector<std::string> restPieces(double ms);
    // Whether a count row shows the renewal notice under its cover (no appearance left).
    bool spent() const;
    const std::vector<std::string>& shownTexts() const { return shownTexts_; }
    // Where each of the shown texts lies on the row, in the same order.
    const std::vector<TextLine>& shownLines() const { return shownLines_; }
    bool isGroupRow() const { return group_ != nullptr; }

private:
    void load();
    void draw(int64_t seconds);

    int width_;
    int height_;
    std::shared_ptr<RaidGroupDefWrapper> group_;
    std::shared_ptr<RaidAppearNumData> count_;
    std::shared_ptr<UiLoads> loads_;
    GuildRaidMark guildMark_;
    std::vector<std::string> shownTexts_;
    std::vector<TextLine> shownLines_;
    int64_t lastSeconds_ = 0;
    bool built_ = false;
};

} // namespace tav
