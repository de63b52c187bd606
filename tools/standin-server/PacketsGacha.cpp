// The packets of the gacha: the gachas the player may play now, and the draws. The server decides
// every draw from the player's own stream (seeded from the scenario's "gachaSeed") by the gacha's
// line-up, checks the price against the holdings and takes it once. A redraw gacha's draw is
// provisional: it charges nothing and may be drawn again until the player keeps it, which then
// charges and grants once.
#include "GameModel.h"

#include "tav/data/compati/GachaRewardData.h"
#include "tav/data/compati/ItemParam.h"
#include "tav/data/compati/ProbableItemDef.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/ShopGachaData.h"
#include "tav/data/compati/ShopGachaDef.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <stdexcept>

namespace standin {

namespace {

using tav::GachaRewardData;
using tav::ItemParam;
using tav::RoboData;
using tav::RoboDef;
using tav::ShopGachaData;
using tav::ShopGachaDef;
using tav::Value;

// The lowest rarity that passes the guaranteed filter in pick.
constexpr int32_t GUARANTEED_RARITY = 3;

int64_t epochMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(GameClock::wallNow().time_since_epoch())
        .count();
}

// "YYYYMMDDhhmm" in UTC as epoch seconds; 0 for a text of another form.
int64_t epochSecondsOf(const std::string& text)
{
    // Just the first 12 characters are checked and read; anything after them is ignored. The check
    // also keeps stoi below from meeting a text it would throw on.
    if (text.size() < 12 || !std::all_of(text.begin(), text.begin() + 12, [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    std::tm tm{};
    // tm counts years from 1900 and months from 0: "202501311530" gives year 125, month 0, day 31,
    // 15:30. The seconds stay 0.
    tm.tm_year = std::stoi(text.substr(0, 4)) - 1900;
    tm.tm_mon = std::stoi(text.substr(4, 2)) - 1;
    tm.tm_mday = std::stoi(text.substr(6, 2));
    tm.tm_hour = std::stoi(text.substr(8, 2));
    tm.tm_min = std::stoi(text.substr(10, 2));
    return int64_t(timegm(&tm));
}

// A missing list, a negative index and an index past the end all read as 0, so a gacha not yet
// played needs no entry.
int32_t count(const std::optional<std::vector<int32_t>>& list, int32_t index)
{
    return list && index >= 0 && size_t(index) < list->size() ? (*list)[size_t(index)] : 0;
}

// The writing counterpart of count: creates the list and pads it with zeros up to the index, which
// must not be negative. The reference holds until the list next grows.
int32_t& grown(std::optional<std::vector<int32_t>>& list, int32_t index)
{
    if (!list)
        list.emplace();
    if (list->size() <= size_t(index))
        list->resize(size_t(index) + 1, 0);
    return (*list)[size_t(index)];
}

// Time that has run out becomes 0, which offer tests for, and a rest too long for 32 bits stops at
// INT32_MAX, about 24.8 days.
int32_t clampMs(int64_t ms) { return int32_t(std::clamp<int64_t>(ms, 0, INT32_MAX)); }

// The rules of the gacha for one packet. It holds references to the call and to the player's data,
// so it must not outlive the call, and the player's data must exist when it is made. A change made
// through data is a change to the player.
struct Gachas {
    explicit Gachas(PacketCall& call)
        : call(call)
        , data(*call.player.data)
    {
    }

    const ShopGachaDef* def(int32_t id) const
    {
        // The table can hold an id with an empty pointer, so both levels are tested. The
        // definition stays owned by the table.
        const auto* found = call.game.def().gachaTable.find(id);
        return found && *found ? found->get() : nullptr;
    }

    int32_t plays(int32_t id) const { return count(data.gachaPlayCounts, id); }

    // A gacha that stands in for another while the player's plays of the two are at a count
    // (spGachaIds: [plays, substitute]), as a discount offered for the first play.
    int32_t substituteOf(const ShopGachaDef& gacha) const
    {
        if (!gacha.spGachaIds)
            return 0;
        // With the pair [0, 12] on gacha 5, a player with no plays of either is shown 12. One play
        // of 12 makes the sum 1, the pair no longer matches and 5 itself returns. The first
        // matching pair wins, and 0 means no substitute.
        for (const auto& pair : *gacha.spGachaIds)
            if (pair.size() >= 2 && plays(gacha.id) + plays(pair[1]) == pair[0] && def(pair[1]))
                return pair[1];
        return 0;
    }

    bool isSubstitute(int32_t id) const
    {
        for (const auto& [key, gacha] : call.game.def().gachaTable)
            if (gacha && gacha->spGachaIds)
                for (const auto& pair : *gacha->spGachaIds)
                    if (pair.size() >= 2 && pair[1] == id)
                        return true;
        return false;
    }

    // The gacha as the player may play it now, or none: not offered, played to its limit, not yet
    // open, closed, or out of its time.
    std::shared_ptr<ShopGachaData> offer(const ShopGachaDef& gacha) const
    {
        // A playLimit of 0 or less means no limit.
        if (!gacha.playable || (gacha.playLimit > 0 && plays(gacha.id) >= gacha.playLimit))
            return nullptr;
        auto offered = std::make_shared<ShopGachaData>();
        offered->def = std::make_shared<ShopGachaDef>(gacha);
        const int64_t nowMs = epochMs();
        // Time since the first login is measured on GameClock::now, the clock firstSeen is
        // compared with, while the calendar times below use the wall clock. The two must not be
        // mixed.
        const int64_t sinceFirst = std::chrono::duration_cast<std::chrono::milliseconds>(
                                       GameClock::now() - call.player.firstSeen)
                                       .count();
        if (gacha.timeLimitFromFirstLogin > 0) {
            offered->restTimeFromFirstLogin = clampMs(gacha.timeLimitFromFirstLogin - sinceFirst);
            if (offered->restTimeFromFirstLogin <= 0)
                return nullptr;
        }
        if (!gacha.startTime.empty()) {
            // epochSecondsOf gives 0 for a text it cannot read, so such a start time counts as
            // long past and the gacha as open. The same text as an end time leaves no rest and
            // closes it.
            const int64_t start = epochSecondsOf(gacha.startTime) - nowMs / 1000;
            if (start > 0)
                return nullptr;
        }
        if (!gacha.endTime.empty()) {
            offered->restEndTime = int32_t(std::clamp<int64_t>(epochSecondsOf(gacha.endTime) - nowMs / 1000, 0, INT32_MAX));
            if (offered->restEndTime <= 0)
                return nullptr;
        }
        if (gacha.redrawGachaTimeLimit > 0) {
            // The redraw window opens the first time a redraw gacha gets this far, even if the
            // player merely asked for the list. The method is const but writes to the player
            // through the data reference. There is one start time, shared by all redraw gachas.
            if (data.redrawGachaStartTime <= 0)
                data.redrawGachaStartTime = double(nowMs);
            offered->restRedrawGachaTime = clampMs(gacha.redrawGachaTimeLimit - (nowMs - int64_t(data.redrawGachaStartTime)));
            if (offered->restRedrawGachaTime <= 0)
                return nullptr;
        }
        if (gacha.timeLimit > 0) {
            offered->restTime = clampMs(gacha.timeLimit - sinceFirst);
            if (offered->restTime <= 0)
                return nullptr;
        }
        if (gacha.decisionNum > 0) {
            offered->enableDecisionGacha = true;
            // With a decisionNum of 10, a player with 0 plays has 9 remaining, one with 9 plays
            // has 0 and the flag set, and the tenth play starts the count again at 9. draw uses
            // the same condition for its guaranteed play, so the two must change together.
            offered->remainingDecisionCount = gacha.decisionNum - 1 - plays(gacha.id) % gacha.decisionNum;
            offered->decisionFlag = offered->remainingDecisionCount == 0;
        }
        if (call.scenario.contains("luckyGachas"))
            for (const auto& id : call.scenario["luckyGachas"])
                offered->enableDecisionLuckyGacha = offered->enableDecisionLuckyGacha || id.get<int32_t>() == gacha.id;
        return offered;
    }

    Value::List offered() const
    {
        Value::List list;
        for (const auto& [id, gacha] : call.game.def().gachaTable) {
            // A substitute is listed in place of the gacha it stands in for, not under its own
            // entry as well.
            if (!gacha || isSubstitute(id))
                continue;
            const ShopGachaDef* shown = gacha.get();
            if (const int32_t sub = substituteOf(*gacha))
                shown = def(sub);
            // The substitute is chosen before its offer is checked: if it is closed or played out,
            // neither it nor the gacha it replaces is listed.
            if (auto offered = offer(*shown))
                list.push_back(Value::record(std::move(offered)));
        }
        return list;
    }

    // The gacha of that id if the player may play it now.
    const ShopGachaDef& playable(int32_t id) const
    {
        // Searching the offered list applies the same checks as the list the player sees, so a
        // gacha currently replaced by its substitute is refused. The table's definition is
        // returned because the offer's own copy goes away with the temporary list.
        for (const auto& entry : offered())
            if (const auto gacha = entry.recordAs<ShopGachaData>(); gacha && gacha->def && gacha->def->id == id)
                return *def(id);
        throw std::runtime_error("gacha " + std::to_string(id) + " is not offered to the player");
    }

    const RoboDef* robo(int32_t id) const
    {
        const auto* found = call.game.def().roboTable.find(id);
        return found && *found ? found->get() : nullptr;
    }

    // One entry of the line-up by its weight (a weight below 1 counts 1), among those the filter
    // keeps; none when it keeps none.
    std::shared_ptr<ItemParam> pick(const ShopGachaDef& gacha, bool guaranteed)
    {
        // The two vectors grow together, so the index drawn from the weights is also the index of
        // the item.
        std::vector<std::shared_ptr<ItemParam>> items;
        std::vector<double> weights;
        if (gacha.gachaItems)
            for (const auto& entry : *gacha.gachaItems) {
                if (!entry || !entry->item)
                    continue;
                const auto* def = entry->item->kind == ItemParam::KIND_ROBO ? robo(entry->item->id) : nullptr;
                if (entry->item->kind == ItemParam::KIND_ROBO && !def)
                    continue;
                // An item that is no robo has no definition here and so cannot fill the guaranteed
                // place.
                if (guaranteed && (!def || def->rarity < GUARANTEED_RARITY))
                    continue;
                items.push_back(entry->item);
                // Weights are relative: entries of 1 and 3 come out a quarter and three quarters
                // of the time.
                weights.push_back(std::max(1, entry->param));
            }
        // This must come before the distribution, which gives index 0 for an empty list of
        // weights.
        if (items.empty())
            return nullptr;
        std::discrete_distribution<size_t> choose(weights.begin(), weights.end());
        return items[choose(stream())];
    }

    // The generator is made at the first draw and stays with the player, so later draws,
    // provisional ones included, continue one sequence. The same seed and the same order of draws
    // give the same results; without a seed in the scenario it is 7.
    std::mt19937& stream()
    {
        if (!call.player.gachaStream)
            call.player.gachaStream.emplace(call.scenario.value("gachaSeed", 7u));
        return *call.player.gachaStream;
    }

    // What one play draws: robos per play, the last of a guaranteed play among the rarest.
    std::vector<std::shared_ptr<ItemParam>> draw(const ShopGachaDef& gacha, int32_t& guaranteedIndex)
    {
        const int32_t robos = gacha.robosPerPlay();
        const bool guaranteed = gacha.decisionNum > 0 && plays(gacha.id) % gacha.decisionNum == gacha.decisionNum - 1;
        guaranteedIndex = -1;
        std::vector<std::shared_ptr<ItemParam>> drawn;
        for (int32_t i = 0; i < robos; ++i) {
            // If the line-up has no robo rare enough, the last place falls back to an ordinary
            // pick and guaranteedIndex stays -1, so the reply does not claim a guaranteed robo.
            auto item = guaranteed && i == robos - 1 ? pick(gacha, true) : nullptr;
            if (item)
                guaranteedIndex = i;
            else
                item = pick(gacha, false);
            if (!item)
                throw std::runtime_error("gacha " + std::to_string(gacha.id) + " has nothing to draw");
            // Each drawn item is a copy, so that a pending draw or a reply shares nothing with the
            // gacha's definition.
            drawn.push_back(std::make_shared<ItemParam>(*item));
        }
        return drawn;
    }

    // The owned robo a drawn one raises a grade of instead of joining the holdings: the first of
    // its kind below the top grade, for a robo that may stand in decks.
    std::shared_ptr<RoboData> limitBreakTarget(int32_t roboId) const
    {
        const auto* def = robo(roboId);
        if (!def || def->organizeDisabled)
            return nullptr;
        for (const auto& [key, owned] : data.roboMap)
            if (owned && owned->roboId == roboId && owned->evolutionGrade < RoboDef::MAX_EVOLUTION_LIMIT)
                return owned;
        return nullptr;
    }

    bool ticketPlay(const ShopGachaDef& gacha) const
    {
        const int32_t need = gacha.ticket ? gacha.ticket->num : 0;
        if (need <= 0)
            return false;
        // A gacha with a price falls back to currency when the tickets do not suffice. One with
        // price 0 counts as a ticket play regardless, so that charge refuses it for lack of
        // tickets instead of letting it through for nothing.
        return gacha.price == 0 || count(data.gachaTicket, gacha.ticket->id) >= need;
    }

    // Checks what one play costs against the holdings; takes it when asked.
    void charge(const ShopGachaDef& gacha, GachaRewardData& reward, bool take)
    {
        // Each robo of the play is counted as a new one, even if it would just raise a grade: 98
        // held, 3 per play and room for 100 is refused. A gacha that gives no robos is refused
        // here too.
        if (!gacha.robosPerPlay() || int64_t(data.roboMap.size()) + gacha.robosPerPlay() > data.roboMaxNum)
            throw std::runtime_error("the robo box cannot take the robos of a play");
        if (ticketPlay(gacha)) {
            const int32_t kind = gacha.ticket->id;
            if (count(data.gachaTicket, kind) < gacha.ticket->num)
                throw std::runtime_error("too few gacha tickets");
            // The expense is written to the reward whether or not it is taken, so a provisional
            // draw shows its price as well.
            reward.expense_ticket = std::make_shared<ItemParam>(*gacha.ticket);
            if (take)
                grown(data.gachaTicket, kind) -= gacha.ticket->num;
            return;
        }
        reward.expense = gacha.price;
        reward.type = gacha.type == ShopGachaDef::TYPE_REALMONEY ? 1 : 0;
        if (gacha.useOnlyChargeMetal) {
            if (data.chargeMetal < gacha.price)
                throw std::runtime_error("too little paid premium currency");
            if (take)
                data.chargeMetal -= gacha.price;
        } else if (gacha.type == ShopGachaDef::TYPE_REALMONEY) {
            if (data.chargeMetal + data.freeMetal < gacha.price)
                throw std::runtime_error("too little premium currency");
            if (take) {
                // Paid currency goes first and free currency covers the rest: a price of 50 with
                // 30 paid and 100 free takes 30 and 20. The sum was checked above, so the free
                // part cannot go below 0.
                const int32_t paid = std::min(data.chargeMetal, gacha.price);
                data.chargeMetal -= paid;
                data.freeMetal -= gacha.price - paid;
            }
        } else {
            if (data.money < gacha.price)
                throw std::runtime_error("too few coins");
            if (take)
                data.money -= gacha.price;
        }
    }

    // The drawn items as the reply shows them; granted only when asked: a new robo joins the
    // holdings, one already owned raises that robo's grade (the owned robo before in [1], after in
    // [2], nothing added).
    void present(const std::vector<std::shared_ptr<ItemParam>>& drawn, GachaRewardData& reward, Value::List& oldRobos,
                 Value::List& newRobos, bool grant)
    {
        // items, param, oldRobos and newRobos each gain one entry per drawn item, with an empty
        // value where there is nothing to show, so that one index means the same item in all four.
        reward.items.emplace();
        reward.param.emplace();
        for (const auto& item : drawn) {
            reward.items->push_back(item);
            if (item->kind != ItemParam::KIND_ROBO) {
                reward.param->push_back(grant ? grantItem(call, *item) : Value());
                oldRobos.push_back(Value());
                newRobos.push_back(Value());
                continue;
            }
            // The holdings are searched anew for each item. When granting, a second copy of a new
            // robo that may stand in decks therefore finds the first and raises it; without
            // granting, both are shown as new.
            if (const auto owned = limitBreakTarget(item->id)) {
                // Copies rather than the owned robo itself, which a later item of the same play
                // may raise again.
                auto before = std::make_shared<RoboData>(*owned);
                auto after = std::make_shared<RoboData>(*owned);
                ++after->evolutionGrade;
                if (grant)
                    ++owned->evolutionGrade;
                reward.param->push_back(Value());
                oldRobos.push_back(Value::record(before));
                newRobos.push_back(Value::record(after));
                continue;
            }
            auto made = std::make_shared<RoboData>();
            made->roboId = item->id;
            // A key is used up even when nothing is granted, so the keys of owned robos can have
            // gaps, and a robo kept from a provisional draw gets another key than the one first
            // shown.
            made->uniqueKey = call.player.nextUniqueKey++;
            made->level = 1;
            // The definition is not null here, because pick leaves out robos that have none.
            made->appearNum = int8_t(robo(item->id)->appearNumAt(0));
            made->acquiredTime = double(epochMs());
            if (grant) {
                data.roboMap.set(made->uniqueKey, made);
                acquireRobo(data, item->id);
            }
            reward.param->push_back(Value::record(made));
            oldRobos.push_back(Value());
            newRobos.push_back(Value::record(std::make_shared<RoboData>(*made)));
        }
    }

    // The bonus items of the gacha, granted with every final play.
    void extras(const ShopGachaDef& gacha, GachaRewardData& reward, Value::List& oldExtra, Value::List& newExtra)
    {
        if (!gacha.extraitems || gacha.extraitems->empty())
            return;
        reward.extraItems.emplace();
        reward.extraParam.emplace();
        for (const auto& item : *gacha.extraitems) {
            if (!item)
                continue;
            reward.extraItems->push_back(std::make_shared<ItemParam>(*item));
            // There is no grant flag as in present: calling this gives the items, so provisional
            // leaves it out.
            reward.extraParam->push_back(grantItem(call, *item));
            oldExtra.push_back(Value());
            newExtra.push_back(Value());
        }
    }

    // Drawn items beyond the gacha's number are its bonus, marked when the gacha says what it gives.
    static int32_t bonusFlags(const ShopGachaDef& gacha, size_t drawn)
    {
        int32_t flags = 0;
        if (gacha.privilegeDesc.empty())
            return 0;
        // Bit i marks drawn item i: with a num of 10 and 11 items drawn, bit 10 is set, which is
        // 1024. Stopping at 31 keeps the shift clear of the sign bit.
        for (size_t i = size_t(std::max(0, gacha.num)); i < drawn && i < 31; ++i)
            flags |= 1 << i;
        return flags;
    }

    Value reply(std::shared_ptr<GachaRewardData> reward, Value::List oldRobos, Value::List newRobos,
                Value::List oldExtra, Value::List newExtra, bool withList)
    {
        Value::List out{Value::record(std::move(reward)), Value::list(std::move(oldRobos)),
                        Value::list(std::move(newRobos)), Value::list(std::move(oldExtra)),
                        Value::list(std::move(newExtra))};
        // The list is built when the reply is, so it reflects whatever the play has changed by
        // then.
        out.push_back(withList ? Value::list(offered()) : Value());
        return Value::list(std::move(out));
    }

    // A final play: charged, drawn, granted and counted once.
    Value play(const ShopGachaDef& gacha, const std::vector<std::shared_ptr<ItemParam>>& drawn, int32_t guaranteedIndex)
    {
        auto reward = std::make_shared<GachaRewardData>();
        // charge throws before it takes anything, so a refused play leaves the holdings and the
        // play count as they were. It has to run before present, which starts granting.
        charge(gacha, *reward, true);
        Value::List oldRobos, newRobos, oldExtra, newExtra;
        present(drawn, *reward, oldRobos, newRobos, true);
        extras(gacha, *reward, oldExtra, newExtra);
        reward->bonusFlags = bonusFlags(gacha, drawn.size());
        reward->decisionGachaNumber = guaranteedIndex;
        reward->decisionFlag = guaranteedIndex >= 0;
        // Counted before the reply is built, so that its list already shows the new limit,
        // substitute and remaining count.
        ++grown(data.gachaPlayCounts, gacha.id);
        return reply(std::move(reward), std::move(oldRobos), std::move(newRobos), std::move(oldExtra),
                     std::move(newExtra), true);
    }

    // A provisional draw: checked against the holdings, kept for a redraw or the decision, nothing
    // charged or granted.
    Value provisional(const ShopGachaDef& gacha)
    {
        auto reward = std::make_shared<GachaRewardData>();
        // Checking first means that a refused draw neither advances the stream nor replaces a draw
        // that is waiting.
        charge(gacha, *reward, false);
        int32_t guaranteedIndex = -1;
        auto drawn = draw(gacha, guaranteedIndex);
        Value::List oldRobos, newRobos, oldExtra, newExtra;
        present(drawn, *reward, oldRobos, newRobos, false);
        reward->bonusFlags = bonusFlags(gacha, drawn.size());
        // The reply withholds the guaranteed place; the real index is kept in the pending draw and
        // shown once the player decides.
        reward->decisionGachaNumber = -1;
        reward->redraw = true;
        // Replaces any earlier pending draw. The items are moved away here, so everything that
        // reads them comes before.
        call.player.pendingDraw = PendingDraw{gacha.id, std::move(drawn), guaranteedIndex};
        return reply(std::move(reward), std::move(oldRobos), std::move(newRobos), std::move(oldExtra),
                     std::move(newExtra), false);
    }

    PacketCall& call;
    tav::UserData& data;
};

int32_t gachaIdOf(const PacketCall& call)
{
    const auto& ints = call.packet.payloadInt;
    if (!ints || ints->size() != 1)
        throw std::runtime_error("a gacha play names one gacha");
    return (*ints)[0];
}

Value gachaList(PacketCall& call) { return Value::list(Gachas(call).offered()); }

Value playGacha(PacketCall& call)
{
    Gachas gachas(call);
    const ShopGachaDef& gacha = gachas.playable(gachaIdOf(call));
    if (gacha.redrawGachaTimeLimit > 0)
        return gachas.provisional(gacha);
    // A final play of another gacha discards a waiting provisional draw, but not before playable
    // has accepted the id.
    call.player.pendingDraw.reset();
    int32_t guaranteedIndex = -1;
    // draw reads the play count to tell whether this play is guaranteed, so it must run before
    // play raises that count.
    const auto drawn = gachas.draw(gacha, guaranteedIndex);
    Value played = gachas.play(gacha, drawn, guaranteedIndex);
    countMission(call, "gachasPlayed");
    return played;
}

const ShopGachaDef& pendingGacha(Gachas& gachas)
{
    if (!gachas.call.player.pendingDraw)
        throw std::runtime_error("no provisional gacha draw is waiting");
    // The gacha is checked again, so a draw can be neither repeated nor kept once its redraw
    // window has run out.
    return gachas.playable(gachas.call.player.pendingDraw->gachaId);
}

Value redrawGacha(PacketCall& call)
{
    Gachas gachas(call);
    return gachas.provisional(pendingGacha(gachas));
}

Value decideGacha(PacketCall& call)
{
    Gachas gachas(call);
    const ShopGachaDef& gacha = pendingGacha(gachas);
    // A copy, because the reset below destroys the pending draw while its items are still needed.
    const PendingDraw pending = *call.player.pendingDraw;
    // Taken before the play, so that a refused decision cannot be kept twice.
    call.player.pendingDraw.reset();
    // The kept items are granted as drawn, without a new draw, but grades and new robos are worked
    // out afresh from the holdings of this moment.
    Value played = gachas.play(gacha, pending.drawn, pending.guaranteedIndex);
    countMission(call, "gachasPlayed");
    return played;
}

} // namespace

void addGachaPackets(std::map<int32_t, PacketHandler>& handlers)
{
    using tav::ServletConstants;
    handlers[ServletConstants::PACKET_GET_GACHALIST] = gachaList;
    handlers[ServletConstants::PACKET_PLAY_GACHA] = playGacha;
    handlers[ServletConstants::PACKET_PLAY_GACHA_REDRAW] = redrawGacha;
    handlers[ServletConstants::PACKET_PLAY_GACHA_DECIDE] = decideGacha;
}

} // namespace standin
