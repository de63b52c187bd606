#include "tav/common/RsrcManagerInternal.h"

namespace tav {

using namespace rsrc_internal;

// ---- robo icons and cards ----

void RsrcManager::roboIcon(int32_t roboId, bool energyMark, bool pictorial, std::function<void(const Picture&)> cb)
{
    if (!game())
        return;
    const auto def = game()->getRoboDef(roboId);
    if (!def)
        return;
    const bool dark = pictorial && !game()->isAcquiredRobo(roboId);
    const auto art = RoboArtComposer::roboArt(*def);
    checkCache(TYPE_BITMAP, "rsrc/robo/rob" + id(art.number) + ".png",
               pictureCallback([cb = std::move(cb), def = *def, energyMark, dark](const Picture& picture) {
                   if (!picture) {
                       cb(picture);
                       return;
                   }
                   const RsrcCardArt& pieces = getInstance().cardArt();
                   if (def.evolutionRate <= 0 && !dark) {
                       cb(picture);
                       return;
                   }
                   // Shared pictures are never drawn into: the icon is a copy, made per call.
                   plat::Bitmap base = dark ? RoboArtComposer::silhouette(*picture) : *picture;
                   if (def.evolutionRate <= 0) {
                       cb(std::make_shared<plat::Bitmap>(std::move(base)));
                       return;
                   }
                   cb(std::make_shared<plat::Bitmap>(RoboArtComposer::icon(base, def, energyMark, pieces)));
               }));
}

void RsrcManager::loadRoboIcon(int32_t roboId, PictureCallback cb) { roboIcon(roboId, false, false, std::move(cb)); }

void RsrcManager::loadRoboIconWithID(int32_t roboId, const std::string& encodedUid, IconWithIdCallback cb)
{
    roboIcon(roboId, true, false, [cb = std::move(cb), encodedUid](const Picture& picture) {
        if (cb)
            cb(picture, encodedUid);
    });
}

void RsrcManager::loadRoboPictorialBookIcon(int32_t roboId, PictureCallback cb)
{
    roboIcon(roboId, false, true, std::move(cb));
}

void RsrcManager::roboCard(int32_t roboId, bool pictorial, PictureCallback cb)
{
    // An id from server data may be unknown here: no card rather than a crash.
    const auto def = game() ? game()->getRoboDef(roboId) : std::nullopt;
    if (!def) {
        ZoLogger::writeDebugLog("RsrcManager: no card for the unknown robo " + id(roboId));
        return;
    }
    const auto rangeType = game()->getWeaponRangeType(def->weaponId);
    if (!rangeType && !def->organizeDisabled) {
        ZoLogger::writeDebugLog("RsrcManager: no card for robo " + id(roboId) + " of the unknown weapon "
                                + id(def->weaponId));
        return;
    }
    const bool dark = pictorial && !game()->isAcquiredRobo(roboId);
    const auto art = RoboArtComposer::roboArt(*def);
    const std::string path = "rsrc/robo/rob" + id(art.number) + ".png";
    auto compose = [cb = std::move(cb), def = *def, range = rangeType.value_or(0), slot = size_t(art.offset), pictorial,
                    dark](LoadContext& entry) {
        const Picture& picture = entry.picture();
        if (!picture) {
            if (cb)
                cb(picture);
            return false;
        }
        Picture card = entry.variant(slot);
        if (!card) {
            const plat::Bitmap& face = dark ? RoboArtComposer::silhouette(*picture) : *picture;
            card = std::make_shared<plat::Bitmap>(
                RoboArtComposer::card(face, def, range, getInstance().cardArt(), pictorial));
            entry.setVariant(slot, card);
        }
        if (cb)
            cb(card);
        return false;
    };
    if (pictorial)
        checkCachePictorial(path, std::move(compose));
    else
        checkCacheExt(TYPE_BITMAP, path, std::move(compose));
}

void RsrcManager::loadCard(int32_t roboId, PictureCallback cb) { roboCard(roboId, false, std::move(cb)); }

void RsrcManager::loadPictorialBookCard(int32_t roboId, PictureCallback cb) { roboCard(roboId, true, std::move(cb)); }

} // namespace tav
