/*
 * Draws the overlays of one battlefield cell: place marker, target frame with its percentage,
 * finger, check, bingo badges, target line and enemy notice. The constructor requests the
 * pictures, and init() must wait until they have been answered, since it reads their sizes and
 * builds hidden sprites from them. After that the show and hide methods mostly switch visibility,
 * animation and colour on those same sprites. The reload and skill displays share one frame and
 * one label, so each call overwrites the other's look. targetActive records that such a display is
 * up, and hideEnemyNotice() consults it before clearing the cell.
 */
#include "tav/battle/field/view/SectionMarkers.h"

#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionSprite.h"
#include "tav/battle/field/view/FieldLayers.h"
#include "tav/battle/field/view/TargetMarkerSprite.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/render/ZoBlendMode.h"
#include "zokr/text/ZoFont.h"

#include <cmath>
#include <string>

namespace tav {

namespace {

// One font serves the rate labels of all cells. Only a weak reference is kept here, so the font
// goes when the last label holding it goes, and the next call builds a new one. A font that is
// still held but already disposed is replaced as well.
std::shared_ptr<zokr::ZoFont> rateFont()
{
    static std::weak_ptr<zokr::ZoFont> shared;
    if (auto font = shared.lock(); font && !font->disposed())
        return font;
    // The glyph set is fixed when the font is made, so "%" has to be added for the text showRate()
    // writes. Any further character in that text must be added here too.
    auto font = zokr::ZoFont::fromFontFixed(CommonUIDesc::NUMBER_FONT, 18, false, false, -1, 1, 0xFFFFFF,
                                            std::string(zokr::ZoFont::FIXED_ALPHABET) + "%",
                                            CommonUIDesc::GLOW_BLACK);
    shared = font;
    return font;
}

} // namespace

SectionMarkers::SectionMarkers(SectionSprite& c, FieldLayers& layers, Neighbour neighbour)
    : cell(c)
    , layers_(layers)
    , neighbour_(std::move(neighbour))
{
    load(LINE_FRAME, "linelink_hp");
    load(LINE_TEXT, "linelinktxt_hp");
    load(COLUMN_FRAME, "linelink_sp");
    load(COLUMN_TEXT, "linelinktxt_sp");
    load(GRAY, "gray1");
    load(PLAYER, "frame_1");
    load(ENEMY, "target_2");
    load(FINGER, "finger");
    load(NIXSIGN, "nixsign");
    load(NOTICE, "enemy_incoming");
}

// Counts the request before making it, so the count stays right even if the answer comes during
// the call.
void SectionMarkers::load(Picture which, const char* name)
{
    ++pending_;
    // An answer after dispose is dropped.
    UiPorts::assetSource().loadUI(name, life_.guard([this, which](const UiAssets::Picture& picture) {
        // A picture that could not be had becomes an 8 by 8 bitmap, so the entry is never null
        // once answered and init() can dereference it. The finger would then be cut into frames 8
        // / 4 = 2 wide.
        pictures_[which] = picture ? picture : std::make_shared<plat::Bitmap>(8, 8, 0);
        --pending_;
    }));
}

// The sprite starts hidden but is already in its layer, so showing it later takes no more than
// setting visible.
std::shared_ptr<zokr::ZoSprite> SectionMarkers::sprite(Picture which, double frameW, double frameH,
                                                       zokr::ZoGroup& layer, bool back)
{
    auto s = std::make_shared<zokr::ZoSprite>();
    s->load(*pictures_[which], frameW, frameH);
    s->drawingLayer = back ? zokr::Zo::DRAWINGLAYER_BACK : zokr::Zo::DRAWINGLAYER_FORE;
    s->visible = false;
    layer.add(s);
    return s;
}

// Takes the sprite's current size, so it must follow load(). A sprite 100 wide in a cell 120 wide
// at x 300 lands at 300 + (120 - 100) / 2 = 310; dy then shifts it down, or up when negative.
void SectionMarkers::centre(zokr::ZoSprite& s, double dy) const
{
    s.make(cell.x + (cell.width - s.width) / 2, cell.y + (cell.height - s.height) / 2 + dy);
}

// One cell of each line and one of each column carries the bingo badge for the whole of it. The
// cell with ix 2 and iy 2 carries both, and cells with neither index have null badge sprites.
bool SectionMarkers::isLineCell() const { return cell.iy == 2; }
bool SectionMarkers::isColumnCell() const { return cell.ix == 2; }

// Call once, after every picture has been answered and before any show or hide method, as those
// use the sprites without a null check.
void SectionMarkers::init()
{
    const bool player = cell.playerSide();
    sectionSprite = sprite(GRAY, 0, 0, *layers_.marker, true);
    sectionSprite->make(cell.x, cell.y);
    sectionSprite->blend = &zokr::ZoBlendMode::TRANSPARENT_TEXTURE;

    markerSprite = sprite(PLAYER, 120, 120, *layers_.marker, true);
    markerSprite->addAnimation("place", {0, 1, 0, 0, 0}, 5, true);
    markerSprite->addAnimation("stop", {0}, 5, false);
    markerSprite->blend = &zokr::ZoBlendMode::TRANSPARENT_TEXTURE;
    centre(*markerSprite);

    // The three animation names are the ones rateBand() and skillBand() return, so the names must
    // change together.
    targetSprite = sprite(ENEMY, 120, 120, *layers_.marker, true);
    targetSprite->addAnimation("target0", {0}, 4, false);
    targetSprite->addAnimation("target1", {1}, 4, false);
    targetSprite->addAnimation("target2", {2, 3}, 4, true);
    targetSprite->blend = &zokr::ZoBlendMode::TRANSPARENT_TEXTURE;
    centre(*targetSprite);

    infoLabel = std::make_shared<zokr::ZoText>(cell.x, cell.y - 2, rateFont(), "", 68, "center");
    infoLabel->visible = false;
    layers_.effect->add(infoLabel);

    const plat::Bitmap& finger = *pictures_[FINGER];
    // The picture holds four frames side by side: the first two for an ordinary target, the last
    // two for the best one.
    fingerSprite = sprite(FINGER, finger.width() / 4.0, finger.height(), *layers_.indicator, false);
    fingerSprite->addAnimation("normal", {0, 1}, 5, true);
    fingerSprite->addAnimation("best", {2, 3}, 5, true);
    fingerSprite->make(cell.x + cell.width / 2 - fingerSprite->width / 2 + 8, cell.y + 50);

    checkSprite = std::make_shared<zokr::ZoSprite>();
    checkSprite->load(CommonUIDesc::builtIn("check"));
    checkSprite->visible = false;
    layers_.indicator->add(checkSprite);
    centre(*checkSprite);

    nixsignSprite = sprite(NIXSIGN, 0, 0, *layers_.indicator, true);
    nixsignSprite->setAlpha(0.7);
    centre(*nixsignSprite);

    // A bingo picture holds two frames side by side. The animations are named by the count they
    // stand for, because updateBingo() turns the count into text to choose one.
    auto bingoSprite = [this](Picture which) {
        const plat::Bitmap& picture = *pictures_[which];
        auto s = sprite(which, picture.width() / 2.0, picture.height(), *layers_.marker, true);
        s->addAnimation("2", {0}, 1, false);
        s->addAnimation("3", {1}, 1, false);
        s->blend = &zokr::ZoBlendMode::TRANSPARENT_TEXTURE;
        return s;
    };
    if (isLineCell()) {
        bingoLineFrame = bingoSprite(LINE_FRAME);
        bingoLineText = bingoSprite(LINE_TEXT);
        bingoLineFrame->make(cell.x + 8 - 15, cell.y - 15);
        bingoLineText->make(player ? cell.x - 18 : cell.x + cell.width - bingoLineText->width + 2,
                            cell.y + bingoLineFrame->height - bingoLineText->height - 34);
    }
    if (isColumnCell()) {
        bingoColumnFrame = bingoSprite(COLUMN_FRAME);
        bingoColumnText = bingoSprite(COLUMN_TEXT);
        const double w = bingoColumnFrame->width;
        bingoColumnFrame->make(cell.x + cell.width - w + 15, cell.y - 2);
        if (!player) {
            // Mirrored on the enemy side.
            bingoColumnFrame->scale.x = -1;
            // The widths cancel out, so this moves the mirrored frame 15 to the right whatever its
            // size. With a cell 120 wide and a frame 140 wide, x goes from cell.x - 5 to cell.x +
            // 10.
            bingoColumnFrame->x += -w + cell.width + 30 - (cell.width - w + 15);
        }
        const double textX = cell.x + cell.width - bingoColumnText->width + 2;
        bingoColumnText->make(player ? textX : textX - 18,
                              cell.y + cell.height - bingoColumnText->height - 2);
    }
    if (isLineCell() || isColumnCell())
        bingoSound = SoundEffectDesc::createSound("bingo");

    targetMarker = std::make_shared<TargetMarkerSprite>();
    // The graphics are asked for on each call of the function, not fetched once here.
    targetMarker->setup([this]() -> plat::DisplayShape& { return layers_.useBlendAddGraphics(); });
    layers_.effect->add(targetMarker);
}

void SectionMarkers::showPlace(int32_t size)
{
    nixsignSprite->visible = false;
    // A negative size skips the placing test and always shows the marker. The test must come
    // first, as the cast would turn -1 into a huge unsigned size.
    if (size < 0 || cell.isRoboSizePlaceable(uint32_t(size))) {
        markerSprite->visible = true;
        markerSprite->animate("place", true);
    } else {
        // The refusal sign is for empty cells that cannot take the size; an occupied cell just
        // loses its marker.
        if (!cell.getRobo())
            nixsignSprite->visible = true;
        markerSprite->visible = false;
        checkSprite->visible = false;
    }
    targetSprite->visible = false;
    infoLabel->visible = false;
}

void SectionMarkers::showFrame(const char* anime, uint32_t color)
{
    targetSprite->visible = true;
    targetSprite->animate(anime, true);
    // A colour sets the alpha from its top byte as well.
    targetSprite->color(color);
}

void SectionMarkers::showRate(int32_t rate, uint32_t color, double labelX)
{
    infoLabel->text(std::to_string(rate) + "%");
    infoLabel->make(labelX, cell.y - 2);
    infoLabel->color(color);
    infoLabel->visible = true;
}

// Bounds are tested from the highest down, so the first match wins: 85 fails 100, passes 80 and
// gives "target2" at alpha 0.9. Reordering the tests would hide the upper bands.
SectionMarkers::Band SectionMarkers::rateBand(int32_t r)
{
    if (r >= 100)
        return {"target2", 0xFFFF7F00, 0xFFFF7F00, 1};
    if (r >= 80)
        return {"target2", 0xFFFFBF00, 0xFFFFBF00, 0.9};
    if (r >= 60)
        return {"target1", 0xFFFFFF4C, 0xFFFFFF4C, 0.75};
    return {"target0", 0xFFFFFFFF, 0xFFFFFFFF, 0.5};
}

// Here 100 is a band of its own: 101 gives "target2", exactly 100 gives "target1", and 99 gives
// "target0".
SectionMarkers::Band SectionMarkers::skillBand(int32_t r)
{
    if (r > 100)
        return {"target2", 0xFFFF6F00, 0xFFFFFF00, 1};
    if (r == 100)
        return {"target1", 0xFFFFAF00, 0xFFFFFFFF, 1};
    return {"target0", 0xFFEEEEEE, 0xFFAAAAAA, 1};
}

void SectionMarkers::showInfoReloadRate(const SectionSprite& section, int32_t type)
{
    const int32_t r = int32_t(section.calcReloadRate(&cell, type));
    const Band band = rateBand(r);
    // The label sits on the opposite side from the one showSkillRate() uses for the same cell.
    showRate(r, band.labelColor, cell.playerSide() ? cell.x + 72 : cell.x - 18);
    showFrame(band.anime, band.frameColor);
    // Has to follow showFrame(), whose colour has just set the alpha to full.
    targetSprite->setAlpha(band.alpha);
    targetActive = true;
    markerSprite->visible = false;
    sectionSprite->visible = false;
}

int32_t SectionMarkers::showSkillTarget(SectionSprite& attacker, bool bestTarget)
{
    const int32_t r = cell.getSkillTargetRate(attacker);
    showSkillRate(r, bestTarget);
    return r;
}

// Three cases: a negative rate means no target and clears the frame, zero leaves a dim frame
// without number or finger, and a positive rate shows all three. The finger's animation is chosen
// even when it ends up hidden.
void SectionMarkers::showSkillRate(int32_t r, bool bestTarget)
{
    infoLabel->visible = false;
    fingerSprite->animate(bestTarget ? "best" : "normal");
    if (r < 0) {
        fingerSprite->visible = false;
        targetSprite->visible = false;
        targetActive = false;
        return;
    }
    if (r > 0) {
        fingerSprite->visible = true;
        const Band band = skillBand(r);
        showRate(r, band.labelColor, cell.playerSide() ? cell.x - 18 : cell.x + 72);
        // The band's opaque colour also undoes the alpha of 0.5 that an earlier zero rate may have
        // left on the frame.
        showFrame(band.anime, band.frameColor);
    } else {
        fingerSprite->visible = false;
        showFrame("target0", 0xFFCCCCCC);
        targetSprite->setAlpha(0.5);
    }
    targetSprite->flicker(50);
    targetActive = true;
}

void SectionMarkers::markBestSkillTarget() { fingerSprite->animate("best"); }

void SectionMarkers::hideInfo(bool)
{
    infoLabel->visible = false;
    fingerSprite->visible = false;
    markerSprite->visible = false;
    nixsignSprite->visible = false;
    targetSprite->visible = false;
    targetActive = false;
}

void SectionMarkers::hideAll(bool gameover)
{
    hideInfo();
    unselect();
    if (!gameover)
        return;
    updateBingoLine(-1);
    updateBingoColumn(-1);
}

// unselect() ends the flicker and the skipping, but leaves markerSprite visible, so a place marker
// outlasts the selection until hideInfo() or showPlace() removes it.
void SectionMarkers::select()
{
    sectionSprite->visible = true;
    sectionSprite->flicker(-1);
    markerSprite->visible = true;
    markerSprite->skipAnimation(true);
}

void SectionMarkers::unselect(bool only)
{
    sectionSprite->visible = false;
    sectionSprite->flicker(0);
    checkSprite->visible = false;
    // The skill-name balloon of the robo here is the battle screen's to hide: the view tells the
    // rules nothing.
    markerSprite->skipAnimation(false);
    // Neighbours are called with true and stop here. Otherwise two adjacent cells would keep
    // unselecting each other without end.
    if (only)
        return;
    // Selecting for a large card selects the cells just behind and just ahead too.
    for (const SectionSprite* near : {cell.getRear(), cell.getFront()})
        if (SectionMarkers* markers = near && near != &cell ? neighbour_(near) : nullptr)
            markers->unselect(true);
}

// The finger takes precedence: while it is up, the check is not shown.
void SectionMarkers::selectCheck()
{
    if (!fingerSprite->visible)
        checkSprite->visible = true;
}

void SectionMarkers::showFinger()
{
    fingerSprite->visible = true;
    fingerSprite->animate("normal");
}

void SectionMarkers::hideFinger() { fingerSprite->visible = false; }

void SectionMarkers::showTargetMarker(const SectionSprite* target)
{
    // Both ends must have a robo before they are dereferenced below, and the target's must be
    // alive.
    if (targetMarkerDisabled || !target || !target->isRoboAlive() || !cell.getRobo())
        return;
    targetMarker->markerColor = cell.playerSide() ? PLAYER_MARKER_COLOR : ENEMY_MARKER_COLOR;
    targetMarker->start(*cell.getRobo(), *target->getRobo());
}

void SectionMarkers::showSkillTargetMarker(const SectionSprite* skillTarget)
{
    if (targetMarkerDisabled || !cell.getRobo())
        return;
    // Null asks for the cell's own best target, which may be null in turn and is therefore tested
    // again.
    if (!skillTarget)
        skillTarget = cell.getBestSkillTarget();
    if (!skillTarget || !skillTarget->isRoboAlive())
        return;
    targetMarker->markerColor = SKILL_MARKER_COLOR;
    targetMarker->start(*cell.getRobo(), *skillTarget->getRobo(), true);
}

void SectionMarkers::hideTargetMarker() { targetMarker->destroy(); }

void SectionMarkers::updateBingoLine(int32_t n)
{
    updateBingo({bingoLineFrame, bingoLineText, bingoNumLine}, n);
}

void SectionMarkers::updateBingoColumn(int32_t n)
{
    updateBingo({bingoColumnFrame, bingoColumnText, bingoNumColumn}, n);
}

// Handles a change of count. From 2 to 3 it plays the sound and switches the picture, from 3 to 2
// it switches silently, from 2 to 1 it fades out, and from 0 to 1 nothing is seen. A negative
// shown count ends the matter: hideAll() passes -1 at game over, and later counts are ignored.
void SectionMarkers::updateBingo(Bingo bingo, int32_t n)
{
    if (bingo.shown < 0 || bingo.shown == n)
        return;
    // Cells without the badge just record the count. Frame and text are made together, so testing
    // one is enough.
    if (bingo.frame) {
        if (n >= 2) {
            if (n > bingo.shown && bingoSound)
                bingoSound->play(true);
            const std::string anime = std::to_string(n);
            bingo.frame->visible = true;
            bingo.frame->affect(zokr::ZoModel::AFFECTION_ALPHA_RECIPRO, -1);
            bingo.frame->animate(anime, true);
            bingo.frame->flicker(600);
            bingo.text->visible = true;
            bingo.text->animate(anime, true);
            bingo.text->affect(zokr::ZoModel::AFFECTION_SWING_SHORT, -1);
        } else if (bingo.shown >= 2) {
            // Weak references keep the pending callback from holding the sprites alive after their
            // owners have let go.
            std::weak_ptr<zokr::ZoSprite> frame = bingo.frame;
            std::weak_ptr<zokr::ZoSprite> text = bingo.text;
            bingo.frame->affect(zokr::ZoModel::AFFECTION_ALPHA_INV, 500, [frame, text] {
                if (auto f = frame.lock())
                    f->visible = false;
                if (auto t = text.lock())
                    t->visible = false;
            });
            bingo.text->flicker(600);
        }
    }
    bingo.shown = n;
}

void SectionMarkers::showEnemyNotice()
{
    // Built at the first showing and then reused for later ones.
    if (!enemyNoticeSprite) {
        const plat::Bitmap& notice = *pictures_[NOTICE];
        enemyNoticeSprite = std::make_shared<zokr::ZoSprite>();
        enemyNoticeSprite->load(notice, 120, 140);
        enemyNoticeSprite->addAnimation("idle", {0, 1, 2, 3}, 10, true);
        enemyNoticeSprite->drawingLayer = zokr::Zo::DRAWINGLAYER_BACK;
        enemyNoticeSprite->scale = {0.92, 0.92};
        enemyNoticeSprite->setAlpha(0.92);
        enemyNoticeSprite->animate("idle");
    }
    if (!enemyNoticeActive) {
        centre(*enemyNoticeSprite, -22);
        enemyNoticeSprite->visible = true;
        enemyNoticeSprite->affect(zokr::ZoModel::AFFECTION_HOP, int32_t(NOTICE_HOP_MS));
        // Drops the removal that hideEnemyNotice() may have pending, which would otherwise take
        // the notice away soon after it is shown again. In that case it is also still in its
        // layer, hence the parent test below.
        enemyNoticeSprite->clearTimers();
        if (!enemyNoticeSprite->parent())
            layers_.marker->add(enemyNoticeSprite);
    }
    enemyNoticeActive = true;
}

// Stays true during the leaving hop, since visible is cleared only when the removal timer fires.
bool SectionMarkers::isShowingEnemyNotice() const { return enemyNoticeSprite && enemyNoticeSprite->visible; }

void SectionMarkers::hideEnemyNotice()
{
    if (!isShowingEnemyNotice())
        return;
    enemyNoticeActive = false;
    // A reload or skill display that is up must survive the notice's going.
    if (!targetActive)
        hideInfo();
    enemyNoticeSprite->affect(zokr::ZoModel::AFFECTION_HOP, int32_t(NOTICE_HIDE_MS));
    std::weak_ptr<zokr::ZoSprite> weak = enemyNoticeSprite;
    std::weak_ptr<zokr::ZoGroup> layer = layers_.marker;
    // Timers count in seconds while affect() takes milliseconds, hence the division. The removal
    // comes as the hop ends, and the weak references let it pass quietly if sprite or layer has
    // gone.
    enemyNoticeSprite->addTimer(NOTICE_HIDE_MS / 1000.0, [weak, layer] {
        auto notice = weak.lock();
        if (!notice)
            return;
        if (auto group = layer.lock())
            group->remove(notice);
        notice->visible = false;
    });
}

void SectionMarkers::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    // From here on, picture answers still under way are dropped.
    life_.end();
    // After being hidden the notice belongs to no layer, so it is disposed of directly here.
    if (enemyNoticeSprite && !enemyNoticeSprite->disposed)
        enemyNoticeSprite->dispose();
}

} // namespace tav
