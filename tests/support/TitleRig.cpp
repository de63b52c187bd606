#include "support/TitleRig.h"

#include "tav/common/RsrcManager.h"
#include "tav/data/arguments/TalkEventArguments.h"
#include "tav/data/arguments/WebViewArguments.h"
#include "tav/talk/TalkEventPanel.h"
#include "tav/talk/TalkEventState.h"
#include "tav/title/TitleRegistry.h"
#include "tav/ui/PictureButton.h"

#include "zokr/ex/ZoExtendedSprite.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>

namespace strelltest {

using nlohmann::json;
using tav::TitleGameState;

namespace {

const char* const LOCALE_PICTURES[] = {"titlelogo", "titlelogo_add", "txt_gamestart", "txt_takeover", "txt_contact",
                                       "txt_info"};

} // namespace

TitleRig::TitleRig(const json& scenario)
    : ScreenRig(scenario)
{
    document = nullptr;
    texts->voices["title"] = {TITLE_VOICE};
    // The folder's own dialogs are registered first, so that every seat starts as a stand-in and a
    // test puts the real dialog in with realSeat().
    tav::TitleRegistry::registerStates();
    fakeSeat<tav::WebViewArguments>(TitleGameState::WEB_VIEW_DIALOG);
    fakeSeat<TitleGameState::Question>(TitleGameState::PUBLISHER_MESSAGE_DIALOG);
    fakeSeat<TitleGameState::TakeOverChoice>(TitleGameState::TAKE_OVER_DIALOG);
    fakeSeat<TitleGameState::PasswordChosen>(TitleGameState::PASSWORD_INPUT_DIALOG);
    fakeSeat<TitleGameState::IssuedCode>(TitleGameState::CODE_ISSUE_DIALOG);
    fakeSeat<TitleGameState::CodeEntered>(TitleGameState::CODE_USE_DIALOG);
    fakeSeat<TitleGameState::Closed>(TitleGameState::TAKE_OVER_SUCCESS_DIALOG);
    fakeSeat<TitleGameState::AgreementAnswer>(TitleGameState::AGREEMENT_DIALOG);
    fakeSeat<TitleGameState::NameAccepted>(TitleGameState::NAME_ENTRY_DIALOG);
    fakeSeat<TitleGameState::CountryChosen>(TitleGameState::COUNTRY_DIALOG);
    fakeSeat<tav::TalkEventArguments>(TitleGameState::TALK_STATE);
    fakeSeat(TitleGameState::WORLD_STATE);
    fakeSeat(TitleGameState::CROSS_PROMOTION_STATE);
}

void TitleRig::realSeat(const std::string& className)
{
    if (!tav::TitleRegistry::registerState(className))
        throw std::logic_error("the title folder has no " + className);
}

TitleRig::~TitleRig() = default;

json TitleRig::loginData(const std::string& playerName, const std::string& locale)
{
    return json::array({json{{"UserData", {{"uid", 77}, {"encodedUid", 4321}, {"playerName", playerName}, {"locale", locale}}}},
                        json::array(), json::array({3}), json::array({5}), nullptr});
}

void TitleRig::prepare()
{
    auto picture = [this](const std::string& name) {
        // Pictures without an entry in pictureSizes are 40 by 20.
        const auto size = pictureSizes.count(name) ? pictureSizes.at(name) : std::pair<int, int>{40, 20};
        packagedPicture("rsrc/ui/" + name + ".png", size.first, size.second);
    };
    for (const TitleGameState::Slide& slide : TitleGameState::SLIDES)
        picture(slide.picture);
    picture("mat_googleplus_login");
    picture(TitleGameState::DEFAULT_BACKGROUND);
    // Covers names that are neither slides nor the background; one that is among those is simply
    // written again at the same size.
    for (const auto& [name, size] : pictureSizes)
        picture(name);
    for (const char* name : LOCALE_PICTURES)
        packagedPicture(tav::RsrcManager::localeFolder("rsrc/ui/locale") + "/" + name + ".png", 40, 20);
    // A failed picture load ends on the dummy, which is never wider than 100 px.
    packagedPicture(tav::RsrcManager::DUMMY_PICTURE, 100, 100);
    for (const std::string& effect : effects)
        packagedArmature("rsrc/ui/" + effect + ".png");
    packagedArmature(tav::RsrcManager::DUMMY_ARMATURE);

    const std::string documentPath = tav::RsrcManager::localeFolder("rsrc/json") + "/" + TitleGameState::EVENT_DOCUMENT + ".json";
    // Null, which the constructor sets, stands for no event document: the path is withdrawn rather
    // than served as a JSON null.
    if (document.is_null())
        withdraw(documentPath);
    else
        serve(documentPath, document);
}

// The title is loaded while it is not yet the current state, with frames running until isLoaded()
// holds. After 5000 ms the switch is made either way, so a test that depends on a finished load
// checks for it.
std::shared_ptr<TitleGameState> TitleRig::showTitle()
{
    prepare();
    auto title = std::make_shared<TitleGameState>();
    frameUntil([&] { return title->isLoaded(); }, 5000);
    zokr::Zo::switchState(title);
    step();
    return title;
}

void TitleRig::toButtons(const std::shared_ptr<TitleGameState>& title)
{
    // One 16 ms frame beyond the intro delay, so the delay has run out when the tap comes.
    runFor(TitleGameState::INTRO_DELAY_MS + 16);
    tap(*title->pressSprite());
    // startButton() can still be null at this point, hence the test before its exists flag is
    // read.
    frameUntil([&] { return title->startButton() && title->startButton()->exists; }, 3000);
}

std::shared_ptr<TitleGameState> TitleRig::topTitle() const
{
    if (zokr::Zo::states().empty())
        return nullptr;
    return std::dynamic_pointer_cast<TitleGameState>(zokr::Zo::states().back());
}

// Lists just the effects the resource manager has an entry for, in the order of effects, so a test
// can see which were asked for.
std::vector<std::string> TitleRig::effectPaths() const
{
    std::vector<std::string> loaded;
    for (const std::string& effect : effects) {
        const std::string path = "rsrc/ui/" + effect + ".png";
        if (tav::RsrcManager::getInstance().entryOf(path))
            loaded.push_back(path);
    }
    return loaded;
}

void TitleRig::packageBuildResources()
{
    std::filesystem::create_directories(packagedDir.path() / "rsrc");
    // Without overwrite_existing the copy would throw at the first file that is already there, for
    // example a placeholder written by prepare().
    std::filesystem::copy(STRELL_RSRC_DIR, packagedDir.path() / "rsrc",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

void TitleRig::press(const std::shared_ptr<tav::PictureButton>& button)
{
    if (!button)
        throw std::logic_error("no button to press on " + topName());
    tap(*button);
    // Gives the game 200 ms to act on the tap before the test looks at the outcome.
    runFor(200);
}

// Answers the highest sentence index seen before a tap, or -1 if the talk was already disposed or
// done() held from the start. The 400 rounds of 250 ms bound it to 100 seconds of game time, so it
// returns even if done() never holds.
int TitleRig::tapThroughTalk(const std::shared_ptr<tav::TalkEventState>& talk, const std::function<bool()>& done)
{
    int lastSeen = -1;
    for (int taps = 0; taps < 400 && !done(); ++taps) {
        // The talk may be disposed before done() holds; its panel is then left alone while time
        // still runs on.
        if (!talk->disposed) {
            lastSeen = std::max(lastSeen, talk->panel()->currentSentence());
            // A round without a text label makes no tap and just waits.
            if (const auto& line = talk->panel()->getTextLabel())
                tap(*line);
        }
        runFor(250);
    }
    return lastSeen;
}

} // namespace strelltest
