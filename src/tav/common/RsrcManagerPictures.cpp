#include "tav/common/RsrcManagerInternal.h"

namespace tav {

using namespace rsrc_internal;

// ---- pictures ----

void RsrcManager::loadPicture(const std::string& path, PictureCallback cb, bool loadCache)
{
    getInstance().checkCache(TYPE_BITMAP, path, pictureCallback(std::move(cb)), loadCache);
}

void RsrcManager::loadBg(int32_t fieldId, PictureCallback cb) { loadPicture("rsrc/field/bg" + id(fieldId) + ".png", std::move(cb)); }

void RsrcManager::loadCutin(int32_t rsrc, PictureCallback cb) { loadPicture("rsrc/robo/cutin" + id(rsrc) + ".png", std::move(cb)); }

void RsrcManager::loadImage(const std::string& name, PictureCallback cb) { loadPicture("rsrc/image/" + name + ".png", std::move(cb)); }

void RsrcManager::loadLocaleImage(const std::string& name, PictureCallback cb)
{
    loadPicture(localeFolder("rsrc/image") + "/" + name + ".png", std::move(cb));
}

void RsrcManager::loadAbility(int32_t abilityId, PictureCallback cb)
{
    loadPicture(localeFolder("rsrc/ability") + "/ability" + id(abilityId) + ".png", std::move(cb));
}

void RsrcManager::loadStage(int32_t stageId, PictureCallback cb) { loadPicture("rsrc/stage/stage" + id(stageId) + ".png", std::move(cb)); }

void RsrcManager::loadPlanet(int32_t planetId, PictureCallback cb) { loadPicture("rsrc/planet/planet" + id(planetId) + ".png", std::move(cb)); }

void RsrcManager::loadUpgrade(int32_t upgradeId, PictureCallback cb)
{
    loadPicture("rsrc/upgrade/upgrade" + id(upgradeId) + ".png", std::move(cb));
}

void RsrcManager::loadBattleItem(int32_t itemId, PictureCallback cb)
{
    loadPicture("rsrc/battleitem/battleitem" + id(itemId) + ".png", std::move(cb));
}

void RsrcManager::loadResultBattleItem(int32_t itemId, PictureCallback cb)
{
    loadPicture("rsrc/battleitem/r_battleitem" + id(itemId) + ".png", std::move(cb));
}

void RsrcManager::loadSmallBattleItem(int32_t itemId, PictureCallback cb)
{
    loadPicture("rsrc/battleitem/s_battleitem" + id(itemId) + ".png", std::move(cb));
}

void RsrcManager::loadFace(int32_t roboId, PictureCallback cb, std::optional<plat::BitmapFilter> filter)
{
    getInstance().filteredRequest(TYPE_BITMAP, "rsrc/robo/face" + id(roboId) + ".png", std::move(cb), std::move(filter));
}

void RsrcManager::loadGachaPicture(int32_t pictureId, PictureCallback cb)
{
    loadPicture(localeFolder("rsrc/gacha") + "/picture" + id(pictureId) + ".png", std::move(cb));
}

void RsrcManager::loadDialogPicture(const std::string& path, PictureCallback cb) { loadPicture("rsrc/dialog/" + path + ".png", std::move(cb)); }

void RsrcManager::loadBannerPicture(const std::string& path, PictureCallback cb)
{
    loadPicture(localeFolder("rsrc/eventbanner") + "/" + path + ".png", std::move(cb));
}

void RsrcManager::loadUI(const std::string& name, PictureCallback cb, bool loadCache)
{
    loadPicture("rsrc/ui/" + name + ".png", std::move(cb), loadCache);
}

void RsrcManager::loadLocaleUI(const std::string& name, PictureCallback cb)
{
    loadPicture(localeFolder("rsrc/ui/locale") + "/" + name + ".png", std::move(cb));
}

void RsrcManager::loadBoost(int32_t boostId, PictureCallback cb)
{
    loadPicture(localeFolder("rsrc/boost") + "/boost" + id(boostId) + ".png", std::move(cb));
}

void RsrcManager::loadBoostBig(int32_t itemId, PictureCallback cb) { loadPicture("rsrc/boost/boost_big" + id(itemId) + ".png", std::move(cb)); }

void RsrcManager::loadLinkBanner(int32_t bannerId, PictureCallback cb)
{
    loadPicture(localeFolder("rsrc/banner") + "/" + id(bannerId) + ".png", std::move(cb));
}

void RsrcManager::loadChallengeCube(int32_t cubeId, PictureCallback cb) { loadPicture("rsrc/cube/cube" + id(cubeId) + ".png", std::move(cb)); }

void RsrcManager::loadChallengeCubeBig(int32_t cubeId, PictureCallback cb)
{
    loadPicture("rsrc/cube/cube_big" + id(cubeId) + ".png", std::move(cb));
}

void RsrcManager::loadGuildIcon(int32_t iconId, PictureCallback cb)
{
    loadPicture("rsrc/guildicon/guildmark" + id(iconId) + ".png", std::move(cb));
}

void RsrcManager::loadBitmap(const std::string& path, PictureCallback cb) { loadPicture(path, std::move(cb)); }

void RsrcManager::loadFilteredBitmap(const std::string& path, PictureCallback cb, std::optional<plat::BitmapFilter> filter)
{
    getInstance().filteredRequest(TYPE_BITMAP, path, std::move(cb), std::move(filter));
}

void RsrcManager::filteredRequest(int type, const std::string& path, PictureCallback cb,
                                  std::optional<plat::BitmapFilter> filter)
{
    checkCacheExt(type, path, [cb = std::move(cb), filter = std::move(filter)](LoadContext& entry) {
        const Picture& picture = entry.picture();
        if (!filter || !picture) {
            if (cb)
                cb(picture);
            return false;
        }
        // The first filtered request makes the copy; every later one gets it, whatever its filter.
        Picture filtered = entry.variant(0);
        if (!filtered) {
            filtered = std::make_shared<plat::Bitmap>(*picture);
            filter->apply(*filtered);
            entry.setVariant(0, filtered);
        }
        if (cb)
            cb(filtered);
        return false;
    });
}

void RsrcManager::loadImageDirectly(const std::string& url, const std::string& path, PictureCallback cb)
{
    RsrcManager& manager = getInstance();
    const std::string key = DIRECT_CACHE_FOLDER + path;
    if (auto it = manager.current_.entries.find(key); it != manager.current_.entries.end()) {
        manager.checkCache(TYPE_BITMAP, key, pictureCallback(std::move(cb)));
        return;
    }
    auto entry = manager.newEntry(TYPE_BITMAP, key);
    entry->neverCancel = true;
    entry->directly = true;
    entry->directlyPath = url;
    entry->addCallback(pictureCallback(std::move(cb)));
    manager.registerLoadContext(entry);
    manager.startLoad(entry);
}

} // namespace tav
