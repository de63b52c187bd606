/*
 * Asks whether to follow the supporter, sends the request if so and turns the answer into a
 * message. run() nests the prompt, the request and the message as callbacks and hands next down to
 * whichever of them ends the step. applyReply() sits between request and message: it reads the
 * answer, records a new follow in the friend list and picks the text.
 */
#include "tav/battle/result/SupporterFollowStep.h"

#include "tav/battle/result/FollowConfirmDialog.h"
#include "tav/battle/result/ResultFormats.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/MessageDialog.h"

#include "zokr/Zo.h"

namespace tav {

std::string SupporterFollowStep::applyReply(const Value& reply)
{
    std::shared_ptr<UserProfileData> profile;
    std::optional<int32_t> code;
    // The answer is a list with the profile first and the result code second; a missing part
    // leaves its variable empty for the check below.
    if (reply.isList() && !reply.asList().empty()) {
        const auto& list = reply.asList();
        if (list[0].isRecord())
            profile = list[0].recordAs<UserProfileData>();
        if (list.size() > 1)
            code = ResultFormats::replyCode(list[1]);
    }
    const std::string name = profile ? profile->playerName : "";
    // A success without the profile it names has nothing to add: reported as the error it is.
    const int32_t result = code
            && (profile
                || (*code != ServletConstants::SUPPORTED_FOLLOW_RESULT_SUCCESS
                    && *code != ServletConstants::SUPPORTED_FOLLOW_RESULT_SUCCESS_MUTUAL))
        ? *code
        : ServletConstants::SUPPORTED_FOLLOW_RESULT_OTHER;
    switch (result) {
    case ServletConstants::SUPPORTED_FOLLOW_RESULT_SUCCESS:
    case ServletConstants::SUPPORTED_FOLLOW_RESULT_SUCCESS_MUTUAL:
        // The check above lets a success through only with a profile, so it is not null here; its
        // state is set before addFriend() receives it.
        profile->followState = result == ServletConstants::SUPPORTED_FOLLOW_RESULT_SUCCESS
            ? UserProfileData::FOLLOWSTATE_FOLLOW
            : UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL;
        UserDataWrapper::wrapper.addFriend(profile);
        return ResultFormats::fill(GameSetting::getUIText("friend.follow.supported.message.success"), name);
    case ServletConstants::SUPPORTED_FOLLOW_RESULT_OVER:
        return ResultFormats::fill(GameSetting::getUIText("friend.follow.supported.message.over"), name);
    case ServletConstants::SUPPORTED_FOLLOW_RESULT_ALREADY:
        return GameSetting::getUIText("friend.follow.supported.message.already");
    // Also takes codes that have no case of their own, which the check above passes on unchanged.
    default:
        return GameSetting::getUIText("friend.follow.supported.message.error");
    }
}

void SupporterFollowStep::run(ResultPhaseChain& chain, const std::shared_ptr<UserProfileData>& profile,
    bool isMaxFollowNum, int32_t leadInMs, const ResultPhaseChain::Next& next)
{
    if (!profile) {
        next();
        return;
    }
    // Everything but the chain is captured by value, as the prompt may open after run() has
    // returned; the chain itself has to outlive the step.
    auto ask = [&chain, profile, isMaxFollowNum, next] {
        FollowConfirmDialog::Arguments arguments;
        arguments.profile = profile;
        arguments.isMaxFollowNum = isMaxFollowNum;
        arguments.callback = chain.guard([&chain, next](int choice) {
            // Whatever is not the follow choice ends the step without a request.
            if (choice != FollowConfirmDialog::CHOICE_FOLLOW) {
                next();
                return;
            }
            HttpConnector::main().sendRequest(
                StrellPacketUtil::create(ServletConstants::PACKET_SUPPORTED_PLAYER_FOLLOW),
                chain.guard([next](const Value& reply) {
                    MessageDialog::show(MessageDialog::TYPE_MESSAGE, applyReply(reply), [next](int) { next(); });
                }));
        });
        // A prompt that cannot open leaves nothing to wait for.
        if (!ZoUtil::pushDialog(FollowConfirmDialog::CLASS_NAME, arguments))
            next();
    };
    if (leadInMs > 0)
        chain.after(leadInMs, ask);
    else
        ask();
}

} // namespace tav
