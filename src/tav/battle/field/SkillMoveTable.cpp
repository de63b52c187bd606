#include "tav/battle/field/SkillMoveTable.h"

#include <map>

namespace tav {

namespace {

// Node-based, so the pointers handed out survive later definitions.
std::map<int32_t, SkillMove>& moves()
{
    static std::map<int32_t, SkillMove> table;
    return table;
}

} // namespace

const SkillMove* SkillMoveTable::find(int32_t type)
{
    const auto found = moves().find(type);
    return found == moves().end() ? nullptr : &found->second;
}

void SkillMoveTable::define(int32_t type, SkillMove move)
{
    moves()[type] = std::move(move);
}

void SkillMoveTable::resetForTests()
{
    moves().clear();
}

} // namespace tav
