/*
 * Supplies the texts, the limits and the sending for a form that edits the profile comment. The
 * show call packs the callback and the present comment into the arguments and pushes the dialog.
 * On send, the text goes to the server without line breaks, together with the time zone. Only an
 * accepted reply closes the dialog, stores the comment in the user data and passes it to the
 * callback, in that order.
 */
#include "tav/data/GameSetting.h"
#include "tav/friends/CommentInputPopupDialog.h"

#include "tav/common/TimeZoneUtil.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/data/compati/UserData.h"
#include "tav/friends/map/PlayerText.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/util/ZoUtf8.h"

namespace tav {

CommentInputPopupDialog::CommentInputPopupDialog(CommentInputArguments arguments)
    : arguments_(std::move(arguments))
{
}

std::shared_ptr<CommentInputPopupDialog> CommentInputPopupDialog::show(std::function<void(const std::string&)> callback,
                                                                       const std::string& comment)
{
    auto dialog = std::make_shared<CommentInputPopupDialog>(CommentInputArguments{std::move(callback), comment});
    ZoUtil::pushState(dialog);
    return dialog;
}

std::string CommentInputPopupDialog::deleteBR(const std::string& text) { return PlayerText::deleteBR(text); }

std::string CommentInputPopupDialog::lengthErrorOf(const std::string& text)
{
    // Counts decoded characters and not UTF-8 bytes, so "é" counts once. Line breaks are taken out
    // first, as in send, so the length checked is that of the text sent.
    const size_t length = zokr::ZoUtf8::decode(deleteBR(text)).size();
    if (length >= size_t(ServletConstants::PLAYERCOMMENT_LENGTH_MIN) && length <= size_t(ServletConstants::PLAYERCOMMENT_LENGTH_MAX))
        return "";
    return GameSetting::getUIText("option.player.comment.length");
}

std::string CommentInputPopupDialog::title() const { return GameSetting::getUIText("option.player.comment.title"); }

std::string CommentInputPopupDialog::description() const { return GameSetting::getUIText("option.player.comment.desc"); }

int CommentInputPopupDialog::maxCharacters() const { return ServletConstants::PLAYERCOMMENT_LENGTH_MAX; }

void CommentInputPopupDialog::send(const std::string& typed)
{
    // This one stripped copy is sent, stored and given to the callback, so all three agree.
    const std::string text = deleteBR(typed);
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithObject(ServletConstants::PACKET_INPUT_COMMENT,
                                           Value::list({Value::text(text), Value::text(TimeZoneUtil::getTimeZone())})),
        guard([this, text](const Value& reply) {
            // A refusal leaves the stored comment as it was, and the callback is not called.
            if (!SocialWindow::accepted(reply)) {
                refused(GameSetting::getUIText("friend.message.badword"));
                return;
            }
            // The pop can drop the state stack's hold on this dialog, so a reference and a copy of
            // the callback are taken before it.
            auto keep = shared_from_this();
            const auto callback = arguments_.callback;
            zokr::Zo::popState();
            if (UserDataWrapper::data)
                UserDataWrapper::data->profileComment = text;
            if (callback)
                callback(text);
        }));
}

} // namespace tav
