/*
 * Gives the general text form its wording, its length limits and its sending step for one mail or
 * guild invitation. show pushes the dialog, the base form asks for the title, limits and length
 * error, and send posts the text. A refusal leaves the dialog open with an error; an accepted text
 * closes it, marks the answered mail in the local record and then tells the caller.
 */
#include "tav/data/GameSetting.h"
#include "tav/mail/MessageInputPopupDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/util/ZoUtf8.h"

namespace tav {

using zokr::Zo;

namespace {

// Replaces the first occurrence of the mark alone; a text without the mark comes back unchanged.
std::string replaced(std::string text, const std::string& mark, const std::string& value)
{
    if (const size_t at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), value);
    return text;
}

} // namespace

MessageInputPopupDialog::MessageInputPopupDialog(MessageInputArguments arguments)
    : arguments_(std::move(arguments))
{
}

std::shared_ptr<MessageInputPopupDialog> MessageInputPopupDialog::show(MessageInputArguments arguments)
{
    auto dialog = std::make_shared<MessageInputPopupDialog>(std::move(arguments));
    ZoUtil::pushState(dialog);
    return dialog;
}

std::string MessageInputPopupDialog::title() const
{
    return GameSetting::getUIText(arguments_.isBidGuild ? "friend.message.guildbid.title" : "friend.message.title");
}

std::string MessageInputPopupDialog::description() const
{
    return replaced(GameSetting::getUIText("friend.message.desc"), "%1", std::to_string(ServletConstants::MESSAGE_LENGTH_MAX));
}

int MessageInputPopupDialog::maxCharacters() const { return ServletConstants::MESSAGE_LENGTH_MAX; }

// Counts decoded characters rather than bytes, so "é", two bytes in UTF-8, counts as one. Both
// limits are themselves allowed lengths.
std::string MessageInputPopupDialog::lengthErrorOf(const std::string& text)
{
    const size_t length = zokr::ZoUtf8::decode(text).size();
    if (length >= size_t(ServletConstants::MESSAGE_LENGTH_MIN) && length <= size_t(ServletConstants::MESSAGE_LENGTH_MAX))
        return "";
    return replaced(replaced(GameSetting::getUIText("friend.message.length"), "%1",
                             std::to_string(ServletConstants::MESSAGE_LENGTH_MIN)),
                    "%2", std::to_string(ServletConstants::MESSAGE_LENGTH_MAX));
}

void MessageInputPopupDialog::send(const std::string& text)
{
    // arguments_.sender is the player written to: a list row passes the sender of the mail being
    // answered. The second number is 1 for a guild invitation and 0 for a mail.
    const Value ints = Value::list({Value::number(arguments_.sender), Value::number(arguments_.isBidGuild ? 1 : 0)});
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithIntAndObject(ServletConstants::PACKET_SEND_MSG, ints, Value::text(text)),
        guard([this, text](const Value& reply) {
            if (!SocialWindow::accepted(reply)) {
                refused(GameSetting::getUIText("friend.message.badword"));
                return;
            }
            // Popping the state can release the last other reference to this dialog while its
            // handler is still running. The reference held here and the copied arguments keep both
            // usable to the end.
            auto keep = shared_from_this();
            const auto arguments = arguments_;
            // The dialog leaves before the confirmation is shown; in the other order the pop would
            // hit the confirmation on top.
            Zo::popState();
            MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("friend.message.sent"), {});
            if (!arguments.callback)
                return;
            // The mark is set before the callback, so that a save made there, as the list row
            // does, includes it. Without a callback neither happens.
            if (const auto local = DataStorage::getLocalData())
                local->replyLocalMailData(arguments.uniqueKey);
            arguments.callback(1, text);
        }));
}

} // namespace tav
