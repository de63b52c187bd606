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
#include "tav/data/compati/DeckData.h"
#include "tav/data/compati/GarageResultData.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/garage/CardListContainer.h"
#include "tav/garage/CardListSortContainer.h"
#include "tav/garage/DeckListContainer.h"
#include "tav/ui/DialogCanvas.h"
#include "tav/garage/RoboPanel.h"
#include "tav/garage/StockCardSprite.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/HelpButton.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/MoneyPanel.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "platform/bitmap/Matrix2D.h"
#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoStateFactory.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <cmath>
#include <iostream>

namespace tav {

using zokr::Zo;
namespace gc = dialogcanvas;

namespace {

constexpr int MONEY_OFFSET = 24;
constexpr int PAGE_BUTTON_SIZE = 29;

plat::Bitmap textBitmap(const std::string& value, const std::string& font, double size, uint32_t color)
{
    auto field = gc::text(size, 600, color, plat::TextAlign::LEFT, true, font);
    UiTextFields::setText(*field, value);
    const int w = int(std::ceil(field->textWidth())) + 8;
    const int h = int(std::ceil(field->textHeight())) + 8;
    plat::Bitmap canvas(std::max(w, 1), std::max(h, 1));
    field->setPosition(2, 2);
    field->drawOnto(canvas);
    return canvas;
}

std::shared_ptr<DeckDataWrapper> currentDeck()
{
    auto& user = UserDataWrapper::wrapper;
    return user.getDeck(0) ? user.getDeckWrapper(0) : nullptr;
}

std::shared_ptr<PictureButton> pageButton(bool previous)
{
    const auto arrow = CommonUIDesc::builtIn("cg_arrow4");
    plat::Bitmap face(PAGE_BUTTON_SIZE, PAGE_BUTTON_SIZE);
    if (arrow && !arrow->bitmap.empty()) {
        const plat::Bitmap half = arrow->bitmap.scaled(std::max(1, arrow->bitmap.width() / 2),
                                                        std::max(1, arrow->bitmap.height() / 2));
        const double x = (PAGE_BUTTON_SIZE - half.width()) / 2.0;
        const double y = (PAGE_BUTTON_SIZE - half.height()) / 2.0;
        if (previous)
            face.draw(half, plat::Matrix2D{-1, 0, 0, 1, x + half.width(), y});
        else
            gc::drawAt(face, half, x, y);
    }
    return std::make_shared<PictureButton>(ButtonPicture(face), PAGE_BUTTON_SIZE, PAGE_BUTTON_SIZE);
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
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
    const auto local = DataStorage::getLocalData();
    UserDataWrapper::wrapper.setCurrentPlanetId(local ? local->getCurrentPlanetId() : -1);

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
    answers.isOrganized = [](int32_t key) {
        const auto deck = currentDeck();
        return deck && deck->existsRoboKey(key);
    };
    answers.enableOrganize = [](int32_t key) {
        const auto robo = UserDataWrapper::wrapper.getRoboWrapper(key);
        return robo && !robo->organizeDisabled();
    };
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
    UiPorts::assetSource().loadLocaleUI("btn_back", loads_->into("btn_back"));
}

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
        auto tab = std::make_shared<zokr::ZoExtendedSprite>(panelLeft - 24 - TAB_SIZE - (decks - 1 - i) * TAB_PITCH, 8);
        tab->load(face);
        tab->mouseAccessible = true;
        tab->mouseReleasedCallback = guard([this, i](zokr::ZoExtendedSprite&, double, double) { selectDeck(i); });
        Zo::defaultDrawingLayer = saved;
        tabs_.push_back(tab);
        add(tab);
    }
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
    sortTabs_->setup(guard([this](CardListSortContainer::Comparator comparator, bool fromInit) {
        if (fromInit)
            return;
        cardList_->sortCardSprites(comparator, cardList_->getOffsetX());
        setupScroll();
    }));

    if (const auto icon = CommonUIDesc::builtIn("ico_robo"); icon && !icon->bitmap.empty()) {
        auto robo = std::make_shared<zokr::ZoSprite>(18, cardList_->y + 23);
        robo->load(icon->bitmap);
        add(robo);
    }
    count_ = std::make_shared<zokr::ZoSprite>(70, cardList_->y + 18);
    add(count_);
    updateStatus();

    add(deckBgGroup_);
    deckList_->setup(this);
    add(deckList_);

    money_ = std::make_shared<MoneyPanel>(MoneyPanel::TYPE_CASH, MONEY_OFFSET);
    moneyUpdated();
    NativeExtensions::hideAd();
    addLimitBadges();
    add(money_);
    drawPageLabel();
}

void GarageGameState::setupScroll() { cardList_->setupScrollBar(); }

void GarageGameState::addLimitBadges()
{
    auto& model = UserDataWrapper::wrapper;
    const int32_t costLimit = int32_t(model.getCardCostLimit());
    const auto local = DataStorage::getLocalData();
    const auto planet = PlanetDefWrapper::getPlanetData(local ? local->getCurrentPlanetId() : 1);
    const int32_t levelLimit = planet ? planet->getLimitedLevel() : 0;
    auto badge = [this](const char* label, int32_t value, int w, double x, const char* help) {
        const int32_t saved = Zo::defaultDrawingLayer;
        Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
        plat::Bitmap face = gc::frame("mat_black", 8, w, 38);
        if (face.empty())
            face = plat::Bitmap(w, 38, 0xB0000000);
        const bool small = GameSetting::getRuleLocale() == "pt" && std::string(label) == "garage.cost.limit.label";
        auto caption = gc::text(small ? 19 : 21, w - 90, 0xFFFFFFFF);
        gc::place(face, *caption, GameSetting::getUIText(label), 30, (38 - caption->textHeight()) / 2 - 2);
        auto number = gc::text(22, 80, LIMIT_VALUE_COLOR, plat::TextAlign::RIGHT, true, CommonUIDesc::numberFontName);
        gc::place(face, *number, std::to_string(value), w - 90, (38 - number->textHeight()) / 2 - 2);
        auto sprite = std::make_shared<zokr::ZoSprite>(x, 12);
        sprite->load(face);
        add(sprite);
        auto button = std::make_shared<HelpButton>(std::string(help));
        button->x = x + 4 - HelpButton::SIZE / 2.0;
        button->y = 12 + 4 - HelpButton::SIZE / 2.0;
        add(button);
        Zo::defaultDrawingLayer = saved;
        return sprite;
    };
    if (costLimit > 0)
        costBadge_ = badge("garage.cost.limit.label", costLimit, 280, 176, "garage.help.costlimit");
    if (levelLimit > 0)
        levelBadge_ = badge("garage.level.limit.label", levelLimit, 220, 461, "garage.help.levellimit");
}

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
    model.setCurrentDeckIndex(0, index);
    recolorTabs();
    updateStatus();
    cardList_->refreshCards();
    deckList_->updateDeckRoboSprites();
}

void GarageGameState::updateStatus()
{
    auto& model = UserDataWrapper::wrapper;
    shownCount_ = model.hasRoboNum();
    countColor_ = model.isMaxRobos() ? OVER_CAPACITY_COLOR : 0xFFFFFFFF;
    if (!count_)
        return;
    const plat::Bitmap number = textBitmap(std::to_string(shownCount_), CommonUIDesc::titleFontName, 36, countColor_);
    const plat::Bitmap rest
        = textBitmap(" / " + std::to_string(model.getMaxRoboNum()), CommonUIDesc::titleFontName, 36, 0xFFFFFFFF);
    plat::Bitmap canvas(number.width() + rest.width(), std::max(number.height(), rest.height()));
    gc::drawAt(canvas, number, 0, 0);
    gc::drawAt(canvas, rest, number.width() - 6, 0);
    count_->load(canvas);
    pageControlsX_ = count_->x + canvas.width();
    drawPageLabel();
}

void GarageGameState::moneyUpdated()
{
    if (money_)
        money_->setValue(UserDataWrapper::wrapper.getMoney());
}

void GarageGameState::pageChanged(int index, int lastIndex)
{
    currentPageIndex_ = index + 1;
    maxPageNum_ = lastIndex + 1;
    drawPageLabel();
    if (barGroup_->parent())
        setupScroll();
}

bool GarageGameState::pageControlsShown() const
{
    return pageLabel_ && pageLabel_->exists && nextPage_ && nextPage_->exists;
}

void GarageGameState::drawPageLabel()
{
    if (!count_)
        return;
    const bool shown = maxPageNum_ > 1;
    if (!previousPage_) {
        previousPage_ = pageButton(true);
        previousPage_->setButtonCallback(guard([this] { cardList_->movePage(true); }));
        add(previousPage_);
        pageLabel_ = std::make_shared<zokr::ZoSprite>(0, 0);
        add(pageLabel_);
        nextPage_ = pageButton(false);
        nextPage_->setButtonCallback(guard([this] { cardList_->movePage(false); }));
        add(nextPage_);
    }
    const double y = count_->y + 8;
    previousPage_->x = pageControlsX_ + 2;
    previousPage_->y = y;
    const plat::Bitmap label = textBitmap(std::to_string(currentPageIndex_) + " / " + std::to_string(maxPageNum_),
                                          CommonUIDesc::titleFontName, 18, 0xFFFFFFFF);
    pageLabel_->load(label);
    pageLabel_->x = pageControlsX_ + 28 + 8;
    pageLabel_->y = y + (PAGE_BUTTON_SIZE - label.height()) / 2.0;
    nextPage_->x = pageLabel_->x + label.width();
    nextPage_->y = y;
    for (const auto& part : {std::static_pointer_cast<zokr::ZoEntity>(previousPage_),
                             std::static_pointer_cast<zokr::ZoEntity>(pageLabel_),
                             std::static_pointer_cast<zokr::ZoEntity>(nextPage_)})
        shown ? part->revive() : part->destroy();
}

void GarageGameState::openRoboPanel(const std::shared_ptr<RoboDataWrapper>& robo)
{
    if (!robo)
        return;
    RoboPanel::Arguments arguments;
    arguments.robo = robo;
    arguments.limitEnabled = true;
    arguments.nextRoboFunc = [weak = std::weak_ptr<CardListContainer>(cardList_)](const RoboDataWrapper& shown,
                                                                                bool previous) {
        const auto list = weak.lock();
        return list && !list->disposed ? list->chooseNextCard(shown, previous) : nullptr;
    };
    arguments.processRoboSell = guard([this](const std::shared_ptr<RoboDataWrapper>& sold) { processRoboSell(sold); });
    arguments.favoriteCallback = guard([this](int32_t key) { cardList_->refreshCard(key); });
    RoboPanel::show(std::move(arguments));
}

void GarageGameState::cardDragFinished(zokr::ZoExtendedSprite& copy, StockCardSprite& card)
{
    const int slot = deckList_->moveIndex(copy);
    const auto deck = currentDeck();
    if (slot < 0 || !deck || !card.robodata)
        return;
    const int32_t before = deck->getRoboKey(slot);
    const int32_t key = card.robodata->uniqueKey();
    if (!deck->addRoboKey(key, slot))
        return;
    deckList_->updateDeckRoboSprites();
    if (before != 0)
        cardList_->refreshCard(before);
    cardList_->refreshCard(key);
    updateStatus();
    SoundEffectDesc::play("open");
}

void GarageGameState::deckRoboPressed(const DeckRoboSprite::RoboPointer& robo)
{
    if (!robo)
        return;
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
    const bool tap = !robo->canceledAfterPressed;
    const int target = deckList_->moveIndex(*robo);
    const auto deck = currentDeck();
    const int32_t key = data->uniqueKey();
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
    auto& model = UserDataWrapper::wrapper;
    if (!robo || !model.hasRobo(robo->uniqueKey()))
        return;
    const int32_t key = robo->uniqueKey();
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_SELL_ROBO, std::vector<int32_t>{key}),
        guard([this, robo, key](const Value&) {
            auto& user = UserDataWrapper::wrapper;
            // A resent answer finds the robo gone and credits nothing again.
            if (!user.hasRobo(key))
                return;
            user.addMoney(robo->getPrice());
            user.removeRobo(key);
            cardList_->removeCard(key, CardListSortContainer::getCurrentSortHandler());
            SoundEffectDesc::play("sell");
            moneyUpdated();
            updateStatus();
            deckList_->updateDeckRoboSprites();
            setupScroll();
        }));
}

void GarageGameState::clearSlots(const Value& reply)
{
    if (!reply.isList())
        return;
    auto& model = UserDataWrapper::wrapper;
    for (const auto& v : reply.asList()) {
        if (!v.isNumber())
            continue;
        const int32_t value = int32_t(v.asNumber());
        if (value < 0)
            continue;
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
    leaving_ = true;
    auto result = std::make_shared<GarageResultData>();
    result->currentDeckIndex = model.getCurrentDeckIndex(0);
    result->decks = model.getDeckList();
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithObject(ServletConstants::PACKET_FINISH_GARAGE, Value::record(result)),
        guard([](const Value& reply) {
            clearSlots(reply);
            setFullDispose();
            auto world = zokr::ZoStateFactory::create(WORLD_STATE);
            if (!world) {
                std::cerr << "the garage has no world map to go back to\n";
                return;
            }
            ZoUtil::switchStatePathBlank(world);
            Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
        }));
}

void GarageGameState::dispose()
{
    loads_->dispose();
    GarageBaseState::dispose();
    UserDataWrapper::wrapper.setCurrentPlanetId(-1);
}

} // namespace tav
