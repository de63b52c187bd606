/*
 * Builds a lost-card notice from a text plate and a card sprite, and later plays its end. create()
 * makes the object first and then runs build(), which adds both sprites and asks for the card art;
 * the art arrives through a callback, so the card sprite stands empty until then. burn() lays a
 * third sprite over the card and takes card and fire off again on timers. affect() works on
 * whatever members are left when it is called, so after a finished burn that is the plate alone.
 */
#include "tav/battle/GhostLostCardGroup.h"

#include "tav/common/RsrcManager.h"
#include "tav/data/GameSetting.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include "platform/bitmap/TextField.h"

namespace tav {

using zokr::Zo;

namespace {

constexpr int FIRE_WIDTH = 126;
constexpr int FIRE_HEIGHT = 148;

} // namespace

std::string GhostLostCardGroup::plateKey(int32_t type)
{
    return type == TYPE_SELF ? "battle.card.lost.self" : "battle.card.lost.oppo";
}

GhostLostCardGroup::GhostLostCardGroup(int32_t type, int32_t roboId)
    : type_(type)
    , roboId_(roboId)
{
    // Set at construction because the manager works out the centre of its slide path from the
    // notice's width and height.
    width = WIDTH;
    height = HEIGHT;
}

std::shared_ptr<GhostLostCardGroup> GhostLostCardGroup::create(int32_t type, int32_t roboId)
{
    auto notice = std::make_shared<GhostLostCardGroup>(type, roboId);
    notice->build();
    return notice;
}

void GhostLostCardGroup::build()
{
    const int32_t type = type_;
    const int32_t roboId = roboId_;
    plat::Bitmap canvas(WIDTH, PLATE_HEIGHT);
    // Without the picture the plate still gets its text, on an otherwise blank canvas.
    if (const auto picture = CommonUIDesc::builtIn("mat_cardbreak"))
        UiCanvas::stamp(canvas, picture->bitmap, LayoutManager::CENTER_MIDDLE);
    UiTextStyle look;
    look.width = WIDTH;
    look.font = CommonUIDesc::gothicFontName;
    look.size = 22;
    look.color = 0xFFFFFFFF;
    look.align = plat::TextAlign::CENTER;
    look.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK);
    auto text = UiTextFields::make(look, GameSetting::getUIText(plateKey(type)));
    UiCanvas::stamp(canvas, *text, LayoutManager::CENTER_MIDDLE, 0, -1);
    plate_ = std::make_shared<zokr::ZoSprite>();
    plate_->load(canvas);
    // The plate takes the bottom 48 of the box and the card the top 116; together they fill the
    // height of 164 exactly, so a change to one height needs the others adjusted.
    LayoutManager::align(*plate_, LayoutManager::CENTER_BOTTOM, 0, 0, WIDTH, PLATE_HEIGHT, LayoutBox(0, 0, WIDTH, HEIGHT));
    add(plate_);

    card_ = std::make_shared<zokr::ZoSprite>();
    // The sprite has no picture yet, so its size is given by hand; its position must be settled
    // here because burn() places the fire from it.
    card_->width = CARD_WIDTH;
    card_->height = CARD_HEIGHT;
    LayoutManager::align(*card_, LayoutManager::CENTER_TOP, 0, 0, CARD_WIDTH, CARD_HEIGHT, LayoutBox(0, 0, WIDTH, HEIGHT));
    add(card_);
    const auto def = GameSetting::getRoboDef(roboId);
    const int32_t cost = def ? def->cost : 0;
    RsrcManager::getInstance().loadCard(roboId, guard([this, cost](const RsrcManager::Picture& picture) {
        // The art may arrive after burn() has already disposed of the card, and a failed load
        // brings no picture; in both cases cardDrawn_ stays false.
        if (card_->disposed || !picture)
            return;
        plat::Bitmap face = *picture;
        // A robo without a definition has cost 0 and gets no label. The label is one object shared
        // through CommonUIDesc, so text, colour and position are all set again before each
        // drawing.
        if (cost > 0 && CommonUIDesc::roboCardSpriteCostLabel) {
            UiTextFields::setText(*CommonUIDesc::roboCardSpriteCostLabel, std::to_string(cost));
            UiTextFields::setColor(*CommonUIDesc::roboCardSpriteCostLabel, 0xFFFFFFFF);
            CommonUIDesc::roboCardSpriteCostLabel->setPosition(0, 6);
            CommonUIDesc::roboCardSpriteCostLabel->drawOnto(face);
        }
        card_->load(face);
        cardDrawn_ = true;
    }));
}

void GhostLostCardGroup::burn()
{
    // The offsets centre the fire on the card: (126 - 100) / 2 = 13 across and (148 - 116) / 2 =
    // 16 down.
    auto fire = std::make_shared<zokr::ZoSprite>(card_->x - 13, card_->y - 16);
    fire->width = FIRE_WIDTH;
    fire->height = FIRE_HEIGHT;
    add(fire);
    // Weak pointers keep the pending timers from holding the sprites alive; a part that has gone
    // meanwhile is skipped by takeOff.
    std::weak_ptr<zokr::ZoSprite> weakFire = fire;
    std::weak_ptr<zokr::ZoSprite> weakCard = card_;
    // Takes a part off the notice, unless it went already.
    const auto takeOff = [this](const std::weak_ptr<zokr::ZoSprite>& weakPart) {
        if (auto part = weakPart.lock(); part && !part->disposed) {
            remove(part);
            part->dispose();
        }
    };
    RsrcManager::loadUI("sacrifice_fire", guard([this, weakFire, weakCard, takeOff](const RsrcManager::Picture& picture) {
        auto flame = weakFire.lock();
        if (!flame || flame->disposed)
            return;
        // A missing flame picture skips only the drawing: the timers below still run, so the card
        // goes either way.
        if (picture)
            flame->load(*picture, FIRE_WIDTH, FIRE_HEIGHT);
        flame->addAnimation("burn", {3, 4, 5, 6, 7, 8}, 15, false);
        flame->animate("burn");
        // Both delays count from the arrival of the flame picture, not from the call of burn():
        // the card vanishes after 130 ms, hidden behind the fire, and the fire itself after 330
        // ms.
        Zo::scheduleCallback(BURN_CARD_MS, guard([weakCard, takeOff] { takeOff(weakCard); }));
        Zo::scheduleCallback(BURN_END_MS, guard([weakFire, takeOff] { takeOff(weakFire); }));
    }));
}

void GhostLostCardGroup::affect(int32_t type, int32_t time, std::function<void()> callback)
{
    // With several members left the callback can run several times, so it must bear being called
    // again after it has done its work.
    for (const auto& member : members())
        if (auto model = std::dynamic_pointer_cast<zokr::ZoModel>(member); model && !model->disposed)
            model->affect(type, time, callback);
}

} // namespace tav
