/*
 * Dispatches one value by its shape. A text goes to handleText, which strips a known prefix and
 * reads the rest as the payload; a list goes to handleList, which takes its first element as the
 * key and the second as the payload; anything else is tried as one of two record types. Apart from
 * settings reloads, achievements and notice flags, the outcome is a call on the shared
 * UserDataWrapper::wrapper.
 */
#include "tav/data/ExtraResponseRouter.h"

#include "tav/common/NativeExtensions.h"
#include "tav/data/GameSetting.h"
#include "tav/data/ServerText.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/EventBannerData.h"
#include "tav/data/compati/NoticeFlagData.h"
#include "tav/data/compati/ReceivedSystemMailData.h"
#include "tav/data/compati/ServletConstants.h"

#include "zokr/Zo.h"

#include <string_view>

namespace tav {

namespace {

using S = ServletConstants;

// A match advances the view past the prefix; a miss leaves it untouched for the next try. substr
// clamps to the text's length, so a text shorter than the prefix just fails to match.
bool takePrefix(std::string_view& text, std::string_view prefix)
{
    if (text.substr(0, prefix.size()) != prefix)
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

template <class X>
std::optional<std::vector<std::shared_ptr<X>>> recordsOf(const Value& value)
{
    if (!value.isList())
        return std::nullopt;
    std::vector<std::shared_ptr<X>> records;
    for (const Value& element : value.asList())
        records.push_back(element.recordAs<X>());
    return records;
}

void handleText(const std::string& response)
{
    UserDataWrapper& model = UserDataWrapper::wrapper;
    // rest points into response, so payloads the model receives as text are copied into strings.
    // The first matching prefix wins: one that begins another must be tested after the longer one.
    std::string_view rest = response;
    if (takePrefix(rest, S::RESPONSE_EXTRA_RELOAD_SETTING)) {
        // The whole response text is the lock key. The callback may run after this function
        // returns, so it holds its own copy of the text and builds an equal key from it to release
        // the lock.
        const zokr::ZoLockKey lock(response);
        zokr::Zo::lockInput(lock);
        GameSetting::setupForVersion(ServerText::leadingNumber(rest), [response] { zokr::Zo::unlockInput(zokr::ZoLockKey(response)); });
    } else if (takePrefix(rest, S::RESPONSE_EXTRA_NUM_PRESENTS)) {
        model.setNumPresents(ServerText::leadingNumber(rest));
    } else if (takePrefix(rest, S::RESPONSE_EXTRA_NUM_MESSAGES)) {
        model.setNumMails(ServerText::leadingNumber(rest));
    } else if (takePrefix(rest, S::RESPONSE_EXTRA_NUM_CLEAR_MISSION)) {
        model.setNumClearMission(ServerText::leadingNumber(rest));
        model.setNewMission(false);
    } else if (takePrefix(rest, S::RESPONSE_EXTRA_NUM_CLEAR_AND_NEW_MISSION)) {
        model.setNumClearMission(ServerText::leadingNumber(rest));
        model.setNewMission(true);
    } else if (takePrefix(rest, S::RESPONSE_EXTRA_BANNERIDS)) {
        model.setEventBannerIDs(std::string(rest));
    } else if (takePrefix(rest, S::RESPONSE_EXTRA_USERDATA_DIFF)) {
        // The payload is an id and a value: "3,120" is split into 3 and 120. Without a comma the
        // whole text is the id and the value is 0; an id outside the three below changes nothing.
        const size_t comma = rest.find(',');
        const int32_t id = ServerText::leadingNumber(rest.substr(0, comma));
        const int32_t value = comma == std::string_view::npos ? 0 : ServerText::leadingNumber(rest.substr(comma + 1));
        if (id == UserData::USERDATA_MAXROBOS_DIFF)
            model.setMaxRobos(value);
        else if (id == UserData::USERDATA_MAXFOLLOW_DIFF)
            model.setMaxFollowSum(value);
        else if (id == UserData::USERDATA_MAXFOLLOWER_DIFF)
            model.setMaxFollowerSum(value);
    } else if (takePrefix(rest, S::RESPONSE_EXTRA_REID_ENEMY)) {
        model.setRaidBattleInfoByString(std::string(rest));
    } else if (takePrefix(rest, S::RESPONSE_EXTRA_PENDING_KELVO_PURCHASE)) {
        model.setPendingKelvoPurchase(true);
    } else if (takePrefix(rest, S::RESPONSE_EXTRA_RESET_PLANET)) {
        model.resetPlanet(std::string(rest));
    } else if (takePrefix(rest, S::RESPONSE_EXTRA_NUM_UNLOCKED_CHALLENGE_CUBE)) {
        model.setUnlockedChallengeCubeNum(ServerText::leadingNumber(rest));
    } else if (takePrefix(rest, S::RESPONSE_EXTRA_SERVER_TIMEZONE)) {
        model.setServerTimeZoneId(std::string(rest));
    }
}

void handleList(const Value::List& list)
{
    if (list.empty() || !list.front().isText())
        return;
    const std::string& key = list.front().asText();
    // A list holding just its key gets a default Value, so the branches below test the payload's
    // type and need no length check.
    const Value value = list.size() > 1 ? list[1] : Value();
    UserDataWrapper& model = UserDataWrapper::wrapper;
    if (key == S::RESPONSE_EXTRA_UPDATED_DAILY_MISSION) {
        model.setNewDailyMission(value.isBytes() ? std::optional<std::vector<uint8_t>>(value.asBytes()) : std::nullopt);
    } else if (key == S::RESPONSE_EXTRA_EVENTDATA) {
        model.setEnableEventData(recordsOf<EventBannerData>(value));
    } else if (key == S::RESPONSE_EXTRA_REINFORCED_ROBOS) {
        model.setReinforcedRoboList(recordsOf<ReinforcedRoboDef>(value));
    } else if (key == S::RESPONSE_EXTRA_CLEARED_ACHIEVEMENT_KEY && value.isList()) {
        for (const Value& achievement : value.asList())
            if (achievement.isText())
                NativeExtensions::unlockAchievement(achievement.asText());
    }
}

} // namespace

void ExtraResponseRouter::handleExtraResponse(const Value& response)
{
    if (response.isText()) {
        handleText(response.asText());
    } else if (response.isList()) {
        handleList(response.asList());
    } else if (auto mail = response.recordAs<ReceivedSystemMailData>()) {
        UserDataWrapper::wrapper.pushDialogSystemMail(std::move(mail));
    } else if (auto notices = response.recordAs<NoticeFlagData>()) {
        // Notice flags live in the player data itself, so they are dropped while there is none.
        if (UserDataWrapper::data)
            UserDataWrapper::data->noticeFlagData = std::move(notices);
    }
}

} // namespace tav
