#include "support/TitleRig.h"

#include "tav/common/SkeletonSprite.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/GuildDataWrapper.h"
#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/data/compati/DictDef.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/net/HttpConnector.h"
#include "tav/ui/PictureButton.h"

#include "zokr/ZoStateFactory.h"

#include <chrono>
#include <thread>

namespace strelltest {

using nlohmann::json;

namespace {

std::shared_ptr<tav::GameDef> settingsOf(int32_t version)
{
    auto root = std::make_shared<tav::GameDef>();
    root->version = version;
    root->rule = std::make_shared<tav::RuleDef>();
    root->dict = std::make_shared<tav::DictDef>();
    return root;
}

} // namespace

std::vector<uint8_t> FakeSettingLoader::file(int32_t version)
{
    tav::ByteBuffer buffer;
    tav::CompatibleDataIO::encode(buffer, tav::Value::record(settingsOf(version)));
    return buffer.takeBytes();
}

void FakeSettingLoader::loadLocalGameSetting(BytesCallback cb)
{
    cb(std::make_shared<const std::vector<uint8_t>>(file(TitleRig::INSTALLED_VERSION)));
}

void FakeSettingLoader::downloadGameSetting(int32_t version, BytesCallback onBytes, std::function<void()> onError)
{
    versions.emplace_back(version, packetsSoFar ? packetsSoFar() : 0);
    if (failing)
        onError();
    else
        onBytes(std::make_shared<const std::vector<uint8_t>>(file(version)));
}

void FakeSettingLoader::downloadLocaleGameSetting(const std::string& locale, BytesCallback onBytes,
                                                  std::function<void()> onError)
{
    locales.push_back(locale);
    if (failing)
        onError();
    else
        onBytes(std::make_shared<const std::vector<uint8_t>>(file(TitleRig::INSTALLED_VERSION)));
}

TitleRig::TitleRig(const json& scenario)
    : net(scenario)
{
    net.storage->shell = nullptr;
    reconnect();
    tav::GameSetting::def = settingsOf(INSTALLED_VERSION);
    tav::GameSetting::setLoader(settingLoader);
    settingLoader->packetsSoFar = [this] { return packets().size(); };
    document = nullptr;

    tav::TitleGameState::Ports ports;
    ports.loadUI = [this](const std::string& name, tav::TitleGameState::PictureCallback cb) {
        pictureRequests.push_back("ui/" + name);
        const auto size = pictureSizes.count(name) ? pictureSizes.at(name) : std::pair<int, int>{40, 20};
        cb(std::make_shared<plat::Bitmap>(size.first, size.second, 0xFFFFFFFF));
    };
    ports.loadLocaleUI = [this](const std::string& name, tav::TitleGameState::PictureCallback cb) {
        pictureRequests.push_back("locale/" + name);
        cb(std::make_shared<plat::Bitmap>(40, 20, 0xFFFFFFFF));
    };
    ports.loadEventDocument = [this](const std::string& name, std::function<void(const json&)> cb) {
        documentRequests.push_back(name);
        cb(document);
    };
    ports.loadEffect = [this](const std::string& path, std::function<void(std::shared_ptr<tav::SkeletonSprite>)> cb) {
        effectPaths.push_back(path);
        cb(std::make_shared<tav::SkeletonSprite>());
    };
    ports.loadVoice = [](int32_t, std::function<void()> cb) { cb(); };
    ports.getNativeUIID = [this](std::function<void(const std::string&)> cb) {
        if (deviceIdAnswers)
            cb("vendor-id");
    };
    ports.playUIVoice = [this](const std::string& key) { voicesPlayed.push_back(key); };
    ports.playButtonSound = [this] { ++buttonSounds; };
    ports.track = [this](const std::string& name) { tracked.push_back(name); };
    ports.showMessage = [this](int kind, const std::string& text, std::function<void(int)> cb) {
        messages.push_back({kind, text, std::move(cb)});
    };
    ports.showPublisherMessage = [this](const std::string& text, std::function<void(int)> cb) {
        publisherMessages.push_back(text);
        messages.push_back({-1, text, std::move(cb)});
    };
    ports.openLoading = [this] { ++loadingOpens; };
    ports.closeLoading = [this] { ++loadingCloses; };
    ports.showWebView = [this](const std::string& url, const tav::TitleGameState::Picture&, const std::string& extra) {
        webViews.push_back(url + " | " + extra);
    };
    ports.exitApplication = [this] { ++exits; };
    ports.showAgreement = [this](std::function<void(int)> cb) {
        if (agreement)
            agreement(std::move(cb));
    };
    ports.showNameEntry = [this](std::function<void()> cb) {
        if (nameEntry)
            nameEntry(std::move(cb));
    };
    ports.chooseCountry = [this](std::function<void(const std::string&)> cb) {
        if (countryChooser)
            countryChooser(std::move(cb));
    };
    ports.initCommonUI = [this] { ++commonUiInits; };
    ports.pushSupported = [this] { return pushSupported; };
    ports.hasPushToken = [] { return false; };
    ports.registerPush = [this](std::function<void(const std::optional<std::string>&)> cb) {
        ++pushRegistrations;
        cb(pushToken);
    };
    tav::TitleGameState::install(std::move(ports));

    zokr::ZoStateFactory::registerState("TitleGameState", [] { return std::make_shared<tav::TitleGameState>(); });
    zokr::ZoStateFactory::registerState("WorldGameState", [this] { return std::make_shared<ProbeState>("world", trace); });
    zokr::ZoStateFactory::registerState("CrossPromotion", [this] { return std::make_shared<ProbeState>("promotion", trace); });
    startScreen();
}

TitleRig::~TitleRig() = default;

void TitleRig::reconnect()
{
    tav::HttpConnector::resetForTests();
    tav::HttpConnector::install({engineShell, net.dialog, net.game, net.http});
}

void TitleRig::returningDevice()
{
    tav::DataStorage::makeLocalData();
    tav::DataStorage::setUiid(DEVICE);
    if (!tav::DataStorage::getLocalData())
        tav::DataStorage::makeLocalData();
}

json TitleRig::loginData(const std::string& playerName, const std::string& locale)
{
    return json::array({json{{"UserData", {{"uid", 77}, {"encodedUid", 4321}, {"playerName", playerName}, {"locale", locale}}}},
                        json::array(), json::array({3}), json::array({5}), nullptr});
}

std::shared_ptr<tav::TitleGameState> TitleRig::showTitle()
{
    auto title = std::make_shared<tav::TitleGameState>();
    frameUntil([&] { return title->isLoaded(); }, 2000);
    zokr::Zo::switchState(title);
    step();
    return title;
}

void TitleRig::step(uint32_t ms)
{
    frame(ms);
    net.http->pump();
    tav::HttpConnector::main().update();
}

bool TitleRig::frameUntil(const std::function<bool()>& condition, int realMillis)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMillis);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void TitleRig::toButtons(const std::shared_ptr<tav::TitleGameState>& title)
{
    runFor(tav::TitleGameState::INTRO_DELAY_MS + 16);
    title->tap();
    frameUntil([&] { return title->startButton() && title->startButton()->exists; }, 2000);
}

void TitleRig::answer(int choice)
{
    if (messages.empty())
        throw std::logic_error("no message dialog is open");
    auto message = std::move(messages.front());
    messages.erase(messages.begin());
    if (message.answer)
        message.answer(choice);
}

std::vector<json> TitleRig::packets(int32_t type)
{
    std::vector<json> out;
    for (const json& request : net.standin().requests("main"))
        if (request.contains("packet") && (type < 0 || request["packet"]["type"] == type))
            out.push_back(request["packet"]);
    return out;
}

std::shared_ptr<tav::TitleGameState> TitleRig::topTitle() const
{
    if (zokr::Zo::states().empty())
        return nullptr;
    return std::dynamic_pointer_cast<tav::TitleGameState>(zokr::Zo::states().back());
}

} // namespace strelltest
