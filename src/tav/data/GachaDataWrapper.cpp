/*
 * Holds one gacha offer and counts its remaining times down on the local timer. The constructor
 * takes the times as they stand and notes the timer value; updateTime() later subtracts what has
 * passed since. isPlayable() does not advance the times itself, so its answer is only as current
 * as the last updateTime(). The definition may be null, in which case the offer is unplayable and
 * the readers fall back to empty values.
 */
#include "tav/data/GachaDataWrapper.h"

#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ByteBuffer.h"

#include "zokr/Zo.h"

#include <algorithm>

namespace tav {

namespace {

template <class Rest>
void countDown(Rest& rest, int32_t elapsed)
{
    if (rest > 0)
        rest = std::max<Rest>(0, rest - elapsed);
}

std::string slice(const std::string& text, size_t from, size_t count)
{
    return from < text.size() ? text.substr(from, count) : "";
}

} // namespace

// The start and end times are scaled by 1000 to bring them to the unit of the other times, since
// updateTime() subtracts the same elapsed value from all five.
GachaDataWrapper::GachaDataWrapper(const ShopGachaData& record)
    : def_(record.def)
    , restTimeFromFirstLogin_(record.restTimeFromFirstLogin)
    , restStartTime_(record.restStartTime * 1000.0)
    , restEndTime_(record.restEndTime * 1000.0)
    , restRedrawGachaTime_(record.restRedrawGachaTime)
    , restTime_(record.restTime)
    , lastUpdateTime_(zokr::Zo::timer())
    , remainingDecisionCount_(record.remainingDecisionCount)
    , decisionFlag_(record.decisionFlag)
    , decisionGacha_(record.enableDecisionGacha)
    , decisionLuckyGacha_(record.enableDecisionLuckyGacha)
{
}

std::shared_ptr<GachaDataWrapper> GachaDataWrapper::getGachaData(const ShopGachaData& record)
{
    return std::make_shared<GachaDataWrapper>(record);
}

std::shared_ptr<ShopGachaDef> GachaDataWrapper::clone(const ShopGachaDef& def)
{
    auto copy = std::make_shared<ShopGachaDef>();
    copy->id = def.id;
    copy->labelType = def.labelType;
    copy->colorType = def.colorType;
    copy->name = def.name;
    copy->desc = def.desc;
    copy->privilegeDesc = def.privilegeDesc;
    copy->pictureIds = def.pictureIds;
    copy->spGachaIds = def.spGachaIds;
    copy->type = def.type;
    copy->price = def.price;
    copy->ticket = def.ticket;
    copy->num = def.num;
    copy->bonusnum = def.bonusnum;
    copy->decisionNum = def.decisionNum;
    copy->playLimit = def.playLimit;
    copy->playable = def.playable;
    copy->useOnlyChargeMetal = def.useOnlyChargeMetal;
    copy->timeLimitFromFirstLogin = def.timeLimitFromFirstLogin;
    copy->startTime = def.startTime;
    copy->endTime = def.endTime;
    if (def.extraitems) {
        copy->extraitems.emplace();
        for (const auto& item : *def.extraitems) {
            if (!item) {
                copy->extraitems->push_back(nullptr);
                continue;
            }
            // Each item is copied through its own serialised form, which gives the copy separate
            // objects. The position must return to 0, or read() would start behind the written
            // bytes.
            ByteBuffer buffer;
            item->write(buffer);
            buffer.setPosition(0);
            auto itemCopy = std::make_shared<ItemParam>();
            itemCopy->read(buffer);
            copy->extraitems->push_back(std::move(itemCopy));
        }
    }
    return copy;
}

void GachaDataWrapper::updateTime()
{
    const uint32_t now = zokr::Zo::timer();
    // Unsigned subtraction stays right when the timer wraps: from 0xFFFFFF00 to 0x100 it gives
    // 512.
    const int32_t elapsed = int32_t(now - lastUpdateTime_);
    lastUpdateTime_ = now;
    countDown(restTimeFromFirstLogin_, elapsed);
    countDown(restStartTime_, elapsed);
    countDown(restEndTime_, elapsed);
    countDown(restRedrawGachaTime_, elapsed);
    countDown(restTime_, elapsed);
}

bool GachaDataWrapper::isPlayable(const UserDataWrapper& user) const
{
    if (!def_)
        return false;
    // Each limit counts only if the definition sets it, so a remaining time of 0 blocks nothing
    // for an offer without that limit. The start time works the other way round: the offer is
    // closed while time remains.
    if (def_->playLimit > 0 && user.getGachaPlayCount(def_->id) >= def_->playLimit)
        return false;
    if (def_->timeLimitFromFirstLogin > 0 && restTimeFromFirstLogin_ <= 0)
        return false;
    if (!def_->startTime.empty() && restStartTime_ > 0)
        return false;
    if (!def_->endTime.empty() && restEndTime_ <= 0)
        return false;
    if (def_->redrawGachaTimeLimit > 0 && restRedrawGachaTime_ <= 0)
        return false;
    if (def_->timeLimit > 0 && restTime_ <= 0)
        return false;
    return def_->playable;
}

bool GachaDataWrapper::countTimeEnabled(const UserDataWrapper&) const
{
    return def_ && (def_->timeLimitFromFirstLogin > 0 || def_->redrawGachaTimeLimit > 0 || def_->timeLimit > 0);
}

std::vector<int32_t> GachaDataWrapper::getPictureIds() const
{
    return def_ && def_->pictureIds ? *def_->pictureIds : std::vector<int32_t>();
}

int32_t GachaDataWrapper::getPictureIdLength() const
{
    return def_ && def_->pictureIds ? int32_t(def_->pictureIds->size()) : 0;
}

int32_t GachaDataWrapper::getPictureId(int32_t index) const
{
    const int32_t count = getPictureIdLength();
    if (count == 0)
        return 0;
    // C++ keeps the sign in %, so the count is added before the second one: with 3 pictures, index
    // -1 gives 2 and index 4 gives 1.
    const int32_t at = ((index % count) + count) % count;
    return (*def_->pictureIds)[size_t(at)];
}

std::string GachaDataWrapper::getDecisionEndDateTime() const
{
    // The end time is cut by position: 4 digits of year, then 2 each for month, day, hour and
    // minute. Missing digits leave their place in the text blank.
    const std::string end = def_ ? def_->decisionEndTime : "";
    std::string text = GameSetting::getUIText("date.yyyymmddhhmm.until");
    text = GameSetting::replaceFirst(text, "%1", slice(end, 0, 4));
    text = GameSetting::replaceFirst(text, "%2", slice(end, 4, 2));
    text = GameSetting::replaceFirst(text, "%3", slice(end, 6, 2));
    text = GameSetting::replaceFirst(text, "%4", slice(end, 8, 2));
    return GameSetting::replaceFirst(text, "%5", slice(end, 10, 2));
}

const std::optional<std::vector<std::shared_ptr<ProbableItemDef>>>& GachaDataWrapper::gachaLineupList() const
{
    // The function returns a reference, so the empty result needs static storage; a plain local
    // would be gone on return.
    static const std::optional<std::vector<std::shared_ptr<ProbableItemDef>>> none;
    return def_ ? def_->gachaItems : none;
}

} // namespace tav
