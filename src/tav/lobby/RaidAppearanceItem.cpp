/*
 * Paints one row of the raid appearance list into a single bitmap: banner, frame, guild mark, a
 * top line and the title. Either constructor sets one of group_ and count_ and leaves the other
 * null, and load() and draw() branch on that. Pictures are requested at construction and read back
 * by name from loads_. setup() draws the first face; for group rows update() draws again when the
 * count-down reaches another whole second, while count rows keep the face from setup().
 */
#include "tav/lobby/RaidAppearanceItem.h"

#include "tav/common/EnemyTint.h"
#include "tav/common/RsrcManager.h"
#include "tav/data/GameSetting.h"
#include "tav/data/RaidAppearNumData.h"
#include "tav/data/RaidGroupDefWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include <cmath>

namespace tav {

namespace gc = panelcanvas;

namespace {

// The top line and the title, as high as the raid list's top line and boss name.
constexpr double TOP_LINE_Y = 13;
constexpr double TITLE_Y = 54;
constexpr double LINE_X = 26;
// A guild mark whose words are long (English's is three times as wide as Japanese's) leaves its
// caption no room before the count-down; the line then stands under the mark, above the title,
// clear of both at the packaged font's line height.
constexpr double LOWER_LINE_Y = 27;
constexpr double CAPTION_SIZE = 17;

std::string twoDigits(int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

int32_t updateOffset()
{
    const auto& def = GameSetting::def;
    return def && def->rule ? def->rule->raidBossAppearNumUpdateTimeOffset : 0;
}

} // namespace

RaidAppearanceItem::RaidAppearanceItem(int width, int height, std::shared_ptr<RaidGroupDefWrapper> group)
    : ZoSprite(0, 0)
    , width_(width)
    , height_(height)
    , group_(std::move(group))
    , loads_(std::make_shared<UiLoads>())
{
    load();
}

RaidAppearanceItem::RaidAppearanceItem(int width, int height, std::shared_ptr<RaidAppearNumData> count)
    : ZoSprite(0, 0)
    , width_(width)
    , height_(height)
    , count_(std::move(count))
    , loads_(std::make_shared<UiLoads>())
{
    load();
}

void RaidAppearanceItem::load()
{
    UiPorts::assetSource().loadUI("mat_raidboss1", loads_->into("back"));
    bool guild = false;
    if (group_) {
        guild = group_->isGuildRaidBattle();
        // A boss the settings do not know has no banner; the row shows its texts alone.
        if (const auto boss = group_->getIndicateBossDef()) {
            auto into = loads_->into("banner");
            // A negative rsrc falls back to the boss's id: rsrc -1 with id 12 loads banner12.png,
            // rsrc 7 loads banner7.png whatever the id.
            RsrcManager::loadFilteredBitmap("rsrc/raid/banner" + std::to_string(boss->rsrc >= 0 ? boss->rsrc : boss->id) + ".png",
                                            into, plat::BitmapFilter(EnemyTint::createColorMatrixFilter(boss->enemyHSB)));
        }
    } else if (count_) {
        guild = count_->isGuildRaidBattle;
        RsrcManager::loadBitmap("rsrc/raid/banner" + std::to_string(count_->bannerId) + ".png", loads_->into("banner"));
    }
    if (guild)
        UiPorts::assetSource().loadLocaleUI("txt_raidboss_type1", loads_->into("guild"));
}

bool RaidAppearanceItem::isLoaded() const { return loads_->done(); }

std::vector<std::string> RaidAppearanceItem::restPieces(double ms)
{
    // Rounded up, so the last part of a second still shows as 1. 93784500 ms gives 93785 s, which
    // is 1 day, then "02", ":", "03", ":", "05". A time below zero shows as zero.
    const int64_t s = int64_t(std::ceil(std::max(0.0, ms) / 1000));
    const int64_t d = s / 86400;
    const int64_t h = (s - 86400 * d) / 3600;
    const int64_t m = (s - 86400 * d - 3600 * h) / 60;
    return {GameSetting::replaceFirst(GameSetting::getUIText("raid.dialog.label.appearance.day"), "%1", std::to_string(d)),
            twoDigits(h), ":", twoDigits(m), ":", twoDigits(s % 60)};
}

bool RaidAppearanceItem::spent() const
{
    // A group row is never spent, nor is a count marked NOT_COUNTED.
    return count_ && count_->restNum <= 0 && count_->restNum != RaidAppearNumData::NOT_COUNTED;
}

void RaidAppearanceItem::setup()
{
    // update() leaves the row alone until this is set, so no face is drawn before setup().
    built_ = true;
    // Rounded as in update(), so an update within the same second does not draw again.
    lastSeconds_ = group_ ? int64_t(std::ceil(group_->getRestTime() / 1000)) : 0;
    draw(lastSeconds_);
}

void RaidAppearanceItem::draw(int64_t seconds)
{
    plat::Bitmap face(width_, height_, 0xD0203048);
    if (const auto banner = loads_->get("banner"); banner && !banner->empty())
        gc::drawAt(face, banner->scaled(BANNER_WIDTH, BANNER_HEIGHT), BANNER_X, (height_ - BANNER_HEIGHT) / 2.0);
    // The frame goes over the banner, stretched to the whole row; either picture is left out when
    // it is null or empty.
    if (const auto back = loads_->get("back"); back && !back->empty())
        gc::drawAt(face, back->scaled(width_, height_), 0, 0);
    const double besideMark = guildMark_.drawOn(face, loads_->get("guild"), LINE_X);
    // draw() runs again as the clock moves, so the records of the last face must go or they would
    // pile up.
    shownTexts_.clear();
    shownLines_.clear();
    auto write = [&](double size, uint32_t color, const std::string& value, double x, double y, double w) {
        auto field = gc::text(size, w, color);
        gc::place(face, *field, value, x, y);
        shownTexts_.push_back(value);
        shownLines_.push_back(TextLine::of(*field));
    };
    // The lines keep inside the banner's border, short of its right edge.
    const double right = BANNER_X + BANNER_WIDTH - 4;
    // The top line's caption, and where the text after it starts.
    std::string caption;
    // Stays at the right border when no text follows the caption. The 130 and 180 set below are
    // also the x of the day text and of the rest number, so each pair must change together.
    double captionEnd = right;
    if (spent()) {
        caption = GameSetting::replaceFirst(GameSetting::getUIText("raid.dialog.label.appearance.rest.num.next"), "%1",
                                            std::to_string(updateOffset()));
    } else if (group_) {
        caption = GameSetting::getUIText("raid.dialog.label.appearance.rest");
        captionEnd = 130;
    } else if (count_ && count_->restNum > 0) {
        caption = GameSetting::getUIText("raid.dialog.label.appearance.rest.num.desc");
        captionEnd = 180;
    }
    // When the mark crowds the caption, the line drops from y 13 to 27 and starts at 26 instead of
    // after the mark; the value behind the caption keeps its x and follows only in y.
    const bool underMark = GuildRaidMark::crowds(LINE_X, besideMark, CAPTION_SIZE, caption, captionEnd);
    const double lineX = underMark ? LINE_X : besideMark;
    const double lineY = underMark ? LOWER_LINE_Y : TOP_LINE_Y;
    const auto boss = group_ ? group_->getIndicateBossDef() : nullptr;
    const std::string title = group_ ? (boss ? boss->name : std::string()) : count_ ? count_->bannerName : std::string();
    if (group_) {
        write(CAPTION_SIZE, 0xFFFFD24C, caption, lineX, lineY, captionEnd - lineX);
        const auto pieces = restPieces(double(seconds) * 1000);
        // The seconds end inside the banner's right border.
        const double places[] = {130, 174, 200, 210, 236, 246};
        // The day text gets 44, the gap from 130 to 174; after it two digits take a step of 26 and
        // a colon 10. places needs an entry for each of the six pieces restPieces() returns.
        for (size_t i = 0; i < pieces.size(); ++i)
            write(18, 0xFFFFFFFF, pieces[i], places[i], lineY, i == 0 ? 44 : 30);
    } else if (count_ && count_->restNum > 0) {
        write(CAPTION_SIZE, 0xFFFFD24C, caption, lineX, lineY, captionEnd - lineX);
        write(18, 0xFFFFFFFF,
              GameSetting::replaceFirst(GameSetting::getUIText("raid.dialog.label.appearance.rest.num"), "%1", std::to_string(count_->restNum)),
              180, lineY, right - 180);
    }
    // A count that is neither spent nor above zero gets this title and no top line.
    write(23, 0xFFFFFFFF, title, LINE_X, TITLE_Y, right - LINE_X);
    if (spent()) {
        // The cover lies over banner, frame and title, so the caption is written only after it to
        // stay on top.
        gc::drawAt(face, gc::box(width_, height_, SPENT_COVER), 0, 0);
        write(CAPTION_SIZE, 0xFFFFFFFF, caption, lineX, lineY, right - lineX);
    }
    overwrite(face);
}

void RaidAppearanceItem::update()
{
    ZoSprite::update();
    if (!built_ || !group_)
        return;
    const int64_t seconds = int64_t(std::ceil(group_->getRestTime() / 1000));
    // Without this test the whole face would be composed again on every update().
    if (seconds != lastSeconds_) {
        lastSeconds_ = seconds;
        draw(seconds);
    }
}

void RaidAppearanceItem::dispose()
{
    loads_->dispose();
    ZoSprite::dispose();
}

} // namespace tav
