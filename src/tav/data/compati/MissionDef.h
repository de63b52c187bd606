// One mission: its title, the description template, and per step the description's parameters,
// the reward and the goal; its deadline and sort priority.
#pragma once

#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/Record.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tav {

// Each element of `descParam` is one step's list of description parameters (numbers or texts).
#define TAV_MISSIONDEF_FIELDS(F)        \
    F(I8, type)                         \
    F(Text, title)                      \
    F(Text, desc)                       \
    F(AnyList, descParam)               \
    F(RecList<ItemParam>, rewards)      \
    F(Shorts, goalTable)                \
    F(I32, finishDateHour)              \
    F(Bool, disableFlag)                \
    F(I8, viewPriority)

struct MissionDef {
    TAV_RECORD(MissionDef, 23, TAV_MISSIONDEF_FIELDS)

    static constexpr int32_t TYPE_NORMAL = 1;
    static constexpr int32_t TYPE_DAILY = 2;
    static constexpr int32_t TYPE_EVENT = 3;

    // The number of steps, the length of `descParam`.
    int32_t stepCount() const;
    // Complete once the progress (the player's step) reaches the number of steps.
    bool isComplete(int32_t progress) const { return progress >= stepCount(); }
    // The step whose data is shown: the progress, or the last step once complete.
    int32_t stepInUse(int32_t progress) const;
    // The goal at a progress: `goalTable` at the step in use; without it the step's one parameter
    // read as a number (0 when it is not one, or the step has no or several parameters).
    int32_t goal(int32_t progress) const;
    // The reward of the step in use, or null.
    std::shared_ptr<ItemParam> reward(int32_t progress) const;
    // The description of the step in use: its first "%s" becomes "{0}", then "{0}" to "{2}" take
    // the step's parameters; a step with more than three parameters leaves the text unchanged.
    std::string description(int32_t progress) const;
    // `finishDateHour` as its digits yyyy, mm, dd, hh, for "date.yyyymmddhh.until"; none at 0 or less.
    std::optional<std::array<std::string, 4>> deadlineParts() const;
    // The sort key of normal and event mission lists, ascending: id − 1000 × viewPriority.
    static int32_t sortKey(int32_t missionId, int32_t viewPriority) { return missionId - 1000 * viewPriority; }

private:
    const std::vector<Value>* stepParams(int32_t step) const;
};

} // namespace tav
