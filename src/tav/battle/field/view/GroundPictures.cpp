/*
 * Turns the rules' cell cues into pictures on the ground layer. cue() picks a picture through its
 * getter, which builds it hidden on first use, and then revives, destroys or recolours it. Hiding
 * keeps the object for the next showing; only dispose() takes the pictures out of the layer for
 * good.
 */
#include "tav/battle/field/view/GroundPictures.h"

#include "tav/battle/field/SectionSprite.h"
#include "tav/battle/field/view/FieldLayers.h"
#include "tav/common/ArmatureSource.h"
#include "tav/common/SkeletonSprite.h"
#include "tav/ui/CommonUIDesc.h"

#include "zokr/Zo.h"

namespace tav {

GroundPictures::GroundPictures(const SectionSprite& c, FieldLayers& layers)
    : cell(c)
    , layers_(layers)
{
}

GroundPictures::~GroundPictures() { dispose(); }

void GroundPictures::show(zokr::ZoEntity& picture, bool shown)
{
    if (shown)
        picture.revive();
    else
        picture.destroy();
}

// Places a built-in picture at an offset from the cell's corner and leaves it destroyed, that is
// hidden, until a cue revives it.
std::shared_ptr<zokr::ZoSprite> GroundPictures::picture(const char* name, FieldPoint at)
{
    auto sprite = std::make_shared<zokr::ZoSprite>();
    sprite->load(CommonUIDesc::builtIn(name)->bitmap);
    sprite->drawingLayer = zokr::Zo::DRAWINGLAYER_BACK;
    sprite->make(cell.x + at.x, cell.y + at.y);
    sprite->destroy();
    layers_.ground->add(sprite, false);
    return sprite;
}

zokr::ZoSprite& GroundPictures::poison()
{
    if (!groundPoisonSprite) {
        groundPoisonSprite = picture("map_poison", POISON_PLACE);
        groundPoisonSprite->scale = {POISON_SCALE, POISON_SCALE};
    }
    return *groundPoisonSprite;
}

SkeletonSprite& GroundPictures::burning()
{
    if (!groundBurningSprite) {
        groundBurningSprite = std::make_shared<SkeletonSprite>();
        groundBurningSprite->make(cell.x + BURNING_PLACE.x, cell.y + BURNING_PLACE.y);
        // The callback holds only a weak pointer because the load may finish after the effect was
        // disposed or released; the armature is then not built.
        std::weak_ptr<SkeletonSprite> weak = groundBurningSprite;
        ArmatureSource::request("rsrc/effect/map_fire.png", [weak](const std::shared_ptr<plat::SkeletonFactory>& factory) {
            auto s = weak.lock();
            if (s && !s->disposed && factory)
                s->setupByArmature(factory->buildArmature());
        });
        // Hidden and off the animation clock from the start, the same state that BurningHidden
        // leaves, so a hide cue that comes first changes nothing.
        groundBurningSprite->destroy();
        groundBurningSprite->suspendAnime(true);
        layers_.ground->add(groundBurningSprite, false);
    }
    return *groundBurningSprite;
}

zokr::ZoSprite& GroundPictures::alert()
{
    if (!groundAlertSprite) {
        groundAlertSprite = picture("frame_3", {0, 0});
        // A new frame is fully transparent, so showing it draws nothing until a colour or alpha
        // cue gives it some alpha.
        groundAlertSprite->setAlpha(0);
    }
    return *groundAlertSprite;
}

zokr::ZoSprite& GroundPictures::destroyed()
{
    if (!destroyedSprite) {
        destroyedSprite = picture("ground_break", DESTROYED_PLACE);
        // Mirrored in its own box on the enemy side.
        if (!cell.playerSide())
            destroyedSprite->facing = destroyedSprite->flip;
    }
    return *destroyedSprite;
}

void GroundPictures::cue(CellCue c, double value)
{
    // After dispose() a cue must not reach the getters, which would add a new picture to the layer
    // or revive a disposed one.
    if (disposed_)
        return;
    switch (c) {
    case CellCue::PoisonShown:
    case CellCue::PoisonHidden:
        show(poison(), c == CellCue::PoisonShown);
        break;
    case CellCue::BurningShown:
        // The clock is resumed before "start" is played, undoing the suspension made at creation
        // or by the last hide. A repeated show cue plays "start" again.
        burning().suspendAnime(false);
        burning().revive();
        burning().visible = true;
        burning().playAnime("start");
        break;
    case CellCue::BurningHidden:
        burning().destroy();
        burning().suspendAnime(true);
        break;
    case CellCue::AlertFrameShown:
    case CellCue::AlertFrameHidden:
        show(alert(), c == CellCue::AlertFrameShown);
        break;
    // The value goes through int64_t because converting a negative double straight to uint32_t is
    // undefined; this way -1 becomes 0xFFFFFFFF.
    case CellCue::AlertFrameColor:
        // The colour's top byte is the frame's alpha too.
        alert().color(uint32_t(int64_t(value)));
        break;
    case CellCue::AlertFrameAlpha:
        alert().setAlpha(value);
        break;
    case CellCue::DestroyedShown:
    case CellCue::DestroyedHidden:
        show(destroyed(), c == CellCue::DestroyedShown);
        break;
    default:
        break;
    }
}

void GroundPictures::dispose()
{
    // The destructor calls this too, so a second call after an explicit dispose() has to do
    // nothing.
    if (disposed_)
        return;
    disposed_ = true;
    for (const std::shared_ptr<zokr::ZoEntity>& picture :
         std::initializer_list<std::shared_ptr<zokr::ZoEntity>>{groundPoisonSprite, groundBurningSprite,
                                                               groundAlertSprite, destroyedSprite}) {
        // Pictures are made on demand, so one that no cue has named is still null here.
        if (!picture)
            continue;
        layers_.ground->remove(picture);
        picture->dispose();
    }
}

} // namespace tav
