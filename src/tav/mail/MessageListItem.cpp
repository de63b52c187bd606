/*
 * Draws one sender's latest mail as a row and carries out what its buttons ask for. The face is
 * drawn once onto a bitmap after the pictures have loaded, with the robot icon in a sprite of its
 * own because it arrives separately. A personal row opens the history or the reply form, and both
 * report back through replyCallback, which stores the sent mail. An invitation row can be deleted,
 * or checked, confirmed and accepted in a chain of dialogs and requests. Changes go to the shared
 * local record, after which the owning list is asked to rebuild.
 */
#include "tav/data/GameSetting.h"
#include "tav/mail/MessageListItem.h"

#include "tav/common/NativeExtensions.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/arguments/GuildJoinArguments.h"
#include "tav/data/compati/GuildData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/friends/map/FriendIconButton.h"
#include "tav/friends/map/FriendListItem.h"
#include "tav/friends/map/PlayerText.h"
#include "tav/mail/MessageHistoryDialog.h"
#include "tav/mail/MessageInputPopupDialog.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/TextButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/ZoSprite.h"

#include <cmath>
#include <limits>

namespace tav {

namespace gc = panelcanvas;

namespace {

constexpr int ICON_X = 10;
constexpr int ICON_Y = 14;
constexpr int ICON_W = 110;
constexpr int ICON_H = 96;
constexpr int TEXT_X = 134;
// The balloon runs from 134 to 504, leaving 14 px before the buttons, which start at 518 in a row
// of 650.
constexpr int BALLOON_W = 370;
constexpr int BALLOON_H = 96;
constexpr int BUTTON_W = 120;
constexpr int BUTTON_H = 60;
constexpr int32_t SEARCH_GUILD_BY_ID = 2;

std::string text(const char* key) { return GameSetting::getUIText(key); }

// Fills in the first "%1" alone and returns a text without one as it is.
std::string fill(std::string value, const std::string& with)
{
    if (const size_t at = value.find("%1"); at != std::string::npos)
        value.replace(at, 2, with);
    return value;
}

// Automatic sizing is off, so the field keeps the given box whatever text is put in, and without
// wrapping it stays on one line.
std::shared_ptr<plat::TextField> line(double size, double width, double height, uint32_t color,
                                      plat::TextAlign align = plat::TextAlign::LEFT)
{
    auto field = gc::text(size, width, color, align);
    field->setAutoSize(plat::AutoSize::NONE);
    field->setWordWrap(false);
    field->setWidth(width);
    field->setHeight(height);
    return field;
}

// A missing element, or a reply that is no list, gives a shared null value instead of an error.
// That allows nested lookups such as at(at(reply, 0), 0). The result is a reference into the reply
// and is valid only as long as that lives.
const Value& at(const Value& reply, size_t index)
{
    static const Value none;
    return reply.isList() && reply.asList().size() > index ? reply.asList()[index] : none;
}

} // namespace

// Requests the pictures at once, while setup reads them; the owner therefore waits for isLoaded
// between the two.
MessageListItem::MessageListItem(int w, int h, std::shared_ptr<MessageData> conversation, FriendState friendState,
                                 std::function<void(int32_t)> reload, std::function<void()> count, int32_t type)
    : rowWidth_(w)
    , rowHeight_(h)
    , conversation_(std::move(conversation))
    , friendState_(std::move(friendState))
    , reload_(std::move(reload))
    , count_(std::move(count))
    , type_(type)
    , loads_(std::make_shared<UiLoads>())
{
    width = w;
    height = h;
    auto& assets = UiPorts::assetSource();
    assets.loadUI("openmail", loads_->into("openmail"));
    for (const char* name : {"txt_history", "txt_reply", "txt_replied", "txt_check"})
        assets.loadLocaleUI(name, loads_->into(name));
}

bool MessageListItem::isLoaded() const { return loads_->done() && ZoGroup::isLoaded(); }

std::string MessageListItem::ageText(double now, double receivedTime)
{
    // Ages count whole days as a player's last login does, only never rounded.
    return FriendListItem::lastLoginText(now, receivedTime, std::numeric_limits<int32_t>::max());
}

// Builds the whole row and is to be called once, after loading. A conversation without a caption
// mail leaves the row empty.
void MessageListItem::setup()
{
    const auto caption = getCurrentMailData();
    if (!caption)
        return;
    // The sender need not be known as a friend. Level, robot and the right to answer then keep the
    // values they had.
    if (const auto sender = UserDataWrapper::wrapper.getFriendUserProfileData(caption->sender)) {
        level_ = sender->leaderRoboLevel;
        roboId_ = FriendIconButton::iconRobo(sender->leaderRoboId);
        // Answering needs both players to follow each other; one direction is not enough.
        canAnswer_ = sender->followState == UserProfileData::FOLLOWSTATE_FOLLOW_MUTUAL;
    }
    plat::Bitmap face(rowWidth_, rowHeight_);
    gc::drawAt(face, gc::box(rowWidth_ - 6, rowHeight_ - 6, 0xF0202A36), 3, 3);
    gc::drawAt(face, gc::frame("mat_unit", 15, rowWidth_, rowHeight_), 0, 0);
    gc::drawAt(face, gc::box(ICON_W, ICON_H, 0x80FFFFFF), ICON_X, ICON_Y);
    auto name = line(24, 240, 32, 0xFFFFFF);
    const std::string shownName = PlayerText::line(caption->playerName);
    gc::place(face, *name, shownName, TEXT_X, 6);
    auto key = line(18, 120, 26, 0xCCCCCC);
    // The id follows the name, so the name has to be placed first for its width to be known. A
    // name 100 px wide puts the id at 240; a long one is counted as 240 px at most, which puts it
    // at 380.
    gc::place(face, *key, "(" + std::to_string(caption->sender) + ")", TEXT_X + std::min(240.0, name->textWidth()) + 6, 12);
    auto level = line(18, ICON_W, 24, 0xFFFFFF, plat::TextAlign::CENTER);
    gc::place(face, *level, text("garage.robo.label.level") + std::to_string(level_), ICON_X, ICON_Y + ICON_H + 6);

    gc::drawAt(face, gc::frame("mat_balloon1", 12, BALLOON_W, BALLOON_H), TEXT_X, 46);
    if (const auto open = loads_->get("openmail"); open && !open->empty())
        gc::drawAt(face, open->scaled(32, std::max(1, open->height() * 32 / std::max(1, open->width()))), TEXT_X + 8, 54);
    shownMessage_ = PlayerText::line(caption->message);
    auto message = gc::text(20, 340 - 44, 0x333333, plat::TextAlign::LEFT, false);
    message->setWordWrap(true);
    message->setAutoSize(plat::AutoSize::NONE);
    // The text starts 46 px into the balloon, past the envelope that ends at 40, and its 310 px
    // end 14 px before the balloon's right edge.
    message->setWidth(BALLOON_W - 60);
    message->setHeight(BALLOON_H - 10);
    gc::place(face, *message, shownMessage_, TEXT_X + 46, 50);

    shownAge_ = ageText(UserDataWrapper::wrapper.getTimeZoneTimeInMillis(), caption->receivedTime);
    auto age = line(18, 260, 26, 0xFFFFFF, plat::TextAlign::RIGHT);
    gc::place(face, *age, text("friend.message.received") + shownAge_, rowWidth_ - 270, 8);
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(face);
    add(back);
    // The empty sprite is in place before the icon is requested, so the callback has something to
    // draw on whether it comes at once or later. isLoaded does not wait for this icon. Added after
    // the background, it lies over it.
    iconSprite_ = std::make_shared<zokr::ZoSprite>(ICON_X, ICON_Y);
    add(iconSprite_);
    UiPorts::assetSource().loadRoboIcon(roboId_, guard([this](const UiLoads::Picture& icon) {
        icon_ = icon;
        drawIcon();
    }));

    // Two buttons of 60 px share this column, the upper at 36 and the lower at 104, ending at 164
    // of the row's 170 px.
    const double buttonsX = rowWidth_ - BUTTON_W - 12;
    if (type_ == TYPE_MESSAGE) {
        history_ = std::make_shared<PictureButton>(ButtonPicture(loads_->get("txt_history")), BUTTON_W, BUTTON_H,
                                                   PlateButton::plate(PlateButton::GREEN));
        history_->x = buttonsX;
        history_->y = 36;
        history_->setButtonCallback(guard([this] {
            // icon_ is read when the button is pressed, not when it is made, so the history gets
            // the icon even if it arrived after setup.
            MessageHistoryDialog::show(conversation_, icon_, guard([this](int32_t result, const std::string& sent) {
                                           replyCallback(result, sent);
                                       }));
        }));
        add(history_);
        // The stored mark decides the picture, so a mail answered in an earlier session is shown
        // as replied. The button still works and allows another answer.
        answered_ = caption->alreadyReturn;
        answer_ = std::make_shared<PictureButton>(ButtonPicture(loads_->get(answered_ ? "txt_replied" : "txt_reply")), BUTTON_W,
                                                  BUTTON_H, PlateButton::plate(PlateButton::ORANGE));
        answer_->x = buttonsX;
        answer_->y = 36 + BUTTON_H + 8;
        answer_->setButtonCallback(guard([this] {
            // The caption is fetched again at the press. Its key travels with the arguments so
            // that the input dialog can mark this mail as answered.
            const auto caption = getCurrentMailData();
            MessageInputPopupDialog::show(MessageInputArguments{caption->sender, caption->uniqueKey,
                                                                guard([this](int32_t result, const std::string& sent) {
                                                                    replyCallback(result, sent);
                                                                }),
                                                                false, false});
        }));
        // The button is disabled and not left out, so rows keep the same layout for every sender.
        if (!canAnswer_)
            answer_->disable();
        add(answer_);
        return;
    }
    // From here on the row is an invitation; personal rows have already returned.
    auto caption9 = gc::text(18, BUTTON_W - 8, 0xFFFFFF, plat::TextAlign::CENTER);
    delete_ = std::make_shared<TextButton>(BUTTON_W, BUTTON_H, PlateButton::plate(PlateButton::GREEN), caption9);
    delete_->refresh(text("friend.message.guilbidmailbox.delete"));
    delete_->x = buttonsX;
    delete_->y = 36;
    delete_->setButtonCallback(guard([this] { deleteInvitation(); }));
    add(delete_);
    check_ = std::make_shared<PictureButton>(ButtonPicture(loads_->get("txt_check")), BUTTON_W, BUTTON_H,
                                             PlateButton::plate(PlateButton::ORANGE));
    check_->x = buttonsX;
    check_->y = 36 + BUTTON_H + 8;
    check_->setButtonCallback(guard([this] { checkInvitation(); }));
    add(check_);
}

// Does nothing without a sprite or a usable icon, so the plate drawn on the row's face remains
// visible.
void MessageListItem::drawIcon()
{
    if (!iconSprite_ || !icon_ || icon_->empty())
        return;
    plat::Bitmap plate(ICON_W, ICON_H, 0x80FFFFFF);
    // The cap of 1 means icons are shrunk but never enlarged. One of 220 by 96 gets 0.5 and
    // becomes 110 by 48, centred with 24 px above and below; one of 50 by 50 keeps its size.
    const double scale = std::min(1.0, std::min(double(ICON_W) / icon_->width(), double(ICON_H) / icon_->height()));
    const plat::Bitmap fitted = icon_->scaled(int(icon_->width() * scale), int(icon_->height() * scale));
    gc::drawAt(plate, fitted, (ICON_W - fitted.width()) / 2.0, (ICON_H - fitted.height()) / 2.0);
    iconSprite_->load(plate);
}

// Swaps the button's picture in place, so no rebuild of the list is needed after an answer.
// Results other than 1 bring back the unanswered picture.
void MessageListItem::reply(int result)
{
    answered_ = result == 1;
    if (answer_)
        answer_->changeBG(ButtonPicture(loads_->get(answered_ ? "txt_replied" : "txt_reply")), PlateButton::plate(PlateButton::ORANGE));
}

// Reached from the reply form and from the history dialog. Only a result of 1 changes anything.
void MessageListItem::replyCallback(int32_t result, const std::string& sent)
{
    if (result != 1)
        return;
    reply(1);
    const auto caption = getCurrentMailData();
    auto mail = std::make_shared<LocalSentMailData>();
    // The sent copy is addressed to the caption's sender and carries the key of the mail it
    // answers.
    mail->setMailData(caption->sender, caption->playerName, sent, caption->uniqueKey);
    // The conversation gets the same object as the record, so the history opened from this row has
    // the new mail without a reload. This happens even when there is no local record.
    conversation_->addMyMail(mail);
    if (const auto local = DataStorage::getLocalData()) {
        local->addMyLocalMailData(mail);
        // Saves the new copy together with the answered mark that the input dialog set before
        // calling back.
        DataStorage::saveLocalData();
    }
    if (count_)
        count_();
}

// A row stands for all invitations of one sender, so each of their keys is removed, not just that
// of the caption shown.
void MessageListItem::deleteInvitation()
{
    const auto local = DataStorage::getLocalData();
    if (local && conversation_->bidGuildMailKeys)
        for (const int32_t key : *conversation_->bidGuildMailKeys)
            local->removeLocalGuildBidMailData(key);
    // Comes last because the rebuild disposes this row.
    if (reload_)
        reload_(type_);
}

// First step of joining: looks the inviting guild up by its id, since it may have changed or gone
// since the mail was written. The join dialog leads on to joinGuildCallback.
void MessageListItem::checkInvitation()
{
    const auto caption = getCurrentMailData();
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithIntAndObjects(ServletConstants::PACKET_SEARCH_GUILD, Value::number(SEARCH_GUILD_BY_ID),
                                                  Value::list({Value::text(std::to_string(caption->bidGuildID)), Value()})),
        guard([this](const Value& reply) {
            // Exactly one result is expected for an id; with anything else the press has no
            // effect.
            if (!reply.isList() || reply.asList().size() != 1)
                return;
            const auto guild = reply.asList()[0].recordAs<GuildData>();
            // An unreadable guild and one no longer active get the same message, and the
            // invitation stays in the list.
            if (!guild || !guild->activate) {
                MessageDialog::show(MessageDialog::TYPE_MESSAGE_CHECK, text("guild.join.alreadyremoved.desc"), {});
                return;
            }
            ZoUtil::pushDialog(GUILD_JOIN_DIALOG, GuildJoinArguments{guild, GuildJoinArguments::TYPE_GUILD_BID, friendState_,
                                                                     guard([this] { joinGuildCallback(); })});
        }));
}

void MessageListItem::joinGuildCallback()
{
    // Missing player data counts as having no guild. The choice affects the question's wording
    // alone: joining a first guild or moving from another.
    const bool inNone = !UserDataWrapper::data || UserDataWrapper::data->guildID == GUILD_NONE;
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM,
                        fill(text(inNone ? "guild.acceptance.confirm.desc" : "guild.moveacceptance.confirm.desc"),
                             PlayerText::line(conversation_->acceptanceGuildMessage)),
                        guard([this](int answer) {
                            // Answer 0 goes on to accept; other answers leave everything as it
                            // was.
                            if (answer == 0)
                                accept();
                        }));
}

// Last step of joining. The request names the inviting player, not the guild, and the guild's id
// comes back in the reply.
void MessageListItem::accept()
{
    const auto caption = getCurrentMailData();
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_ACCEPTANCE_GUILD, caption->sender), guard([this](const Value& reply) {
            // A null reply changes nothing, so the invitation can be accepted again.
            if (reply.isNull())
                return;
            const auto local = DataStorage::getLocalData();
            // The sender's invitations are removed before the result is read, so they are used up
            // by a refusal as well.
            if (local && conversation_->bidGuildMailKeys)
                for (const int32_t key : *conversation_->bidGuildMailKeys)
                    local->removeLocalGuildBidMailData(key);
            const Value& code = at(reply, 0);
            // The code may be a plain number or the first element of a nested list: [0, 57] and
            // [[0], [57]] both give result 0 and guild 57. Anything else becomes -1, which matches
            // no case and ends at the test for 0.
            const int result = code.isNumber() ? int(code.asNumber()) : at(code, 0).isNumber() ? int(at(code, 0).asNumber()) : -1;
            // 1 means that the guild is gone and 2 that it is full.
            if (result == 1 || result == 2) {
                MessageDialog::show(MessageDialog::TYPE_MESSAGE_CHECK,
                                    text(result == 1 ? "guild.join.alreadyremoved.desc" : "guild.join.memberoverflow.desc"), {});
                return;
            }
            if (result != 0)
                return;
            const Value& gidValue = at(reply, 1);
            const int32_t gid = gidValue.isNumber() ? int32_t(gidValue.asNumber())
                                                    : at(gidValue, 0).isNumber() ? int32_t(at(gidValue, 0).asNumber()) : -1;
            MessageDialog::show(MessageDialog::TYPE_MESSAGE_CHECK, text("guild.join.message.desc"), {});
            // The guild is set both in the running player data and in the saved record, so the two
            // agree. The chat log belongs to the former guild and is emptied before the save.
            UserDataWrapper::wrapper.setGuildID(gid);
            UserDataWrapper::wrapper.setGuildPostion(GUILD_MEMBER);
            if (local) {
                local->guildID = gid;
                local->clearGuildChatLog();
                DataStorage::saveLocalData();
            }
            // The rebuild disposes this row. The lambdas that follow capture nothing from it and
            // so can run after it is gone.
            if (reload_)
                reload_(type_);
            // The login carries the guild: log in again with the new one and reload the player.
            NativeExtensions::getNativeUIID([](const std::string& id) {
                HttpConnector::main().login(
                    [](int) {
                        // Sent for whatever result the login reports, since that number is not
                        // looked at. The three calls are nested because each needs the one before
                        // it to have finished.
                        HttpConnector::main().sendRequest(StrellPacketUtil::create(ServletConstants::PACKET_INIT_AT_LOGIN),
                                                          [](const Value& data) {
                                                              // A reply that is no list, or an empty one, is
                                                              // ignored and the present player data stays.
                                                              if (data.isList() && !data.asList().empty())
                                                                  UserDataWrapper::applyLoginData(data);
                                                          });
                    },
                    id);
            });
        }));
}

// Releases the row's pictures before the base group is taken down.
void MessageListItem::dispose()
{
    loads_->dispose();
    ZoGroup::dispose();
}

} // namespace tav
