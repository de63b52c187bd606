// The title screen on the screen rig: its pictures and effect skeletons packaged, its event
// document served by the stand-in, and stand-ins in the seats of every screen and dialog it opens.
#pragma once

#include "support/ScreenRig.h"

#include "tav/title/TitleGameState.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

    // Sizes of the UI pictures by name; others are 40 x 20.
    std::map<std::string, std::pair<int, int>> pictureSizes;
    // The event document the server answers; null for none.
    nlohmann::json document;
    // Effects packaged under rsrc/ui/.
    std::vector<std::string> effects = {"fx_a", "fx_b", "fx0"};
};

} // namespace strelltest
