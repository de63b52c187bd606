/*
 * Builds one player row and carries out the follow, mail and rescue choices made on it. The
 * constructor starts the picture loads; once isLoaded() is true, setup() paints all texts into one
 * face bitmap and lays the icon and the controls over it. refresh() is the one place that turns a
 * follow state into visible buttons, and it also writes that state into the shared profile. Follow
 * and unfollow presses first ask through a dialog, then change the row at once and report to
 * callback_, which can refuse a follow. Rescue rows carry a tick box in place of the buttons.
 */
#include "tav/friends/map/FriendListItem.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/GuildDataWrapper.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/arguments/MessageInputArguments.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/friends/map/FriendIconButton.h"
#include "tav/friends/map/PlayerText.h"
#include "tav/ui/CheckBox.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/FitToRoom.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/TextButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/ZoSprite.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <algorithm>
#include <cmath>

namespace tav {

namespace gc = panelcanvas;

namespace {

constexpr double DAY_MS = 86400000.0;
constexpr int ICON_X = 10;
constexpr int ICON_Y = 8;
constexpr int ICON_W = 96;
constexpr int ICON_H = 80;
constexpr int INFO_X = FriendListItem::BALLOON_X;
constexpr int BALLOON_W = FriendListItem::BALLOON_W;
constexpr int BALLOON_H = FriendListItem::BALLOON_H;
constexpr int BALLOON_Y = FriendListItem::BALLOON_Y;
// The comment's box inside the balloon's rim.
constexpr int COMMENT_INSET_X = 10;
constexpr int COMMENT_INSET_Y = 3;
constexpr double COMMENT_SIZE = 20;
constexpr double COMMENT_SMALLEST = 14;
// Two lines of the comment's size fit the balloon only drawn a little closer than the font has them.
constexpr double COMMENT_LEADING = -4;
constexpr int RESCUE_HEIGHT = 24;
constexpr int NAME_W = 260;
constexpr int MARGIN = 10;
constexpr int LOGIN_Y = FriendListItem::LOGIN_Y;
constexpr int LOGIN_HEIGHT = FriendListItem::LOGIN_HEIGHT;
// The rescue plate keeps below the last-login line.
constexpr int TICK_PANEL_TOP = LOGIN_Y + LOGIN_HEIGHT + 6;
constexpr int GAP = 8;
constexpr uint32_t ROW_FILL = 0xF0202A36;
constexpr uint32_t ICON_PLATE = 0x80FFFFFF;

// Replaces the first "%1" only; a text without one comes back unchanged.
std::string fill(std::string text, const std::string& value)
{
    if (const size_t at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

std::string text(const char* key) { return GameSetting::getUIText(key); }

int32_t roundingDays()
{
    // Without settings the limit is 0, and lastLoginText() then gives the rounded text for
    // everything but today.
    const RuleDef* rule = GameSetting::def ? GameSetting::def->rule.get() : nullptr;
    return rule ? rule->roundingFollowPastDay : 0;
}

// A one-line text clipped to its box: nothing a player wrote runs past it.
std::shared_ptr<plat::TextField> boxed(double size, double width, double height, uint32_t color,
                                       plat::TextAlign align = plat::TextAlign::LEFT, const std::string& font = "")
{
    // Auto-sizing is turned off before the size is set, so the box keeps the given width and
    // height whatever text is placed in it.
    auto field = gc::text(size, width, color, align, true, font);
    field->setAutoSize(plat::AutoSize::NONE);
    field->setWordWrap(false);
    field->setWidth(width);
    field->setHeight(height);
    return field;
}

} // namespace

FriendListItem::FriendListItem(int width, int height, int32_t kind, std::shared_ptr<UserProfileData> profile,
                               FollowCallback callback, bool visibleButton, int32_t parameter, TickCallback tick)
    : userProfileData(std::move(profile))
    , rowWidth_(width)
    , rowHeight_(height)
    , kind_(kind)
    , callback_(std::move(callback))
    , visibleButton_(visibleButton)
    , parameter_(parameter)
    , tick_(std::move(tick))
    , guildFeature_(GameSetting::hasRuleFlag(GUILD_FEATURE_FLAG))
    , loads_(std::make_shared<UiLoads>())
{
    this->width = width;
    this->height = height;
    auto& assets = UiPorts::assetSource();
    const std::string suffix = guildFeature_ ? "_s" : "";
    // The narrower guild layout loads the "_s" pictures but files them under the plain names, so
    // makeButtons() looks them up the same way in both layouts.
    for (const char* name : {"txt_follow", "txt_following", "txt_mutualfollowing"})
        assets.loadLocaleUI(name + suffix, loads_->into(name));
    assets.loadUI("massage", loads_->into("massage"));
    // A row without a profile asks for leader 0 and so gets the fallback robo.
    roboId_ = FriendIconButton::iconRobo(userProfileData ? userProfileData->leaderRoboId : 0);
    // The icon is not waited for: a robo the settings do not know never answers, and the row must
    // still open. It is drawn whenever it comes.
    assets.loadRoboIcon(roboId_, guard([this](const UiLoads::Picture& icon) { drawIcon(icon); }));
}

bool FriendListItem::isLoaded() const { return loads_->done() && ZoGroup::isLoaded(); }

// Counts full spans of 24 hours, not calendar days. With a rounding of 7, 5 hours give today's
// text, 30 hours give floor(1.25) = 1 day, and both 7 and 20 days give the rounded text with 7 in
// it. A last play time later than now shows as "-".
std::string FriendListItem::lastLoginText(double now, double lastPlayTime, int32_t rounding)
{
    const double elapsed = now - lastPlayTime;
    if (elapsed < 0)
        return "-";
    const auto days = int64_t(std::floor(elapsed / DAY_MS));
    if (days == 0)
        return text("present.time.today");
    if (days < rounding)
        return std::to_string(days) + text("present.time.day");
    return fill(text("friend.follow.rounding.pastday"), std::to_string(rounding));
}

std::string FriendListItem::shownComment(const std::string& comment)
{
    const std::string line = PlayerText::line(comment);
    // The test is made on the converted line, not on the raw comment, so a comment that converts
    // to nothing also gets the default text.
    return line.empty() ? text("option.player.comment.def") : line;
}

void FriendListItem::drawIcon(const std::shared_ptr<const plat::Bitmap>& icon)
{
    // The icon can arrive before or after setup(). It is kept first, so whichever comes second
    // does the drawing: this call once iconSprite_ exists, or the one setup() makes with icon_.
    icon_ = icon;
    if (!iconSprite_ || !icon || icon->empty())
        return;
    plat::Bitmap plate(ICON_W, ICON_H, ICON_PLATE);
    // The icon is shrunk to fit but never enlarged. One of 192 by 80 gets the scale min(1, 0.5, 1)
    // = 0.5, becomes 96 by 40 and is drawn at (0, 20) on the plate.
    const double scale = std::min(1.0, std::min(double(ICON_W) / icon->width(), double(ICON_H) / icon->height()));
    const plat::Bitmap fitted = icon->scaled(int(icon->width() * scale), int(icon->height() * scale));
    gc::drawAt(plate, fitted, (ICON_W - fitted.width()) / 2.0, (ICON_H - fitted.height()) / 2.0);
    iconSprite_->load(plate);
}

void FriendListItem::setup()
{
    // A row without a profile is still drawn, from a default one, but it gets no controls further
    // down.
    const UserProfileData empty;
    const UserProfileData& p = userProfileData ? *userProfileData : empty;
    plat::Bitmap face(rowWidth_, rowHeight_);
    gc::drawAt(face, gc::box(rowWidth_ - 6, rowHeight_ - 6, ROW_FILL), 3, 3);
    gc::drawAt(face, gc::frame("mat_unit", 15, rowWidth_, rowHeight_), 0, 0);
    gc::drawAt(face, gc::box(ICON_W, ICON_H, ICON_PLATE), ICON_X, ICON_Y);

    // Rank, name and key along the top.
    if (const auto rank = CommonUIDesc::builtIn("ico_rank_small"); rank && !rank->bitmap.empty())
        gc::drawAt(face, FitToRoom::toHeight(rank->bitmap, 28), INFO_X, 8);
    auto rankText = boxed(22, 60, 28, 0xFFFFFF, plat::TextAlign::LEFT, CommonUIDesc::numberFontName);
    gc::place(face, *rankText, std::to_string(p.playerRank), INFO_X + 44, 6);
    const std::string name = PlayerText::line(p.playerName);
    auto nameText = boxed(25, NAME_W, 34, 0xFFFFFF);
    gc::place(face, *nameText, name, INFO_X + 100, 2);
    auto keyText = boxed(19, 120, 28, 0xCCCCCC);
    // The key follows the visible end of the name, so the name has to be placed first. A name
    // wider than its box is clipped at 260, which puts the key at INFO_X + 366 at the furthest.
    const double keyAt = INFO_X + 100 + std::min<double>(NAME_W, nameText->textWidth()) + 6;
    gc::place(face, *keyText, "(" + std::to_string(p.encodedUid) + ")", keyAt, 8);

    // The comment in its balloon. A comment that would need a third line at the balloon's size
    // (thirty wide characters do) is drawn smaller instead of cut off at the rim.
    shownComment_ = shownComment(p.comment);
    gc::drawAt(face, gc::frame("mat_balloon1", 12, BALLOON_W, BALLOON_H), INFO_X, BALLOON_Y);
    auto comment = gc::text(COMMENT_SIZE, BALLOON_W - 2 * COMMENT_INSET_X, 0x333333, plat::TextAlign::LEFT, false);
    comment->setWordWrap(true);
    comment->setAutoSize(plat::AutoSize::NONE);
    comment->setWidth(BALLOON_W - 2 * COMMENT_INSET_X);
    plat::TextFormat format = comment->format();
    format.leading = COMMENT_LEADING;
    // Tries the sizes 20 down to 14 and stops at the first whose text, with the field's gutter
    // above and below, fits between the insets. If none fits, the field stays at 14 and the rest
    // is cut off. The format must be set again for each size, before the height is measured.
    for (double size = COMMENT_SIZE; size >= COMMENT_SMALLEST; --size) {
        format.size = size;
        comment->setFormat(format);
        comment->setText(shownComment_);
        if (comment->textHeight() + 2 * plat::TextField::GUTTER <= BALLOON_H - 2 * COMMENT_INSET_Y)
            break;
    }
    gc::place(face, *comment, shownComment_, INFO_X + COMMENT_INSET_X, BALLOON_Y + COMMENT_INSET_Y);
    commentField_ = *comment;

    if (GameSetting::hasRuleFlag(RAID_FEATURE_FLAG)) {
        std::string rescue = text("friend.raid.rescue");
        if (const size_t at = rescue.find("%1"); at != std::string::npos)
            rescue.replace(at, 2, std::to_string(p.rescuedNum));
        // Searching for "%2" after "%1" was filled in cannot hit the inserted value, which is a
        // plain number. A translation may leave out either mark or swap their order.
        if (const size_t at = rescue.find("%2"); at != std::string::npos)
            rescue.replace(at, 2, std::to_string(p.rescueNum));
        auto line = boxed(16, BALLOON_W, RESCUE_HEIGHT, 0xFFFFFF);
        gc::place(face, *line, rescue, INFO_X, BALLOON_Y + BALLOON_H);
        rescueField_ = *line;
    }

    shownLastLogin_ = lastLoginText(UserDataWrapper::wrapper.getTimeZoneTimeInMillis(), p.lastPlayTime, roundingDays());
    auto login = boxed(18, 300, LOGIN_HEIGHT, 0xFFFFFF, plat::TextAlign::RIGHT);
    gc::place(face, *login, text("friend.follow.lastlogin.desc") + shownLastLogin_, rowWidth_ - MARGIN - 300, LOGIN_Y);

    auto level = boxed(18, ICON_W, 24, 0xFFFFFF, plat::TextAlign::CENTER);
    gc::place(face, *level, text("garage.robo.label.level") + std::to_string(p.leaderRoboLevel), ICON_X, ICON_Y + ICON_H + 4);

    // The constructor's parameter is shown only in rows of this kind, as the damage figure.
    if (kind_ == TYPE_RAID_USER) {
        const int panelX = rowWidth_ - MARGIN - 224;
        gc::drawAt(face, gc::frame("mat_black", 8, 224, 60), panelX, 44);
        auto caption = boxed(16, 210, 22, 0xFFFFFF);
        gc::place(face, *caption, text("friend.raid.damage"), panelX + 8, 46);
        auto damage = boxed(24, 210, 30, 0xFFFFFF, plat::TextAlign::RIGHT, CommonUIDesc::numberFontName);
        gc::place(face, *damage, CommonUIDesc::getNumStringCommas(parameter_), panelX + 6, 70);
    }

    face_ = std::make_shared<zokr::ZoSprite>(0, 0);
    face_->load(face);
    // The order of adding is the drawing order: the face lies at the bottom, then the icon, then
    // the controls added below.
    add(face_);
    iconSprite_ = std::make_shared<zokr::ZoSprite>(ICON_X, ICON_Y);
    add(iconSprite_);
    drawIcon(icon_);

    const int32_t own = UserDataWrapper::data ? UserDataWrapper::data->encodedUid : 0;
    // The player's own row gets no controls. When this is true userProfileData is not null, and
    // the press handlers and refresh() rely on that without checking again.
    controls_ = visibleButton_ && userProfileData && userProfileData->encodedUid != own;
    if (!controls_)
        return;
    // These rows never make follow_, which is why refresh() also tests for it.
    if (kind_ == TYPE_RAID_RESCUE) {
        makeTickBox();
        return;
    }
    makeButtons();
    // All follow buttons have just been made at the same spot; this call leaves only the one for
    // the current state showing.
    refresh(userProfileData->followState);
}

// Lays the buttons out from the right edge: mail, then the follow button, then the guild
// invitation. The three follow buttons share one position. The pictures are taken from loads_
// here, so the row must have loaded before.
void FriendListItem::makeButtons()
{
    const int followWidth = guildFeature_ ? NARROW_BUTTON : WIDE_BUTTON;
    const double top = rowHeight_ - MARGIN - BUTTON_HEIGHT;
    const double mailX = rowWidth_ - MARGIN - SQUARE_BUTTON;
    const double followX = mailX - GAP - followWidth;
    const auto make = [&](const char* picture, const char* plate) {
        auto button = std::make_shared<PictureButton>(ButtonPicture(loads_->get(picture)), followWidth, BUTTON_HEIGHT,
                                                      PlateButton::plate(plate));
        button->x = followX;
        button->y = top;
        add(button);
        return button;
    };
    follow_ = make("txt_follow", PlateButton::ORANGE);
    follow_->setButtonCallback(guard([this] { pressFollow(); }));
    following_ = make("txt_following", PlateButton::GREEN);
    following_->setButtonCallback(guard([this] { pressUnfollow(); }));
    mutual_ = make("txt_mutualfollowing", "btn_matyellow2");
    mutual_->setButtonCallback(guard([this] { pressUnfollow(); }));
    mail_ = std::make_shared<PictureButton>(ButtonPicture(loads_->get("massage")), SQUARE_BUTTON, SQUARE_BUTTON,
                                            PlateButton::plate(PlateButton::ORANGE));
    mail_->x = mailX;
    mail_->y = top;
    mail_->setButtonCallback(guard([this] { openMail(false); }));
    add(mail_);

    // The invitation is made only for a player outside the guild, and it starts hidden and
    // disabled until refresh() has looked at the guild ids and the user's own position.
    if (guildFeature_ && !GuildDataWrapper::isGuildMember(userProfileData->encodedUid)) {
        auto caption = gc::text(16, SQUARE_BUTTON - 4, 0xFFFFFF, plat::TextAlign::CENTER);
        caption->setWordWrap(true);
        guildInvite_ = std::make_shared<TextButton>(SQUARE_BUTTON, SQUARE_BUTTON, PlateButton::plate("btn_matpurple"),
                                                    caption);
        guildInvite_->refresh(text("friend.guild.invite.btndesc"));
        guildInvite_->x = followX - GAP - SQUARE_BUTTON;
        guildInvite_->y = top;
        guildInvite_->setButtonCallback(guard([this] {
            // The guild can fill up while the list is open, so this is asked at the press and not
            // when the button is made.
            if (GuildDataWrapper::isGuildMemberMax()) {
                MessageDialog::show(MessageDialog::TYPE_MESSAGE, text("friend.follow.overlimit"), {});
                return;
            }
            openMail(true);
        }));
        guildInvite_->disable();
        guildInvite_->visible = false;
        add(guildInvite_);
    }
}

// Shows exactly one of the three follow buttons: any state other than following or mutual gives
// the plain follow button. Mail is offered only to mutual follows. Does nothing on a row without
// follow buttons.
void FriendListItem::refresh(int32_t state)
{
    if (!controls_ || !follow_)
        return;
    const auto show = [](const std::shared_ptr<PictureButton>& button, bool on) {
        button->visible = on;
        if (on)
            button->enable();
        else
            button->disable();
    };
    show(follow_, state != FOLLOWSTATE_FOLLOW && state != FOLLOWSTATE_FOLLOW_EACH);
    show(following_, state == FOLLOWSTATE_FOLLOW);
    show(mutual_, state == FOLLOWSTATE_FOLLOW_EACH);
    show(mail_, state == FOLLOWSTATE_FOLLOW_EACH);
    if (guildInvite_) {
        // Only a guild leader sees the invitation, and only for a player whose guild id differs
        // from the leader's own.
        const bool invite = UserDataWrapper::wrapper.getGuildID() != userProfileData->guildID
            && UserDataWrapper::wrapper.getGuildPostion() == GUILD_LEADER;
        guildInvite_->visible = invite;
        if (invite)
            guildInvite_->enable();
        else
            guildInvite_->disable();
    }
    // The profile is shared with whoever handed it to the row, so the new state shows there too.
    // The old state is lost here; callers that need it must read it before calling refresh().
    userProfileData->followState = int8_t(state);
}

void FriendListItem::pressFollow()
{
    // This is the other player's follower limit, and reaching it exactly already refuses. The
    // user's own follow limit is a separate matter, answered later by callback_ in
    // followCallback().
    if (userProfileData->numFollowers >= UserDataWrapper::wrapper.getMaxFollowerSum()) {
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, fill(text("friend.follower.overlimit"), userProfileData->playerName),
                            {});
        return;
    }
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM,
                        fill(text("friend.follow.confirm.desc"), PlayerText::line(userProfileData->playerName)),
                        guard([this](int answer) { followCallback(answer); }));
}

// Takes the dialog's answer, where 0 means yes and anything else changes nothing. The row changes
// before callback_ is asked, so a refusal has to be undone: a follower turns mutual, and on a
// refusal goes back to follower with a message.
void FriendListItem::followCallback(int result)
{
    if (result != 0)
        return;
    previousState_ = userProfileData->followState;
    // A player in the follower list follows the user whatever the stored state says, so following
    // back makes it mutual.
    if (kind_ == KIND_FOLLOWER || previousState_ == FOLLOWSTATE_FOLLOWER)
        refresh(FOLLOWSTATE_FOLLOW_EACH);
    else
        refresh(FOLLOWSTATE_FOLLOW);
    // Without a callback the new state simply stays, as nobody can refuse it.
    if (callback_ && !callback_(userProfileData, ADD_FOLLOW)) {
        refresh(previousState_);
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, text("friend.follow.overlimit"), {});
    }
}

void FriendListItem::pressUnfollow()
{
    ZoUtil::pushDialog(FOLLOW_REJECT_DIALOG,
                       RejectArguments{userProfileData, guard([this](int answer) { unfollowCollBack(answer); })});
}

void FriendListItem::unfollowCollBack(int result)
{
    if (result != 0)
        return;
    previousState_ = userProfileData->followState;
    // Ending a mutual follow leaves the other player's own follow in place, so the row falls back
    // to follower and not to none.
    refresh(previousState_ == FOLLOWSTATE_FOLLOW_EACH ? FOLLOWSTATE_FOLLOWER : TYPE_NONE);
    if (callback_)
        callback_(userProfileData, REMOVE_FOLLOW);
}

// Mail and guild invitation share this dialog; the last argument tells them apart. The mutual flag
// is read at the moment of opening, so it does not follow a later state change.
void FriendListItem::openMail(bool invitation)
{
    ZoUtil::pushDialog(MESSAGE_INPUT_DIALOG,
                       MessageInputArguments{userProfileData->encodedUid, -1,
                                             guard([this](int32_t result, const std::string& sent) {
                                                 messageCallback(result, sent);
                                             }),
                                             userProfileData->followState == FOLLOWSTATE_FOLLOW_EACH, invitation});
}

void FriendListItem::messageCallback(int result, const std::string& sent)
{
    // Here 1 is the answer that counts, unlike the 0 of the follow dialogs; with any other result
    // no mail is recorded.
    if (result != 1)
        return;
    const auto local = DataStorage::getLocalData();
    if (!local)
        return;
    local->addMyMailToLocalData(userProfileData->encodedUid, userProfileData->playerName, sent, -1);
    // The device copy is the only one of a sent mail: it is kept at once, not at some later save.
    DataStorage::saveLocalData();
}

void FriendListItem::makeTickBox()
{
    // The panel is centred for its height of 70, but pushed down in a low row so that it does not
    // cover the last-login line.
    tickPanel_ = std::make_shared<zokr::ZoExtendedSprite>(rowWidth_ - MARGIN - 240,
                                                          std::max((rowHeight_ - 70) / 2.0, double(TICK_PANEL_TOP)));
    add(tickPanel_);
    // Both ways of ticking end here: the box with its new value and the panel with the flipped
    // one. ticked_ is set before the panel is drawn and before tick_ runs, as drawTickPanel()
    // reads it. The panel's handler keeps its own copy of this lambda, which is local to the
    // method.
    const auto toggled = [this](bool checked) {
        ticked_ = checked;
        drawTickPanel();
        if (tick_)
            tick_();
    };
    tickBox_ = std::make_shared<CheckBox>(false, guard(toggled));
    tickBox_->x = tickPanel_->x + 8;
    tickBox_->y = tickPanel_->y + 7;
    // A release on the panel acts as one on the box.
    tickPanel_->mouseReleasedCallback = guard([this, toggled](zokr::ZoExtendedSprite& panel, double, double) {
        if (panel.canceledAfterPressed)
            return;
        // The box is set while ticked_ still has its old value, so both calls pass the same new
        // one. This depends on check() not running the box's callback: that would flip ticked_
        // already, and the last call would flip it back.
        tickBox_->check(!ticked_);
        CommonUIDesc::playPushSound();
        toggled(!ticked_);
    });
    // Added after the panel so that the box lies over it.
    add(tickBox_);
    drawTickPanel();
}

// Redraws the whole panel for the current ticked_. If the frame picture gives nothing, a plain
// yellow or grey area stands in, so the state can still be told. The unticked panel is dimmed
// before its label is drawn, which keeps the text itself bright.
void FriendListItem::drawTickPanel()
{
    plat::Bitmap panel = gc::frame(ticked_ ? "mat_yellow" : "mat_white", 10, 240, 70);
    if (panel.empty())
        panel = plat::Bitmap(240, 70, ticked_ ? 0xFFE8C840 : 0xFF909090);
    if (!ticked_)
        gc::drawAt(panel, gc::box(240, 70, 0x80404040), 0, 0);
    auto label = boxed(ticked_ ? 24 : 18, 170, 36, ticked_ ? 0x663300 : 0xFFFFFF);
    gc::place(panel, *label, text(ticked_ ? "raid.dialog.label.rescue.send" : "raid.dialog.label.rescue.none"), 64, 20);
    tickPanel_->load(panel);
}

void FriendListItem::dispose()
{
    // The row's own loads are ended before the group's part runs. The base call must stay, since
    // this override replaces it.
    loads_->dispose();
    ZoGroup::dispose();
}

} // namespace tav
