/*
 * Paints a raid entry into a single bitmap and repaints it when its raid, one of the raid's
 * pictures or the displayed second changes. The constructor loads the backgrounds for the entry's
 * type and, through loadPictures, the banner and guild mark of its raid; setInfo repeats only the
 * second part. setup creates the canvas, and refresh does nothing before that. update slides the
 * canvas and compares the remaining seconds with lastRestTime_, which refresh stores.
 */
#include "tav/lobby/RaidListItem.h"

#include "tav/common/EnemyTint.h"
#include "tav/common/RsrcManager.h"
#include "tav/data/GameSetting.h"
#include "tav/data/RaidBattleInfoWrapper.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/StartZoneButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <algorithm>
#include <cmath>

namespace tav {

namespace gc = panelcanvas;
using zokr::Zo;

namespace {

// Replaces the first occurrence only; a text without the mark comes back unchanged.
std::string replaced(std::string text, const std::string& mark, const std::string& value)
{
    if (const auto at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), value);
    return text;
}

// The boss name and picture number, none for a boss the settings do not know.
std::shared_ptr<RoboDef> bossOf(const RaidBattleInfoWrapper& info)
{
    return GameSetting::getRoboDef(info.indicateBossId());
}

} // namespace

RaidListItem::RaidListItem(int t, std::shared_ptr<RaidBattleInfoWrapper> raid, Callback callback)
    : type(t)
    , info(std::move(raid))
    , callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    // The backgrounds depend on the type, which is const, so they are loaded once here and survive
    // each change of raid.
    if (type == TYPE_MASTER) {
        assets.loadUI("mat_raidboss1", loads_->into("full"));
        assets.loadLocaleUI("mat_raidboss2", loads_->into("empty"));
    } else {
        assets.loadUI("mat_requestnotice1", loads_->into("full"));
        assets.loadLocaleUI("mat_requestnotice2", loads_->into("empty"));
    }
    loadPictures();
}

std::string RaidListItem::bannerPath(int32_t bossId)
{
    const auto def = GameSetting::getRoboDef(bossId);
    if (!def)
        return {};
    // A negative rsrc falls back to the boss id: rsrc -1 with id 12 gives banner12.png, while rsrc
    // 0 is a valid number and gives banner0.png.
    return "rsrc/raid/banner" + std::to_string(def->rsrc >= 0 ? def->rsrc : def->id) + ".png";
}

// Starts the loads that depend on the raid: the banner, tinted with the boss's enemyHSB, and the
// mark for a raid of a guild group. An entry without a raid, or with an unknown boss, requests no
// banner.
void RaidListItem::loadPictures()
{
    // A new set for each raid, so that a late banner of the raid shown before is never drawn.
    if (bannerLoads_)
        bannerLoads_->dispose();
    bannerLoads_ = std::make_shared<UiLoads>();
    if (!info)
        return;
    const auto def = bossOf(*info);
    const std::string path = bannerPath(info->indicateBossId());
    if (def && !path.empty()) {
        auto into = bannerLoads_->into("banner", [this](const UiLoads::Picture&) {
            // A picture that arrives before setup needs no redraw, since setup ends with a refresh
            // that picks it up.
            if (built_)
                refresh();
        });
        RsrcManager::loadFilteredBitmap(path, [into](const RsrcManager::Picture& picture) { into(picture); },
                                        plat::BitmapFilter(EnemyTint::createColorMatrixFilter(def->enemyHSB)));
    }
    if (const auto group = info->raidGroup(); group && group->guildRaidBattle)
        UiPorts::assetSource().loadLocaleUI("txt_raidboss_type1", bannerLoads_->into("guild", [this](const UiLoads::Picture&) {
            if (built_)
                refresh();
        }));
}

bool RaidListItem::isLoaded() const
{
    return loads_->done() && (!bannerLoads_ || bannerLoads_->done()) && ZoGroup::isLoaded();
}

void RaidListItem::setup()
{
    canvas_ = std::make_shared<zokr::ZoExtendedSprite>(0, 0);
    canvas_->mouseAccessible = true;
    canvas_->mousePressedCallback = guard([this](zokr::ZoExtendedSprite&, double, double) {
        // The raid is checked at the moment of the press, so a slot emptied by setInfo stops
        // answering without any change to this callback.
        if (info && callback_)
            callback_(*this);
    });
    add(canvas_);
    built_ = true;
    refresh();
}

void RaidListItem::setInfo(std::shared_ptr<RaidBattleInfoWrapper> raid)
{
    // The same raid keeps its pictures and is only redrawn; loading them again would drop the
    // banner until it came back.
    if (raid != info) {
        info = std::move(raid);
        loadPictures();
    }
    refresh();
}

int32_t RaidListItem::shownRestTime() const
{
    if (!info)
        return 0;
    return type == TYPE_MASTER ? info->restTime() : info->rescueRestTime();
}

// Dividing by 1000.0 keeps the fraction for the rounding up: 1500 ms reads as 2 seconds, so zero
// appears only when no time is left. Negative times count as 0.
std::string RaidListItem::countDownText(int32_t ms)
{
    return StartZoneButton::timeText(int32_t(std::ceil(std::max(0, ms) / 1000.0)));
}

// Compares the pointer, not the pixels. Holding the source in from keeps it alive, so a new
// picture cannot turn up at the same address and pass for the old one. The picture must not be
// null, and the returned reference shows the new content after the next rescale.
const plat::Bitmap& RaidListItem::ScaledPicture::of(const std::shared_ptr<const plat::Bitmap>& picture, int w, int h)
{
    if (picture != from || to.width() != w || to.height() != h) {
        from = picture;
        to = picture->scaled(w, h);
    }
    return to;
}

// Redraws the whole face from the back forward: fill, banner, frame over the banner, guild mark,
// then the texts. A picture that is not there yet is skipped, and its arrival brings another
// refresh in the banner's and the mark's case.
void RaidListItem::refresh()
{
    if (!canvas_)
        return;
    shownTexts_.clear();
    shownLines_.clear();
    const auto frame = loads_->get("full");
    if (!info) {
        // An empty slot is its own background alone: the frame of a held raid would make it look
        // like a row still waiting for its raid.
        plat::Bitmap face(WIDTH, HEIGHT);
        if (const auto empty = loads_->get("empty"); empty && !empty->empty())
            gc::drawAt(face, empty_.of(empty, WIDTH, HEIGHT), 0, 0);
        lastRestTime_ = -1;
        canvas_->overwrite(face);
        return;
    }
    plat::Bitmap face(WIDTH, HEIGHT, RAID_FILL);
    if (const auto banner = bannerLoads_ ? bannerLoads_->get("banner") : nullptr; banner && !banner->empty())
        gc::drawAt(face, banner_.of(banner, BANNER_WIDTH, BANNER_HEIGHT), BANNER_X, (HEIGHT - BANNER_HEIGHT) / 2.0);
    if (frame && !frame->empty())
        gc::drawAt(face, frame_.of(frame, WIDTH, HEIGHT), 0, 0);
    // The returned x is where the top line's text starts, so the mark and the text share that
    // line.
    const double topLineX = guildMark_.drawOn(face, bannerLoads_ ? bannerLoads_->get("guild") : nullptr, 30);

    const int32_t rest = shownRestTime();
    // Rounded the same way as the text on show, so update can tell when the drawn second is out of
    // date.
    lastRestTime_ = int32_t(std::ceil(rest / 1000.0));

    const std::string level = replaced(GameSetting::getUIText("raid.info.level.1"), "%1", std::to_string(info->level()));
    const auto def = bossOf(*info);
    // Draws one line and records its text and position together, so shownTexts_ and shownLines_
    // keep matching indexes. Both branches below write four lines; an unknown boss still adds an
    // empty name.
    auto write = [&](double size, uint32_t color, plat::TextAlign align, const std::string& value, double x, double y,
                     double width) {
        auto field = gc::text(size, width, color, align);
        gc::place(face, *field, value, x, y);
        shownTexts_.push_back(value);
        shownLines_.push_back(TextLine::of(*field));
    };
    // The lines keep inside the banner's border, short of its right edge.
    const double right = BANNER_X + BANNER_WIDTH - 4;
    // right is 22 + 256 - 4 = 274, which leaves the own raid's count-down 274 - 150 = 124 px.
    if (type == TYPE_MASTER) {
        const std::string label = GameSetting::getUIText("raid.button.label.escape");
        // A guild mark of long words (English's) leaves the caption no room before the count-down:
        // the two then take the level's line under the mark, and the level stands right of the mark.
        if (GuildRaidMark::crowds(30, topLineX, 17, label, 150)) {
            write(17, ESCAPE_COLOR, plat::TextAlign::LEFT, label, 30, 33, 150 - 30);
            write(17, 0xFFFFFFFF, plat::TextAlign::LEFT, countDownText(rest), 150, 33, right - 150);
            write(18, 0xFFFFFFFF, plat::TextAlign::RIGHT, level, topLineX, 13, right - topLineX);
        } else {
            write(17, ESCAPE_COLOR, plat::TextAlign::LEFT, label, topLineX, 13, 150 - topLineX);
            write(17, 0xFFFFFFFF, plat::TextAlign::LEFT, countDownText(rest), 150, 13, right - 150);
            write(18, 0xFFFFFFFF, plat::TextAlign::LEFT, level, 30, 33, right - 30);
        }
        write(23, 0xFFFFFFFF, plat::TextAlign::LEFT, def ? def->name : std::string(), 30, 54, right - 30);
    } else {
        write(21, 0xFFFFFFFF, plat::TextAlign::LEFT, replaced(GameSetting::getUIText("raid.info.from"), "%1", info->masterName()),
              topLineX, 12, right - topLineX);
        write(17, REST_COLOR, plat::TextAlign::LEFT, GameSetting::getUIText("raid.label.rest"), 30, 37, 200);
        write(21, 0xFFFFFFFF, plat::TextAlign::LEFT, countDownText(rest), 30, 57, 140);
        // Shares the count-down's line, aligned to the opposite edge.
        write(21, 0xFFFFFFFF, plat::TextAlign::RIGHT, level, 150, 57, right - 150);
    }
    canvas_->overwrite(face);
}

void RaidListItem::update()
{
    ZoGroup::update();
    // MOVE_WIDTH is covered in MOVE_TIME milliseconds: a frame of 0.016 s moves 0.016 * 1000 * 20
    // / 100 = 3.2 px. The clamps below stop the slide at 0 and 20.
    const double step = Zo::dt * 1000 * MOVE_WIDTH / MOVE_TIME;
    const double before = slide_;
    slide_ = selected ? std::min<double>(MOVE_WIDTH, slide_ + step) : std::max(0.0, slide_ - step);
    // Only the canvas moves inside the group; the entry's own x stays where the list put it.
    if (canvas_ && slide_ != before)
        canvas_->x = slide_;
    // Compares whole seconds, so the bitmap is painted about once a second and not on every frame.
    if (info && int32_t(std::ceil(shownRestTime() / 1000.0)) != lastRestTime_)
        refresh();
}

void RaidListItem::dispose()
{
    // Neither set of loads is a child of the group, so both are disposed here; the banner set's
    // callbacks also capture this.
    loads_->dispose();
    if (bannerLoads_)
        bannerLoads_->dispose();
    ZoGroup::dispose();
}

} // namespace tav
