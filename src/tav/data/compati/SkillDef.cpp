/*
 * Supplies the record codec for SkillDef and the lookups over its decoded lists and cell masks.
 * Lookups by shot fall back to a first or default value when a list is too short, and the mask
 * readers return cell indices from 0 to 8.
 */
#include "tav/data/compati/SkillDef.h"

#include "tav/data/compati/RecordCodec.h"

#include <algorithm>

namespace tav {

TAV_RECORD_CODEC(SkillDef)

int32_t SkillDef::param(size_t index, int32_t fallback) const
{
    if (!typeParam || index >= typeParam->size())
        return fallback;
    return (*typeParam)[index];
}

bool SkillDef::ignoresEvolutionBonus() const
{
    // The array has a fixed size of 8, so dropping a number without lowering the size would leave
    // a trailing 0, which is TYPE_SLASH.
    return std::find(IGNORE_EVOLUTION_SKILL.begin(), IGNORE_EVOLUTION_SKILL.end(), int32_t(type)) !=
           IGNORE_EVOLUTION_SKILL.end();
}

int32_t SkillDef::shellMotionAt(size_t shot) const
{
    if (!shellMotions || shellMotions->empty())
        return shellMotion;
    return (*shellMotions)[shot < shellMotions->size() ? shot : 0];
}

int32_t SkillDef::muzzleBoneAt(size_t shot) const
{
    if (!muzzleBoneIndex || muzzleBoneIndex->empty())
        return 2;
    return (*muzzleBoneIndex)[shot < muzzleBoneIndex->size() ? shot : 0];
}

std::string SkillDef::nameAt(const std::string& names, size_t shot)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t comma = names.find(',', start);
        parts.push_back(names.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // The split yields at least one part even for empty text, so index 0 exists. "a,b" gives b for
    // shot 1 and a for shot 2.
    return parts[shot < parts.size() ? shot : 0];
}

std::vector<int32_t> SkillDef::cellsOf(int32_t mask)
{
    std::vector<int32_t> cells;
    for (int32_t k = 0; k < 9; ++k)
        if (mask & (1 << k))
            cells.push_back(k);
    return cells;
}

std::vector<int32_t> SkillDef::cellsAround(int32_t mask, int32_t depth, int32_t lane)
{
    std::vector<int32_t> cells;
    for (int32_t d = depth - 1; d <= depth + 1; ++d) {
        for (int32_t l = lane - 1; l <= lane + 1; ++l) {
            const int32_t bit = 3 * (d - depth + 1) + (l - lane + 1);
            // Without the lane test, lane 3 at depth 0 would turn into cell 3, which is depth 1,
            // lane 0.
            if (d >= 0 && d < 3 && l >= 0 && l < 3 && (mask & (1 << bit)))
                cells.push_back(3 * d + l);
        }
    }
    return cells;
}

} // namespace tav
