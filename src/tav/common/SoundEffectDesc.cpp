/*
 * Resolves effect names to loaded clips through one process-wide catalogue. play() goes through
 * createSound(), whose first call builds the catalogue and loads every clip of the table at once;
 * later calls only search a map. resetForTests() drops the catalogue, and the next sound builds it
 * again.
 */
#include "tav/common/SoundEffectDesc.h"

#include "platform/audio/SoundManager.h"

#include <map>

namespace tav {

namespace {

struct Catalogue {
    std::map<std::string, std::shared_ptr<plat::SoundClip>> clips;
    std::shared_ptr<plat::Sound> silent;
};

// A pointer in a function-local static: it is ready at the first call whatever the order of static
// initialisation, and it can be emptied and refilled.
std::unique_ptr<Catalogue>& catalogueSlot()
{
    static std::unique_ptr<Catalogue> slot;
    return slot;
}

Catalogue& catalogue()
{
    auto& slot = catalogueSlot();
    if (slot)
        return *slot;
    slot = std::make_unique<Catalogue>();
    // Names that share a clip share one decoded copy of it.
    std::map<std::string, std::shared_ptr<plat::SoundClip>> byClip;
    for (const auto& [name, clip] : SoundEffectDesc::entries()) {
        // A new key starts as a null pointer, which triggers the load. "open" loads "ui2_mp3", and
        // "lock" further down finds it loaded.
        auto& loaded = byClip[clip];
        if (!loaded)
            loaded = plat::SoundManager::loadClip(SoundEffectDesc::clipPath(clip));
        slot->clips[name] = loaded;
    }
    // Made without auto-destroy, because this one handle is returned again and again.
    slot->silent = plat::SoundManager::createSound(nullptr, 0, false, false);
    slot->silent->pause();
    return *slot;
}

} // namespace

const std::vector<std::pair<std::string, std::string>>& SoundEffectDesc::entries()
{
    static const std::vector<std::pair<std::string, std::string>> table{
        {"gun", "_2005_mp3"},
        {"machinegun", "gn8_mp3"},
        {"shotgun", "gn2_mp3"},
        {"beam", "gn3_mp3"},
        {"explode", "_2047_mp3"},
        {"rifle", "_7001_mp3"},
        {"arrow", "sword10_mp3"},
        {"arrow2", "sword19_mp3"},
        {"laser", "state12_mp3"},
        {"cutter", "sword1_mp3"},
        {"slash", "_2053_mp3"},
        {"repair", "_3001_mp3"},
        {"crash", "crash2_mp3"},
        {"charge", "state17_mp3"},
        {"charge_enemy", "state22_mp3"},
        {"bang", "obj8_mp3"},
        {"victory", "jin6_mp3"},
        {"fail", "fail_7_mp3"},
        {"acquired", "em7_mp3"},
        {"treasure", "jin3_mp3"},
        {"gauge", "move12_mp3"},
        {"gather", "state7_mp3"},
        {"energy", "state18_mp3"},
        {"bingo", "tower3_mp3"},
        {"craft", "elem5_mp3"},
        {"talk", "ui11_mp3"},
        {"talk_enemy", "ui5_mp3"},
        {"landing", "gn41_mp3"},
        {"falling", "gn43_mp3"},
        {"evolution", "jin10_mp3"},
        {"rankup", "ann4_mp3"},
        {"bound_metal", "obj12_mp3"},
        {"beam2", "gn39_mp3"},
        {"saw", "sword23_mp3"},
        {"open", "ui2_mp3"},
        {"remove", "ui6_mp3"},
        {"upgrade", "combat6_mp3"},
        {"lock", "ui2_mp3"},
        {"unlock", "ui14_mp3"},
        {"buy", "ui2102_mp3"},
        {"sell", "ui2002_mp3"},
        {"supporter", "em1_mp3"},
        {"button", "_96__mp3"},
        {"guide", "ui4_mp3"},
        {"boss", "ann5_st_mp3"},
        {"lockon", "_98b_mp3"},
        {"electric", "state14_mp3"},
        {"knock", "obj4_mp3"},
    };
    return table;
}

std::string SoundEffectDesc::clipPath(const std::string& clip)
{
    // The clip name keeps its own ending: "gn8_mp3" becomes "rsrc/embedded/sound/gn8_mp3.mp3".
    return "rsrc/embedded/sound/" + clip + ".mp3";
}

std::shared_ptr<plat::Sound> SoundEffectDesc::createSound(const std::string& name, double volume, bool autoDestroy)
{
    auto& c = catalogue();
    auto it = c.clips.find(name);
    // For an unknown name, volume and autoDestroy have no effect.
    if (it == c.clips.end())
        return c.silent;
    // A volume of 0.5 reaches the sound manager as 0.3.
    return plat::SoundManager::createSound(it->second, volume * VOLUME_FACTOR, false, autoDestroy);
}

void SoundEffectDesc::play(const std::string& name, double volume)
{
    // Nobody keeps this handle, so it is asked to destroy itself.
    createSound(name, volume, true)->play();
}

void SoundEffectDesc::resetForTests()
{
    catalogueSlot().reset();
}

} // namespace tav
