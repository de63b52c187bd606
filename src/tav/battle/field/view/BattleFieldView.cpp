/*
 * Draws what the battle's rules report, keeping a picture for robos, drops, shells, effects and
 * lock-on marks, mostly found by the address of the rules' object. Robo views and drop pictures
 * are made at first mention, and calls such as playAnime, cue and affect are passed on to them.
 * setup must come before isLoaded, which builds the cell markers once they have all loaded; until
 * then marker cues are dropped. sync carries positions over from the rules, sorts by depth and
 * clears away what has finished.
 */
#include "tav/battle/field/view/BattleFieldView.h"

#include "tav/battle/field/BattleField.h"
#include "tav/battle/field/RoboDropSprite.h"
#include "tav/battle/field/RoboSprite.h"
#include "tav/battle/field/SectionGroup.h"
#include "tav/battle/field/SectionSprite.h"
#include "tav/battle/field/view/GroundPictures.h"
#include "tav/battle/field/view/ModifierCountTimeText.h"
#include "tav/battle/field/view/RoboView.h"
#include "tav/battle/field/view/SectionMarkers.h"
#include "tav/battle/skill/ShellSprite.h"
#include "tav/common/ArmatureSource.h"
#include "tav/common/SkeletonSprite.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/data/compati/AbilityDef.h"
#include "tav/ui/CommonUIDesc.h"

#include "zokr/Zo.h"
#include "zokr/camera/ZoCamera.h"
#include "zokr/text/ZoFont.h"

#include <algorithm>

namespace tav {

namespace {

// The font is shared by the countdown texts but not kept alive here: once the last holder lets go,
// or the font is disposed, the next call makes a new one.
std::shared_ptr<zokr::ZoFont> countFont()
{
    static std::weak_ptr<zokr::ZoFont> shared;
    if (auto font = shared.lock(); font && !font->disposed())
        return font;
    auto font = zokr::ZoFont::fromFont(CommonUIDesc::TITLE_FONT, true, 36, true);
    shared = font;
    return font;
}

} // namespace

// Ordered in depth by the rules' key of the drop it draws.
class BattleFieldView::DropPicture : public SkeletonSprite {
public:
    int32_t sortIndex() const override { return sortKey; }
    // Written by syncDrops ahead of the depth sort; 0 until the first sync.
    int32_t sortKey = 0;
};

BattleFieldView::BattleFieldView(bool blurFilterOff)
    : blurFilterOff_(blurFilterOff)
{
}

BattleFieldView::~BattleFieldView()
{
    for (auto& [cell, markers] : markers_)
        markers->dispose();
    // The robo views are owned by this map alone, so clearing it destroys them. The sprites below
    // are shared with the layers and are disposed one by one.
    robos_.clear();
    for (const auto& fx : effects_)
        fx->dispose();
    for (const auto& [number, marker] : lockOns_)
        marker.second->dispose();
    for (auto& [key, view] : drops_)
        view.sprite->dispose();
    for (const auto& sprite : landed_)
        sprite->dispose();
}

void BattleFieldView::setup(BattleField& field)
{
    field_ = &field;
    // Goes through markersOf, so a neighbour is null until isLoaded has finished building, even
    // during init.
    auto neighbour = [this](const SectionSprite* cell) { return markersOf(cell); };
    for (bool player : {true, false}) {
        SectionGroup& grid = field.getSectionGroup(player);
        for (size_t i = 0; i < grid.getSize(); ++i) {
            SectionSprite& cell = grid.member(i);
            // The cell's address is the key and the markers refer to the cell, so the grids must
            // keep their cells in place.
            markers_[&cell] = std::make_unique<SectionMarkers>(cell, layers, neighbour);
        }
    }
}

// Meant to be asked repeatedly. The first loop leaves at the first marker set still loading, so
// init runs on none of them until all are ready, and then only once.
bool BattleFieldView::isLoaded()
{
    if (markersBuilt_)
        return true;
    for (const auto& [cell, markers] : markers_)
        if (!markers->isLoaded())
            return false;
    for (const auto& [cell, markers] : markers_)
        markers->init();
    markersBuilt_ = true;
    return true;
}

RoboView* BattleFieldView::viewOf(const FieldEntity& robo) const
{
    auto it = robos_.find(&robo);
    return it == robos_.end() ? nullptr : it->second.get();
}

GroundPictures* BattleFieldView::groundOf(const SectionSprite* cell) const
{
    auto it = grounds_.find(cell);
    return it == grounds_.end() ? nullptr : it->second.get();
}

// Null for an unknown cell and, for any cell, until the markers are built; callers must check.
SectionMarkers* BattleFieldView::markersOf(const SectionSprite* cell) const
{
    auto it = markers_.find(cell);
    return it == markers_.end() || !markersBuilt_ ? nullptr : it->second.get();
}

// Null for anything that is not a robo, which is how playAnime and affect come to try the drops
// next.
RoboView* BattleFieldView::robo(const FieldEntity& who)
{
    const auto* r = dynamic_cast<const RoboSprite*>(&who);
    if (!r)
        return nullptr;
    if (RoboView* known = viewOf(who)) {
        // A disposed robo's place may be taken by a new robo at the same address.
        if (!known->disposed())
            return known;
        // A late call about a disposed robo must not build it a new view.
        if (r->disposed)
            return nullptr;
    }
    // Made the first time the rules speak of the robo, inside its construction.
    auto made = std::make_unique<RoboView>(*r, layers, blurFilterOff_);
    RoboView* view = made.get();
    // Replaces, and so destroys, a disposed view left at the same address.
    robos_[&who] = std::move(made);
    return view;
}

void BattleFieldView::sync()
{
    layers.clearUsedGraphics();
    for (auto it = robos_.begin(); it != robos_.end();) {
        if (it->second->disposed()) {
            it = robos_.erase(it);
            continue;
        }
        it->second->sync();
        ++it;
    }
    syncDrops();
    sweepLanded();
    // Comes after the robo views and drops have been brought up to date, so that the order rests
    // on this call's keys and not on the previous ones.
    layers.sortDepth();
    // Shells in flight are followed here until shellExploded takes them off the list.
    for (const auto& [shell, sprite] : shells_) {
        sprite->make(shell->x, shell->y);
        sprite->angle = shell->rotation;
    }
    dropFinishedEffects();
    // The predicate also takes the text out of its layer, which is sound because remove_if tests
    // each element exactly once.
    countdowns_.erase(std::remove_if(countdowns_.begin(), countdowns_.end(),
                                     [this](const auto& text) {
                                         if (!text->disposed)
                                             return false;
                                         layers.countTime->remove(text);
                                         return true;
                                     }),
                      countdowns_.end());
    if (!markersBuilt_)
        return;
    for (const auto& [cell, markers] : markers_) {
        markers->updateBingoLine(cell->bingoNumLine);
        markers->updateBingoColumn(cell->bingoNumColumn);
        // Compared with what is on show, so the notice is started or hidden only when the cell's
        // state changes.
        if (cell->enemyNoticeShown && !markers->enemyNoticeActive)
            markers->showEnemyNotice();
        else if (!cell->enemyNoticeShown && markers->enemyNoticeActive)
            markers->hideEnemyNotice();
    }
}

void BattleFieldView::addModifierCountTime(const SectionSprite& cell, std::shared_ptr<const AbilityDef> ability)
{
    auto text = std::make_shared<ModifierCountTimeText>(cell, std::move(ability), countFont(), "center", 0, -100);
    layers.countTime->add(text);
    // Held by the layer and by this list; sync takes it out of both once it is disposed.
    countdowns_.push_back(text);
}

// For a robo the answer is its view's; for anything else it is true, even when there is nothing to
// play.
bool BattleFieldView::playAnime(const FieldEntity& who, std::string_view label, double speed, std::string_view next)
{
    if (RoboView* view = robo(who))
        return view->playAnime(label, speed, next);
    // A drop's picture plays what it has; to the rules a drop has every label.
    if (DropView* view = drop(who)) {
        if (label == "flash") {
            land(*view, speed);
            return true;
        }
        std::function<void()> then;
        if (!next.empty()) {
            // The callback runs after this call has returned, so it owns a copy of the label and
            // holds the sprite weakly.
            std::weak_ptr<SkeletonSprite> weak = view->sprite;
            then = [weak, n = std::string(next)] {
                if (auto s = weak.lock(); s && !s->disposed)
                    s->playAnime(n);
            };
        }
        view->sprite->playAnime(std::string(label), speed, std::move(then));
    }
    return true;
}

void BattleFieldView::land(DropView& view, double speed)
{
    // The flash, else the change, played out after the drop has paid out and gone.
    view.landing = true;
    // The armature arrives asynchronously and may not be there yet, in which case there is no
    // label to play.
    if (!view.sprite->armature)
        view.sprite->destroy();
    else
        RoboView::playThenHide(view.sprite, "flash", speed, "change");
}

// Finds the picture of a drop or makes it at first mention; null for anything that is not a drop.
BattleFieldView::DropView* BattleFieldView::drop(const FieldEntity& who)
{
    const auto* carried = dynamic_cast<const RoboDropSprite*>(&who);
    if (!carried)
        return nullptr;
    if (auto it = drops_.find(&who); it != drops_.end()) {
        // A drop gone may leave its address to a new one.
        if (it->second.drop.lock().get() == &who)
            return &it->second;
        // A weak reference to the old drop stays expired even when a new one has its address, so
        // the mismatch shows that this picture is stale.
        layers.sortable->remove(it->second.sprite);
        it->second.sprite->dispose();
        drops_.erase(it);
    }
    auto sprite = std::make_shared<DropPicture>();
    sprite->make(who.x, who.y);
    // Carried on the player's side, the drop is drawn mirrored, and stays so in its flight.
    if (const auto carrier = carried->carrier(); carrier && carrier->playerSide())
        sprite->scale.x = -sprite->scale.x;
    const std::string path = carried->kind == RoboDropSprite::Kind::Energy ? "rsrc/effect/backpack_01.png"
                                                                           : "rsrc/effect/treasurebox.png";
    std::weak_ptr<DropPicture> weak = sprite;
    ArmatureSource::request(path, [weak](const std::shared_ptr<plat::SkeletonFactory>& factory) {
        auto s = weak.lock();
        if (s && !s->disposed && factory)
            s->setupByArmature(factory->buildArmature());
    });
    layers.sortable->add(sprite, false);
    DropView& view = drops_[&who];
    // The drop must already be held by a shared_ptr; otherwise this reference is empty and
    // syncDrops takes the drop for gone.
    view.drop = who.weak_from_this();
    view.sprite = std::move(sprite);
    return &view;
}

void BattleFieldView::syncDrops()
{
    for (auto it = drops_.begin(); it != drops_.end();) {
        const auto drop = it->second.drop.lock();
        if (!drop || drop->disposed) {
            // A picture still playing its landing outlives its drop: it moves to landed_ and stays
            // in the layer until sweepLanded finds it finished. Others go at once.
            if (it->second.landing && it->second.sprite->exists) {
                landed_.push_back(it->second.sprite);
            } else {
                layers.sortable->remove(it->second.sprite);
                it->second.sprite->dispose();
            }
            it = drops_.erase(it);
            continue;
        }
        DropPicture& sprite = *it->second.sprite;
        sprite.make(drop->x, drop->y);
        // The escaped mark keeps the picture hidden even while the rules still call the drop
        // visible.
        sprite.visible = drop->visible && !it->second.escaped;
        // Carried, it is drawn just under its robo wherever that stands in depth; let go, by the
        // drop's own depth.
        const auto* carried = dynamic_cast<const RoboDropSprite*>(drop.get());
        const auto carrier = carried ? carried->carrier() : nullptr;
        // A disposed carrier no longer counts, and the drop falls back to its own depth.
        sprite.sortKey = carrier && !carrier->disposed ? carrier->sortIndex() + CARRIED_SORT_OFFSET : drop->sortIndex();
        ++it;
    }
}

void BattleFieldView::sweepLanded()
{
    // Each sprite leaves the layer before it is disposed, so the layer keeps no disposed picture.
    std::erase_if(landed_, [this](const std::shared_ptr<DropPicture>& sprite) {
        if (sprite->exists)
            return false;
        layers.sortable->remove(sprite);
        sprite->dispose();
        return true;
    });
}

// Only looks up; unlike drop, it never makes a picture.
std::shared_ptr<SkeletonSprite> BattleFieldView::dropPicture(const FieldEntity& drop) const
{
    auto it = drops_.find(&drop);
    return it == drops_.end() ? nullptr : it->second.sprite;
}

// Marker cues and CountTime are dealt with here and end early; the others reach the robo's view,
// some after work on drops or lock-ons. The meaning of value depends on the cue.
void BattleFieldView::cue(const RoboSprite& r, RoboCue c, double value)
{
    RoboView* view = robo(r);
    if (!view)
        return;
    if (c == RoboCue::TargetMarker || c == RoboCue::SkillTargetMarker) {
        SectionMarkers* markers = markersOf(&r.getSection());
        if (!markers)
            return;
        if (c == RoboCue::TargetMarker) {
            markers->showTargetMarker(r.getTarget());
            return;
        }
        const SectionSprite* target = nullptr;
        // Indices 0 to 8 are cells of the enemy's grid and those from 9 on of the player's: 13 is
        // the player's cell 4. A negative value passes on a null target.
        if (value >= 0 && field_) {
            const auto index = size_t(value);
            SectionGroup& grid = field_->getSectionGroup(index >= 9);
            target = &grid.member(index % 9);
        }
        markers->showSkillTargetMarker(target);
        return;
    }
    if (c == RoboCue::HiddenAtEscape)
        for (auto& [key, carried] : drops_)
            if (const auto drop = std::dynamic_pointer_cast<const RoboDropSprite>(carried.drop.lock());
                drop && drop->carrier().get() == &r) {
                // Hidden at once, and marked so that the next syncDrops does not show it again.
                carried.escaped = true;
                carried.sprite->visible = false;
            }
    // The marks are tied to the robo by address, so they must go with it before another robo can
    // take that address.
    if (c == RoboCue::LooksRestored || c == RoboCue::Disposed)
        explodeLockOnsOf(r);
    if (c == RoboCue::CountTime) {
        // The countdown takes its time from an ability, so one is made up that carries nothing but
        // the time.
        auto timed = std::make_shared<AbilityDef>();
        timed->time = int32_t(value);
        addModifierCountTime(r.getSection(), std::move(timed));
        return;
    }
    view->cue(c, value);
}

void BattleFieldView::cellCue(const SectionSprite& cell, CellCue c, double value)
{
    if (c == CellCue::SkillRateShown || c == CellCue::BestSkillTargetShown || c == CellCue::TargetMarkerDisabled
        || c == CellCue::TargetMarkerEnabled) {
        SectionMarkers* markers = markersOf(&cell);
        if (!markers)
            return;
        if (c == CellCue::SkillRateShown)
            markers->showSkillRate(int32_t(value), false);
        else if (c == CellCue::BestSkillTargetShown)
            markers->markBestSkillTarget();
        else if (c == CellCue::TargetMarkerDisabled) {
            // Stays set until TargetMarkerEnabled, which only clears it and does not bring the
            // marker back by itself.
            markers->targetMarkerDisabled = true;
            markers->hideTargetMarker();
        } else
            markers->targetMarkerDisabled = false;
        return;
    }
    // A reference to the map's own slot, empty at the cell's first cue, so filling it below stores
    // the pictures for later cues.
    std::unique_ptr<GroundPictures>& ground = grounds_[&cell];
    if (!ground)
        ground = std::make_unique<GroundPictures>(cell, layers);
    ground->cue(c, value);
}

void BattleFieldView::balloon(const RoboSprite& r, std::string_view textKey)
{
    if (RoboView* view = robo(r))
        view->popupCanNotUseBalloon(std::string(textKey));
}

void BattleFieldView::muzzle(const RoboSprite& r, std::string_view, int32_t boneIndex)
{
    // The bone's index travels as the cue's value.
    if (RoboView* view = robo(r))
        view->cue(RoboCue::MuzzleFlash, boneIndex);
}

void BattleFieldView::affect(const FieldEntity& who, Affection kind, int32_t ms, double work)
{
    if (RoboView* view = robo(who)) {
        view->affect(kind, ms, work);
        return;
    }
    // A drop's arc on its way to its counter.
    if (DropView* view = drop(who)) {
        // Set before the affection starts so that it is in place from the beginning; the fraction
        // is cut off, 2.7 becoming 2.
        view->sprite->_affectionWork = int32_t(work);
        view->sprite->affect(RoboView::engineAffection(kind), ms);
    }
}

// Returns the sprite at once, while its armature may come later or, with a null factory, not at
// all. The caller has to hold the sprite, as the pending request does not.
std::shared_ptr<SkeletonSprite> BattleFieldView::effectArmature(const std::string& path, FieldPoint at)
{
    auto sprite = std::make_shared<SkeletonSprite>();
    sprite->make(at.x, at.y);
    std::weak_ptr<SkeletonSprite> weak = sprite;
    ArmatureSource::request(path, [weak](const std::shared_ptr<plat::SkeletonFactory>& factory) {
        auto s = weak.lock();
        if (s && !s->disposed && factory)
            s->setupByArmature(factory->buildArmature());
    });
    return sprite;
}

void BattleFieldView::effect(std::string_view name, FieldPoint at, double scale)
{
    const std::optional<std::string> path = RoboView::effectPath(name);
    if (!path)
        return;
    const std::shared_ptr<SkeletonSprite> fx = effectArmature(*path, at);
    fx->scale = {scale, scale};
    // Played once; gone when it ends, or at once when the armature lacks the label.
    layers.effect->add(fx);
    RoboView::playThenHide(fx);
    // Kept here until it no longer exists, when dropFinishedEffects takes it out of the layer.
    effects_.push_back(fx);
}

int32_t BattleFieldView::lockOn(const RoboSprite& owner, FieldPoint at)
{
    const std::optional<std::string> path = RoboView::effectPath("eff_lockon");
    // 0 means no mark was made; real numbers start at 1.
    if (!path)
        return 0;
    const std::shared_ptr<SkeletonSprite> marker = effectArmature(*path, at);
    layers.effect->add(marker);
    marker->playAnime("start");
    const int32_t number = ++lastLockOn_;
    // The owner's address serves only for comparison and is not followed.
    lockOns_[number] = {&owner, marker};
    return number;
}

void BattleFieldView::lockOnExploded(int32_t number)
{
    const auto found = lockOns_.find(number);
    // An unknown number, be it 0 or a mark that has already exploded, is ignored.
    if (found == lockOns_.end())
        return;
    // Copied out first, because erasing the entry drops the map's own hold on the sprite.
    const std::shared_ptr<SkeletonSprite> marker = found->second.second;
    lockOns_.erase(found);
    // Gone when its explosion ends, or at once when the armature has none.
    RoboView::playThenHide(marker, "exp");
    effects_.push_back(marker);
}

void BattleFieldView::explodeLockOnsOf(const RoboSprite& owner)
{
    // The numbers are gathered first, since lockOnExploded erases from the map this loop walks.
    std::vector<int32_t> left;
    for (const auto& [number, marker] : lockOns_)
        if (marker.first == &owner)
            left.push_back(number);
    for (int32_t number : left)
        lockOnExploded(number);
}

void BattleFieldView::shellLaunched(const ShellSprite& shell)
{
    if (!RoboView::effectPath(shell.name))
        return;
    const std::shared_ptr<SkeletonSprite> sprite =
        effectArmature("rsrc/effect/shell_" + shell.name + ".png", {shell.x, shell.y});
    sprite->angle = shell.rotation;
    sprite->playAnime("start");
    layers.effect->add(sprite);
    // Shares ownership of the shell, so sync can read its position until it explodes. The shell
    // must itself be held by a shared_ptr, or shared_from_this throws.
    shells_.emplace_back(std::static_pointer_cast<const ShellSprite>(shell.shared_from_this()), sprite);
}

void BattleFieldView::shellExploded(const ShellSprite& shell)
{
    const auto found = std::find_if(shells_.begin(), shells_.end(),
                                    [&shell](const auto& flying) { return flying.first.get() == &shell; });
    // A shell that was given no picture at launch ends here.
    if (found == shells_.end())
        return;
    const std::shared_ptr<SkeletonSprite> sprite = found->second;
    shells_.erase(found);
    // Off the list, the sprite is no longer moved by sync, so it takes the shell's final place
    // now. The flight angle is cleared so that the explosion is not drawn tilted.
    sprite->make(shell.x, shell.y);
    sprite->angle = 0;
    if (shell.mirrored)
        sprite->scale.x = -sprite->scale.x;
    // Gone when the explosion ends, or at once when the armature has none.
    RoboView::playThenHide(sprite, "exp");
    effects_.push_back(sprite);
}

// Clears one-shot effects, exploded lock-on marks and exploded shells alike, as all of them end up
// in effects_.
void BattleFieldView::dropFinishedEffects()
{
    effects_.erase(std::remove_if(effects_.begin(), effects_.end(),
                                  [this](const std::shared_ptr<SkeletonSprite>& fx) {
                                      if (fx->exists)
                                          return false;
                                      layers.effect->remove(fx);
                                      fx->dispose();
                                      return true;
                                  }),
                   effects_.end());
}

void BattleFieldView::sound(std::string_view name, double volume, const FieldEntity* source, double radius)
{
    if (name.empty())
        return;
    // Only a robo with a radius above 0 plays through its view. A drop as source has no robo view
    // and falls through to the plain sound, where the radius is not used.
    if (source && radius > 0) {
        if (RoboView* view = robo(*source)) {
            view->playSound(std::string(name), volume, radius);
            return;
        }
    }
    SoundEffectDesc::play(std::string(name), volume);
}

// The voice depends on the id alone, not on which robo speaks.
void BattleFieldView::voice(const RoboSprite&, int32_t voiceId) { CommonUIDesc::playBattleVoice(voiceId); }

void BattleFieldView::shake(uint32_t ms, double intensity)
{
    if (zokr::ZoCamera* camera = zokr::Zo::camera())
        camera->shake(ms, intensity);
}

void BattleFieldView::impact(const RoboSprite& shooter, FieldPoint at)
{
    // Drawn by the view of the robo that fired, not of the one that was hit.
    if (RoboView* view = robo(shooter))
        view->impact(at);
}

} // namespace tav
