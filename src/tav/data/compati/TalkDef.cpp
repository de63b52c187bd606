/*
 * Supplies the codec for talks and answers three questions about them: which background a name
 * means, which side a slot is on and whether any line moves a shutter.
 */
#include "tav/data/compati/TalkDef.h"

#include "tav/data/compati/RecordCodec.h"

#include <algorithm>
#include <cctype>

namespace tav {

TAV_RECORD_CODEC(TalkDef)

TalkDef::Background TalkDef::parseBackground(const std::string& name)
{
    for (const auto& [prefix, kind] : {std::pair<std::string, Background::Kind>{"stage", Background::Kind::Stage},
                                       std::pair<std::string, Background::Kind>{"bg", Background::Kind::Picture}}) {
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size());
        // The number names a picture file, so nothing but digits is taken.
        if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(uint8_t(c)); }))
            return {};
        return {kind, std::stoi(digits)};
    }
    return {};
}

bool TalkDef::isPlayerSide(int32_t slot, int32_t sideFlag)
{
    // Slot NONE falls under the right-hand rule.
    const bool left = slot == LEFT || slot == LEFT_SUB;
    if (left)
        return sideFlag == FLAG_PLAYER_PLAYER;
    return sideFlag != FLAG_PLAYER_ENEMY;
}

bool TalkDef::hasShutters() const
{
    if (!sentences)
        return false;
    // The range test relies on the three shutter codes, 23 to 25, staying consecutive; null lines
    // are skipped.
    return std::any_of(sentences->begin(), sentences->end(), [](const std::shared_ptr<TalkSentenceDef>& line) {
        return line && line->event >= EVENT_SHUTTER_CLOSE && line->event <= EVENT_SHUTTER_OPEN_FULL;
    });
}

} // namespace tav
