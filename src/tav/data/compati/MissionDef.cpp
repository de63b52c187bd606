/*
 * Turns a player's progress in a mission into the goal, reward and description to show. The length
 * of `descParam` sets the number of steps; stepInUse() maps the progress to one of them, and
 * goal(), reward() and description() read that step's data. Parameters may be numbers or texts, so
 * paramText() and paramNumber() convert them as needed. Nothing is cached: each call works from
 * the record's fields.
 */
#include "tav/data/compati/MissionDef.h"

#include "tav/data/compati/RecordCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tav {

TAV_RECORD_CODEC(MissionDef)

namespace {

// A parameter as the description shows it: a text as it is, a whole number without a fraction.
std::string paramText(const Value& value)
{
    if (value.isText())
        return value.asText();
    if (value.isNumber()) {
        const double n = value.asNumber();
        // Below 1e15 a whole double fits int64_t exactly, so 5.0 shows as "5", while 2.5 goes
        // through toString().
        if (std::floor(n) == n && std::abs(n) < 1e15)
            return std::to_string(int64_t(n));
        return value.toString();
    }
    return value.isNull() ? "" : value.toString();
}

int32_t paramNumber(const Value& value)
{
    if (value.isNumber())
        return zokr::ZoNumber::toInt32(value.asNumber());
    if (value.isText()) {
        const std::string& text = value.asText();
        char* end = nullptr;
        const double n = std::strtod(text.c_str(), &end);
        // The parse must reach the end of the text: "12" gives 12, but "12a" stops early and falls
        // through to 0.
        if (!text.empty() && end && *end == '\0')
            return zokr::ZoNumber::toInt32(n);
    }
    return 0;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that contains `from` is not
    // replaced again and the loop ends.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

int32_t MissionDef::stepCount() const
{
    return descParam ? int32_t(descParam->size()) : 0;
}

int32_t MissionDef::stepInUse(int32_t progress) const
{
    // With three steps, progress 1 stays 1 and progress 3 or more gives 2. Without steps, progress
    // 0 gives -1, which stepParams() and reward() answer with null.
    return isComplete(progress) ? stepCount() - 1 : progress;
}

const std::vector<Value>* MissionDef::stepParams(int32_t step) const
{
    if (!descParam || step < 0 || size_t(step) >= descParam->size())
        return nullptr;
    const Value& params = (*descParam)[size_t(step)];
    return params.isList() ? &params.asList() : nullptr;
}

int32_t MissionDef::goal(int32_t progress) const
{
    if (goalTable) {
        if (goalTable->empty())
            return 0;
        // Completion depends on `descParam`, not on this table's length, so both are tested. With
        // three steps and goals 5, 10, 20, progress 1 gives 10 and progress 3 gives 20.
        if (isComplete(progress) || size_t(progress) >= goalTable->size())
            return goalTable->back();
        return progress < 0 ? 0 : (*goalTable)[size_t(progress)];
    }
    const std::vector<Value>* params = stepParams(stepInUse(progress));
    if (!params || params->size() != 1)
        return 0;
    return paramNumber(params->front());
}

std::shared_ptr<ItemParam> MissionDef::reward(int32_t progress) const
{
    const int32_t step = stepInUse(progress);
    if (!rewards || step < 0 || size_t(step) >= rewards->size())
        return nullptr;
    return (*rewards)[size_t(step)];
}

std::string MissionDef::description(int32_t progress) const
{
    std::string text = desc;
    const size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, "{0}");
    const std::vector<Value>* params = stepParams(stepInUse(progress));
    if (!params || params->empty() || params->size() > 3)
        return text;
    // "Win %s battles" has become "Win {0} battles" by now, and a parameter of 5 makes it "Win 5
    // battles".
    for (size_t i = 0; i < params->size(); ++i)
        replaceAll(text, "{" + std::to_string(i) + "}", paramText((*params)[i]));
    return text;
}

std::optional<std::array<std::string, 4>> MissionDef::deadlineParts() const
{
    if (finishDateHour <= 0)
        return std::nullopt;
    const std::string digits = std::to_string(finishDateHour);
    // A part that starts at or past the end is "", since substr() throws for a start beyond the
    // end: 1234567890 splits into 1234, 56, 78, 90, but 12345 into 1234, 5 and two empty parts.
    auto part = [&](size_t from, size_t length) { return from < digits.size() ? digits.substr(from, length) : ""; };
    return std::array<std::string, 4>{part(0, 4), part(4, 2), part(6, 2), part(8, 2)};
}

} // namespace tav
