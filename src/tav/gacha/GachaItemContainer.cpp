/*
 * Runs one gacha's panel: its artwork, a cross-fading slideshow, decision labels and balloon, and
 * the play button. The constructor starts the loads and setup builds the children once they are
 * in, trying again until then. After that update drives the slideshow, while refresh and
 * updateGachaData bring price, labels and pictures up to date. A press on play asks for
 * confirmation, then checks box and balance, and ends in the play callback, a message or the way
 * to the shop. Children made by setup are null before it, so methods that may run earlier test
 * them first.
 */
#include "tav/gacha/GachaItemContainer.h"

#include "tav/common/RsrcManager.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/GachaDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/arguments/LessMoneyArguments.h"
#include "tav/data/arguments/MetalShopArguments.h"
#include "tav/gacha/GachaCanvas.h"
#include "tav/gacha/GachaConfirmDialog.h"
#include "tav/gacha/GachaLineupButton.h"
#include "tav/gacha/GachaLineupPanel.h"
#include "tav/gacha/GachaTimeCountPanel.h"
#include "tav/gacha/PlayGachaButton.h"
#include "tav/ui/DrawingLayerScope.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/FitToRoom.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/ScrollGroup.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoSprite.h"

#include <cmath>

namespace tav {

using zokr::Zo;
namespace gc = gachacanvas;

namespace {

constexpr int PLAY_WIDTH = 180;
constexpr int PLAY_HEIGHT = 68;
constexpr int NEXT_WIDTH = 52;
constexpr int NEXT_HEIGHT = 55;
constexpr const char* NEXT_PICTURE = "gachaimage_next";
constexpr const char* LUCKY_LABEL = "txt_luckychancecampaign";
constexpr const char* DECISION_LABEL = "txt_gachacomment";
constexpr const char* DECISION_BALLOON = "rare5confirmget";
constexpr const char* REDRAW_BALLOON = "manytimes";
constexpr const char* LUCKY_SMALL = "txt_luckychance_small";

std::string pictureName(int32_t id) { return "gachapicture" + std::to_string(id); }

} // namespace

// Types 0 to 3 have named pictures; any other puts its number in the name, so 7 gives
// mat_gachapanel_7.
std::string GachaItemContainer::backgroundImage(int32_t colorType)
{
    switch (colorType) {
    case 0:
        return "mat_gachapanel_beginner";
    case 1:
        return "mat_gachapanel_eleven";
    case 2:
        return "mat_gachapanel_gray";
    case 3:
        return "mat_gachapanel_single";
    default:
        return "mat_gachapanel_" + std::to_string(colorType);
    }
}

// Numbered differently from the backgrounds: 1 is the single title here but the eleven panel
// there, so the two types cannot be swapped.
std::string GachaItemContainer::titleImage(int32_t labelType)
{
    switch (labelType) {
    case 0:
        return "txt_gacha_beginner";
    case 1:
        return "txt_gacha_single";
    case 2:
        return "txt_gacha_eleven";
    case 3:
        return "txt_gacha_common";
    case 4:
        return "txt_gacha_discount";
    default:
        return "txt_gacha_" + std::to_string(labelType);
    }
}

// Decides whether a play is paid with tickets. The button, the dialog and playCheck all ask here,
// so the price shown and the balance checked agree.
bool GachaItemContainer::isPlayTicket(const GachaDataWrapper& gacha, const UserDataWrapper& user)
{
    if (gacha.getNeedTicket() == 0)
        return false;
    // Without a price tickets are the only way to pay, so the answer is true even when the player
    // holds too few; playCheck then reports the shortage.
    if (gacha.getPrice() == 0)
        return true;
    // With a price as well, tickets are used only if they suffice: at 1 ticket or 50 metal, a
    // player without tickets pays the 50.
    return user.getGachaTicket(gacha.getNeedTicketId()) >= gacha.getNeedTicket();
}

// Gives the first obstacle to a play, or PLAY. It changes nothing, and the order of the tests
// decides which message the player sees when several apply.
GachaItemContainer::PlayCheck GachaItemContainer::playCheck(const GachaDataWrapper& gacha, const UserDataWrapper& user)
{
    // Tested before any balance, so a player whose box is full is not sent to the shop.
    if (!user.addRoboEnabled(gacha.getPlayNum()))
        return PlayCheck::BOX_FULL;
    const bool ticket = isPlayTicket(gacha, user);
    // Comes before the general metal test: at a price of 50, with getChargeMetal() at 30 and
    // getMetal() at 100, the result is SHORT_CHARGE_METAL, not PLAY.
    if (!ticket && gacha.useOnlyChargeMetal() && user.getChargeMetal() < gacha.getPrice())
        return PlayCheck::SHORT_CHARGE_METAL;
    if (!ticket && !gacha.typeGameMoney() && user.getMetal() < gacha.getPrice())
        return PlayCheck::SHORT_METAL;
    if (!ticket && gacha.typeGameMoney() && user.getMoney() < gacha.getPrice())
        return PlayCheck::SHORT_MONEY;
    // Reached as a shortage only by a gacha whose price is 0, since isPlayTicket has already
    // compared the tickets of the priced ones.
    if (ticket && user.getGachaTicket(gacha.getNeedTicketId()) < gacha.getNeedTicket())
        return PlayCheck::SHORT_TICKET;
    return PlayCheck::PLAY;
}

GachaItemContainer::GachaItemContainer(double px, double py, double w, double h, std::shared_ptr<GachaDataWrapper> gacha,
                                       PlayCallback callback, std::function<void()> refreshCallback)
    : gachaData_(std::move(gacha))
    , callback_(std::move(callback))
    , refreshCallback_(std::move(refreshCallback))
    , loads_(std::make_shared<UiLoads>())
{
    x = px;
    y = py;
    width = w;
    height = h;
    auto& assets = UiPorts::assetSource();
    assets.loadUI(backgroundImage(gachaData_->getColorType()), loads_->into("background"));
    assets.loadLocaleUI(titleImage(gachaData_->getLabelType()), loads_->into("title"));
    // All the labels are loaded whatever the gacha's present state, because later data can switch
    // from one to another without a new load.
    for (const char* name : {LUCKY_LABEL, DECISION_LABEL, DECISION_BALLOON, REDRAW_BALLOON, LUCKY_SMALL})
        assets.loadLocaleUI(name, loads_->into(name));
    // Every picture now, so that the slideshow's later loads come from the cache.
    for (int32_t id : gachaData_->getPictureIds())
        RsrcManager::loadGachaPicture(id, loads_->into(pictureName(id)));
    playButton_ = std::make_shared<PlayGachaButton>(PLAY_WIDTH, PLAY_HEIGHT, gachaData_);
    // A gacha without a lineup gets no list button, and setup leaves the play button centred.
    // Title and background are looked up when the button is pressed, not here.
    if (gachaData_->gachaLineupList())
        listButton_ = std::make_shared<GachaLineupButton>(guard([this] {
            GachaLineupPanel::show(gachaData_->gachaLineupList(), loads_->get("title"), loads_->get("background"));
        }));
}

bool GachaItemContainer::isLoaded() const
{
    return loads_->done() && playButton_->isLoaded() && ZoGroup::isLoaded();
}

// Either a decision count or a running decision gacha shows the label, unless the gacha's data
// disables it.
bool GachaItemContainer::decisionShown() const
{
    return (gachaData_->getDecisionNum() > 0 || gachaData_->enableDecisionGacha()) && !gachaData_->decisionLabelDisabled();
}

bool GachaItemContainer::balloonShown() const
{
    return (gachaData_->getRestRedrawGachaTime() > 0 || gachaData_->checkDecisionGacha()) && !gachaData_->balloonDisabled();
}

std::string GachaItemContainer::decisionImage() const
{
    return gachaData_->enableDecisionGacha() ? LUCKY_LABEL : DECISION_LABEL;
}

// Redraws left take precedence when a decision gacha applies as well.
std::string GachaItemContainer::balloonImage() const
{
    return gachaData_->getRestRedrawGachaTime() > 0 ? REDRAW_BALLOON : DECISION_BALLOON;
}

void GachaItemContainer::setup()
{
    // A panel for a gacha new in a draw reply is set up before its pictures are in; it waits.
    if (!isLoaded()) {
        // Tries again after the delay until everything is in; each attempt that comes too early
        // schedules the next.
        Zo::scheduleCallback(SETUP_RECHECK_MS, guard([this] { setup(); }));
        return;
    }
    // A direct call and a waiting retry can both get this far; the second must not add the
    // children twice.
    if (panel_)
        return;
    // A panel set up later than its screen (its pictures came late) stays under the draw's show,
    // which may be playing by then.
    const DrawingLayerScope back(Zo::DRAWINGLAYER_BACK);
    pictureId_ = 0;
    plat::Bitmap canvas = gc::frame(loads_->get("background") ? std::optional<plat::Bitmap>(*loads_->get("background"))
                                                              : std::nullopt,
                                    147, 98, 1, 2, WIDTH, HEIGHT, 0xFF2A3550);
    if (const auto title = loads_->get("title"))
        gc::drawAt(canvas, *title, (WIDTH - title->width()) / 2.0, 14);
    panel_ = std::make_shared<zokr::ZoSprite>(0, 0);
    panel_->load(canvas);
    add(panel_);

    desc_ = std::make_shared<ScrollGroup>(DESC_WIDTH, DESC_HEIGHT);
    desc_->x = (WIDTH - DESC_WIDTH) / 2.0;
    desc_->y = 67;
    {
        // Laid out in a field 2000 wide so that a long description can stay on one line; the
        // scroll group shows a window of it.
        auto text = gc::text(gachaData_->getDesc(), 21, 2000, 0xFFFFFFFF);
        // The bitmap is cut to the measured text with a small margin, and is never less than 1 px,
        // even for an empty description.
        const int textW = std::max(1, int(std::ceil(text->textWidth())) + 6);
        const int textH = std::max(1, int(std::ceil(text->textHeight())) + 4);
        plat::Bitmap line(textW, textH);
        gc::drawAt(line, *text, 0, 0);
        auto sprite = std::make_shared<zokr::ZoSprite>(0, 0);
        sprite->load(line);
        desc_->add(sprite);
    }

    picture_ = std::make_shared<zokr::ZoSprite>((WIDTH - PICTURE_WIDTH) / 2.0, (HEIGHT - PICTURE_HEIGHT) / 2.0 + 2);
    picture_->load(plat::Bitmap(PICTURE_WIDTH, PICTURE_HEIGHT));
    add(picture_);
    // Lies exactly over picture_ and holds the outgoing picture during a cross-fade; it stays
    // hidden between fades.
    switchPicture_ = std::make_shared<zokr::ZoSprite>(picture_->x, picture_->y);
    switchPicture_->load(plat::Bitmap(PICTURE_WIDTH, PICTURE_HEIGHT));
    switchPicture_->visible = false;
    add(switchPicture_);
    // The description's line reaches a little into the picture area: over the picture, so that
    // the picture never cuts it.
    add(desc_);
    if (gachaData_->getPictureIdLength() > 0)
        updatePicture(gachaData_->getPictureId(0));

    reloadButton_ = std::make_shared<PictureButton>(ButtonPicture(CommonUIDesc::builtIn(NEXT_PICTURE)), NEXT_WIDTH,
                                                    NEXT_HEIGHT);
    reloadButton_->x = WIDTH - NEXT_WIDTH - 6;
    reloadButton_->y = picture_->y + 6;
    // pictureId_ is the position of the next picture, so the button moves on just as the timer
    // does.
    reloadButton_->setButtonCallback(guard([this] { updatePicture(gachaData_->getPictureId(pictureId_)); }));
    add(reloadButton_);
    // Built and then destroyed rather than left out, because refresh revives it when new data
    // brings more than one picture.
    if (gachaData_->getPictureIdLength() <= 1)
        reloadButton_->destroy();

    // Starts without a picture; placeLabels loads one when the wanted image differs from
    // shownDecision_.
    decisionSprite_ = std::make_shared<zokr::ZoSprite>(8, 100);
    add(decisionSprite_);
    timeCountPanel_ = std::make_shared<GachaTimeCountPanel>(gachaData_);
    timeCountPanel_->x = 6;
    timeCountPanel_->y = picture_->y + PICTURE_HEIGHT - GachaTimeCountPanel::HEIGHT - 4;
    timeCountPanel_->setup();
    add(timeCountPanel_);
    balloon_ = std::make_shared<zokr::ZoSprite>(0, 0);
    add(balloon_);
    // Needs the decision sprite, the time panel and the balloon, so it follows all three.
    placeLabels();
    drawBalloon();

    playButton_->setButtonCallback(guard([this] { play(); }));
    // Moves 20 px left of centre only when the list button has to fit beside it.
    const double playX = (WIDTH - PLAY_WIDTH) / 2.0 - (listButton_ ? 20 : 0);
    playButton_->x = playX;
    playButton_->y = HEIGHT - PLAY_HEIGHT - 12;
    add(playButton_);
    if (listButton_) {
        // Centred 100 px right of the panel's centre, as the play button is centred 20 px left of
        // it: the two stand side by side and the question mark clear of the panel's rim.
        listButton_->x = WIDTH / 2.0 + 100 - GachaLineupButton::WIDTH / 2.0;
        listButton_->y = HEIGHT - GachaLineupButton::HEIGHT - 22;
        listButton_->setup();
        add(listButton_);
    }
    refresh();
}

void GachaItemContainer::placeLabels()
{
    // The decision sprite stands for all three children here, as setup makes them together.
    if (!decisionSprite_)
        return;
    const std::string image = decisionImage();
    // The picture is reloaded only when the name changes; visibility is set on every call.
    if (image != shownDecision_) {
        shownDecision_ = image;
        if (const auto picture = loads_->get(image))
            decisionSprite_->load(*picture);
    }
    decisionSprite_->visible = decisionShown();
    timeCountPanel_->visible = gachaData_->countTimeEnabled(UserDataWrapper::wrapper);
    balloon_->visible = balloonShown();
}

// Repaints the balloon from the current data: the base picture below, and for a decision gacha the
// count in the strip above it and the end date on it.
void GachaItemContainer::drawBalloon()
{
    const auto base = loads_->get(balloonImage());
    // Without a base picture the canvas is 200 wide and 60 plus the strip high, so the texts still
    // have room.
    const int w = base ? base->width() : 200;
    const int h = (base ? base->height() : 60) + BALLOON_STRIP;
    plat::Bitmap canvas(w, h);
    if (base)
        gc::drawAt(canvas, *base, 0, BALLOON_STRIP);
    if (gachaData_->checkDecisionGacha()) {
        const int32_t left = gachaData_->getRemainingDecisionCount();
        if (left > 0) {
            auto ato = gc::text(GameSetting::getUIText("gacha.decision.ato"), 16, 200, DECISION_COUNT_COLOR,
                                plat::TextAlign::LEFT, gc::Glow::THICK);
            auto count = gc::text(std::to_string(left), 24, 200, DECISION_COUNT_COLOR, plat::TextAlign::LEFT,
                                  gc::Glow::THICK);
            auto kai = gc::text(GameSetting::getUIText("gacha.decision.kai"), 16, 200, DECISION_COUNT_COLOR,
                                plat::TextAlign::LEFT, gc::Glow::THICK);
            // The three pieces are measured first so that they end together 12 px from the right
            // edge: on a balloon 200 wide, widths of 30, 24 and 20 start at 114.
            double cursor = w - 12 - ato->textWidth() - count->textWidth() - kai->textWidth();
            gc::drawAt(canvas, *ato, cursor, 8);
            cursor += ato->textWidth();
            gc::drawAt(canvas, *count, cursor, 0);
            cursor += count->textWidth();
            gc::drawAt(canvas, *kai, cursor, 8);
        } else if (const auto lucky = loads_->get(LUCKY_SMALL)) {
            gc::drawAt(canvas, *lucky, w - 12 - lucky->width(), 0);
        }
        // A date longer than its 200 px (the Japanese one is) is set smaller rather than cut.
        const std::string end = gachaData_->getDecisionEndDateTime();
        // The field is 200 wide and starts at w - 212, so its right edge keeps the same 12 px
        // margin as the count.
        const auto until = gc::text(end, 16, 200, DECISION_END_COLOR, plat::TextAlign::RIGHT, gc::Glow::NONE);
        FitToRoom::shrinkText(*until, 200 - 2 * plat::TextField::GUTTER, 11);
        gc::drawAt(canvas, *until, w - 212, BALLOON_STRIP + 6);
    }
    balloon_->load(canvas);
    // Centred anew on each drawing, since the redraw and decision pictures may differ in width.
    balloon_->x = (WIDTH - w) / 2.0;
    balloon_->y = -56 - BALLOON_STRIP;
    balloon_->affect(zokr::ZoModel::AFFECTION_SWING);
}

void GachaItemContainer::refresh()
{
    // The play button exists from the constructor on but the reload button only after setup, hence
    // two separate exits.
    if (!playButton_)
        return;
    const bool ticket = isPlayTicket(*gachaData_, UserDataWrapper::wrapper);
    // -1 stands for a play without tickets; the last value is then the price instead of the number
    // of tickets.
    playButton_->refresh(ticket ? gachaData_->getNeedTicketId() : -1, gachaData_->getPlayNum(),
                         ticket ? gachaData_->getNeedTicket() : gachaData_->getPrice());
    if (!reloadButton_)
        return;
    if (gachaData_->getPictureIdLength() > 1)
        reloadButton_->revive();
    else
        reloadButton_->destroy();
}

void GachaItemContainer::update()
{
    // Comes before the children's update, so that they run after the gacha's time has been brought
    // forward.
    gachaData_->updateTime();
    ZoGroup::update();
    // A due time alone is not enough: updatePicture still turns the call away while a load or fade
    // is running.
    if (gachaData_->getPictureIdLength() > 1 && picture_ && Zo::now >= nextChangePictureTime_)
        updatePicture(gachaData_->getPictureId(pictureId_));
}

// Loads a picture and fades the old one out over it. Start, timer and reload button all come
// through here, and the lock lets one change run at a time, from the request to the end of its
// fade.
void GachaItemContainer::updatePicture(int32_t id)
{
    if (lockChangePicture_ || id == oldPictureId_)
        return;
    lockChangePicture_ = true;
    // Numbers this request; updateGachaData raises the counter to make a running one stale.
    const int32_t token = ++pictureToken_;
    RsrcManager::loadGachaPicture(id, guard([this, id, token](const RsrcManager::Picture& bitmap) {
        // The picture belongs to a list that has been replaced. The lock is left alone, since it
        // may now be held by the newer request.
        if (token != pictureToken_)
            return;
        // The next change is timed from the end of the fade, and only here does pictureId_ move
        // on, so an abandoned change does not skip a picture.
        auto finish = [this, id] {
            nextChangePictureTime_ = Zo::now + CHANGE_PICTURE_TIME;
            lockChangePicture_ = false;
            oldPictureId_ = id;
            ++pictureId_;
        };
        if (switchPicture_ && !switchPicture_->disposed && picture_) {
            // Nothing has been shown before the first picture, so the overlay keeps its blank
            // bitmap and that fade starts from empty.
            if (!shownPicture_.empty())
                switchPicture_->overwrite(shownPicture_);
            switchPicture_->visible = true;
            // Restores the full opacity that the previous fade took away.
            switchPicture_->setColor(1, 1, 1, 1);
            switchPicture_->affect(zokr::ZoModel::AFFECTION_ALPHA_INV_TIMER, CROSS_FADE_MS,
                                   guard([this, token, finish] {
                                       // The overlay is hidden even for a stale request; only the
                                       // slideshow's state depends on the token.
                                       switchPicture_->visible = false;
                                       if (token == pictureToken_)
                                           finish();
                                   }));
        } else {
            finish();
        }
        // The new picture goes in beneath at once, while the overlay still covers it with the old
        // one.
        if (picture_ && !picture_->disposed) {
            // A fresh canvas of fixed size, so a smaller picture leaves nothing of the last one
            // around it, and a failed load shows blank.
            plat::Bitmap canvas(PICTURE_WIDTH, PICTURE_HEIGHT);
            if (bitmap && !bitmap->empty())
                gc::drawAt(canvas, *bitmap, (PICTURE_WIDTH - bitmap->width()) / 2.0,
                           (PICTURE_HEIGHT - bitmap->height()) / 2.0);
            picture_->overwrite(canvas);
            // Kept as the source of the next fade's overlay.
            shownPicture_ = std::move(canvas);
        }
    }));
}

// Replaces the gacha's data, for example after a draw, without rebuilding the panel. The slideshow
// starts over only if the picture list differs; otherwise it carries on where it was.
void GachaItemContainer::updateGachaData(std::shared_ptr<GachaDataWrapper> newGacha)
{
    // Has to be compared before gachaData_ is replaced on the next line.
    const bool restart = !arrayEquals(gachaData_->getPictureIds(), newGacha->getPictureIds());
    gachaData_ = std::move(newGacha);
    if (restart && picture_) {
        pictureId_ = 0;
        // Without this reset, a new list beginning with the picture now on show would be turned
        // away as unchanged.
        oldPictureId_ = -1;
        // Lock and token go together: the lock is opened for the new list, and the raised token
        // keeps the old request from completing into it.
        lockChangePicture_ = false;
        ++pictureToken_;
        if (gachaData_->getPictureIdLength() > 0)
            updatePicture(gachaData_->getPictureId(0));
    }
    // Before setup there is nothing to bring up to date; setup will read the new data itself.
    if (timeCountPanel_) {
        timeCountPanel_->updateGachaData(gachaData_);
        placeLabels();
        if (gachaData_->checkDecisionGacha())
            drawBalloon();
    }
    updateFlag = true;
}

bool GachaItemContainer::isPlayable() const { return gachaData_->isPlayable(UserDataWrapper::wrapper); }
int32_t GachaItemContainer::getGachaID() const { return gachaData_->getGachaID(); }
int32_t GachaItemContainer::getSortIndex() const { return gachaData_->getSortIndex(); }

// Asks before checking anything; the balance and the box are looked at only after the player has
// chosen to run.
void GachaItemContainer::play()
{
    const auto& user = UserDataWrapper::wrapper;
    const bool ticket = isPlayTicket(*gachaData_, user);
    GachaConfirmDialog::show(gachaData_->getName(), ticket, gachaData_->getNeedTicketId(),
                             gachaData_->useOnlyChargeMetal(), ticket ? gachaData_->getNeedTicket() : gachaData_->getPrice(),
                             guard([this](int choice) {
                                 if (choice == 0)
                                     answerCheck();
                             }),
                             !ticket && gachaData_->typeGameMoney());
}

void GachaItemContainer::answerCheck()
{
    // Works out the payment again from the data at the time of the answer, not from what the
    // dialog showed.
    switch (playCheck(*gachaData_, UserDataWrapper::wrapper)) {
    case PlayCheck::BOX_FULL:
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("gacha.error.over"), {});
        return;
    case PlayCheck::SHORT_CHARGE_METAL:
        showLessMoney(LessMoneyArguments::TYPE_CHARGE_METAL, "less.charge.metal.desc.gacha", 3);
        return;
    case PlayCheck::SHORT_METAL:
        showLessMoney(LessMoneyArguments::TYPE_METAL, "less.metal.desc.gacha", 3);
        return;
    case PlayCheck::SHORT_MONEY:
        showLessMoney(LessMoneyArguments::TYPE_MONEY, "less.money.desc.gacha", 2);
        return;
    case PlayCheck::SHORT_TICKET: {
        // Title and text are chosen by ticket id: kind 2 reads less.ticket.desc.gacha.2 and
        // less.ticket.title.2.
        const std::string kind = std::to_string(gachaData_->getNeedTicketId());
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("less.ticket.desc.gacha." + kind), {},
                            GameSetting::getUIText("less.ticket.title." + kind));
        return;
    }
    // Nothing is deducted here; the draw itself is left to the callback.
    case PlayCheck::PLAY:
        if (callback_)
            callback_(gachaData_);
        return;
    }
}

void GachaItemContainer::showLessMoney(int32_t type, const std::string& key, int shopKind)
{
    LessMoneyArguments arguments;
    arguments.type = type;
    arguments.messageKey = key;
    // Choice 0 opens the shop of the given kind; any other answer does nothing more.
    arguments.answer = guard([this, shopKind](int choice) {
        if (choice == 0)
            openShop(shopKind);
    });
    ZoUtil::pushDialog(LESS_MONEY_DIALOG, arguments);
}

void GachaItemContainer::openShop(int kind)
{
    MetalShopArguments arguments;
    arguments.kind = kind;
    // Hands the owner's refresh to the shop, so that the screen can follow a changed balance.
    arguments.callback = refreshCallback_;
    ZoUtil::pushDialog(METAL_SHOP_DIALOG, arguments);
}

void GachaItemContainer::dispose()
{
    loads_->dispose();
    ZoGroup::dispose();
}

} // namespace tav
