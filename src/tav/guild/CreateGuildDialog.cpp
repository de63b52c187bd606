/*
 * Holds the state behind the guild form, from its fields to the server round trip. The constructor
 * fills the members from the current guild for a re-make, create() lays out the window, and the
 * popups write back through the setters, which repaint the fields. OK turns the members into a
 * fresh record and sends it by one of two routes, a confirmed creation or a direct re-make. A
 * refused reply keeps the form up for another try, while a successful one closes it and tells the
 * caller. The flag reservation in GuildDataWrapper is dropped on OK and on cancel alike.
 */
#include "tav/guild/CreateGuildDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/GameSetting.h"
#include "tav/data/GuildDataWrapper.h"
#include "tav/data/LocalData.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/friends/map/PlayerText.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/guild/GuildFlagCreateDialog.h"
#include "tav/guild/GuildInfoInputPopupDialog.h"
#include "tav/guild/GuildUi.h"
#include "tav/guild/flag/GuildFlagContainer.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/SmallCheckBox.h"
#include "tav/ui/TextButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <limits>

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {

// Offsets in pixels from the window's top left corner: captions start at LABEL_X, inputs at
// FIELD_X, and the Y values are the tops of the rows. The flag row is the tall one, with 292 - 150
// = 142 pixels before the comment row.
constexpr int LABEL_X = 36;
constexpr int FIELD_X = 250;
constexpr int NAME_Y = 84;
constexpr int FLAG_Y = 150;
constexpr int COMMENT_Y = 292;
constexpr int BOARD_Y = 362;
constexpr int KEYWORD_Y = 428;
// Guild position given to the player once the creation succeeds.
constexpr int32_t GUILD_LEADER = 0;
using guildui::PLACEHOLDER_GREY;
using guildui::TEXT_DARK;
using guildui::at;
using guildui::fill;
using guildui::formField;
using guildui::plateButton;
using guildui::text;

} // namespace

// Both pictures requested here are read by name in create(), so isLoaded() holds back until they
// and the preview are ready.
CreateGuildDialog::CreateGuildDialog(Arguments arguments)
    : arguments_(std::move(arguments))
    , loads_(std::make_shared<UiLoads>())
{
    // The guild to re-make is the one the own-guild screen holds.
    guildData_ = GuildDataWrapper::data();
    guildFlagData_ = GuildDataWrapper::getGuildFlagData(true);
    // A re-make without guild data leaves name and comment unset, and their fields then show the
    // length hint.
    if (arguments_.type == TYPE_REMAKE && guildData_) {
        guildNameString_ = guildData_->guildName;
        guildCommentString_ = guildData_->comment;
        // A stored keyword counts only while the guild uses it; otherwise the field starts empty.
        keyWordString_ = guildData_->useKeyWord ? guildData_->keyWord : "";
        uploadToGuildBoardFlag_ = guildData_->uploadToGuildBoard;
    }
    // The preview is built from the flag chosen above, so guildFlagData_ has to be set first.
    preview_ = std::make_shared<GuildFlagContainer>(guildFlagData_);
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("txt_cancel", loads_->into("txt_cancel"));
}

std::shared_ptr<CreateGuildDialog> CreateGuildDialog::show(int32_t type, Callback callback)
{
    // The dialog must be owned by a shared_ptr, because the closing paths call shared_from_this(),
    // which throws on an object without such an owner.
    auto dialog = std::make_shared<CreateGuildDialog>(Arguments{type, std::move(callback)});
    ZoUtil::pushState(dialog);
    return dialog;
}

bool CreateGuildDialog::isLoaded() const { return loads_->done() && preview_->isLoaded() && ZoState::isLoaded(); }

void CreateGuildDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const bool remake = arguments_.type == TYPE_REMAKE;
    const SocialWindow window(WINDOW_WIDTH, WINDOW_HEIGHT);
    plat::Bitmap canvas = window.compose(nullptr, nullptr, text(remake ? "guild.recreate.title" : "guild.create.title"),
                                         loads_->get("dotline"));
    // One text field serves all five captions. It is 250 - 36 - 10 = 204 pixels wide, which keeps
    // a gap of 10 before the inputs.
    auto label = gc::text(24, FIELD_X - LABEL_X - 10, 0xFFFFFF);
    // The extra 12 lowers a caption within its row: the name caption lands at window.y + 84 + 12 =
    // window.y + 96.
    const auto labelAt = [&](const char* key, int y) { gc::place(canvas, *label, text(key), window.x + LABEL_X, window.y + y + 12); };
    labelAt("guild.name.desc", NAME_Y);
    labelAt("guild.flag.desc", FLAG_Y + 40);
    labelAt("guild.comment.desc", COMMENT_Y);
    labelAt("guild.bourd.desc", BOARD_Y);
    labelAt("guild.keyword.desc", KEYWORD_Y);
    // Dark backing for the flag, at the same spot where the preview is placed further down.
    gc::drawAt(canvas, gc::box(GuildFlagContainer::FLAG_SIZE, GuildFlagContainer::FLAG_SIZE, 0xFF101418),
               window.x + FIELD_X, window.y + FLAG_Y);
    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    // The captions are part of this bitmap, so whatever belongs to the background must be drawn on
    // the canvas before it is loaded into the sprite.
    back->load(canvas);
    add(back);

    nameField_ = formField(420);
    nameField_->x = window.x + FIELD_X;
    nameField_->y = window.y + NAME_Y;
    // The name of a guild stays what it was made with.
    if (!remake)
        nameField_->setButtonCallback(guard([this] {
            // The popup's starting text is read when the button is pressed, so it shows the latest
            // entry and not the one from when the window was built.
            GuildInfoInputPopupDialog::show(GuildInfoInputPopupDialog::KIND_NAME, guildNameString_.value_or(""),
                                            guard([this](const std::string& name) { setName(name); }));
        }));
    add(nameField_);

    preview_->x = window.x + FIELD_X;
    preview_->y = window.y + FLAG_Y;
    preview_->create();
    add(preview_);
    flagButton_ = plateButton(text("guild.flag.editing.desc"), 280, 72);
    // The button stands to the right of the preview with a gap of 30.
    flagButton_->x = window.x + FIELD_X + GuildFlagContainer::FLAG_SIZE + 30;
    flagButton_->y = window.y + FLAG_Y + 28;
    flagButton_->setButtonCallback(guard([this] {
        GuildFlagCreateDialog::show(guard([this](const std::shared_ptr<GuildFlagData>& flag) { setFlag(flag); }));
    }));
    add(flagButton_);

    commentField_ = formField(560);
    commentField_->x = window.x + FIELD_X;
    commentField_->y = window.y + COMMENT_Y;
    commentField_->setButtonCallback(guard([this] {
        GuildInfoInputPopupDialog::show(GuildInfoInputPopupDialog::KIND_COMMENT, guildCommentString_.value_or(""),
                                        guard([this](const std::string& comment) { setComment(comment); }));
    }));
    add(commentField_);

    // The box writes straight into the member that guildToSend() reads, so no setter or repaint is
    // involved.
    boardBox_ = std::make_shared<SmallCheckBox>(uploadToGuildBoardFlag_, guard([this](bool checked) { uploadToGuildBoardFlag_ = checked; }));
    boardBox_->x = window.x + FIELD_X;
    boardBox_->y = window.y + BOARD_Y + 6;
    add(boardBox_);

    keywordField_ = formField(420);
    keywordField_->x = window.x + FIELD_X;
    keywordField_->y = window.y + KEYWORD_Y;
    keywordField_->setButtonCallback(guard([this] {
        GuildInfoInputPopupDialog::show(GuildInfoInputPopupDialog::KIND_KEYWORD, keyWordString_,
                                        guard([this](const std::string& keyword) { setKeyword(keyword); }));
    }));
    add(keywordField_);

    ok_ = plateButton(text(remake ? "guild.flag.recreate.desc" : "guild.flag.create.desc"), 230, 81);
    ok_->setType(ButtonBase::TYPE_OK);
    ok_->setButtonCallback(guard([this] { pressOk(); }));
    cancel_ = SocialWindow::cancelButton(loads_->get("txt_cancel"), 210, 81);
    cancel_->setButtonCallback(guard([this] { cancel(); }));
    window.placePair(*ok_, *cancel_, 18);
    add(ok_);
    add(cancel_);
    // The device's back key acts as the cancel button, so it too drops the reservation and
    // notifies the caller of a re-make.
    setHardwareBackKeyButton(cancel_);
    // A new guild needs a name and a comment first; setName() and setComment() enable the button
    // once both have been given. A re-make may be sent as it stands.
    if (!remake)
        ok_->disable();
    refreshFields();
    // The casts give the three parts one common type, without which the braced list could not be
    // deduced.
    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(back), std::static_pointer_cast<zokr::ZoEntity>(ok_),
                             std::static_pointer_cast<zokr::ZoEntity>(cancel_)})
        CommonUIDesc::moveonSprite(part, 1);
}

// Shows the value, or a hint with the maximum length when there is none: with max 20 the hint text
// gets "20" filled in. The grey flag keeps a present value in the placeholder colour, which marks
// the fixed name in a re-make.
void CreateGuildDialog::refreshField(TextButton& field, const std::optional<std::string>& value, int32_t max, bool grey)
{
    // The keyword is a plain string that becomes a filled optional at the call, so the test for an
    // empty string is what catches a missing keyword.
    const bool empty = !value || value->empty();
    plat::TextFormat format = field.textField()->format();
    format.color = empty || grey ? PLACEHOLDER_GREY : TEXT_DARK;
    field.textField()->setFormat(format);
    field.refresh(empty ? fill(text("guild.info.input.max"), std::to_string(max)) : PlayerText::line(*value));
}

void CreateGuildDialog::refreshFields()
{
    // The setters can be called before create(). The name field stands for all three, as create()
    // makes them together and refreshes after the last one.
    if (!nameField_)
        return;
    refreshField(*nameField_, guildNameString_, ServletConstants::GUILDNAME_LENGTH_MAX, arguments_.type == TYPE_REMAKE);
    refreshField(*commentField_, guildCommentString_, ServletConstants::GUILDCOMMENT_LENGTH_MAX, false);
    refreshField(*keywordField_, keyWordString_, ServletConstants::GUILDKEY_LENGTH_MAX, false);
}

void CreateGuildDialog::setName(const std::string& name)
{
    guildNameString_ = name;
    refreshFields();
    // The test is whether both values have been set, not how long they are. ok_ is null until
    // create() has run.
    if (ok_ && guildNameString_ && guildCommentString_)
        ok_->enable();
}

void CreateGuildDialog::setComment(const std::string& comment)
{
    guildCommentString_ = comment;
    refreshFields();
    if (ok_ && guildNameString_ && guildCommentString_)
        ok_->enable();
}

void CreateGuildDialog::setKeyword(const std::string& keyword)
{
    // The keyword is optional, so unlike the name and the comment it has no say in whether OK is
    // enabled.
    keyWordString_ = keyword;
    refreshFields();
}

void CreateGuildDialog::setFlag(std::shared_ptr<GuildFlagData> flag)
{
    // No flag means no change: the earlier design stays in both the record and the preview.
    if (!flag)
        return;
    guildFlagData_ = std::move(flag);
    // The parameter has been moved from and is null by now, so the preview must be given the
    // member.
    preview_->createGuildFlag(guildFlagData_);
}

// Makes a new record on each call. The texts are copied into it, so later edits in the form do not
// reach a record already waiting for its confirmation; the flag is shared by pointer.
std::shared_ptr<GuildData> CreateGuildDialog::guildToSend() const
{
    auto guild = std::make_shared<GuildData>();
    guild->gid = 0;
    guild->guildRank = 0;
    // NaN marks the time as unset. It compares unequal even to itself, so a check on it needs
    // isnan.
    guild->createdTime = std::numeric_limits<double>::quiet_NaN();
    guild->guildName = guildNameString_.value_or("");
    guild->comment = guildCommentString_.value_or("");
    guild->keyWord = keyWordString_;
    guild->activate = true;
    guild->uploadToGuildBoard = uploadToGuildBoardFlag_;
    guild->useKeyWord = false;
    guild->guildFlagData = guildFlagData_;
    return guild;
}

void CreateGuildDialog::pressOk()
{
    // A second press is ignored while a request is under way, which would otherwise send the guild
    // twice.
    if (sending_)
        return;
    // The form holds its own reference in guildFlagData_, so dropping the reservation first does
    // not take the flag out of the record built next.
    GuildDataWrapper::setReservationGuildFlag(nullptr);
    const auto guild = guildToSend();
    if (arguments_.type == TYPE_REMAKE) {
        sendRemake(guild);
        return;
    }
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM, fill(text("guild.create.confirm"), PlayerText::line(guild->guildName)),
                        guard([this, guild](int answer) {
                            // Answer 0 is the consent; with any other the form stays as it was and
                            // nothing is sent.
                            if (answer == 0)
                                sendCreate(guild);
                        }));
}

void CreateGuildDialog::sendCreate(const std::shared_ptr<GuildData>& guild)
{
    sending_ = true;
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithObject(ServletConstants::PACKET_CREATE_GUILD, Value::record(guild)),
        guard([this, guild](const Value& reply) {
            // Cleared ahead of the checks below, so that OK works again whichever way the reply
            // turns out.
            sending_ = false;
            if (!at(reply, 0).isNumber())
                return;
            const int32_t gid = int32_t(at(reply, 0).asNumber());
            // The sign tells the outcome: -1 brings up the message and leaves the form open, while
            // 57 is stored as the player's new guild id.
            if (gid < 0) {
                MessageDialog::show(MessageDialog::TYPE_MESSAGE, text("login.first.badword"), {});
                return;
            }
            UserDataWrapper::wrapper.setGuildID(gid);
            UserDataWrapper::wrapper.setGuildPostion(GUILD_LEADER);
            // The id is written to the local data as well as to the user data, provided there is
            // local data to write to.
            if (const auto local = DataStorage::getLocalData()) {
                local->guildID = gid;
                DataStorage::saveLocalData();
            }
            MessageDialog::show(MessageDialog::TYPE_MESSAGE, fill(text("guild.dialog.createdguild"), PlayerText::line(guild->guildName)),
                                guard([this](int) {
                                    // popState() may drop the last other reference to this dialog,
                                    // so it is held here until the callback has returned.
                                    auto keep = shared_from_this();
                                    const auto callback = arguments_.callback;
                                    Zo::popState();
                                    if (callback)
                                        callback(nullptr);
                                }));
        }));
}

// Goes out without a confirmation. On success the caller gets the guild from the reply, not the
// record that was sent.
void CreateGuildDialog::sendRemake(const std::shared_ptr<GuildData>& guild)
{
    sending_ = true;
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithObject(ServletConstants::PACKET_REMAKE_GUILD, Value::record(guild)),
        guard([this](const Value& reply) {
            sending_ = false;
            // A comment holding a refused word comes back as a negative code, as for a creation;
            // the form stays for the correction.
            if (at(reply, 0).isNumber() && at(reply, 0).asNumber() < 0) {
                MessageDialog::show(MessageDialog::TYPE_MESSAGE, text("login.first.badword"), {});
                return;
            }
            // A reply that holds no guild record changes nothing, and the form stays open.
            const auto updated = at(reply, 0).recordAs<GuildData>();
            if (!updated)
                return;
            auto keep = shared_from_this();
            const auto callback = arguments_.callback;
            Zo::popState();
            if (callback)
                callback(updated);
        }));
}

// A cancelled re-make still calls back, with null, because the opener may have paused work for it:
// GuildAffiliationDialog::manage() stops the chat updates and restarts them in that callback. A
// cancelled creation makes no call.
void CreateGuildDialog::cancel()
{
    auto keep = shared_from_this();
    const auto callback = arguments_.callback;
    const bool remake = arguments_.type == TYPE_REMAKE;
    GuildDataWrapper::setReservationGuildFlag(nullptr);
    Zo::popState();
    if (remake && callback)
        callback(nullptr);
}

void CreateGuildDialog::dispose()
{
    loads_->dispose();
    // The preview exists from the constructor on, so it is disposed here even if create() never
    // ran to add it.
    if (preview_)
        preview_->dispose();
    ZoState::dispose();
}

} // namespace tav
