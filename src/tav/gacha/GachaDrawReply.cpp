/*
 * Turns a positional reply into named parts: the reward first, then the old and new robos of the
 * draw and of its bonus, then optionally the gacha list. Every check throws before parse returns,
 * so a caller receives either a complete result or none.
 */
#include "tav/gacha/GachaDrawReply.h"

#include "tav/data/compati/GachaRewardData.h"
#include "tav/data/compati/RoboData.h"
#include "tav/net/ResponseMismatchError.h"

namespace tav {

namespace {

GachaDrawReply::Robos robosAt(const Value::List& list, size_t index)
{
    GachaDrawReply::Robos robos;
    const Value& value = list[index];
    // A null in place of a list counts as no robos rather than as a malformed reply.
    if (value.isNull())
        return robos;
    if (!value.isList())
        throw ResponseMismatchError("gacha reply[" + std::to_string(index) + "] " + ResponseMismatchError::describe(value));
    for (const Value& entry : value.asList()) {
        // A null entry passes and still takes its place below, so later robos keep their
        // positions; a value that is no RoboData is refused.
        if (!entry.isNull() && !entry.recordAs<RoboData>())
            throw ResponseMismatchError("gacha reply[" + std::to_string(index) + "] holds "
                                        + ResponseMismatchError::describe(entry));
        robos.push_back(entry.recordAs<RoboData>());
    }
    return robos;
}

} // namespace

GachaDrawReply GachaDrawReply::parse(const Value& reply, bool withList)
{
    if (!reply.isList() || reply.asList().size() < 5)
        throw ResponseMismatchError("gacha reply " + ResponseMismatchError::describe(reply));
    const Value::List& list = reply.asList();
    GachaDrawReply out;
    out.reward = list[0].recordAs<GachaRewardData>();
    if (!out.reward)
        throw ResponseMismatchError("gacha reply[0] " + ResponseMismatchError::describe(list[0]));
    const auto& reward = *out.reward;
    const size_t items = reward.items ? reward.items->size() : 0;
    // A missing list counts as length zero, so two items without any params are compared as 2
    // against 0.
    ResponseMismatchError::requireItemValues(items, reward.param ? reward.param->size() : 0, "gacha draw");
    if (reward.extraItems && reward.extraParam)
        ResponseMismatchError::requireItemValues(reward.extraItems->size(), reward.extraParam->size(), "gacha bonus");
    out.oldRobo = robosAt(list, 1);
    out.newRobo = robosAt(list, 2);
    out.oldExtraRobo = robosAt(list, 3);
    out.newExtraRobo = robosAt(list, 4);
    // A reply of just five parts is accepted even when the list was asked for; gachaList then
    // stays empty.
    if (withList && list.size() > 5 && !list[5].isNull()) {
        if (!list[5].isList())
            throw ResponseMismatchError("gacha reply[5] " + ResponseMismatchError::describe(list[5]));
        out.gachaList = list[5];
    }
    return out;
}

} // namespace tav
