// A match or a raid entered through the battle screen against the stand-in: the player logged in
// as the server keeps it, the mode's enter packet answered by the server's sample game, the battle
// screen built from the records of the reply and played through the pointer on the engine's manual
// clock. The result screens are the real ones (the battle registry's), played to their closing
// prompt and tapped through; the lobbies after them are stand-ins that keep what they were handed.
#pragma once

#include "support/BattleScreenRig.h"
#include "support/NetHarness.h"

#include "tav/battle/BattleGameState.h"
#include "tav/data/arguments/BattleArguments.h"

#include "zokr/Zo.h"

#include <nlohmann/json.hpp>

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tav {
class ButtonBase;
class RoboCardSprite;
class SectionSprite;
}

namespace strelltest {

struct ModeScreenRig {
    explicit ModeScreenRig(const nlohmann::json& scenario);

    // A scenario whose player has stamina and battle items, with the mode's own entries added.
    static nlohmann::json scenario(const nlohmann::json& extra = nlohmann::json::object());
    ~ModeScreenRig();

    // The mode entered with its enter packet, the screen built from the reply and played up to a
    // hand resting in its slots.
    void enterMatch();
    void enterRaid();

    // The packets of that type the server received, as its log has them ({"ints", "obj0", ...}).
    std::vector<nlohmann::json> packets(int32_t type);
    // Frames of `step` ms with the connection pumped after each.
    void run(uint32_t ms, uint32_t step = 16);
    bool runUntil(const std::function<bool()>& condition, uint32_t limitMs, uint32_t step = 16);
    // Until the server has that many packets of the type and their replies are in.
    bool waitPackets(int32_t type, size_t count);

    void pointer(int type, double x, double y);
    void tap(double x, double y);
    void tapButton(const tav::ButtonBase& button);
    // The card dragged from its slot onto the player's cell and dropped there.
    void drag(const tav::RoboCardSprite& card, const tav::SectionSprite& cell);
    tav::SectionSprite& cell(bool player, int32_t index);
    // Every robo of that side down (HP 0).
    void knockOut(bool player);
    // The screen on top that is of that class; null while none is.
    template <class S> std::shared_ptr<S> top() const;
    // The pause dialog opened from the pause button and its give-up pressed.
    bool giveUp();
    struct FollowUp {
        // Whether the follow-up packet reached the server within 470 ms of the give-up's reply.
        bool early = false;
        // Game ms from the reply to the follow-up packet; -1 when either did not come.
        int32_t delay = -1;
    };
    // A give-up after a time stop: its reply is seen as the used item leaving the holdings; then
    // the follow-up packet of that type is awaited.
    FollowUp giveUpTimingFollowUp(int32_t followUpType);
    // The argument the stand-in of that class (a lobby) was opened with; empty while none was.
    std::any seat(const std::string& className) const;
    // The result screen of the type on top once it has played up to its closing prompt; none when
    // it does not get there.
    template <class Screen> std::shared_ptr<Screen> resultAtPrompt(uint32_t limitMs = 30000);
    // Frames until the stand-in of that class (a lobby) opens: whether a screen of the type was on
    // top meanwhile; none when the stand-in did not open.
    template <class Screen> std::optional<bool> untilSeatSeeing(const std::string& className, uint32_t limitMs = 5000);
    // A tap anywhere on the screen, as the closing prompt asks.
    void tapScreen() { tap(568, 400); }

    NetHarness net;
    BattleScreenRig rig;
    std::shared_ptr<tav::BattleGameState> screen;
    std::map<std::string, std::any> seats;

private:
    void start(const tav::BattleArguments& args);
};

template <class Screen> std::shared_ptr<Screen> ModeScreenRig::resultAtPrompt(uint32_t limitMs)
{
    std::shared_ptr<Screen> result;
    runUntil([&] {
        result = top<Screen>();
        return result && result->chain().tapEnabled();
    }, limitMs);
    return result && result->chain().tapEnabled() ? result : nullptr;
}

template <class Screen> std::optional<bool> ModeScreenRig::untilSeatSeeing(const std::string& className, uint32_t limitMs)
{
    bool seen = false;
    if (!runUntil([&] {
            seen = seen || top<Screen>() != nullptr;
            return seat(className).has_value();
        }, limitMs))
        return std::nullopt;
    return seen;
}

template <class S> std::shared_ptr<S> ModeScreenRig::top() const
{
    const auto& states = zokr::Zo::states();
    return states.empty() ? nullptr : std::dynamic_pointer_cast<S>(states.back());
}

} // namespace strelltest
