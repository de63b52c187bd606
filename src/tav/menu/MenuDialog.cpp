/*
 * Builds the main menu as a baked panel with the player's card, under a scrolling two-column list
 * of entries. currentSituation gathers the platform, links and rule switches, entriesFor turns
 * them into an ordered list, and create makes one button for each entry. A press hands the entry
 * at the same index to run, which opens the matching dialog, web page or screen. The comment label
 * and the leader's icon stay live parts, since they can change after the panel is painted.
 */
#include "tav/data/GameSetting.h"
#include "tav/menu/MenuDialog.h"

#include "tav/common/RsrcManager.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/arguments/CommentInputArguments.h"
#include "tav/data/arguments/WebViewArguments.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/friends/map/LinkBannerGroup.h"
#include "tav/friends/map/SocialWindow.h"
#include "tav/menu/CreditInfoDialog.h"
#include "tav/menu/GraphicsOptionDialog.h"
#include "tav/menu/PresentCodeInputDialog.h"
#include "tav/menu/PushNotificateOptionDialog.h"
#include "tav/menu/SoundOptionDialog.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/LeftImageButton.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/SwipeableGroup.h"
#include "tav/ui/TextButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoHooks.h"
#include "zokr/ZoSprite.h"

#include <algorithm>

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {

constexpr int CARD_TOP = SocialWindow::TITLE_BAND + 6;
constexpr int CARD_HEIGHT = 100;
// Follows from the card's place and height: the list starts 114 below the title band, so a taller
// card pushes it down without further changes.
constexpr int LIST_TOP = CARD_TOP + CARD_HEIGHT + 8;
// The leader's box starts under the card's caption line and ends inside the card's band.
constexpr int LEADER_TOP = 27;
constexpr int LEADER_SIZE = 70;
constexpr int COMMENT_WIDTH = 380;
constexpr int COMMENT_BUTTON_WIDTH = 150;
constexpr int COMMENT_BUTTON_HEIGHT = 56;
constexpr int COMMENT_CAPTION_MARGIN_X = 12;
constexpr int COMMENT_CAPTION_MARGIN_Y = 8;

// The comment button's caption picture, made smaller where it would fill the plate to its rim.
std::shared_ptr<const plat::Bitmap> fittedCaption(const std::shared_ptr<const plat::Bitmap>& caption)
{
    if (!caption || caption->empty())
        return caption;
    // The smallest of three factors wins, with 1.0 as a cap so that a small picture is not
    // enlarged. The margins leave 126 by 40 on the plate: a 252 by 40 caption gives 0.5 and 1.0,
    // so it is halved.
    const double factor = std::min({1.0, double(COMMENT_BUTTON_WIDTH - 2 * COMMENT_CAPTION_MARGIN_X) / caption->width(),
                                    double(COMMENT_BUTTON_HEIGHT - 2 * COMMENT_CAPTION_MARGIN_Y) / caption->height()});
    if (factor >= 1.0)
        return caption;
    return std::make_shared<const plat::Bitmap>(ScaledBitmap::byFactor(*caption, factor));
}

// A missing key becomes an empty string, which entriesFor takes as a sign to leave the entry out.
std::string optionalLink(const char* key) { return GameSetting::getOtherTextWithOutKey(key).value_or(""); }

// Does nothing where no browser hook is installed.
void openBrowser(const std::string& url)
{
    if (zokr::ZoHooks::browser)
        zokr::ZoHooks::browser->openURL(url);
}

} // namespace

// Collects all that the choice of entries depends on, so that entriesFor can work from its
// argument alone and be tried with any combination of platform, links and rules.
MenuDialog::Situation MenuDialog::currentSituation()
{
    Situation s;
    s.publisher = Zo::isLocaleTovanel();
    s.android = Zo::isAndroidPlatform();
    s.ios = Zo::isIOSPlatform();
    s.info = optionalLink("url.info");
    s.help = optionalLink("url.help");
    s.facebook = optionalLink("url.facebook");
    s.twitter = optionalLink("url.twitter.menu");
    // The rules may not be there yet; both interlock flags then keep the values Situation starts
    // with.
    if (const auto& rule = GameSetting::def ? GameSetting::def->rule : nullptr) {
        s.googleIdInterlock = rule->googleIdInterlock;
        s.gameCenterInterlock = rule->gameCenterInterlock;
    }
    return s;
}

// The order of the calls is the order on screen, left to right and then down. Eight entries are
// unconditional; with no links and no publisher locale they fill four rows, and with everything on
// an Android device there are fourteen in seven rows.
std::vector<MenuDialog::Entry> MenuDialog::entriesFor(const Situation& s)
{
    std::vector<Entry> entries;
    const auto add = [&](bool shown, Action action, const char* key, int icon, const std::string& url = "") {
        if (shown)
            entries.push_back({action, key, icon, url});
    };
    add(!s.info.empty(), Action::Info, "option.menu.info", LeftImageButton::TYPE_NEWS, s.info);
    add(true, Action::Sound, "option.menu.option.sound", LeftImageButton::TYPE_SOUND);
    add(!s.help.empty(), Action::Help, "option.menu.help", LeftImageButton::TYPE_HELP, s.help);
    add(true, Action::Contact, "option.menu.contact", LeftImageButton::TYPE_HELP);
    add(true, Action::Push, "option.menu.option.push", LeftImageButton::TYPE_PUSH);
    add(true, Action::Metal, "option.menu.metal", LeftImageButton::TYPE_STONE);
    add(true, Action::Cache, "option.menu.cache", LeftImageButton::TYPE_CCLEAN);
    add(true, Action::Title, "option.menu.to.title", LeftImageButton::TYPE_TITLE);
    add(true, Action::Credit, "option.menu.credit", LeftImageButton::TYPE_CREDIT);
    add(true, Action::Graphics, "option.menu.option.graphics", LeftImageButton::TYPE_GRAPHICS);
    add(!s.facebook.empty(), Action::Facebook, "option.menu.option.facebook", LeftImageButton::TYPE_FACEBOOK, s.facebook);
    add(!s.twitter.empty(), Action::Twitter, "option.menu.option.twitter", LeftImageButton::TYPE_TWITTER, s.twitter);
    // An icon of -1 tells create to make a plain text button, as there is no picture for the left
    // side.
    add(s.publisher && s.android, Action::PresentCode, "presentcode.button.label", -1);
    // Each platform looks at its own switch: on iOS, googleIdInterlock alone does not bring up the
    // entry.
    add(s.publisher && ((s.android && s.googleIdInterlock) || (s.ios && s.gameCenterInterlock)), Action::Interlock,
        "option.menu.option.interlock.title", -1);
    return entries;
}

// The second value tells run where the address opens: true for the outside browser, false for the
// web view dialog. Only the latter address has its first %1 replaced by the player's friend key.
std::pair<std::string, bool> MenuDialog::contactAddress()
{
    if (Zo::isLocaleTovanel())
        return {GameSetting::getOtherText(Zo::getLocale() == "ko" ? "url.contact.tovanel.ko" : "url.contact.tovanel"), true};
    return {GameSetting::replaceFirst(GameSetting::getOtherText("url.contact"), "%1", UserDataWrapper::wrapper.getFriendKey()), false};
}

MenuDialog::MenuDialog()
    : loads_(std::make_shared<UiLoads>())
{
    auto& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    assets.loadLocaleUI("txt_menu", loads_->into("txt_menu"));
    assets.loadLocaleUI("txt_commentedit", loads_->into("txt_commentedit"));
    // Without a current leader no icon is requested, so isLoaded has none to wait for.
    if (const auto leader = UserDataWrapper::wrapper.getCurrentLeaderRobo())
        assets.loadRoboIcon(leader->roboId, loads_->into("leader"));
    banners_ = std::make_shared<LinkBannerGroup>();
}

void MenuDialog::show() { ZoUtil::pushState(std::make_shared<MenuDialog>()); }

// The banners must be ready too, because create asks whether one exists before it settles the
// list's height.
bool MenuDialog::isLoaded() const { return loads_->done() && banners_->isLoaded() && ZoState::isLoaded(); }

void MenuDialog::create()
{
    persistentUpdate = true;
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    auto& user = UserDataWrapper::wrapper;
    const SocialWindow window(WINDOW_WIDTH, WINDOW_HEIGHT, WINDOW_OFFSET_Y);
    const auto dotline = loads_->get("dotline");
    plat::Bitmap canvas = window.compose(nullptr, loads_->get("txt_menu"), "", dotline);

    // The player's card.
    const double cardX = window.x + 20;
    const double cardY = window.y + CARD_TOP;
    const int cardWidth = WINDOW_WIDTH - 40;
    window.band(canvas, CARD_TOP, CARD_HEIGHT);
    auto caption = gc::text(18, 300, 0xFFFFE070);
    gc::place(canvas, *caption, GameSetting::getUIText("option.player"), cardX + 8, cardY);
    auto id = gc::text(18, 360, 0xFFFFFFFF, plat::TextAlign::RIGHT);
    // The field is 360 wide and begins 368 before the card's right edge, so the right-aligned id
    // ends 8 inside it.
    gc::place(canvas, *id, GameSetting::getUIText("option.player.id") + user.getFriendKey(), cardX + cardWidth - 368, cardY);
    // The leader's box begins 8 inside the card, which leaves a gap of 12 between it and the rank
    // and name.
    const double infoX = cardX + LEADER_SIZE + 20;
    if (const auto rankIcon = CommonUIDesc::builtIn("ico_rank_small"))
        gc::drawAt(canvas, rankIcon->bitmap, infoX, cardY + 24);
    auto rank = gc::text(24, 80, 0xFFFFFFFF, plat::TextAlign::LEFT, true, CommonUIDesc::numberFontName);
    gc::place(canvas, *rank, std::to_string(user.getPlayerRank()), infoX + 52, cardY + 30);
    auto name = gc::text(24, 200, 0xFFFFFFFF);
    gc::place(canvas, *name, user.getPlayerName(), infoX, cardY + 68);
    const double commentX = cardX + cardWidth - COMMENT_WIDTH - 8;
    gc::drawAt(canvas, gc::frame("mat_form", 10, COMMENT_WIDTH, 72), commentX, cardY + 22);
    window.dottedLine(canvas, dotline, LIST_TOP - 5);
    window.dottedLine(canvas, dotline, WINDOW_HEIGHT - 8);

    // The version under the panel's bottom-right corner.
    version_ = GameSetting::getUIText("option.version") + (Zo::isLocaleTovanel() ? Zo::applicationVersLabel : Zo::applicationVersion);
    // The field reaches from 300 inside the panel to its right edge, so the right-aligned text
    // lines up with the panel's corner whatever its length.
    auto version = gc::text(VERSION_SIZE, 300, 0xFFFFFFFF, plat::TextAlign::RIGHT, true);
    gc::place(canvas, *version, version_, window.x + WINDOW_WIDTH - 300, window.y + WINDOW_HEIGHT + 4);
    versionRect_ = {int(version->x()), int(version->y()), int(version->width()), int(version->height())};

    auto back = std::make_shared<zokr::ZoSprite>(0, 0);
    back->load(canvas);
    add(back);

    // A live label and not part of the canvas, so that editComment can change its text while the
    // menu is open. It is 16 narrower than the painted form, 8 on each side.
    comment_ = std::make_shared<ZoTextLabel>(commentX + 8, cardY + 28, uint32_t(COMMENT_WIDTH - 16), CommonUIDesc::gothicFontName,
                                             18, std::nullopt, 0xFF333333, "left", 0, std::nullopt, true);
    comment_->setText(user.getProfileComment());
    add(comment_);
    commentButton_ = PlateButton::make(fittedCaption(loads_->get("txt_commentedit")), COMMENT_BUTTON_WIDTH,
                                       COMMENT_BUTTON_HEIGHT);
    commentButton_->x = commentX - COMMENT_BUTTON_WIDTH - 12;
    commentButton_->y = cardY + 30;
    commentButton_->setButtonCallback(guard([this] { editComment(); }));
    add(commentButton_);

    // The leader's box: its ground always, the icon when it comes.
    leaderBox_ = std::make_shared<zokr::ZoGroup>();
    auto ground = std::make_shared<zokr::ZoSprite>(cardX + 8, cardY + LEADER_TOP);
    ground->load(gc::box(LEADER_SIZE, LEADER_SIZE, 0x80FFFFFF));
    leaderBox_->add(ground);
    add(leaderBox_);
    if (const auto leader = user.getCurrentLeaderRobo()) {
        // The callback may come after create has finished, so it takes the position by value and
        // adds the icon to leaderBox_, which already has its place among the menu's parts. An
        // empty picture leaves just the ground.
        UiPorts::assetSource().loadRoboIcon(leader->roboId, guard([this, x = cardX + 8, y = cardY + LEADER_TOP](const UiLoads::Picture& icon) {
            if (!icon || icon->empty())
                return;
            // Shrinks by the longer side and does not enlarge. A 140 by 100 icon gets 0.5 and
            // becomes 70 by 50; the lines below then centre it, moving it 10 down in the box of
            // 70.
            const double scale = std::min(1.0, double(LEADER_SIZE) / std::max(icon->width(), icon->height()));
            auto sprite = std::make_shared<zokr::ZoSprite>(0, 0);
            sprite->load(scale < 1.0 ? icon->scaled(int(icon->width() * scale), int(icon->height() * scale)) : *icon);
            sprite->x = x + (LEADER_SIZE - sprite->width) / 2;
            sprite->y = y + (LEADER_SIZE - sprite->height) / 2;
            leaderBox_->add(sprite);
            leaderShown_ = true;
        }));
    }

    // The entries.
    const bool banner = banners_->existsBanner();
    list_ = std::make_shared<SwipeableGroup>(false);
    list_->x = window.x + (WINDOW_WIDTH - LIST_WIDTH) / 2.0;
    list_->y = window.y + LIST_TOP;
    list_->width = LIST_WIDTH;
    // With a banner the list is shorter, to leave room below it. The swipe range on the next line
    // is taken from this height, so it has to be set first.
    list_->height = banner ? LIST_HEIGHT_WITH_BANNER : LIST_HEIGHT;
    list_->setSwipeRange(0, int(list_->height));
    list_->setScissorEnabled(true);
    entries_ = entriesFor(currentSituation());
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        std::shared_ptr<ButtonBase> button;
        const std::string text = GameSetting::getUIText(entry.captionKey);
        // Entries with an icon number get the picture button, the others a text button of the same
        // size, so both kinds fit one grid.
        if (entry.icon >= 0) {
            button = std::make_shared<LeftImageButton>(entry.icon, ENTRY_WIDTH, ENTRY_HEIGHT, text);
        } else {
            UiTextStyle style;
            style.width = ENTRY_WIDTH - 20;
            style.font = CommonUIDesc::gothicFontName;
            style.size = 26;
            style.color = 0xFFFFFFFF;
            style.bold = true;
            style.align = plat::TextAlign::CENTER;
            style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK);
            button = std::make_shared<TextButton>(ENTRY_WIDTH, ENTRY_HEIGHT, PlateButton::plate(), UiTextFields::make(style, text));
        }
        button->x = (i % 2) * COLUMN_PITCH;
        // The division is done on whole numbers before the conversion, so both entries of a pair
        // share a row: entry 5 stands in column 1 of row 2, counting from 0.
        button->y = double(i / 2) * ROW_PITCH;
        // Keeps the index and looks the entry up at the press, so entries_ must keep its order and
        // size while the buttons live.
        button->setButtonCallback(guard([this, i] { run(entries_[i]); }));
        list_->add(button);
        entryButtons_.push_back(button);
    }
    add(list_);
    // The scroll bar gets a group beside the list and not inside it, so it is not one of the
    // children that the list scrolls.
    auto bar = std::make_shared<zokr::ZoGroup>();
    add(bar);
    list_->initScrollBar(bar);

    if (banner) {
        // Comes before the placing, which reads the group's width to centre it.
        banners_->setup();
        banners_->x = window.x + (WINDOW_WIDTH - banners_->width) / 2;
        banners_->y = list_->y + list_->height + 5;
        add(banners_);
    }

    close_ = window.closeButton();
    // The panel reaches nearly to the canvas's top; the button stays on the canvas.
    close_->y = std::max(0.0, close_->y);
    close_->setButtonCallback(guard([] { Zo::popState(); }));
    add(close_);
    setHardwareBackKeyButton(close_);
    std::vector<std::shared_ptr<zokr::ZoEntity>> parts{back, comment_, commentButton_, leaderBox_, list_, close_};
    if (banner)
        parts.push_back(banners_);
    for (const auto& part : parts)
        CommonUIDesc::moveonSprite(part, 1);
}

// Uses entry.url for the four link actions alone. Info and Help stay inside the game in a web
// view, while Facebook and Twitter go to the browser. A new Action needs a case here, since
// without one its button does nothing.
void MenuDialog::run(const Entry& entry)
{
    switch (entry.action) {
    case Action::Info:
    case Action::Help:
        ZoUtil::pushDialog(WEB_VIEW_DIALOG, WebViewArguments{entry.url, nullptr, ""});
        break;
    case Action::Facebook:
    case Action::Twitter:
        openBrowser(entry.url);
        break;
    case Action::Contact: {
        // The contact address is worked out at the press, because it depends on the locale and may
        // carry the friend key; the entry itself holds no url.
        const auto [url, browser] = contactAddress();
        if (browser)
            openBrowser(url);
        else
            ZoUtil::pushDialog(WEB_VIEW_DIALOG, WebViewArguments{url, nullptr, ""});
        break;
    }
    case Action::Sound:
        SoundOptionDialog::show();
        break;
    case Action::Graphics:
        GraphicsOptionDialog::show();
        break;
    case Action::Push:
        PushNotificateOptionDialog::show();
        break;
    case Action::PresentCode:
        PresentCodeInputDialog::show();
        break;
    case Action::Credit:
        CreditInfoDialog::show();
        break;
    case Action::Metal:
        ZoUtil::pushDialog(METAL_INFO_DIALOG);
        break;
    case Action::Interlock:
        ZoUtil::pushDialog(ACCOUNT_INTERLOCK_DIALOG);
        break;
    case Action::Cache:
        clearCache();
        break;
    case Action::Title:
        // Asks for a change of screen, where the other dialog entries open on top of the menu.
        ZoUtil::switchScreen(TITLE_STATE);
        break;
    }
}

// Asks first and clears the files in the callback. Choice 0 is the consent; any other answer
// leaves the cache as it is. The notice that it was deleted is shown after clearFileCache has
// returned.
void MenuDialog::clearCache()
{
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM, GameSetting::getUIText("option.message.cache.confirm"),
                        guard([](int choice) {
                            if (choice != 0)
                                return;
                            RsrcManager::clearFileCache();
                            MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("option.message.cache.deleted"), {});
                        }));
}

void MenuDialog::editComment()
{
    // The input dialog gets the present comment as its starting text and a callback for the new
    // one. The callback updates just the label on the card and stores nothing in the user's data.
    ZoUtil::pushDialog(COMMENT_DIALOG, CommentInputArguments{guard([this](const std::string& text) { comment_->setText(text); }),
                                                             UserDataWrapper::wrapper.getProfileComment()});
}

void MenuDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
