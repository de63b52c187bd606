// What the battle screen's section files share.
#pragma once

#include "tav/common/RoboArtSource.h"
#include "tav/data/ScreenArguments.h"
#include "tav/data/compati/RoboDef.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zokr {
class ZoState;
}

namespace tav {
class Value;
}

namespace tav::battle_internal {

// The rules' hand size; 0 without rules.
int32_t drawCardMax();
// The numbers of a reply's int list; none when the value is no list of numbers.
std::optional<std::vector<int32_t>> intsOf(const Value& value);

// The art a robo's skeletal sprite is built from.
RoboArt artOf(const RoboDef& def);
// The number of a robo's face picture: its rsrc when above 0, else its id.
int32_t faceOf(const RoboDef& def);
// The sprites of the robos that a robo's summoning skills bring in, each load counted by a callable
// of `counted`: every robo of a summon-all skill with its own enemy tint, the first robo of a
// slash summon without tint. The summoned robos' own skills are not walked, so a robo that
// summons its own kind is loaded once.
void preloadSummons(const RoboDef& def, const std::function<std::function<void()>()>& counted);
std::string musicPath(int32_t index);
// A demo state of the class, made with the arguments; none, with a log line, when no such class is
// registered or what it makes is no demo.
std::shared_ptr<zokr::ZoState> makeDemo(const char* className, const std::any& args);

} // namespace tav::battle_internal
