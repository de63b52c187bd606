/*
 * Loads, paints and keeps the background shared by the garage screens, and carries out the sale of
 * a robo. StartBackground requests a picture only if the planet differs from the one last
 * requested, create paints it into a single sprite, and dispose either detaches that sprite or
 * frees it. Sprite, picture and planet id are static and so outlive each state object, while the
 * count of pending loads belongs to one state and holds back its isLoaded.
 */
#include "tav/garage/GarageBaseState.h"

#include "tav/common/RsrcManager.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/ZoneDef.h"
#include "tav/garage/CardListContainer.h"
#include "tav/garage/CardListSortContainer.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/UiCanvas.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;

int32_t GarageBaseState::fieldOf(int32_t planetId)
{
    // Each missing link, or a field id of 0, falls back to the planet's own id: planet 3 with
    // front zone field 12 gives 12, with field 0 it gives 3.
    const auto planet = PlanetDefWrapper::getPlanetData(planetId);
    const auto zone = planet ? GameSetting::getZoneDef(planet->getFrontZoneId()) : nullptr;
    return zone && zone->fieldId != 0 ? zone->fieldId : planetId;
}

GarageBaseState::GarageBaseState() = default;

void GarageBaseState::sellRobo(const std::shared_ptr<RoboDataWrapper>& robo, const std::shared_ptr<CardListContainer>& list,
                               std::function<void(int32_t key)> sold)
{
    if (!robo || !UserDataWrapper::wrapper.hasRobo(robo->uniqueKey()))
        return;
    const int32_t key = robo->uniqueKey();
    // Nothing changes locally until the answer arrives. The lambda shares ownership of robo and
    // list, so both are still there by then.
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_SELL_ROBO, std::vector<int32_t>{key}),
        guard([robo, key, list, sold = std::move(sold)](const Value&) {
            auto& user = UserDataWrapper::wrapper;
            // A resent answer finds the robo gone and credits nothing again.
            if (!user.hasRobo(key))
                return;
            user.addMoney(robo->getPrice());
            user.removeRobo(key);
            // Uses the comparator of the current choice, which may have changed since the request.
            list->removeCard(key, CardListSortContainer::getCurrentSortHandler());
            SoundEffectDesc::play("sell");
            // Runs last, so it sees the money and the holdings already updated.
            if (sold)
                sold(key);
        }));
}

void GarageBaseState::startBackground()
{
    const auto local = DataStorage::getLocalData();
    const int32_t planetId = local ? local->getCurrentPlanetId() : 1;
    if (planetId == filedID_)
        return;
    // Set before the picture arrives, so another call for the same planet starts no second load.
    filedID_ = planetId;
    if (background_)
        background_->dispose();
    // Create paints only when this is null, so dropping the old sprite is what makes it build a
    // new one.
    background_.reset();
    imgBackground_.reset();
    // Raised before the request, so an answer that comes at once still brings the count back to 0.
    ++pendingLoads_;
    RsrcManager::loadBg(fieldOf(planetId), guard([this](const RsrcManager::Picture& picture) {
        imgBackground_ = picture;
        --pendingLoads_;
    }));
}

bool GarageBaseState::isLoaded() const { return pendingLoads_ == 0 && ZoState::isLoaded(); }

void GarageBaseState::create()
{
    if (!background_) {
        const int w = int(Zo::width);
        const int h = int(Zo::height);
        // The plain fill shows wherever the picture does not reach, and alone if it is missing or
        // empty.
        plat::Bitmap canvas(w, h, 0xFF404850);
        if (imgBackground_ && !imgBackground_->empty())
            UiCanvas::stamp(canvas, *imgBackground_, LayoutManager::CENTER_MIDDLE);
        // Band, line and strip are measured from the bottom. At a height of 640 the band starts at
        // 390, the line at 450 and the strip at 624, so the last two lie over the band.
        canvas.copyPixels(plat::Bitmap(w, BAND_HEIGHT, SHADE), plat::PixelRect{0, 0, w, BAND_HEIGHT}, 0,
                          h - BAND_HEIGHT, true);
        canvas.copyPixels(plat::Bitmap(w, 2, SHADE), plat::PixelRect{0, 0, w, 2}, 0, h - LINE_ABOVE_BOTTOM, true);
        canvas.copyPixels(plat::Bitmap(w, STRIP_HEIGHT, SHADE), plat::PixelRect{0, 0, w, STRIP_HEIGHT}, 0,
                          h - STRIP_HEIGHT, true);
        background_ = std::make_shared<zokr::ZoSprite>(0, 0);
        background_->load(canvas);
        background_->keedEntity = true;
        // The picture is painted into the canvas by now and is no longer needed.
        imgBackground_.reset();
    }
    // Needed for a kept background too, because the previous dispose took it out of its state.
    add(background_);
    visible = true;
}

void GarageBaseState::dispose()
{
    if (fullDispose_) {
        // Cleared at once, so one request frees the background for one dispose only.
        fullDispose_ = false;
        ZoState::dispose();
        if (background_)
            background_->dispose();
        background_.reset();
        // No longer names the freed planet, so the next startBackground loads even if the planet
        // is unchanged.
        filedID_ = -1;
        return;
    }
    // The background stays for the next garage or combine screen.
    if (background_)
        remove(background_);
    // Comes after the removal, so the base no longer has the kept sprite among its members.
    ZoState::dispose();
}

void GarageBaseState::resetForTests()
{
    // Restores the static members to their starting values; the pending count belongs to each
    // state and is not touched.
    imgBackground_.reset();
    background_.reset();
    filedID_ = -1;
    fullDispose_ = false;
}

} // namespace tav
