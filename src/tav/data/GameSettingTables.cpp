/*
 * Reads rule settings and evaluates the key/value tables behind the game's formulas. Linear tables
 * interpolate between points and extend the last segment beyond the end, while step tables hold a
 * value until the next key. The overloads taking an optional list turn it into a span, so an
 * absent table behaves like an empty one. The lookups stop at the first key above x, so keys must
 * be in ascending order. getLinearDataNextKey runs the linear lookup in reverse, searching for the
 * next key at which the value changes.
 */
#include "tav/data/GameSettingInternal.h"

namespace tav {

using namespace gamesetting_internal;

// ---- rule flags and limits ----

int GameSetting::getRuleFlagValue(int32_t n)
{
    const RuleDef* r = rule();
    return r ? byteAt(r->ruleFlags, n) : 0;
}

bool GameSetting::hasRuleFlag(int32_t n)
{
    return getRuleFlagValue(n) != 0;
}

bool GameSetting::canChooseCountry()
{
    return hasRuleFlag(RuleDef::RULEFLAG_SELECT_COUNTRY) && hasRuleFlag(RuleDef::RULEFLAG_MULTI_LANGUAGE);
}

std::string GameSetting::getRuleLocale()
{
    const RuleDef* r = rule();
    return r ? r->locale : "";
}

int GameSetting::getUsableBattleItemNum(int32_t slot, bool isRaidBattle)
{
    const RuleDef* r = rule();
    if (!r)
        return 0;
    // The raid list wins whenever it exists, even if it is too short for the slot; the answer is
    // then 0, not the normal list's number.
    if (isRaidBattle && r->usableRaidBattleItemNumbers)
        return byteAt(r->usableRaidBattleItemNumbers, slot);
    return byteAt(r->usableBattleItemNumbers, slot);
}

// ---- table lookups ----

double GameSetting::getLinearDataValue(LinearTable table, int32_t x)
{
    double result = 0;
    const size_t n = table.size();
    for (size_t i = 0; i < n; ++i) {
        // Below the first key this stops at once and leaves 0.
        if (table[i].key > x)
            break;
        if (i == n - 1) {
            if (i != 0)
                result = extendedValue(table, i, x);
            break;
        }
        // Provisional: a later point whose key is still at or below x overwrites it, so the
        // segment that really holds x has the last word.
        result = segmentValue(table, i, x);
    }
    return result;
}

double GameSetting::getLinearDataValue(const std::optional<std::vector<LinearDataTableDef>>& table, int32_t x)
{
    return getLinearDataValue(spanOf(table), x);
}

// Returns the first integer key after x at which the table's value differs from that at x, or -1
// if it stays the same. Points (1, 10) and (5, 14) with x = 5 give 6, where the extended line
// reaches 15.
int32_t GameSetting::getLinearDataNextKey(LinearTable table, int32_t x)
{
    const size_t n = table.size();
    if (n == 0)
        return -1;
    if (n == 1)
        return table[0].key > x ? table[0].key : -1;
    // Below the table the value walk answers 0, so the scan starts at the first key with that value.
    if (x < table[0].key)
        return getKey(table, 0, table[0].key, 0);
    for (size_t i = 0; i + 1 < n; ++i)
        if (table[i].key <= x && x < table[i + 1].key)
            return getKey(table, i, x, segmentValue(table, i, x));
    return getKey(table, n - 1, x, extendedValue(table, n - 1, x));
}

int32_t GameSetting::getLinearDataNextKey(const std::optional<std::vector<LinearDataTableDef>>& table, int32_t x)
{
    return getLinearDataNextKey(spanOf(table), x);
}

// Scans upward from x in segment start for the first key whose value is not current. The current
// value has to come from the same segment or extension formula, because the comparison is exact.
int32_t GameSetting::getKey(LinearTable table, size_t start, int32_t x, double current)
{
    const size_t n = table.size();
    for (size_t i = start; i < n; ++i) {
        // Counted in 64 bits so that the scan up to the largest int32_t can step past it and end
        // instead of overflowing.
        const int64_t first = i == start ? x : table[i].key;
        const bool last = i == n - 1;
        const double v = table[i].value;
        if (!last) {
            const double next = table[i + 1].value;
            // A flat segment needs no scan: either it differs from current right at its first key,
            // or it is skipped whole.
            if (v == next) {
                if (v != current)
                    return int32_t(first);
                continue;
            }
            for (int64_t candidate = first; candidate < table[i + 1].key; ++candidate)
                if (segmentValue(table, i, double(candidate)) != current)
                    return int32_t(candidate);
            continue;
        }
        // With no slope after the last point the value never changes again, so only this point
        // itself can still differ.
        if (i == 0 || v == table[i - 1].value)
            return v != current ? int32_t(first) : -1;
        for (int64_t candidate = first; candidate <= std::numeric_limits<int32_t>::max(); ++candidate)
            if (extendedValue(table, i, double(candidate)) != current)
                return int32_t(candidate);
    }
    return -1;
}

// Takes the value of the last step at or below x: steps 1 to 3 and 10 to 4 give 3 at x = 9. Before
// the first step it is 0.
double GameSetting::getStepDataValue(StepTable table, int32_t x)
{
    double value = 0;
    for (const auto& step : table) {
        if (step.key > x)
            break;
        value = step.value;
    }
    return value;
}

double GameSetting::getStepDataValue(const std::optional<std::vector<StepDataTableDef>>& table, int32_t x)
{
    return getStepDataValue(spanOf(table), x);
}

// The key of the step getStepDataValue would use; 0 before the first step, which looks the same as
// a step whose key is 0.
int32_t GameSetting::getStepDataKey(StepTable table, int32_t x)
{
    int32_t key = 0;
    for (const auto& step : table) {
        if (step.key > x)
            break;
        key = step.key;
    }
    return key;
}

int32_t GameSetting::getStepDataKey(const std::optional<std::vector<StepDataTableDef>>& table, int32_t x)
{
    return getStepDataKey(spanOf(table), x);
}

} // namespace tav
