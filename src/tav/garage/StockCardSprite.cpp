/*
 * Draws a robo's card as one bitmap out of shared cached pieces and keeps the sprites lying over
 * it in step. setup starts the picture loads; once isLoaded is true, refresh composes the canvas
 * from those pictures and the flags given to setCardDragDisabled, and shows or hides the marks.
 * update then runs each frame: it moves the overlay sprites to the card's place, steps the
 * alternation and judges whether a press is still a tap or has become a drag. The overlays live in
 * groups the card is handed, so dispose must take them out again.
 */
#include "tav/garage/StockCardSprite.h"

#include "tav/data/GameSetting.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/garage/CardListContainer.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/CardCost.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/GradeSprite.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoState.h"
#include "zokr/ex/ZoMouseControl.h"
#include "zokr/render/ZoBlendMode.h"

#include "platform/bitmap/TextWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {

constexpr int DOTLINE_WIDTH = 209;
constexpr int BAND_HEIGHT = 43;
constexpr double COLUMN_X = 116;
// The column ends at 116 + 94 = 210, six pixels short of the card's right edge.
constexpr double COLUMN_WIDTH = 94;
constexpr double LEVEL_CAPTION_Y = 64;
// Two pixels above the caption, whose text is smaller; levelRow uses only this difference between
// the two.
constexpr double LEVEL_VALUE_Y = 62;
// Where the level's digits end and its "/" maximum begins, from the row's left: room for the
// caption and three digits.
constexpr double LEVEL_SLASH_X = 52;
constexpr int LEVEL_STRIP_WIDTH = 170;
constexpr int LEVEL_STRIP_HEIGHT = 35;
constexpr double LEVEL_STRIP_FROM_RIGHT = 110;
constexpr double LEVEL_STRIP_DOWN = 55;
constexpr double READY_FROM_RIGHT = 105;
constexpr double READY_DOWN = 62;

std::string rangePicture(const RoboDataWrapper& robo)
{
    return robo.isMaterial() ? "paramtype_exp" : "rangetype_" + std::to_string(robo.getRangeType());
}

bool inGroup(const std::shared_ptr<zokr::ZoSprite>& mark)
{
    // A hidden mark keeps its sprite for the next time, so the pointer alone does not tell whether
    // it is shown.
    return mark && mark->exists && mark->parent() != nullptr;
}

// What the cards stamp alike, made once for all of them: a page of thirty shares its frames and
// captions, and most of its numbers and names, with the cards before it. Each piece is drawn as it
// was made, so a card comes out the very same as one composed from scratch.
struct Stamps {
    // The frame, the dotted separators and the bottom band every card starts from, with the
    // pictures it was made of.
    struct Base {
        // These three pictures serve as the key of the canvas: base() draws it anew when one of
        // them no longer matches.
        CommonUIDesc::Picture frame;
        CommonUIDesc::Picture band;
        UiLoads::Picture dotline;
        plat::Bitmap canvas;
    };
    // Index 1 is the material robos' base, 0 the others'; each stays empty until a card of its
    // kind is composed.
    std::optional<Base> bases[2];
    CommonUIDesc::Picture coverPicture;
    plat::Bitmap cover;
    std::map<std::string, gc::KeptText> texts;
};

// Enough for every caption, number and robo name of a large collection; past it they start over.
constexpr size_t TEXTS_KEPT = 1024;

Stamps& stamps()
{
    // Built on the first call, so it does not depend on the order in which other statics are
    // initialised.
    static Stamps kept;
    return kept;
}

// The separators' picture as the base was made with. A screen's cards share one loaded picture, but
// the next screen's load may bring the same pixels anew: those are compared once, and the base
// then keeps the new picture, so that the cards after it meet the very same one.
bool sameDotline(UiLoads::Picture& kept, const UiLoads::Picture& line)
{
    // Two nulls match here too, so a base made without separators is found again.
    if (kept == line)
        return true;
    if (!kept || !line || kept->width() != line->width() || kept->height() != line->height()
        || kept->pixels() != line->pixels())
        return false;
    kept = line;
    return true;
}

// The frame (the material robos' own or the others'), the three dotted separators and the band.
const plat::Bitmap& base(bool material, const UiLoads::Picture& dotline)
{
    const auto frame = CommonUIDesc::builtIn(material ? "mat_unit_exp" : "mat_unit");
    const auto band = CommonUIDesc::builtIn("mat_unit_black2");
    auto& kept = stamps().bases[material ? 1 : 0];
    // A missing and an empty picture both become null. A base made before the separators were
    // there is thus redrawn once a real picture comes.
    const UiLoads::Picture line = dotline && !dotline->empty() ? dotline : nullptr;
    if (kept && kept->frame == frame && kept->band == band && sameDotline(kept->dotline, line))
        return kept->canvas;
    plat::Bitmap canvas
        = gc::frame(material ? "mat_unit_exp" : "mat_unit", 16, StockCardSprite::WIDTH, StockCardSprite::HEIGHT);
    if (line) {
        // Each number is the distance of a line's middle from the card's bottom: 38 gives y = 168
        // - 38 = 130, then 93 and 58.
        for (int above : {38, 75, 110}) {
            plat::Bitmap strip(DOTLINE_WIDTH, line->height());
            // Tiles the picture across the strip, the last copy cut off at its end: one 50 wide
            // lands at 0, 50, 100, 150 and 200 of 209. A zero width would never end the loop,
            // hence the check for empty above.
            for (int x = 0; x < DOTLINE_WIDTH; x += line->width())
                gc::drawAt(strip, *line, x, 0);
            gc::drawAt(canvas, strip, (StockCardSprite::WIDTH - DOTLINE_WIDTH) / 2.0,
                StockCardSprite::HEIGHT - above - strip.height() / 2.0);
        }
    }
    gc::drawAt(canvas, gc::frame("mat_unit_black2", 15, StockCardSprite::WIDTH, BAND_HEIGHT), 0,
        StockCardSprite::HEIGHT - BAND_HEIGHT, 0.15);
    // The returned reference points into the cache and holds until this kind's base is redrawn or
    // the stamps are reset, so a caller copies it before drawing on it.
    kept = Stamps::Base{frame, band, line, std::move(canvas)};
    return kept->canvas;
}

// The darkening cover of a card that may not be touched.
const plat::Bitmap& cover()
{
    const auto picture = CommonUIDesc::builtIn("mat_unit_black");
    auto& kept = stamps();
    // The frame is built again only when the built-in picture is another one than last time.
    if (kept.coverPicture != picture) {
        kept.cover = gc::frame("mat_unit_black", 16, StockCardSprite::WIDTH, StockCardSprite::HEIGHT);
        kept.coverPicture = picture;
    }
    return kept.cover;
}

// The text as a field of the kit's (gc::text) renders it.
const gc::KeptText& text(
    double size, double width, uint32_t color, plat::TextAlign align, bool glow, const std::string& value)
{
    // The font name is part of the key, so texts made with another font are not found by mistake.
    std::string key = CommonUIDesc::gothicFontName;
    // All five settings pass through double to share one loop; a 32-bit colour fits in it exactly.
    // The separator keeps neighbouring fields apart, and the value goes last, so nothing in it can
    // be taken for a setting.
    for (double number : {size, width, double(color), double(int(align)), double(glow)})
        key += "\x1f" + std::to_string(number);
    key += "\x1f" + value;
    auto& texts = stamps().texts;
    if (const auto it = texts.find(key); it != texts.end()) {
        // Drawn again all the same, for whoever watches the texts shown.
        if (plat::TextWatch::drawn && !value.empty())
            plat::TextWatch::drawn(value);
        return it->second;
    }
    // Clearing ends the references handed out before, so a caller must place its text before
    // asking for another. Mere insertion into a map leaves them valid.
    if (texts.size() >= TEXTS_KEPT)
        texts.clear();
    const auto field = gc::text(size, width, color, align, glow);
    return texts.emplace(std::move(key), gc::keep(*field, value)).first->second;
}

} // namespace

void StockCardSprite::resetForTests()
{
    stamps() = Stamps{};
}

StockCardSprite::StockCardSprite(std::shared_ptr<zokr::ZoGroup> lightGroup,
                                 std::shared_ptr<zokr::ZoGroup> lightOverGroup,
                                 std::shared_ptr<zokr::ZoGroup> evoInfoGroup, bool darkenEnabled)
    : zokr::ZoExtendedSprite(0, 0)
    , lightGroup_(std::move(lightGroup))
    , lightOverGroup_(std::move(lightOverGroup))
    , evoInfoGroup_(std::move(evoInfoGroup))
    , darkenEnabled_(darkenEnabled)
    , loads_(std::make_shared<UiLoads>())
{
    width = WIDTH;
    height = HEIGHT;
    // The card moves with its scrolling list; only its own slop rule cancels a press.
    releaseOnLeftDisabled = true;
    mouseAccessible = true;
    mouseReleasedCallback = [this](zokr::ZoExtendedSprite&, double x, double y) {
        // update sets canceledAfterPressed when the press has travelled too far, and startDrag
        // sets it for a drag.
        if (canceledAfterPressed || clickDisabled_ || !cardClickedCallback)
            return;
        if (list_ && copy_ && copy_->mouseDragging)
            return;
        // The callback gets the point relative to the card: a release at x 130 on a card standing
        // at 100 reports 30.
        cardClickedCallback(*this, x - globalX(), y - globalY());
    };
}

void StockCardSprite::setup(std::shared_ptr<RoboData> record, CardListContainer* list, bool reinforced)
{
    setup(std::make_shared<RoboDataWrapper>(std::move(record)), list, reinforced);
}

// The robo must not be null, as its id and range are read at once. The list is not owned and is
// called when a drag starts and ends, so it has to outlive those calls.
void StockCardSprite::setup(std::shared_ptr<RoboDataWrapper> robo, CardListContainer* list, bool reinforced)
{
    robodata = std::move(robo);
    list_ = list;
    reinforced_ = reinforced;
    // A blank canvas gives the card its full size while the pictures load; compose replaces it at
    // the first refresh.
    load(plat::Bitmap(WIDTH, HEIGHT));
    loadPicture();
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    for (const char* name : {"cg_use", "txt_poweruptarget", "txt_material", "txt_evook"})
        assets.loadLocaleUI(name, loads_->into(name));
    // Stored under the fixed key "range", so compose can fetch it without knowing which range type
    // was loaded.
    assets.loadLocaleUI(rangePicture(*robodata), loads_->into("range"));
}

void StockCardSprite::loadPicture()
{
    // A count and not a flag, because redrawCard may start a load while an earlier one is still
    // out. It rises before the call, so a load that answers at once brings it back to zero.
    ++picturePending_;
    UiPorts::assetSource().loadCard(robodata->roboId(), loads_->into("card", [this](const UiLoads::Picture& picture) {
        --picturePending_;
        // A failed load leaves an empty bitmap, which compose and startDrag test for. Nothing is
        // redrawn here: the new picture shows at the next refresh.
        picture_ = picture ? stampedPicture(*picture, *robodata) : plat::Bitmap();
    }));
}

plat::Bitmap StockCardSprite::stampedPicture(const plat::Bitmap& picture, const RoboDataWrapper& robo)
{
    // Stamps go on a copy, as the source picture is not ours to change. A material robo's picture
    // or an empty one is returned unstamped.
    plat::Bitmap face = picture;
    if (robo.isMaterial() || face.empty())
        return face;
    CardCost::stamp(face, robo.getCost());
    const GradeSprite grade(robo.getEvolution(), true);
    gc::drawAt(face, grade.bitmap(), 49, 31);
    return face;
}

bool StockCardSprite::isLoaded() const
{
    return loads_->done() && picturePending_ == 0 && !disposed;
}

// Stores all the flags before the single refresh, so the card is composed once and never from a
// half-changed set. combineUsed below 0 shows no combine mark, 0 the target mark, 1 or more the
// material mark.
void StockCardSprite::setCardDragDisabled(bool dragDisabled, bool clickDisabled, bool organized, bool organizeEnabled,
                                          bool favorite, int combineUsed)
{
    dragDisabled_ = dragDisabled;
    clickDisabled_ = clickDisabled;
    organized_ = organized;
    organizeEnabled_ = organizeEnabled;
    favorite_ = favorite;
    combineUsed_ = combineUsed;
    refresh();
}

void StockCardSprite::refresh()
{
    // Harmless before setup and after dispose: there is nothing to draw then.
    if (disposed || !robodata)
        return;
    compose();
    showMark(inDeckMark_, "cg_use", organized_);
    showMark(targetMark_, "txt_poweruptarget", combineUsed_ == 0);
    showMark(materialMark_, "txt_material", combineUsed_ >= 1);
    refreshAlternation();
    // Comes after the marks and the alternation, since those steps may have just created sprites
    // at 0, 0. Setting refreshed_ afterwards lets update start to judge presses.
    placeMarks();
    refreshed_ = true;
}

void StockCardSprite::compose()
{
    const RoboDataWrapper& robo = *robodata;
    const bool material = robo.isMaterial();
    plat::Bitmap canvas = base(material, loads_->get("dotline"));
    if (!picture_.empty())
        gc::drawAt(canvas, picture_, PICTURE_X, PICTURE_Y);

    shownLevel_ = material ? "" : std::to_string(robo.getLevel()) + "/" + std::to_string(robo.getMaxLevel());
    if (!material) {
        gc::place(canvas, text(18, COLUMN_WIDTH, 0xFFFFFFFF, plat::TextAlign::LEFT, true, robo.getParamLabel()), COLUMN_X,
            36);
        // A robo ready for its grade evolution shows its level row in the alternation instead.
        if (!alternates())
            gc::drawAt(canvas, levelRow(int(COLUMN_WIDTH), 40, 0, 0), COLUMN_X, LEVEL_VALUE_Y);
        gc::place(canvas,
            text(16, COLUMN_WIDTH, 0xFFFFFFFF, plat::TextAlign::LEFT, true,
                GameSetting::getUIText("garage.robo.label.draw")),
            COLUMN_X, 100);
        // Shares its box with the caption above: one is aligned left, the other right, so both
        // read as one row.
        gc::place(canvas,
            text(18, COLUMN_WIDTH, 0xFFFFFFFF, plat::TextAlign::RIGHT, true, std::to_string(robo.getAppearNum())),
            COLUMN_X, 100);
    } else {
        gc::place(canvas,
            text(16, COLUMN_WIDTH, MATERIAL_TEXT_COLOR, plat::TextAlign::LEFT, false,
                GameSetting::getUIText("garage.robo.sally.disable")),
            COLUMN_X, 62);
    }

    const auto& name = text(18, WIDTH - 8, 0xFFFFFFFF, plat::TextAlign::CENTER, true, robo.name());
    // Centres the name in the band by its real height: the band starts at 168 - 43 = 125, so a
    // text 27 high stands at 125 + 8 = 133.
    gc::place(canvas, name, 4, HEIGHT - BAND_HEIGHT + (BAND_HEIGHT - name.height) / 2);

    // Placed from the right edge, so pictures of different widths line up there: one 40 wide on an
    // ordinary card starts at 216 - 20 - 40 = 156.
    if (const auto range = loads_->get("range"); range && !range->empty())
        gc::drawAt(canvas, *range, WIDTH - (material ? 13 : 20) - range->width(), 5);
    // The key sits two pixels inside the picture's lower left corner, so without a picture it has
    // no place and is left out.
    if (favorite_ && !picture_.empty())
        if (const auto key = CommonUIDesc::builtIn("ico_key2"); key && !key->bitmap.empty())
            gc::drawAt(canvas, key->bitmap, PICTURE_X + 2, PICTURE_Y + picture_.height() - key->bitmap.height() - 2);
    // Drawn last to darken everything on the canvas. The marks are sprites of their own and keep
    // their brightness.
    if (dragDisabled_ && darkenEnabled_)
        gc::drawAt(canvas, cover(), 0, 0, 0.5);
    load(canvas);
}

// x and y say where the level goes within the row; the caption follows two pixels lower. compose
// asks for a row the size of the column, the alternation for a larger strip with an inset.
plat::Bitmap StockCardSprite::levelRow(int width, int height, double x, double y) const
{
    plat::Bitmap row(width, height);
    gc::place(row,
        text(16, COLUMN_WIDTH, LEVEL_COLOR, plat::TextAlign::LEFT, true,
            GameSetting::getUIText("garage.robo.label.level")),
        x, y + LEVEL_CAPTION_Y - LEVEL_VALUE_Y);
    // One row, as a player reads it: the caption, the level right-aligned against its maximum.
    const RoboDataWrapper& robo = *robodata;
    const double valueY = y;
    gc::place(row, text(18, LEVEL_SLASH_X, 0xFFFFFFFF, plat::TextAlign::RIGHT, true, std::to_string(robo.getLevel())), x,
        valueY);
    // Starting two gutters early makes the texts meet: the digits end one gutter before 52, and
    // the slash, one gutter inside its own field, begins at that same point. The added width keeps
    // the field's right end at the column's 94.
    gc::place(row,
        text(18, COLUMN_WIDTH - LEVEL_SLASH_X + 2 * plat::TextField::GUTTER, 0xFFFFFFFF, plat::TextAlign::LEFT, true,
            "/" + std::to_string(robo.getMaxLevel())),
        x + LEVEL_SLASH_X - 2 * plat::TextField::GUTTER, valueY);
    return row;
}

bool StockCardSprite::alternates() const
{
    return evoInfoGroup_ && robodata && !robodata->isMaterial() && robodata->isGradeEvolution();
}

void StockCardSprite::refreshAlternation()
{
    if (!alternates()) {
        // The sprites are destroyed but not let go, so a later refresh can revive them.
        for (auto* sprite : {&levelSprite_, &readySprite_})
            if (*sprite)
                (*sprite)->destroy();
        alternation_ = ALTERNATION_IDLE;
        return;
    }
    if (!levelSprite_) {
        // The row stands where the canvas would draw it, on a strip reaching left of the column.
        const double inset = COLUMN_X - (WIDTH - LEVEL_STRIP_FROM_RIGHT);
        levelSprite_ = std::make_shared<zokr::ZoSprite>(0, 0);
        // The strip's left edge is at 216 - 110 = 106 and its top at 55, so the row goes 116 - 106
        // = 10 in and 62 - 55 = 7 down.
        levelSprite_->load(levelRow(LEVEL_STRIP_WIDTH, LEVEL_STRIP_HEIGHT, inset, LEVEL_VALUE_Y - LEVEL_STRIP_DOWN));
        readySprite_ = std::make_shared<zokr::ZoSprite>(0, 0);
        const auto ready = loads_->get("txt_evook");
        readySprite_->load(ready && !ready->empty() ? *ready : plat::Bitmap(90, 30, 0xCCF0C040));
        evoInfoGroup_->add(levelSprite_);
        evoInfoGroup_->add(readySprite_);
    } else {
        // The level may have changed since, so the row is drawn again; the ready picture does not
        // depend on the robo's numbers.
        levelSprite_->load(levelRow(LEVEL_STRIP_WIDTH, LEVEL_STRIP_HEIGHT, COLUMN_X - (WIDTH - LEVEL_STRIP_FROM_RIGHT),
                                    LEVEL_VALUE_Y - LEVEL_STRIP_DOWN));
    }
    for (const auto& sprite : {levelSprite_, readySprite_}) {
        sprite->revive();
        sprite->setAlpha(0);
    }
    alternation_ = ALTERNATION_IDLE;
}

void StockCardSprite::hold(int next)
{
    // This state has no case in stepAlternation, so both sprites stay as they are until the
    // callback moves on.
    alternation_ = ALTERNATION_HOLD;
    Zo::scheduleCallback(ALTERNATION_HOLD_MS, guard([this, next] {
        // A refresh in between started the alternation over.
        if (alternation_ != ALTERNATION_IDLE)
            alternation_ = next;
    }));
}

void StockCardSprite::stepAlternation()
{
    if (!levelSprite_ || !levelSprite_->exists)
        return;
    // Steps are per frame, as the fades were tuned.
    auto fade = [](zokr::ZoSprite& sprite, double by) {
        // Clamping lands the alpha on exactly 0 or 1, which the comparisons below wait for. At
        // 0.03 a frame a full fade takes 34 frames.
        const double alpha = std::clamp(sprite.alpha() + by, 0.0, 1.0);
        sprite.setAlpha(alpha);
        return alpha;
    };
    // The round goes: level in, hold, level out, ready in, hold, ready out, and again from 0. Only
    // a finished fade-in holds; a finished fade-out leads straight to the next fade-in.
    switch (alternation_) {
    case ALTERNATION_IDLE:
        alternation_ = 0;
        break;
    case 0:
        if (fade(*levelSprite_, ALTERNATION_STEP) >= 1)
            hold(1);
        break;
    case 1:
        if (fade(*levelSprite_, -ALTERNATION_STEP) <= 0)
            alternation_ = 2;
        break;
    case 2:
        if (fade(*readySprite_, ALTERNATION_STEP) >= 1)
            hold(3);
        break;
    case 3:
        if (fade(*readySprite_, -ALTERNATION_STEP) <= 0)
            alternation_ = 0;
        break;
    default:
        break;
    }
}

void StockCardSprite::showMark(std::shared_ptr<zokr::ZoSprite>& mark, const char* name, bool shown)
{
    // A card made without this group has no marks at all.
    if (!lightOverGroup_)
        return;
    if (!shown) {
        if (mark)
            lightOverGroup_->remove(mark);
        return;
    }
    // The picture is looked up only when the mark is first made, so it must be loaded by then;
    // otherwise the plain dark block stays for good.
    if (!mark) {
        mark = std::make_shared<zokr::ZoSprite>(0, 0);
        const auto picture = loads_->get(name);
        mark->load(picture && !picture->empty() ? *picture : plat::Bitmap(60, 24, 0xCC000000));
    }
    if (!inGroup(mark))
        lightOverGroup_->add(mark);
}

// The groups do not move with the card, so its global position and visibility are copied to each
// sprite, every frame from update.
void StockCardSprite::placeMarks()
{
    const double gx = globalX();
    const double gy = globalY();
    for (auto* mark : {&inDeckMark_, &targetMark_, &materialMark_}) {
        if (!*mark)
            continue;
        // The deck mark takes the card's top left corner, the other two its middle: a mark 60 wide
        // starts (216 - 60) / 2 = 78 in.
        if (mark != &inDeckMark_) {
            (*mark)->x = gx + (WIDTH - (*mark)->width) / 2;
            (*mark)->y = gy + (HEIGHT - (*mark)->height) / 2;
        } else {
            (*mark)->x = gx;
            (*mark)->y = gy;
        }
        (*mark)->visible = visible && exists;
    }
    // The two alternation sprites are made and dropped together, so one check stands for both.
    if (levelSprite_) {
        levelSprite_->x = gx + WIDTH - LEVEL_STRIP_FROM_RIGHT;
        levelSprite_->y = gy + LEVEL_STRIP_DOWN;
        levelSprite_->visible = visible && exists;
        readySprite_->x = gx + WIDTH - READY_FROM_RIGHT;
        readySprite_->y = gy + READY_DOWN;
        readySprite_->visible = visible && exists;
    }
    if (light_) {
        light_->x = gx - 2;
        light_->y = gy - 1;
        light_->visible = visible && exists;
        // The glow's colour rises from 0.3 to 1 over a second and falls back over the next.
        const double phase = double((Zo::now - lightStart_) % (2 * LIGHT_PULSE_MS)) / LIGHT_PULSE_MS;
        // At 1500 ms the phase is 1.5, which folds back to 0.5 and gives 0.3 + 0.7 * 0.5 = 0.65.
        const double level = 0.3 + 0.7 * (phase <= 1 ? phase : 2 - phase);
        light_->setColor(level, level, level);
    }
}

bool StockCardSprite::showsInDeckMark() const { return inGroup(inDeckMark_); }
bool StockCardSprite::showsTargetMark() const { return inGroup(targetMark_); }
bool StockCardSprite::showsMaterialMark() const { return inGroup(materialMark_); }

void StockCardSprite::setupCardLight()
{
    // A second call changes nothing, so the pulse is not restarted.
    if (!reinforced_ || light_ || !lightGroup_)
        return;
    const auto picture = CommonUIDesc::builtIn("card_light2");
    light_ = std::make_shared<zokr::ZoSprite>(0, 0);
    if (picture && !picture->bitmap.empty())
        light_->load(picture->bitmap);
    else
        light_->load(plat::Bitmap(WIDTH + 4, HEIGHT + 2, 0x40FFFF80));
    // With additive blending the colour set in placeMarks acts as brightness: a darker glow adds
    // less light.
    light_->blend = &zokr::ZoBlendMode::ADD;
    lightStart_ = Zo::now;
    lightGroup_->add(light_);
    placeMarks();
}

void StockCardSprite::redrawCard()
{
    // The drag copy holds the old picture, so it is dropped and startDrag makes another when
    // needed. The card itself shows the new picture only after the load and a refresh.
    if (copy_) {
        if (const auto parent = copy_->parent())
            if (auto* group = dynamic_cast<zokr::ZoGroup*>(parent.get()))
                group->remove(copy_);
        copy_->dispose();
        copy_.reset();
    }
    if (robodata)
        loadPicture();
}

void StockCardSprite::update()
{
    zokr::ZoExtendedSprite::update();
    if (disposed)
        return;
    placeMarks();
    stepAlternation();
    if (!refreshed_ || !isClickTarget() || (copy_ && copy_->mouseDragging))
        return;
    const auto& pressed = zokr::ZoMouseControl::getMousePressedPoint();
    const auto* mouse = Zo::mouse();
    if (!pressed || !mouse)
        return;
    // Rounded to whole pixels: a travel of 3.4 counts as 3 and is still a tap, 3.5 counts as 4 and
    // cancels it.
    const int dx = int(std::lround(mouse->worldX() - pressed->x));
    const int dy = int(std::lround(mouse->worldY() - pressed->y));
    if (std::abs(dx) > TAP_SLOP || std::abs(dy) > TAP_SLOP)
        canceledAfterPressed = true;
    // y grows downwards, so a pull up is negative: -31 starts the drag, -30 does not yet.
    if (dy < -DRAG_RISE && !dragDisabled_)
        startDrag();
}

void StockCardSprite::startDrag()
{
    // The copy is kept between drags and only put back in place for the next one.
    if (!copy_) {
        ForeDrawingLayer fore;
        copy_ = std::make_shared<zokr::ZoExtendedSprite>(0, 0);
        copy_->load(picture_.empty() ? plat::Bitmap(WIDTH - 2 * PICTURE_X, HEIGHT - 2 * PICTURE_Y, 0xCCFFFFFF)
                                     : picture_);
        const std::weak_ptr<zokr::ZoEntity> weak = weak_from_this();
        copy_->mouseDragFinishedCallback = [this, weak](zokr::ZoExtendedSprite& copy, double, double) {
            // Holding the card here keeps it alive while the owner's callback runs; if it is
            // already gone, nothing is touched.
            const auto self = weak.lock();
            if (!self || disposed)
                return;
            // The owner hears of the drop first, while the copy still has its parent and its final
            // position.
            if (cardDragFinishedCallback)
                cardDragFinishedCallback(copy, *this);
            if (const auto state = copy.parent())
                if (auto* group = dynamic_cast<zokr::ZoGroup*>(state.get()))
                    group->remove(copy_);
            if (list_)
                list_->enableSwipe();
        };
    }
    // The copy starts exactly over the card's own picture, so the picture seems to lift off.
    copy_->x = globalX() + PICTURE_X;
    copy_->y = globalY() + PICTURE_Y;
    zokr::ZoMouseControl::forceStartDrag(copy_);
    canceledAfterPressed = true;
    if (!copy_->parent())
        if (const auto state = Zo::state())
            state->add(copy_);
    // Keeps the list from swiping during the drag; the copy's finish callback turns it on again.
    if (list_)
        list_->disableSwipe();
}

void StockCardSprite::dispose()
{
    loads_->dispose();
    // These sprites hang in groups that outlive the card and would stay on screen if they were not
    // removed here.
    for (auto* mark : {&inDeckMark_, &targetMark_, &materialMark_, &light_, &levelSprite_, &readySprite_}) {
        if (!*mark)
            continue;
        if (const auto parent = (*mark)->parent())
            if (auto* group = dynamic_cast<zokr::ZoGroup*>(parent.get()))
                group->remove(*mark);
        (*mark)->dispose();
        mark->reset();
    }
    // The copy may still hang in the state if a drag is under way, so it is taken out the same
    // way.
    if (copy_) {
        if (const auto parent = copy_->parent())
            if (auto* group = dynamic_cast<zokr::ZoGroup*>(parent.get()))
                group->remove(copy_);
        copy_->dispose();
        copy_.reset();
    }
    zokr::ZoExtendedSprite::dispose();
}

} // namespace tav
