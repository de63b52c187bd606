// libFuzzer entry for the settings file as the game takes it: a download of the locale's file
// whose bytes are the input, parsed, made current and its cache refresh run, then the tables the
// screens look up first read through the settings service. A file that does not parse leaves the
// settings as they were; nothing else may escape.
#include "tav/data/GameSetting.h"
#include "tav/data/GameSettingLoader.h"

#include "platform/store/Stores.h"

#include <filesystem>
#include <utility>
#include <unistd.h>

namespace {

// The first transfer brings the input; the service's further attempts at a file that did not
// parse fail as transfers, so each input is parsed once.
class InputLoader : public tav::GameSettingLoader {
public:
    std::vector<uint8_t> input;
    std::filesystem::path cache;
    bool delivered = false;

    void finishLoading() override {}
    void loadLocalGameSetting(BytesCallback cb) override { cb(std::make_shared<const std::vector<uint8_t>>(input)); }
    void downloadGameSetting(int32_t, BytesCallback onBytes, std::function<void()> onError) override
    {
        deliver(onBytes, onError);
    }
    void downloadLocaleGameSetting(const std::string&, BytesCallback onBytes, std::function<void()> onError) override
    {
        deliver(onBytes, onError);
    }
    void deliver(const BytesCallback& onBytes, const std::function<void()>& onError)
    {
        if (std::exchange(delivered, true))
            onError();
        else
            onBytes(std::make_shared<const std::vector<uint8_t>>(input));
    }
    bool saveGameSettingCache(const std::vector<uint8_t>&) override { return true; }
    void clearGameSettingCache() override {}
    // The cache refresh deletes the files the entries name: only ever under a folder of our own.
    std::filesystem::path getCacheDirectory() const override { return cache; }
};

std::shared_ptr<InputLoader> loader;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    plat::Stores::resetForTests();
    loader = std::make_shared<InputLoader>();
    loader->cache = std::filesystem::temp_directory_path() / ("strell-settings-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(loader->cache);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using tav::GameSetting;
    GameSetting::resetForTests();
    GameSetting::setLoader(loader);
    loader->input.assign(data, data + size);
    loader->delivered = false;
    bool completed = false;
    // Only a file that parses is taken; a torn one is fetched again a few times and then given up.
    GameSetting::setupForLocale("ja", [&] { completed = true; });
    if (!completed)
        std::abort();
    if (!GameSetting::def)
        return 0;
    (void)GameSetting::getUIText("message.error.response_mismatch");
    (void)GameSetting::getUITextArrayLength("zone.guide");
    (void)GameSetting::getGuide(0);
    (void)GameSetting::getNotice(0);
    (void)GameSetting::getHintNum();
    (void)GameSetting::getRuleLocale();
    (void)GameSetting::canChooseCountry();
    (void)GameSetting::getUpgradeKeys();
    for (const auto& [id, planet] : GameSetting::getPlanetTable())
        (void)planet;
    for (const auto& [id, robo] : GameSetting::getAllRoboDef())
        if (robo)
            (void)GameSetting::getRoboDef(id);
    // A lookup of an id the file lacks is refused with an error, as the screens expect.
    for (int32_t id : {0, 1, 2, 101}) {
        for (const auto& lookup : {+[](int32_t i) { (void)GameSetting::getZoneDef(i); },
                                   +[](int32_t i) { (void)GameSetting::getSkillDef(i); },
                                   +[](int32_t i) { (void)GameSetting::getLeague(i); }}) {
            try {
                lookup(id);
            } catch (const std::runtime_error&) {
            }
        }
    }
    return 0;
}
