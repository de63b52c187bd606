#include "tav/data/GameSettingInternal.h"

namespace tav {

using namespace gamesetting_internal;

// ---- drops and gacha offers drawn from the definitions ----

namespace {

// Every item of a drop table counts this much; the draw runs over the sum of the weights.
constexpr int32_t DROP_WEIGHT = 100;

std::shared_ptr<ItemParam> pickDrop(const CampaignEnemyParam* enemy, const GameSetting::Chance& chance)
{
    return enemy && enemy->dropsItem() ? GameSetting::getBattleReward(enemy->rewardId, chance) : nullptr;
}

// Whole seconds from now until an opening or closing time, rounded up so that a time still ahead
// never reads as reached; 0 once reached, and a time too far ahead stays at the largest count
// rather than wrapping round to a past one.
int32_t secondsUntil(double at, double now)
{
    const double seconds = std::ceil((at - now) / 1000);
    if (!(seconds > 0))
        return 0;
    return seconds >= double(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                   : int32_t(seconds);
}

// The replacement a pair [play count, gacha id] names for this play count, if any is defined.
std::shared_ptr<ShopGachaDef> replacementOf(const ShopGachaDef& gacha, int32_t playCount)
{
    if (!gacha.spGachaIds)
        return nullptr;
    for (const auto& pair : *gacha.spGachaIds)
        if (pair.size() >= 2 && pair[0] == playCount)
            if (auto other = entryOf(&GameDef::gachaTable, pair[1]))
                return other;
    return nullptr;
}

// A yyyymmddhhmm text read as UTC fields, in epoch ms; none when it is not such a date.
std::optional<double> parseGachaTime(std::string_view text)
{
    if (text.size() != 12 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const auto number = [&text](size_t at, size_t length) {
        int value = 0;
        for (size_t i = at; i < at + length; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    using namespace std::chrono;
    const year_month_day date{year(number(0, 4)), month(unsigned(number(4, 2))), day(unsigned(number(6, 2)))};
    const int hours = number(8, 2);
    const int minutes = number(10, 2);
    if (!date.ok() || hours > 23 || minutes > 59)
        return std::nullopt;
    const auto at = sys_days(date) + std::chrono::hours(hours) + std::chrono::minutes(minutes);
    return double(duration_cast<milliseconds>(at.time_since_epoch()).count());
}

} // namespace

std::shared_ptr<ItemParam> GameSetting::getBattleReward(int32_t id, const Chance& chance)
{
    const auto reward = entryOf(&GameDef::battleRewardTable, id);
    if (!reward || !reward->items || reward->items->empty())
        return nullptr;
    const auto& items = *reward->items;
    const double total = double(DROP_WEIGHT) * double(items.size());
    // A source that strays outside [0, 1) still lands on the first or the last item.
    double roll = std::floor(chance() * total);
    if (!(roll > 0))
        roll = 0;
    else if (roll > total - 1)
        roll = total - 1;
    const auto& picked = items[size_t(roll) / size_t(DROP_WEIGHT)];
    return picked ? picked->item : nullptr;
}

GameSetting::Items GameSetting::getDefeatEnemyReward(const ZoneDef& zone, int32_t campaignIndex, const Chance& chance)
{
    Items drops;
    const auto campaign = zone.campaign(campaignIndex);
    if (!campaign || !campaign->waves)
        return drops;
    for (const auto& wave : *campaign->waves)
        if (wave && wave->enemies)
            for (const auto& enemy : *wave->enemies)
                if (auto item = pickDrop(enemy.get(), chance))
                    drops.push_back(std::move(item));
    return drops;
}

std::shared_ptr<ItemParam> GameSetting::getDefeatEscapeEnemyReward(const CampaignDef& campaign, int32_t index,
                                                                   const Chance& chance)
{
    if (!campaign.escape || index < 0 || size_t(index) >= campaign.escape->size())
        return nullptr;
    const auto& escape = (*campaign.escape)[size_t(index)];
    return escape ? pickDrop(escape->enemy.get(), chance) : nullptr;
}

std::shared_ptr<ShopGachaData> GameSetting::getGacha(int32_t id, const UserDataWrapper& player)
{
    const auto gacha = entryOf(&GameDef::gachaTable, id);
    if (!gacha)
        return nullptr;
    auto offer = std::make_shared<ShopGachaData>();
    if (const auto other = replacementOf(*gacha, player.getGachaPlayCount(gacha->id))) {
        offer->def = GachaDataWrapper::clone(*other);
        offer->def->id = gacha->id;
        offer->def->playable = gacha->playable;
    } else {
        offer->def = GachaDataWrapper::clone(*gacha);
    }
    const double now = player.getTimeZoneTimeInMillis();
    // A time that is not a date keeps the gacha shut: not started, and already ended.
    if (!offer->def->startTime.empty()) {
        const auto start = parseGachaTime(offer->def->startTime);
        offer->restStartTime = start ? secondsUntil(*start, now) : std::numeric_limits<int32_t>::max();
    }
    if (!offer->def->endTime.empty()) {
        const auto end = parseGachaTime(offer->def->endTime);
        offer->restEndTime = end ? secondsUntil(*end, now) : 0;
    }
    return offer;
}

std::vector<std::shared_ptr<ShopGachaData>> GameSetting::getGachaList(const UserDataWrapper& player)
{
    std::vector<std::shared_ptr<ShopGachaDef>> gachas;
    if (def)
        for (const auto& [id, gacha] : def->gachaTable)
            if (gacha)
                gachas.push_back(gacha);
    // The offers drop the sort index, so the list itself carries the panels' order.
    std::stable_sort(gachas.begin(), gachas.end(), [](const auto& a, const auto& b) {
        return a->sortIndex != b->sortIndex ? a->sortIndex < b->sortIndex : a->id < b->id;
    });
    std::vector<std::shared_ptr<ShopGachaData>> offers;
    for (const auto& gacha : gachas)
        if (auto offer = getGacha(gacha->id, player))
            offers.push_back(std::move(offer));
    return offers;
}

} // namespace tav
