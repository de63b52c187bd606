/*
 * Shows a message window with one or two buttons and reports the choice, 0 for the first button
 * and 1 for the second. A table row per kind fixes captions, title and window style, which lookOf
 * turns into a KindLook. The constructor settles the size and starts the picture loads, isLoaded
 * holds until they are done, and create then flattens veil, window, title and text into one
 * background and puts the live parts over it. A button press goes through answer, which closes the
 * dialog, if it was given a way to close, before it calls back.
 */
#include "tav/ui/MessageDialog.h"

#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/ScaledBitmap.h"

#include "tav/common/ZoUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/util/ZoNumber.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tav {

using zokr::Zo;

namespace {

constexpr double TEXT_WIDTH = 560;
constexpr double TEXT_HEIGHT = 318;
// A picture enlarges the window by these amounts, and the two buttons move inwards by the shift
// below to stay near the middle.
constexpr double PICTURE_ADD_WIDTH = 366;
constexpr double PICTURE_ADD_HEIGHT = 298;
constexpr double PICTURE_BUTTON_SHIFT = 182;
constexpr int MISSION_ADD_WIDTH = 180;
constexpr int TALL_ADD_HEIGHT = 270;
constexpr double BODY_WIDTH = 560;
constexpr double BODY_HEIGHT = 150;
constexpr double POLICY_BODY_HEIGHT = 420;
constexpr double BUTTON_SIDE = 41;
constexpr double BUTTON_BOTTOM = 13;
// How far the veil reaches past the canvas at the top and at the bottom.
constexpr double VEIL_OVERHANG = 100;

constexpr const char* TITLE_KEY = "message.title";

// The names the dialog's loads are kept under.
constexpr const char* DOTLINE = "dotline";
constexpr const char* OK_CAPTION = "ok";
constexpr const char* CANCEL_CAPTION = "cancel";
constexpr const char* TITLE_IMAGE = "title";
constexpr const char* PICTURE = "picture";

// The Japanese key has no suffix; any other locale appends its name, so "en" gives
// "message.title.connection.error.en".
std::string connectionTitleKey()
{
    std::string key = std::string(TITLE_KEY) + ".connection.error";
    if (Zo::getLocale() != "ja")
        key += "." + Zo::getLocale();
    return key;
}

// Empty lines inside the text are kept, but a final line break adds none: "a\n\nb\n" gives "a", ""
// and "b". An empty text gives no lines at all.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

int toInt(double v) { return zokr::ZoNumber::toInt32(v); }

void stampAt(plat::Bitmap& canvas, const plat::Bitmap& picture, double x, double y)
{
    if (!picture.empty())
        canvas.copyPixels(picture, picture.rect(), toInt(x), toInt(y), true);
}

} // namespace

namespace {

// TitleOf picks a text key, or None for a window without a title text; WindowOf picks the window
// picture and the colours that go with it.
enum class TitleOf { Plain, Confirm, Error, Connection, None };
enum class WindowOf { Plain, Error, Policy, Orange, LuckyChance, Mail };

// What each kind fixes: its button captions, its title and its window. Kinds not listed look like
// kind 0.
struct KindRow {
    int kind;
    const char* okCaption;
    // Null for a kind with a single button; create decides between the two button layouts by this.
    const char* cancelCaption;
    TitleOf title;
    WindowOf window;
};

constexpr KindRow KIND_ROWS[] = {
    {MessageDialog::TYPE_MESSAGE, "txt_close2", nullptr, TitleOf::Plain, WindowOf::Plain},
    {MessageDialog::TYPE_MESSAGE_CHECK, "txt_check", nullptr, TitleOf::Plain, WindowOf::Plain},
    {MessageDialog::TYPE_MESSAGE_CONFIRM, "txt_ok2", "txt_cancel", TitleOf::Confirm, WindowOf::Plain},
    {MessageDialog::TYPE_MESSAGE_REDRAW, "txt_redraw", "txt_ok2", TitleOf::Plain, WindowOf::Plain},
    {MessageDialog::TYPE_SYSTEMMAIL_URL, "txt_check2", "txt_close2", TitleOf::Plain, WindowOf::Mail},
    {MessageDialog::TYPE_SYSTEMMAIL_MESSAGE, "txt_check", nullptr, TitleOf::Plain, WindowOf::Mail},
    {MessageDialog::TYPE_SYSTEMMAIL_REVIEW, "txt_review", "txt_close2", TitleOf::Plain, WindowOf::Mail},
    {MessageDialog::TYPE_SYSTEMMAIL_TWITTER, "txt_tweet", "txt_close2", TitleOf::Plain, WindowOf::Mail},
    {MessageDialog::TYPE_ERROR, "txt_check", nullptr, TitleOf::Error, WindowOf::Error},
    {MessageDialog::TYPE_CONNECTION_ERROR, "txt_retry", "txt_totitle", TitleOf::Connection, WindowOf::Error},
    {MessageDialog::TYPE_CONNECTION_ERROR_ATLOGIN, "txt_maintenanceinfo", "txt_close2", TitleOf::Connection,
     WindowOf::Error},
    {MessageDialog::TYPE_CONNECTION_ERROR_DOWNLOAD, "txt_proceed", "txt_totitle", TitleOf::None, WindowOf::Error},
    {MessageDialog::TYPE_SYSTEMMAIL_REVIEW_CONFIRM, "txt_pleasant", "txt_notreally", TitleOf::Plain, WindowOf::Mail},
    {MessageDialog::TYPE_SYSTEMMAIL_OPINION, "txt_toform", "txt_close2", TitleOf::Plain, WindowOf::Mail},
    {MessageDialog::TYPE_DAILY_MISSION, "txt_close2", nullptr, TitleOf::Plain, WindowOf::Orange},
    {MessageDialog::TYPE_GACHA_LUCKYCHANCE, "txt_check", nullptr, TitleOf::None, WindowOf::LuckyChance},
    {MessageDialog::TYPE_TOVANEL_POLICY, "txt_agree", "txt_disagree", TitleOf::Plain, WindowOf::Policy},
    {MessageDialog::TYPE_CONNECTION_ERROR_ATTOVAONELLOGIN, "txt_close2", nullptr, TitleOf::Connection,
     WindowOf::Error},
    {MessageDialog::TYPE_MESSAGE_CONFIRM_YESNO, "txt_yes", "txt_no", TitleOf::Confirm, WindowOf::Plain},
    {MessageDialog::TYPE_NETWORK_CONNECTION_ERROR, "txt_retry", "txt_close2", TitleOf::Connection, WindowOf::Error},
};

const KindRow& rowOf(int kind)
{
    for (const KindRow& row : KIND_ROWS)
        if (row.kind == kind)
            return row;
    // The first row doubles as the fallback, so the plain message must stay at the top of the
    // table.
    return KIND_ROWS[0];
}

} // namespace

MessageDialog::KindLook MessageDialog::lookOf(int kind, int bgType)
{
    const KindRow& row = rowOf(kind);
    // These are the plain window's picture and colours; the window switch below overrides only
    // what differs.
    KindLook look{row.okCaption, std::nullopt, std::nullopt, "mat_unit", 0xFFFFFFFF, 0x268080, 0xF5FAFAF2};
    if (row.cancelCaption)
        look.cancelCaption = row.cancelCaption;
    switch (row.title) {
    case TitleOf::Plain:
        look.titleKey = TITLE_KEY;
        break;
    case TitleOf::Confirm:
        look.titleKey = std::string(TITLE_KEY) + ".confirm";
        break;
    case TitleOf::Error:
        look.titleKey = std::string(TITLE_KEY) + ".error";
        break;
    case TitleOf::Connection:
        look.titleKey = connectionTitleKey();
        break;
    case TitleOf::None:
        break;
    }
    switch (row.window) {
    case WindowOf::Plain:
        break;
    case WindowOf::Error:
        look.windowImage = "mat_unit_gray";
        look.titleColor = 0xFFFFA64C;
        look.messageColor = 0xE57300;
        look.textAreaColor = 0xF9F9F9F2;
        break;
    case WindowOf::Policy:
        look.windowImage = "mat_unit_gray";
        break;
    case WindowOf::Orange:
        look.windowImage = "mat_orange";
        break;
    case WindowOf::LuckyChance:
        look.windowImage = "mat_orange";
        look.messageColor = 0xE57300;
        break;
    case WindowOf::Mail: {
        static const char* const mail[] = {"mat_orange", "mat_blue", "mat_pink", "mat_green"};
        // Mail windows are coloured by bgType: 2 gives "mat_pink", and anything outside 0 to 3
        // falls back to orange.
        look.windowImage = bgType >= 0 && bgType < 4 ? mail[bgType] : "mat_orange";
        look.messageColor = 0xE57300;
        look.textAreaColor = 0xFFFFFFF2;
        break;
    }
    }
    return look;
}

// An empty image path counts as no picture, and a picture rules out the scrolling text area. That
// second test reads imagePath_, the member, because the parameter may already have been moved
// from; imagePath_ must therefore be declared before useScrollTextArea_ in the class, as members
// are initialised in declaration order.
MessageDialog::MessageDialog(int kind, std::string message, Callback callback, std::optional<std::string> title,
                             std::function<void()> closeFunc, int bgType, std::optional<std::string> imagePath,
                             bool useScrollTextArea, int messageFontSize, int titleFontSize, int addWidth,
                             int addHeight)
    : kind_(kind)
    , message_(std::move(message))
    , callback_(std::move(callback))
    , closeFunc_(std::move(closeFunc))
    , bgType_(bgType)
    , imagePath_(imagePath && !imagePath->empty() ? std::move(imagePath) : std::nullopt)
    , useScrollTextArea_(useScrollTextArea && !imagePath_)
    , messageFontSize_(messageFontSize)
    , titleFontSize_(titleFontSize)
    , addWidth_(addWidth)
    , addHeight_(addHeight)
    , loads_(std::make_shared<UiLoads>())
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    // These kinds override the caller's additions: the daily mission fixes both, giving a window
    // of 740 by 588 without a picture, while the policy fixes only the height and keeps the
    // caller's width.
    if (kind_ == TYPE_DAILY_MISSION) {
        addWidth_ = MISSION_ADD_WIDTH;
        addHeight_ = TALL_ADD_HEIGHT;
    } else if (kind_ == TYPE_TOVANEL_POLICY) {
        addHeight_ = TALL_ADD_HEIGHT;
    }

    if (useScrollTextArea_) {
        body_ = std::make_shared<MessageDialogBodyTextGroup>(
            BODY_WIDTH, kind_ == TYPE_TOVANEL_POLICY ? POLICY_BODY_HEIGHT : BODY_HEIGHT);
        body_->setup(splitLines(message_));
    }

    // Each result is kept under a name from the list above, and drawWindow and makeButton fetch it
    // by the same name. A caption is loaded for the second button only if the kind has one.
    UiAssets& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into(DOTLINE));
    const KindLook look = lookOf(kind_, bgType_);
    assets.loadLocaleUI(look.okCaption, loads_->into(OK_CAPTION));
    if (look.cancelCaption)
        assets.loadLocaleUI(*look.cancelCaption, loads_->into(CANCEL_CAPTION));
    // The list exists only if a maker has been installed; later steps test the pointer and not the
    // kind.
    if (kind_ == TYPE_DAILY_MISSION && missionListMaker)
        missionList_ = missionListMaker();
    if (kind_ == TYPE_GACHA_LUCKYCHANCE)
        assets.loadLocaleUI("txt_luckychance_big", loads_->into(TITLE_IMAGE));
    if (imagePath_)
        assets.loadDialogPicture(*imagePath_, loads_->into(PICTURE));

    // A kind without a title key ignores even a title given by the caller. For the others a given
    // title wins, and an empty one leaves the title out, since drawWindow skips empty titles.
    if (!look.titleKey)
        title_.clear();
    else if (title)
        title_ = std::move(*title);
    else
        title_ = UiPorts::textSource().getUIText(*look.titleKey);

    // Without additions the window is 560 by 318, or 926 by 616 with a picture.
    width_ = TEXT_WIDTH + (imagePath_ ? PICTURE_ADD_WIDTH : 0) + addWidth_;
    height_ = TEXT_HEIGHT + (imagePath_ ? PICTURE_ADD_HEIGHT : 0) + addHeight_;
}

// Pushes the dialog as a state of its own and gives it a close function that pops the state again.
// A dialog constructed without a close function stays open after an answer, and its owner has to
// remove it.
std::shared_ptr<MessageDialog> MessageDialog::show(int kind, const std::string& message, Callback callback,
                                                   std::optional<std::string> title, int bgType,
                                                   std::optional<std::string> imagePath, bool useScrollTextArea,
                                                   int messageFontSize, int titleFontSize, int addWidth,
                                                   int addHeight)
{
    auto dialog = std::make_shared<MessageDialog>(kind, message, std::move(callback), std::move(title),
                                                  [] { Zo::popState(); }, bgType, std::move(imagePath),
                                                  useScrollTextArea, messageFontSize, titleFontSize, addWidth,
                                                  addHeight);
    ZoUtil::pushState(dialog);
    return dialog;
}

// create takes its pictures from the finished loads and sets up the body's panel, so both must be
// ready before this state counts as loaded.
bool MessageDialog::isLoaded() const
{
    if (!loads_->done())
        return false;
    if (body_ && !body_->isLoaded())
        return false;
    return ZoState::isLoaded();
}

// Paints everything that does not change into one bitmap in window coordinates, from back to
// front: frame, dotted lines, text area, title, then picture or message. The list, the scrolling
// body and the buttons are added as objects by create.
plat::Bitmap MessageDialog::drawWindow(const KindLook& look)
{
    plat::Bitmap window = ScaledBitmap::createScale9GridBitmapData(look.windowImage, 15, 15, 2, 2, width_, height_);
    // If the frame picture yields nothing, a plain white window of the same size keeps the message
    // readable.
    if (window.empty())
        window = plat::Bitmap(toInt(width_), toInt(height_), 0xFFFFFFFF);
    const LayoutBox box(window);

    if (const auto dotline = loads_->get(DOTLINE); dotline && !dotline->empty()) {
        // The line is stretched to leave 3 px at either side; the lower bound of 1 keeps the
        // bitmap valid for a very narrow window.
        const plat::Bitmap line = dotline->scaled(std::max(1, toInt(width_ - 6)), 2);
        LayoutBox at(0, 0, line.width(), line.height());
        LayoutManager::align(at, LayoutManager::CENTER_TOP, 0, 61, 0, 0, box);
        stampAt(window, line, at.x, at.y);
        at = LayoutBox(0, 0, line.width(), line.height());
        LayoutManager::align(at, LayoutManager::CENTER_TOP, 0, 215 + addHeight_, 0, 0, box);
        stampAt(window, line, at.x, at.y);
    }

    // The area fills the gap between the two lines exactly. The upper line covers 61 and 62, the
    // area starts at 63, and with 152 + addHeight_ rows it ends where the lower line begins, at
    // 215 + addHeight_.
    const plat::Bitmap area(std::max(1, toInt(width_ - 6)), std::max(1, 152 + addHeight_), look.textAreaColor);
    LayoutBox areaAt(0, 0, area.width(), area.height());
    LayoutManager::align(areaAt, LayoutManager::CENTER_TOP, 0, 63, 0, 0, box);
    stampAt(window, area, areaAt.x, areaAt.y);

    if (kind_ == TYPE_GACHA_LUCKYCHANCE) {
        if (const auto titleImage = loads_->get(TITLE_IMAGE)) {
            LayoutBox at(0, 0, titleImage->width(), titleImage->height());
            LayoutManager::align(at, LayoutManager::CENTER_TOP, 0, 8, 0, 0, box);
            stampAt(window, *titleImage, at.x, at.y);
        }
    } else if (!title_.empty()) {
        UiTextStyle style;
        style.width = width_ - 50;
        style.font = CommonUIDesc::gothicFontName;
        style.size = titleFontSize_;
        style.color = look.titleColor;
        style.align = plat::TextAlign::CENTER;
        style.bold = true;
        style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
        auto field = UiTextFields::make(style, title_);
        LayoutManager::align(*field, LayoutManager::CENTER_TOP, 0, 8, 0, 0, box);
        field->drawOnto(window);
    }

    // A picture takes the place of the message text, which is not drawn then. With a scrolling
    // area the text is left out here as well, because body_ shows it.
    if (imagePath_) {
        if (const auto picture = loads_->get(PICTURE)) {
            LayoutBox at(0, 0, picture->width(), picture->height());
            LayoutManager::align(at, LayoutManager::CENTER_TOP, 0, 63, 0, 0, box);
            stampAt(window, *picture, at.x, at.y);
        }
    } else if (!useScrollTextArea_) {
        const bool lucky = kind_ == TYPE_GACHA_LUCKYCHANCE;
        UiTextStyle style;
        style.width = (lucky ? 560 : 480) + addWidth_;
        style.font = CommonUIDesc::gothicFontName;
        // A size of -1 asks for the default.
        style.size = messageFontSize_ == -1 ? DEFAULT_MESSAGE_FONT_SIZE : messageFontSize_;
        style.color = look.messageColor;
        style.align = lucky ? plat::TextAlign::CENTER : plat::TextAlign::LEFT;
        style.bold = true;
        style.wordWrap = true;
        auto field = UiTextFields::make(style, message_);
        LayoutManager::align(*field, LayoutManager::CENTER_TOP, 0, lucky ? 100 : 80, 0, 0, box);
        field->drawOnto(window);
    }
    return window;
}

// Builds the visible parts once the loads are in. This cannot move into the constructor, because
// shared_from_this needs a shared pointer that already owns the dialog. The background is added
// first, so that the list, the body and the buttons come after it.
void MessageDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    const KindLook look = lookOf(kind_, bgType_);

    // Rounded down to keep the window on whole pixels: 560 px on a canvas 961 px wide gives 200
    // and not 200.5.
    windowX_ = std::floor((Zo::width - width_) / 2);
    windowY_ = std::floor((Zo::height - height_) / 2);
    plat::Bitmap veil(int(Zo::width), int(Zo::height + 2 * VEIL_OVERHANG), VEIL_COLOR);
    // The sprite stands 100 px above the canvas, so the window goes 100 px lower inside the veil
    // and ends up at windowY_ on the screen.
    stampAt(veil, drawWindow(look), windowX_, windowY_ + VEIL_OVERHANG);
    background_ = std::make_shared<zokr::ZoSprite>(0, -VEIL_OVERHANG);
    background_->load(veil);
    add(background_);

    if (missionList_) {
        missionList_->setup();
        auto group = missionList_->group();
        // The list's group is placed in screen coordinates, just inside the text area, which
        // starts 63 px below the window's top.
        group->x = windowX_ + 4;
        group->y = windowY_ + 65;
        add(group);
    }

    if (body_) {
        body_->x = std::floor((Zo::width - body_->width) / 2) - 10;
        body_->y = std::floor((Zo::height - body_->height) / 2) - 20;
        body_->setupPanel();
        // The scroll bar is handed the dialog itself as its group, not the body.
        body_->initScrollBar(std::static_pointer_cast<zokr::ZoGroup>(shared_from_this()));
        add(body_);
    }

    const double bottom = windowY_ + height_ - BUTTON_BOTTOM - BUTTON_HEIGHT;
    // With one button the back key gives the same answer as pressing it, 0. With two, the back key
    // stands for the second button and answers 1.
    if (!look.cancelCaption) {
        okButton_ = makeButton(true, ButtonBase::TYPE_CANCEL);
        okButton_->x = windowX_ + std::floor((width_ - BUTTON_WIDTH) / 2);
        okButton_->y = bottom;
        okButton_->setButtonCallback(guard([this] { answer(0); }));
        setHardwareBackKeyButton(okButton_);
    } else {
        okButton_ = makeButton(true, ButtonBase::TYPE_NORMAL);
        cancelButton_ = makeButton(false, ButtonBase::TYPE_CANCEL);
        // The distance of each button from its side of the window: 41 px, or 223 px with a
        // picture.
        const double inset = BUTTON_SIDE + (imagePath_ ? PICTURE_BUTTON_SHIFT : 0);
        const double left = windowX_ + inset;
        const double right = windowX_ + width_ - inset - BUTTON_WIDTH;
        const bool android = Zo::isAndroidPlatform();
        // Only the places are swapped between platforms, with the first button on the left on
        // Android and on the right elsewhere. Choice numbers, colours and the back key stay with
        // the button.
        okButton_->x = android ? left : right;
        cancelButton_->x = android ? right : left;
        okButton_->y = bottom;
        cancelButton_->y = bottom;
        okButton_->setButtonCallback(guard([this] { answer(0); }));
        cancelButton_->setButtonCallback(guard([this] { answer(1); }));
        setHardwareBackKeyButton(cancelButton_);
    }
    add(okButton_);
    if (cancelButton_)
        add(cancelButton_);

    CommonUIDesc::moveonSprite(shared_from_this(), 1);
}

std::shared_ptr<PictureButton> MessageDialog::makeButton(bool ok, int soundType)
{
    auto button = PlateButton::make(loads_->get(ok ? OK_CAPTION : CANCEL_CAPTION), BUTTON_WIDTH, BUTTON_HEIGHT,
                                    ok ? PlateButton::ORANGE : PlateButton::GREEN);
    button->setType(soundType);
    return button;
}

// Closing comes before the callback, so that a callback which pushes another state does not have
// that one popped in place of this dialog.
void MessageDialog::answer(int choice)
{
    // The close action may pop and the callback may dispose this dialog: keep what is needed.
    auto keep = shared_from_this();
    const Callback callback = callback_;
    // Only the first button ends the list here; in other cases it lives until dispose, and the
    // reset stops it from being disposed twice.
    if (choice == 0 && missionList_) {
        missionList_->dispose();
        missionList_.reset();
    }
    if (closeFunc_) {
        // A copy is called, so the function stays valid even if closing clears the member.
        const std::function<void()> close = closeFunc_;
        close();
    }
    // The local copy is used for the same reason. A dialog without a callback just closes.
    if (callback)
        callback(choice);
}

// Also covers a dialog that is removed without an answer, whose mission list is still there.
void MessageDialog::dispose()
{
    loads_->dispose();
    if (missionList_) {
        missionList_->dispose();
        missionList_.reset();
    }
    ZoState::dispose();
}

} // namespace tav
