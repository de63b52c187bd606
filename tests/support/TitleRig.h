// The title screen on the screen rig: its pictures and effect skeletons packaged, its event
// document served by the stand-in, and stand-ins in the seats of every screen and dialog it opens.
#pragma once

#include "support/ScreenRig.h"

#include "tav/title/TitleGameState.h"

#include "zokr/Zo.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tav {
class PictureButton;
class TalkEventState;
}

namespace strelltest {

struct TitleRig : ScreenRig {
    // The title voice's id in the UI texts.
    static constexpr int32_t TITLE_VOICE = 7;

    explicit TitleRig(const nlohmann::json& scenario = nlohmann::json::object());
    ~TitleRig();

    // The scenario's reply to the login data for a player of that name.
    static nlohmann::json loginData(const std::string& playerName, const std::string& locale = "ja");
    // Packages the title's pictures and effects for the current locale and serves the event
    // document (or none).
    void prepare();
    // Prepares, builds a title screen, waits for its loads and switches to it.
    std::shared_ptr<tav::TitleGameState> showTitle();
    // Runs the intro and taps, until the buttons show.
    void toButtons(const std::shared_ptr<tav::TitleGameState>& title);
    std::shared_ptr<tav::TitleGameState> topTitle() const;
    // The folder's real screen or dialog in that seat instead of the stand-in.
    void realSeat(const std::string& className);
    // The effect skeletons the title has loaded, of those packaged.
    std::vector<std::string> effectPaths() const;

    // ---- a new player's way ----

    // Everything the build packages (the pictures, skeletons, music and voices the opening talk
    // and the battle read), as the packaged files.
    void packageBuildResources();
    // The top state once it is of that class and loaded, after its rise-in; none otherwise.
    template <class State> std::shared_ptr<State> waitForTop()
    {
        std::shared_ptr<State> top;
        frameUntil([&] {
            top = zokr::Zo::states().empty() ? nullptr : std::dynamic_pointer_cast<State>(zokr::Zo::states().back());
            return top && top->isLoaded();
        });
        runFor(400);
        return top;
    }
    // A tap on the button and the time its action takes.
    void press(const std::shared_ptr<tav::PictureButton>& button);
    // Taps the talk's line, line by line as a player does, until `done` holds; the highest line
    // index seen, or -1.
    int tapThroughTalk(const std::shared_ptr<tav::TalkEventState>& talk, const std::function<bool()>& done);

    // Sizes of the UI pictures by name; others are 40 x 20.
    std::map<std::string, std::pair<int, int>> pictureSizes;
    // The event document the server answers; null for none.
    nlohmann::json document;
    // Effects packaged under rsrc/ui/.
    std::vector<std::string> effects = {"fx_a", "fx_b", "fx0"};
};

} // namespace strelltest
