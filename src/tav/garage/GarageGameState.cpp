/*
 * Ties the card list, deck slots, deck tabs, pager and coin panel to one shared player model,
 * UserDataWrapper::wrapper: a handler changes the model, then redraws the widgets that show the
 * change. The constructor builds the lists and starts the loads, isLoaded() tells when they are
 * finished, and create() then places the widgets and shows a pending notice. Moving robos between
 * slots touches the model alone until leave() sends the decks, while grade evolutions and notice
 * flags have requests of their own. Their replies arrive later, so the follow-up work sits in the
 * reply callbacks, and the move to the world map waits there too.
 */
#include "tav/garage/GarageGameState.h"

#include "tav/common/CommonRoboSprite.h"
#include "tav/common/NativeExtensions.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/DeckDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/LocalData.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/arguments/LessMoneyArguments.h"
#include "tav/data/arguments/MetalShopArguments.h"
#include "tav/data/compati/DeckData.h"
#include "tav/data/compati/GarageResultData.h"
#include "tav/data/compati/NoticeFlagData.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/garage/CardListContainer.h"
#include "tav/garage/CardListSortContainer.h"
#include "tav/garage/DeckListContainer.h"
#include "tav/garage/RoboCountPager.h"
#include "tav/garage/RoboGradeEvolutionDirect.h"
#include "tav/garage/RoboPanel.h"
#include "tav/garage/StockCardSprite.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/EvolutionDialog.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/HelpButton.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/MoneyPanel.h"
#include "tav/ui/NoticeDialog.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "platform/bitmap/Matrix2D.h"
#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoStateFactory.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <cmath>
#include <iostream>

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {

// Used twice in create(): to find the coin panel's left edge for the tab layout and to build the
// panel itself. Both need the same value, or the tabs no longer line up with the panel.
constexpr int MONEY_OFFSET = 24;

// Null when the player has no current deck, so callers test the result before use. It is looked up
// afresh on each call and follows a change of deck tab.
std::shared_ptr<DeckDataWrapper> currentDeck()
{
    auto& user = UserDataWrapper::wrapper;
    return user.getDeck(0) ? user.getDeckWrapper(0) : nullptr;
}

} // namespace

GarageGameState::GarageGameState()
    : loads_(std::make_shared<UiLoads>())
    , evoInfoGroup_(std::make_shared<zokr::ZoGroup>())
    , lightGroup_(std::make_shared<zokr::ZoGroup>())
    , lightOverGroup_(std::make_shared<zokr::ZoGroup>())
    , barGroup_(std::make_shared<zokr::ZoGroup>())
{
    Zo::sendGoogleAnalyticsScreenView("InGarage");
    persistentUpdate = true;
    RsrcManager::getInstance().finishLoading();
    // The back layer is the default for what the garage builds. create() raises it to the fore
    // layer only around single controls and puts the saved value back afterwards, because this
    // setting is global.
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
    const auto local = DataStorage::getLocalData();
    UserDataWrapper::wrapper.setCurrentPlanetId(local ? local->getCurrentPlanetId() : -1);

    // The page callback may run before create() has made the pager. pageChanged() therefore stores
    // the numbers in any case, and create() hands them to the pager at its end.
    cardList_ = std::make_shared<CardListContainer>(lightGroup_, lightOverGroup_, evoInfoGroup_, 0, 0, false, true,
                                                    guard([this](int index, int last) { pageChanged(index, last); }));
    deckList_ = std::make_shared<DeckListContainer>(
        0, 0, guard([this](const DeckRoboSprite::RoboPointer& robo) { deckRoboPressed(robo); }),
        guard([this](const DeckRoboSprite::RoboPointer& robo, int index, const std::shared_ptr<RoboDataWrapper>& data,
                     const std::function<void()>&, std::optional<int>) { deckRoboReleased(robo, index, data); }));
    deckBgGroup_ = std::make_shared<zokr::ZoGroup>();
    startBackground();
    sortTabs_ = std::make_shared<CardListSortContainer>();

    CardListContainer::Answers answers;
    answers.clicked = guard([this](StockCardSprite& card, double, double) {
        CommonUIDesc::playButtonSound();
        takeScreenShotBitMapData();
        openRoboPanel(card.robodata);
    });
    // Asks for the deck at the time of the call instead of capturing it, so after a deck switch it
    // is enough to refresh the cards.
    answers.isOrganized = [](int32_t key) {
        const auto deck = currentDeck();
        return deck && deck->existsRoboKey(key);
    };
    answers.enableOrganize = [](int32_t key) {
        const auto robo = UserDataWrapper::wrapper.getRoboWrapper(key);
        return robo && !robo->organizeDisabled();
    };
    // Captures copies of the two answers, since the struct itself is moved into the card list
    // below. A card can be dragged only if its robo is not yet in the current deck and may be
    // organized.
    answers.cardDragDisabled = [isOrganized = answers.isOrganized, enable = answers.enableOrganize](int32_t key) {
        return isOrganized(key) || !enable(key);
    };
    answers.cardClickDisabled = [](int32_t) { return false; };
    answers.isFavorite = [](int32_t key) {
        const auto robo = UserDataWrapper::wrapper.getRobo(key);
        return robo && robo->favorite >= 1;
    };
    answers.combineUsed = [](int32_t) { return -1; };
    answers.dragFinished
        = guard([this](zokr::ZoExtendedSprite& copy, StockCardSprite& card) { cardDragFinished(copy, card); });
    cardList_->init(std::move(answers), CardListSortContainer::getCurrentSortHandler());
    // create() fetches the picture under this same key, so the two strings must match.
    UiPorts::assetSource().loadLocaleUI("btn_back", loads_->into("btn_back"));
}

// The back button picture, both lists and the base state must all be ready, because create() uses
// each of them.
bool GarageGameState::isLoaded() const
{
    return loads_->done() && cardList_->isLoaded() && deckList_->isLoaded() && GarageBaseState::isLoaded();
}

void GarageGameState::create()
{
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    GarageBaseState::create();
    auto& model = UserDataWrapper::wrapper;

    {
        const int32_t saved = Zo::defaultDrawingLayer;
        Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
        back_ = std::make_shared<PictureButton>(ButtonPicture(loads_->get("btn_back")), 160, 50);
        Zo::defaultDrawingLayer = saved;
    }
    back_->x = 10;
    back_->y = 10;
    back_->setButtonCallback(guard([this] { leave(); }));
    add(back_);
    setHardwareBackKeyButton(back_);

    // The tabs end left of the coin panel, the last deck nearest it.
    const double panelLeft = Zo::width - MONEY_OFFSET - MoneyPanel::PANEL_WIDTH(MoneyPanel::TYPE_CASH);
    // Decks beyond the four labels get no tab; with fewer decks the row is shorter but still ends
    // at the same place on the right.
    const int decks = std::min<int>(model.getDeckSize(), int(DECK_LABELS.size()));
    for (int i = 0; i < decks; ++i) {
        const int32_t saved = Zo::defaultDrawingLayer;
        Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
        plat::Bitmap face(TAB_SIZE, TAB_SIZE);
        if (const auto icon = CommonUIDesc::builtIn("ico_deck3"); icon && !icon->bitmap.empty())
            gc::drawAt(face, icon->bitmap.scaled(TAB_SIZE, TAB_SIZE), 0, 0);
        else
            face = plat::Bitmap(TAB_SIZE, TAB_SIZE, 0xFF3A6070);
        auto letter = gc::text(28, TAB_SIZE, 0xFFFFFFFF, plat::TextAlign::CENTER, true, CommonUIDesc::titleFontName);
        UiTextFields::setText(*letter, DECK_LABELS[size_t(i)]);
        gc::place(face, *letter, DECK_LABELS[size_t(i)], 0, (TAB_SIZE - letter->textHeight()) / 2 - 2);
        // Counted from the right: with four decks the last tab starts at panelLeft - 67 and the
        // first at panelLeft - 67 - 3 * 54 = panelLeft - 229. A pitch of 54 with tabs 43 wide
        // leaves 11 px between them.
        auto tab = std::make_shared<zokr::ZoExtendedSprite>(panelLeft - 24 - TAB_SIZE - (decks - 1 - i) * TAB_PITCH, 8);
        tab->load(face);
        tab->mouseAccessible = true;
        tab->mouseReleasedCallback = guard([this, i](zokr::ZoExtendedSprite&, double, double) { selectDeck(i); });
        Zo::defaultDrawingLayer = saved;
        tabs_.push_back(tab);
        add(tab);
    }
    // recolorTabs() writes tabColors_ by tab index, so the vector must have its full size before
    // the first call.
    tabColors_.assign(tabs_.size(), OTHER_TAB_COLOR);
    recolorTabs();

    cardList_->x = 0;
    cardList_->y = Zo::height - CardListContainer::HEIGHT;
    add(cardList_);
    cardList_->setup();
    add(evoInfoGroup_);
    add(lightGroup_);
    add(lightOverGroup_);
    add(barGroup_);
    cardList_->initScrollBar(barGroup_);
    setupScroll();

    sortTabs_->x = Zo::width - 10 - CardListSortContainer::WIDTH;
    sortTabs_->y = cardList_->y + 23;
    add(sortTabs_);
    // The call marked fromInit is skipped, since the constructor already gave the card list the
    // current sort handler. Later calls sort again at the present scroll offset and then fit the
    // scroll bar anew.
    sortTabs_->setup(guard([this](CardListSortContainer::Comparator comparator, bool fromInit) {
        if (fromInit)
            return;
        cardList_->sortCardSprites(comparator, cardList_->getOffsetX());
        setupScroll();
    }));

    pager_ = RoboCountPager::make(cardList_->y, guard([this](bool previous) { cardList_->movePage(previous); }));
    add(pager_);
    updateStatus();

    add(deckBgGroup_);
    deckList_->setup(this);
    add(deckList_);

    money_ = std::make_shared<MoneyPanel>(MoneyPanel::TYPE_CASH, MONEY_OFFSET);
    moneyUpdated();
    NativeExtensions::hideAd();
    addLimitBadges();
    add(money_);
    // Passes on page numbers that pageChanged() may have stored while there was no pager yet.
    pager_->setPages(currentPageIndex_, maxPageNum_);

    // A value of 0 or more is a pending notice. It also holds back the leader tip in updateTips()
    // and decides in leave() whether a notice flag has to be settled first.
    notice_ = model.checkNotice(NoticeFlagData::TYPE_GARAGE);
    if (notice_ >= 0)
        NoticeDialog::show(notice_, NOTICE_DELAY_MS, nullptr);
    updateTips();
    checkAchievementRoboNum(model.hasRoboNum());
}

std::vector<std::string> GarageGameState::roboNumAchievements(int32_t owned)
{
    // The first band ends at 30 robos, so the second begins at 31.
    int level = 0;
    // Each threshold reached raises the level by one. For 50 owned robos 16, 31 and 50 are met, so
    // the level is 3 and the keys are robocollect_03, robocollect_02 and robocollect_01; below 16
    // the list is empty.
    for (int32_t from : {16, 31, 50, 80, 120})
        if (owned >= from)
            ++level;
    std::vector<std::string> keys;
    for (int i = level; i >= 1; --i)
        keys.push_back("robocollect_0" + std::to_string(i));
    return keys;
}

void GarageGameState::checkAchievementRoboNum(int32_t owned)
{
    // Reported on every visit; the platform ignores what it has already.
    for (const auto& key : roboNumAchievements(owned))
        NativeExtensions::unlockAchievement(key);
}

// Called from create() and again once the first robo notice is settled. An existing tip button
// makes a further call do nothing, so there is never a second one.
void GarageGameState::updateTips()
{
    if (notice_ >= 0 || tipButton_)
        return;
    const auto leader = deckList_ ? deckList_->getDeckRoboSprite(0) : nullptr;
    if (!leader)
        return;
    auto& model = UserDataWrapper::wrapper;
    tipState_ = model.getNoticeFlag(NoticeFlagData::NOTICE_LEADER_TIPS);
    // Stays in scope to the end of the method, so it covers the balloon as well as the button.
    ForeDrawingLayer fore;
    tipButton_ = std::make_shared<HelpButton>(std::nullopt, std::nullopt, guard([this] { showTip(); }));
    tipButton_->x = leader->globalX() + 25;
    tipButton_->y = leader->globalY() + 95;
    add(tipButton_);
    // A tip already read keeps its button, so it can be opened again, but gets no balloon.
    if (tipState_ == NoticeFlagData::FLAG_DONE)
        return;
    const auto picture = CommonUIDesc::builtIn("mat_balloon_tips");
    // With the 150 by 64 fallback the balloon starts 150 - 12 = 138 px left of the button's x and
    // 64 - 12 = 52 px above its y; a picture of another size shifts both by its own measures.
    const plat::Bitmap face = picture && !picture->bitmap.empty() ? picture->bitmap : plat::Bitmap(150, 64, 0xEEFFFFFF);
    // Its bottom right corner overlaps the button by 12 px both ways.
    tipBalloon_ = std::make_shared<zokr::ZoExtendedSprite>(tipButton_->x + 12 - face.width(), tipButton_->y + 12 - face.height());
    tipBalloon_->load(face);
    tipBalloon_->affect(zokr::ZoModel::AFFECTION_SWING_LARGE);
    add(tipBalloon_);
    tipButton_->relateMouseHandler(tipBalloon_);
}

bool GarageGameState::showsTipBalloon() const { return tipBalloon_ && tipBalloon_->exists && tipBalloon_->parent(); }

// The balloon goes at the first press, before the notice is read. The flag is sent only from the
// notice's callback, and not again once tipState_ says done.
void GarageGameState::showTip()
{
    if (tipBalloon_) {
        remove(tipBalloon_);
        tipBalloon_->dispose();
        tipBalloon_.reset();
    }
    NoticeDialog::show(NoticeFlagData::NOTICE_LEADER_TIPS, 0, guard([this] {
        if (tipState_ == NoticeFlagData::FLAG_DONE)
            return;
        const int32_t index = NoticeFlagData::NOTICE_LEADER_TIPS;
        HttpConnector::main().sendRequest(
            StrellPacketUtil::createWithInt(ServletConstants::PACKET_NOTICE_SET,
                                            std::vector<int32_t>{index, NoticeFlagData::FLAG_DONE}),
            guard([this, index](const Value&) {
                // The model and tipState_ change only when the server has answered. Without an
                // answer the tip still counts as unread, and reading it again sends the flag
                // again.
                UserDataWrapper::wrapper.setNoticeFlag(index, NoticeFlagData::TYPE_NONE, NoticeFlagData::FLAG_DONE);
                tipState_ = NoticeFlagData::FLAG_DONE;
            }));
    }));
}

// Unlike showTip(), this sets the flag in the model first and sends the value the model returns.
// The follow-up step runs only from the reply, so a caller can rely on the server having answered;
// an empty one is allowed.
void GarageGameState::settleNotice(int32_t index, std::function<void()> then)
{
    const int32_t flag = UserDataWrapper::wrapper.setNoticeFlag(index, NoticeFlagData::TYPE_NONE, NoticeFlagData::FLAG_DONE);
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_NOTICE_SET, std::vector<int32_t>{index, flag}),
        guard([then = std::move(then)](const Value&) {
            if (then)
                then();
        }));
}

// Runs after each successful card drop and acts only while the first robo notice is pending and
// the current deck holds at least three robos.
void GarageGameState::checkFirstRobo()
{
    const auto deck = currentDeck();
    if (notice_ != NoticeFlagData::NOTICE_FIRST_ROBO_GET || !deck || deck->countRobos() < 3)
        return;
    settleNotice(NoticeFlagData::NOTICE_FIRST_ROBO_GET, guard([this] {
        // Must be cleared before updateTips(), which returns early while a notice is pending.
        notice_ = -1;
        updateTips();
    }));
}

void GarageGameState::setupScroll() { cardList_->setupScrollBar(); }

void GarageGameState::addLimitBadges()
{
    auto& model = UserDataWrapper::wrapper;
    const int32_t costLimit = int32_t(model.getCardCostLimit());
    const auto local = DataStorage::getLocalData();
    // Without local data the badge falls back to planet 1, while the constructor then sets the
    // model's planet to -1. If no planet is found the level limit is 0 and its badge is left out.
    const auto planet = PlanetDefWrapper::getPlanetData(local ? local->getCurrentPlanetId() : 1);
    const int32_t levelLimit = planet ? planet->getLimitedLevel() : 0;
    auto badge = [this](const char* label, int32_t value, int w, double x, const char* help) {
        const int32_t saved = Zo::defaultDrawingLayer;
        Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
        plat::Bitmap face = gc::frame("mat_black", 8, w, 38);
        if (face.empty())
            face = plat::Bitmap(w, 38, 0xB0000000);
        // The label is wrapped in a string because comparing two char pointers would compare
        // addresses, not text.
        const bool small = GameSetting::getRuleLocale() == "pt" && std::string(label) == "garage.cost.limit.label";
        auto caption = gc::text(small ? 19 : 21, w - 90, 0xFFFFFFFF);
        gc::place(face, *caption, GameSetting::getUIText(label), 30, (38 - caption->textHeight()) / 2 - 2);
        // The number is right-aligned in a box of 80 px starting at w - 90, which leaves a margin
        // of 10 px. On the cost badge, 280 wide, that box runs from 190 to 270.
        auto number = gc::text(22, 80, LIMIT_VALUE_COLOR, plat::TextAlign::RIGHT, true, CommonUIDesc::numberFontName);
        gc::place(face, *number, std::to_string(value), w - 90, (38 - number->textHeight()) / 2 - 2);
        auto sprite = std::make_shared<zokr::ZoSprite>(x, 12);
        sprite->load(face);
        add(sprite);
        auto button = std::make_shared<HelpButton>(std::string(help));
        // Centres the help button on a point 4 px right of and 4 px below the badge's top left
        // corner, whatever the button's size.
        button->x = x + 4 - HelpButton::SIZE / 2.0;
        button->y = 12 + 4 - HelpButton::SIZE / 2.0;
        add(button);
        Zo::defaultDrawingLayer = saved;
        return sprite;
    };
    // The cost badge ends at 176 + 280 = 456, and the level badge starts at 461. The positions are
    // fixed, so the level badge does not move up when the cost badge is absent.
    if (costLimit > 0)
        costBadge_ = badge("garage.cost.limit.label", costLimit, 280, 176, "garage.help.costlimit");
    if (levelLimit > 0)
        levelBadge_ = badge("garage.level.limit.label", levelLimit, 220, 461, "garage.help.levellimit");
}

// tabColors_ repeats what each sprite was given so that tabColors() can report it. A current deck
// without a tab leaves every tab in the dim colour.
void GarageGameState::recolorTabs()
{
    const int current = UserDataWrapper::wrapper.getCurrentDeckIndex(0);
    for (size_t i = 0; i < tabs_.size(); ++i) {
        tabColors_[i] = int(i) == current ? CURRENT_TAB_COLOR : OTHER_TAB_COLOR;
        tabs_[i]->color(tabColors_[i]);
    }
}

void GarageGameState::selectDeck(int index)
{
    auto& model = UserDataWrapper::wrapper;
    if (index == model.getCurrentDeckIndex(0))
        return;
    ButtonBase::playSound(ButtonBase::TYPE_PUSH);
    // The index has to change before the calls below, which redraw the tabs, the count, the cards
    // and the slots for the newly chosen deck. Pressing the current tab never gets here and makes
    // no sound.
    model.setCurrentDeckIndex(0, index);
    recolorTabs();
    updateStatus();
    cardList_->refreshCards();
    deckList_->updateDeckRoboSprites();
}

void GarageGameState::updateStatus()
{
    if (pager_)
        pager_->updateCount();
}

int32_t GarageGameState::shownRoboCount() const
{
    return pager_ ? pager_->shownCount() : UserDataWrapper::wrapper.hasRoboNum();
}

uint32_t GarageGameState::roboCountColor() const { return pager_ ? pager_->countColor() : 0xFFFFFFFF; }

// Call this and previousPageButton() only after create() has made the pager.
const std::shared_ptr<PictureButton>& GarageGameState::nextPageButton() const { return pager_->nextPageButton(); }

const std::shared_ptr<PictureButton>& GarageGameState::previousPageButton() const
{
    return pager_->previousPageButton();
}

void GarageGameState::moneyUpdated()
{
    if (money_)
        money_->setValue(UserDataWrapper::wrapper.getMoney());
}

void GarageGameState::pageChanged(int index, int lastIndex)
{
    // The list counts pages from 0 and the pager from 1: index 0 with last index 2 is shown as
    // page 1 of 3.
    currentPageIndex_ = index + 1;
    maxPageNum_ = lastIndex + 1;
    if (pager_)
        pager_->setPages(currentPageIndex_, maxPageNum_);
    // The bar group gets a parent when create() adds it. Before that the scroll bar has not been
    // set up, and page changes leave it alone.
    if (barGroup_->parent())
        setupScroll();
}

bool GarageGameState::pageControlsShown() const { return pager_ && pager_->pageControlsShown(); }

void GarageGameState::openRoboPanel(const std::shared_ptr<RoboDataWrapper>& robo)
{
    if (!robo)
        return;
    RoboPanel::Arguments arguments;
    arguments.robo = robo;
    arguments.limitEnabled = true;
    // Lets the detail screen step to other robos by way of the card list on this screen.
    arguments.nextRoboFunc = RoboPanel::stepsThrough(cardList_);
    arguments.processRoboSell = guard([this](const std::shared_ptr<RoboDataWrapper>& sold) { processRoboSell(sold); });
    arguments.processGradeEvolution
        = guard([this](const std::shared_ptr<RoboDataWrapper>& evolved) { processGradeEvolution(evolved); });
    arguments.favoriteCallback = guard([this](int32_t key) { cardList_->refreshCard(key); });
    RoboPanel::show(std::move(arguments));
}

void GarageGameState::cardDragFinished(zokr::ZoExtendedSprite& copy, StockCardSprite& card)
{
    // A negative slot means the card was dropped outside the deck, and the drop then changes
    // nothing.
    const int slot = deckList_->moveIndex(copy);
    const auto deck = currentDeck();
    if (slot < 0 || !deck || !card.robodata)
        return;
    // Read before addRoboKey() overwrites the slot. The robo pushed out needs its card refreshed
    // too, since it can be dragged again; key 0 means the slot was empty.
    const int32_t before = deck->getRoboKey(slot);
    const int32_t key = card.robodata->uniqueKey();
    // A refused robo leaves the deck as it was, so there is no redraw and no sound.
    if (!deck->addRoboKey(key, slot))
        return;
    deckList_->updateDeckRoboSprites();
    if (before != 0)
        cardList_->refreshCard(before);
    cardList_->refreshCard(key);
    updateStatus();
    SoundEffectDesc::play("open");
    checkFirstRobo();
}

void GarageGameState::deckRoboPressed(const DeckRoboSprite::RoboPointer& robo)
{
    if (!robo)
        return;
    // Keeps the card list from swiping along with the drag. deckRoboReleased() turns swiping on
    // again after it has dealt with the drop.
    cardList_->disableSwipe();
    robo->enableMouseDrag();
}

void GarageGameState::deckRoboReleased(const DeckRoboSprite::RoboPointer& pressed, int index,
                                       const std::shared_ptr<RoboDataWrapper>& shown)
{
    // Held here: redrawing the slots replaces the slot's own sprite and record.
    const DeckRoboSprite::RoboPointer robo = pressed;
    const std::shared_ptr<RoboDataWrapper> data = shown;
    if (!robo || !robo->mouseDraggable || !data)
        return;
    // Read before the slots are redrawn. A press that was not cancelled by movement counts as a
    // tap and opens the detail screen at the end.
    const bool tap = !robo->canceledAfterPressed;
    const int target = deckList_->moveIndex(*robo);
    const auto deck = currentDeck();
    const int32_t key = data->uniqueKey();
    // There are three outcomes. A robo from slot 2 dropped on slot 5 is placed there by
    // replaceRoboKey(); dropped outside the slots, it leaves the deck and its card is refreshed;
    // dropped back on slot 2, it only has its slot redrawn, which puts the sprite back in place.
    if (deck && target >= 0 && target != index) {
        if (deck->replaceRoboKey(key, target)) {
            deckList_->updateDeckRoboSprites();
            SoundEffectDesc::play("open");
        }
    } else if (deck && target < 0) {
        if (deck->removeRoboKey(key)) {
            cardList_->refreshCard(key);
            updateStatus();
            deckList_->updateDeckRoboSprites();
            SoundEffectDesc::play("remove");
        }
    } else {
        deckList_->updateDeckRoboSprites();
    }
    cardList_->enableSwipe();
    robo->disableMouseDrag();
    robo->mouseDraggable = false;
    if (tap) {
        deckList_->updateDeckRoboSprites();
        CommonUIDesc::playButtonSound();
        openRoboPanel(data);
    }
}

void GarageGameState::processRoboSell(const std::shared_ptr<RoboDataWrapper>& robo)
{
    // The callback brings the rest of the screen up to date after a sale: the coins, the robo
    // count, the deck slots and the scroll bar.
    sellRobo(robo, cardList_, [this](int32_t) {
        moneyUpdated();
        updateStatus();
        deckList_->updateDeckRoboSprites();
        setupScroll();
    });
}

void GarageGameState::processGradeEvolution(const std::shared_ptr<RoboDataWrapper>& robo)
{
    auto& model = UserDataWrapper::wrapper;
    if (!robo || robo->organizeDisabled() || !model.hasRobo(robo->uniqueKey()))
        return;
    const int32_t cost = robo->getEvolutionExpenseMoney();
    // Having exactly the cost is enough. With less, nothing is sent; answer 0 in the dialog leads
    // to the coin shop, and after a purchase only the coins are redrawn, so the player starts the
    // evolution again.
    if (cost > model.getMoney()) {
        ZoUtil::pushDialog(LESS_MONEY_DIALOG,
                           LessMoneyArguments{LessMoneyArguments::TYPE_MONEY, "less.money.desc.gradeevolution",
                                              guard([this](int answer) {
                                                  if (answer == 0)
                                                      ZoUtil::pushDialog(METAL_SHOP_DIALOG,
                                                                         MetalShopArguments{SHOP_MONEY, guard([this] { moneyUpdated(); }), {}});
                                              })});
        return;
    }
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_EVOLUTION, std::vector<int32_t>{robo->uniqueKey()}),
        guard([this, robo, cost](const Value& reply) { gradeEvolved(robo, reply, cost); }));
}

void GarageGameState::gradeEvolved(const std::shared_ptr<RoboDataWrapper>& robo, const Value& reply, int32_t cost)
{
    auto& model = UserDataWrapper::wrapper;
    // A resent answer finds the robo gone and pays nothing again.
    if (!model.hasRobo(robo->uniqueKey()))
        return;
    // [flag, the robo before, the robo after]; the flag may come as a list of its one int.
    if (!reply.isList() || reply.asList().size() < 3)
        throw ResponseMismatchError("the grade evolution reply is " + ResponseMismatchError::describe(reply));
    const auto& parts = reply.asList();
    const Value* flagValue = &parts[0];
    // Accepts both [1, before, after] and [[1], before, after]. An empty list stays as it is and
    // fails the number check below.
    if (flagValue->isList() && !flagValue->asList().empty())
        flagValue = &flagValue->asList()[0];
    const auto before = parts[1].recordAs<RoboData>();
    const auto after = parts[2].recordAs<RoboData>();
    // The whole reply is checked before the model is touched, so a malformed one changes neither
    // robos nor coins.
    if (!flagValue->isNumber() || !before || !after || !GameSetting::getRoboDef(after->roboId))
        throw ResponseMismatchError("the grade evolution reply is " + ResponseMismatchError::describe(reply));
    const int32_t flag = int32_t(flagValue->asNumber());
    const int32_t evolvedAway = robo->uniqueKey();

    // Flag 1 means that a robo the player already holds was raised; otherwise the result is a new
    // robo. Either way the robo that was used up is removed in gradeEvolutionShown().
    if (flag == 1) {
        // The robo the server raised is the one its answer names; the first of the kind is only
        // a guess, taken when the named robo is not held here.
        std::shared_ptr<RoboData> raised = model.getRobo(after->uniqueKey);
        // Both the key and the kind must match before the held record takes over the new values.
        // It is changed in place and keeps its key, which the card list uses to find its card.
        if (raised && raised->roboId == after->roboId) {
            raised->evolutionGrade = after->evolutionGrade;
            raised->level = after->level;
            raised->exp = after->exp;
            raised->appearNum = after->appearNum;
        } else {
            raised = model.roboEvolution(robo->getGradeEvolutionRoboId());
        }
        const int32_t shownKey = raised ? raised->uniqueKey : after->uniqueKey;
        Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
        EvolutionDialog::show({before}, {after}, {1}, guard([this, evolvedAway, shownKey] {
            gradeEvolutionShown(evolvedAway, shownKey, false);
        }));
    } else {
        // Has to be in the model before the animation ends, because gradeEvolutionShown() then
        // adds a card for this key.
        model.addRobo(after);
        RoboGradeEvolutionDirect::show(std::make_shared<RoboDataWrapper>(after), guard([this, evolvedAway, key = after->uniqueKey] {
            gradeEvolutionShown(evolvedAway, key, true);
        }));
    }
    // The coins are taken off as soon as the reply is accepted, whereas the used robo and its card
    // stay until the animation has been shown.
    model.addMoney(-cost);
    moneyUpdated();
}

void GarageGameState::gradeEvolutionShown(int32_t evolvedAway, int32_t shownKey, bool newRobo)
{
    auto& model = UserDataWrapper::wrapper;
    const auto comparator = CardListSortContainer::getCurrentSortHandler();
    // The card goes first, while the model still has the robo's record, and the count is updated
    // after both are gone.
    cardList_->removeCard(evolvedAway, comparator);
    model.removeRobo(evolvedAway);
    updateStatus();
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
    if (newRobo) {
        // Taken before the new card is added, so that the sort can return the list to where the
        // player had scrolled.
        const int offset = cardList_->getScrollPosX();
        cardList_->addCard(shownKey, lightGroup_, lightOverGroup_, true);
        deckList_->updateDeckRoboSprites();
        cardList_->sortCardSprites(comparator, offset, true);
    } else {
        // A raised robo keeps its card, which is redrawn with the new values. The deck slots are
        // redrawn as well, as the robo may be in the deck.
        cardList_->redrawCard(shownKey);
        cardList_->refreshCard(shownKey);
        deckList_->updateDeckRoboSprites();
        cardList_->sortCardSprites(comparator, cardList_->getOffsetX(), true);
    }
    setupScroll();
}

void GarageGameState::clearSlots(const Value& reply)
{
    if (!reply.isList())
        return;
    auto& model = UserDataWrapper::wrapper;
    for (const auto& v : reply.asList()) {
        // An entry that is not a number is skipped without giving up the rest of the list.
        if (!v.isNumber())
            continue;
        const int32_t value = int32_t(v.asNumber());
        // Needed before the division: -1 / 8 is 0 in C++, so a negative entry would otherwise pick
        // deck 0 with a negative slot.
        if (value < 0)
            continue;
        // With 8 slots per deck, 19 means deck 2 and slot 3, both counted from 0. Entries for
        // decks the player does not have are skipped.
        const int32_t deckIndex = value / SLOTS_PER_DECK;
        if (deckIndex >= model.getDeckSize() || !model.getDeck(0, deckIndex))
            continue;
        if (auto deck = model.getDeckWrapper(0, deckIndex))
            deck->removeRoboIdx(value % SLOTS_PER_DECK);
    }
}

void GarageGameState::leave()
{
    if (leaving_)
        return;
    ZoUtil::prepareSwitchState();
    auto& model = UserDataWrapper::wrapper;
    if (!model.getCurrentLeaderRobo()) {
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("garage.caution.leader"), nullptr);
        return;
    }
    // Set only after the leader check, so the player can choose a leader and press back again.
    // From here on further presses are ignored and the decks are sent once.
    leaving_ = true;
    auto result = std::make_shared<GarageResultData>();
    result->currentDeckIndex = model.getCurrentDeckIndex(0);
    // Every deck is sent, not just the current one, since the tabs let the player edit several in
    // one visit.
    result->decks = model.getDeckList();
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithObject(ServletConstants::PACKET_FINISH_GARAGE, Value::record(result)),
        guard([this](const Value& reply) {
            // Comes first so that the robo counts and slots tested below no longer include what
            // the server had emptied.
            clearSlots(reply);
            // The notices leaving settles go out before the switch.
            const auto deck = currentDeck();
            // The first robo notice needs three robos in the deck, the deck expansion notice a
            // robo in slot 4, the fifth one. If its condition is not met, the notice stays
            // unsettled and the switch happens at once.
            if (notice_ == NoticeFlagData::NOTICE_FIRST_ROBO_GET && deck && deck->countRobos() >= 3)
                settleNotice(notice_, [] { switchToWorld(); });
            else if (notice_ == NoticeFlagData::NOTICE_DECK_EXPANSION && deck && deck->getRoboKey(4) != 0)
                settleNotice(notice_, [] { switchToWorld(); });
            else
                switchToWorld();
        }));
}

void GarageGameState::switchToWorld()
{
    setFullDispose();
    // Created by name, so the garage needs no header of the world map. A null result is logged,
    // and no switch takes place.
    auto world = zokr::ZoStateFactory::create(WORLD_STATE);
    if (!world) {
        std::cerr << "the garage has no world map to go back to\n";
        return;
    }
    ZoUtil::switchStatePathBlank(world);
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
}

void GarageGameState::dispose()
{
    loads_->dispose();
    GarageBaseState::dispose();
    // Undoes the planet the constructor set in the shared model, which lives on after this screen.
    UserDataWrapper::wrapper.setCurrentPlanetId(-1);
}

} // namespace tav
