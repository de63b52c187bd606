/*
 * Lets the player feed material robos into one target robo and applies the outcome. The records
 * are defaultRobo_ for slot 0 and combineRobos_ for slots 1 and up, kept without gaps; slot
 * sprites, card marks and the preview are redrawn from them, so a change goes into the records
 * first and to setRobo() and rebuildPreview() after. Drops from the card list and drags between
 * slots pass through checks and question dialogs, whose answers come later and test the state
 * again. The preview's button leads through combineDecide() to the request, then combined()
 * updates the local data and showResult() opens the result.
 */
#include "tav/garage/RoboCombineState.h"

#include "tav/common/CommonRoboSprite.h"
#include "tav/common/RsrcManager.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoDisplaySprite.h"
#include "tav/common/ZoDisplaySpriteGroup.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DeckDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/arguments/LessMoneyArguments.h"
#include "tav/data/arguments/MetalShopArguments.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/garage/CardListContainer.h"
#include "tav/garage/CardListSortContainer.h"
#include "tav/garage/DeckRoboCardSprite.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/garage/RoboCombineInfo.h"
#include "tav/garage/RoboCombineResultDialog.h"
#include "tav/garage/RoboCountPager.h"
#include "tav/garage/StockCardSprite.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/ResponseMismatchError.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ConsumeMoneyDialog.h"
#include "tav/ui/ConsumptionGroup.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoGroup.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoSprite.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace tav {

using zokr::Zo;
namespace gc = panelcanvas;

namespace {


// x and y are the top left corner. The slots and the dropped sprites are compared in the same
// global coordinates.
struct Rect {
    double x, y, w, h;
};

// The shared area of two rectangles, 0 when they are apart or merely touch. For 10 by 10 squares
// at (0, 0) and (5, 5) both w and h are 5, giving 25. Both signs are tested because two negative
// spans would multiply into a positive area.
double overlap(const Rect& a, const Rect& b)
{
    const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Serves both the layout of the slots and the drop test in moveIndex(), so what is drawn and what
// can be hit stay together.
Rect slotRect(int slot)
{
    if (slot == 0)
        return {double(RoboCombineState::TARGET_X), double(RoboCombineState::TARGET_Y), double(DeckRoboSprite::WIDTH),
                double(DeckRoboSprite::HEIGHT)};
    // Three materials to a row, with columns counted from 1: slot 1 gives c 1 and r 0, slot 3
    // gives c 3 and r 0, slot 4 gives c 1 and r 1. The first column therefore starts one pitch to
    // the right of MATERIAL_X.
    const int c = (slot - 1) % 3 + 1;
    const int r = (slot - 1) / 3;
    return {double(RoboCombineState::MATERIAL_X + RoboCombineState::MATERIAL_PITCH_X * c),
            double(RoboCombineState::MATERIAL_Y + RoboCombineState::MATERIAL_PITCH_Y * r),
            double(DeckRoboCardSprite::WIDTH), double(DeckRoboCardSprite::HEIGHT)};
}

// Stops at the first deck holding the key. Deck places without a deck are skipped before a wrapper
// is requested.
bool inAnyDeck(int32_t key)
{
    auto& model = UserDataWrapper::wrapper;
    for (int32_t i = 0; i < model.getDeckSize(); ++i)
        if (model.getDeck(0, i))
            if (const auto deck = model.getDeckWrapper(0, i); deck && deck->existsRoboKey(key))
                return true;
    return false;
}

// A message dialog whose answer the caller acts on when it is 0.
void ask(int kind, const std::string& key, std::function<void()> onYes, const std::optional<std::string>& title = {})
{
    MessageDialog::show(
        kind, GameSetting::getUIText(key),
        [onYes = std::move(onYes)](int choice) {
            // With a null onYes the dialog is a plain notice; any answer other than 0 drops the
            // action.
            if (choice == 0 && onYes)
                onYes();
        },
        title);
}

} // namespace

// Builds the parts and starts the loads; create() puts them on the screen and needs the pictures
// that isLoaded() waits for.
RoboCombineState::RoboCombineState(std::shared_ptr<RoboDataWrapper> robo)
    : defaultRobo_(std::move(robo))
    , loads_(std::make_shared<UiLoads>())
    , backgroundGroup_(std::make_shared<zokr::ZoGroup>())
    , figureGroup_(std::make_shared<ZoDisplaySpriteGroup>())
    , numberGroup_(std::make_shared<zokr::ZoGroup>())
    , slotGroup_(std::make_shared<zokr::ZoGroup>())
    , lightGroup_(std::make_shared<zokr::ZoGroup>())
    , lightOverGroup_(std::make_shared<zokr::ZoGroup>())
    , barGroup_(std::make_shared<zokr::ZoGroup>())
{
    persistentUpdate = true;
    RsrcManager::getInstance().finishLoading();
    startBackground();

    auto pressed = guard([this](const DeckRoboSprite::RoboPointer& sprite) { slotPressed(sprite); });
    targetSlot_ = std::make_shared<DeckRoboSprite>(
        0, figureGroup_, backgroundGroup_, numberGroup_, TARGET_X, TARGET_Y, 0, false, DeckRoboSprite::TYPE_CARD_NUM,
        pressed,
        guard([this](const DeckRoboSprite::RoboPointer& sprite, int index, const std::shared_ptr<RoboDataWrapper>& data,
                     const std::function<void()>&, std::optional<int> type) {
            // A release of the target that comes without a type counts as a move, so
            // slotReleased() goes on to the drop test instead of treating it as a tap or a return
            // to the list.
            slotReleased(sprite, index, data, type.value_or(DeckRoboCardSprite::RELEASE_MOVED));
        }),
        true);
    targetSlot_->init(defaultRobo_);
    for (int slot = 1; slot <= MATERIALS; ++slot) {
        const Rect r = slotRect(slot);
        auto material = std::make_shared<DeckRoboCardSprite>(
            0, figureGroup_, backgroundGroup_, numberGroup_, r.x, r.y, slot, false, DeckRoboSprite::TYPE_CARD_NUM,
            guard([this](const std::shared_ptr<ZoDisplaySprite>& card) { slotPressed(card); }),
            guard([this](const std::shared_ptr<ZoDisplaySprite>& card, int index, const std::shared_ptr<RoboDataWrapper>& data,
                         const std::function<void()>&, int type) { slotReleased(card, index, data, type); }));
        material->init(nullptr);
        materialSlots_.push_back(material);
    }

    cardList_ = std::make_shared<CardListContainer>(lightGroup_, lightOverGroup_, nullptr, 0, 0, true, true,
                                                    guard([this](int index, int last) { pageChanged(index, last); }));
    auto& assets = UiPorts::assetSource();
    // create() fetches these pictures from loads_ by the same names, so a name changed here must
    // change there too.
    for (const char* name : {"herepleasedrag", "label_target", "btn_back"})
        assets.loadLocaleUI(name, loads_->into(name));
    assets.loadUI("mat_clearwhite_green", loads_->into("mat_clearwhite_green"));
    // The cost travels from the preview into combineDecide(), which takes it as given and does not
    // work it out again.
    preview_ = std::make_shared<RoboCombineInfo>(Zo::width - PREVIEW_WIDTH - 10, 70, PREVIEW_WIDTH, PREVIEW_HEIGHT,
                                                 guard([this](int32_t cost) { combineDecide(cost); }));
    consumption_ = std::make_shared<ConsumptionGroup>(ConsumptionGroup::FLAG_CASH | ConsumptionGroup::FLAG_METAL);
    sortTabs_ = std::make_shared<CardListSortContainer>();

    CardListContainer::Answers answers;
    answers.clicked = guard([this](StockCardSprite& card, double, double) {
        CommonUIDesc::playButtonSound();
        takeScreenShotBitMapData();
        const int32_t key = card.robodata->uniqueKey();
        openPanel(card.robodata, slotOf(key) >= 0);
    });
    // Slot 0 counts as well, so neither the target nor a placed material can be dragged in from
    // the list a second time.
    answers.cardDragDisabled = [this](int32_t key) { return slotOf(key) >= 0; };
    answers.cardClickDisabled = [this](int32_t key) { return slotOf(key) >= 0; };
    answers.isOrganized = [](int32_t key) { return inAnyDeck(key); };
    answers.enableOrganize = [](int32_t) { return true; };
    answers.isFavorite = [](int32_t key) {
        const auto robo = UserDataWrapper::wrapper.getRobo(key);
        return robo && robo->favorite >= 1;
    };
    // The list receives the slot number itself: -1 for a robo not in use, 0 for the target, 1 and
    // up for a material.
    answers.combineUsed = [this](int32_t key) { return slotOf(key); };
    answers.dragFinished
        = guard([this](zokr::ZoExtendedSprite& copy, StockCardSprite& card) { cardDragFinished(copy, card); });
    cardList_->init(std::move(answers), CardListSortContainer::getCurrentSortHandler());
}

// Every slot, the list, the preview and the money display must be ready as well as the pictures,
// because create() sets all of them up in one go.
bool RoboCombineState::isLoaded() const
{
    if (!loads_->done() || !cardList_->isLoaded() || !targetSlot_->isLoaded() || !preview_->isLoaded()
        || !consumption_->isLoaded())
        return false;
    for (const auto& slot : materialSlots_)
        if (!slot->isLoaded())
            return false;
    return GarageBaseState::isLoaded();
}

void RoboCombineState::create()
{
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    GarageBaseState::create();

    // The captions of the slots.
    if (const auto label = loads_->get("label_target"); label && !label->empty()) {
        // Centred over the target slot: a label 20 narrower than the slot starts 10 in from its
        // left edge. Without the picture the caption is left out.
        auto caption = std::make_shared<zokr::ZoSprite>(TARGET_X + (DeckRoboSprite::WIDTH - label->width()) / 2.0,
                                                        TARGET_Y - label->height() - 4);
        caption->load(*label);
        add(caption);
    }
    if (const auto arrow = CommonUIDesc::builtIn("status_arrow3"); arrow && !arrow->bitmap.empty()) {
        auto sprite = std::make_shared<zokr::ZoSprite>(TARGET_X + DeckRoboSprite::WIDTH + 4,
                                                       TARGET_Y + (DeckRoboSprite::HEIGHT - arrow->bitmap.height()) / 2.0);
        sprite->load(arrow->bitmap);
        add(sprite);
    }
    {
        const Rect first = slotRect(1);
        // The plain box remains when the frame picture is missing or empty. Both are 327 by 290,
        // so the caption fits either.
        plat::Bitmap area = gc::box(327, 290, 0x6040C060);
        if (const auto frame = loads_->get("mat_clearwhite_green"); frame && !frame->empty())
            area = ScaledBitmap::createScale9GridBitmapData(*frame, 10, 10, std::max(1, frame->width() - 20),
                                                            std::max(1, frame->height() - 20), 327, 290);
        auto caption = gc::text(20, 327, 0xFFFFFFFF, plat::TextAlign::CENTER);
        gc::place(area, *caption, GameSetting::getUIText("garage.combine.materials"), 0, 6);
        // Placed from slot 1, so the panel follows the material grid when that moves; the 44 above
        // the slots leaves room for the caption.
        auto sprite = std::make_shared<zokr::ZoSprite>(first.x - 2, first.y - 44);
        sprite->load(area);
        add(sprite);
    }

    {
        // The block ends the lifetime of fore once the button is made, so the sprites built
        // further down are not created under it.
        ForeDrawingLayer fore;
        back_ = std::make_shared<PictureButton>(ButtonPicture(loads_->get("btn_back")), 160, 50);
    }
    back_->x = 10;
    back_->y = 10;
    back_->setButtonCallback(guard([] {
        // When the factory yields no garage, the player stays on this screen instead of switching
        // to a null state.
        auto garage = zokr::ZoStateFactory::create(GARAGE_STATE);
        if (!garage) {
            std::cerr << "the combine screen has no garage to go back to\n";
            return;
        }
        ZoUtil::switchStatePathBlank(garage);
    }));
    add(back_);
    setHardwareBackKeyButton(back_);

    if (const auto hint = loads_->get("herepleasedrag"); hint && !hint->empty()) {
        hint_ = std::make_shared<zokr::ZoSprite>((Zo::width - hint->width()) / 2.0 - 120, 12);
        hint_->load(*hint);
        hint_->affect(zokr::ZoModel::AFFECTION_SWING);
        add(hint_);
    }

    cardList_->x = 0;
    // Set before the sort tabs and the pager are placed, since both take their height from
    // cardList_->y.
    cardList_->y = Zo::height - CardListContainer::HEIGHT;
    add(cardList_);
    cardList_->setup();
    add(lightGroup_);
    add(lightOverGroup_);
    add(barGroup_);
    cardList_->initScrollBar(barGroup_);
    cardList_->setupScrollBar();

    sortTabs_->x = Zo::width - 10 - CardListSortContainer::WIDTH;
    sortTabs_->y = cardList_->y + 23;
    add(sortTabs_);
    sortTabs_->setup(guard([this](CardListSortContainer::Comparator comparator, bool fromInit) {
        // The constructor has already given the list the current sort order, so the report made
        // during setup needs no second sort.
        if (fromInit)
            return;
        // The present scroll offset is handed over with the new order, and the scroll bar is then
        // set up again for the sorted list.
        cardList_->sortCardSprites(comparator, cardList_->getOffsetX());
        cardList_->setupScrollBar();
    }));

    pager_ = RoboCountPager::make(cardList_->y, guard([this](bool previous) { cardList_->movePage(previous); }));
    add(pager_);

    preview_->init();
    add(preview_);
    // No materials are placed yet, so combineEnabled() would answer false too.
    preview_->setup(defaultRobo_, {}, false);
    consumption_->setup(guard([this] { rebuildPreview(); }));
    add(consumption_);

    targetSlot_->setup(nullptr);
    for (const auto& slot : materialSlots_)
        slot->setup(nullptr);
    add(backgroundGroup_);
    add(figureGroup_);
    add(numberGroup_);
    slotGroup_->add(targetSlot_);
    for (const auto& slot : materialSlots_)
        slotGroup_->add(slot);
    add(slotGroup_);
    // The slots were emptied above, so this is the first drawing of the target. Going through
    // setRobo() also refreshes its card in the list.
    setRobo(defaultRobo_, 0);
    // The list's page callback has been set since the constructor, and pageChanged() keeps the
    // numbers while there is no pager; they are passed on here.
    pager_->setPages(currentPageIndex_, maxPageNum_);
}

// Reads what the slot sprite shows, not the records. The two differ while a change is being
// redrawn, which is how setRobo() finds the previous robo and takeOut() finds the slots to redraw.
// An empty slot or a number out of range gives null.
std::shared_ptr<RoboDataWrapper> RoboCombineState::slotRobo(int slot) const
{
    if (slot == 0)
        return targetSlot_->getRoboData();
    if (slot < 1 || slot > MATERIALS)
        return nullptr;
    return materialSlots_[size_t(slot - 1)]->getRoboData();
}

// Reads the records, not the sprites, so the answer is right as soon as they are changed, even
// before the slots are redrawn. The first material gives 1, and a robo in no slot gives -1.
int RoboCombineState::slotOf(int32_t key) const
{
    if (defaultRobo_ && defaultRobo_->uniqueKey() == key)
        return 0;
    for (size_t i = 0; i < combineRobos_.size(); ++i)
        if (combineRobos_[i]->uniqueKey() == key)
            return int(i) + 1;
    return -1;
}

// Draws a slot but leaves defaultRobo_ and combineRobos_ alone. The caller changes those first,
// because the refreshed cards ask slotOf() for their marks. The slot must lie between 0 and
// MATERIALS.
void RoboCombineState::setRobo(const std::shared_ptr<RoboDataWrapper>& robo, int slot)
{
    const auto before = slotRobo(slot);
    const int32_t old = before ? before->uniqueKey() : 0;
    if (slot == 0)
        targetSlot_->setup(robo);
    else
        materialSlots_[size_t(slot - 1)]->setup(robo);
    // The robo leaving the slot has a card to refresh too, or it would keep its mark; key 0 stands
    // for a slot that was empty.
    if (old != 0)
        cardList_->refreshCard(old);
    if (robo)
        cardList_->refreshCard(robo->uniqueKey());
}

// Lowest level first, used for the preview and for the request alike, so both see the materials in
// one order. Levels 5, 1, 5 in slots 1 to 3 come out as slot 2, slot 1, slot 3. combineRobos_
// itself keeps the slot order.
std::vector<std::shared_ptr<RoboDataWrapper>> RoboCombineState::sortedRoboCombineData() const
{
    auto sorted = combineRobos_;
    // Equal levels keep their slot order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->getLevel() < b->getLevel(); });
    return sorted;
}

bool RoboCombineState::combineEnabled() const
{
    auto& model = UserDataWrapper::wrapper;
    // The sprite is tested besides defaultRobo_ because selling the target empties the slot but
    // leaves defaultRobo_ set.
    if (combineRobos_.empty() || !defaultRobo_ || !targetSlot_->getRoboData())
        return false;
    // A target sold meanwhile cannot be combined into.
    if (!model.hasRobo(defaultRobo_->uniqueKey()) || defaultRobo_->organizeDisabled())
        return false;
    // A material can become a favourite after it was placed, through its panel. Until it is taken
    // out the combine stays off.
    for (const auto& material : combineRobos_)
        if (material->isFavorite())
            return false;
    return true;
}

void RoboCombineState::rebuildPreview()
{
    preview_->setup(defaultRobo_, sortedRoboCombineData(), combineEnabled());
}

// Picks the slot the sprite covers most; on equal areas the lower slot wins, and a sprite touching
// none gives -1.
int RoboCombineState::moveIndex(const zokr::ZoEntity& sprite) const
{
    const Rect dropped{sprite.globalX(), sprite.globalY(), sprite.width, sprite.height};
    int best = -1;
    double bestArea = 0;
    for (int slot = 0; slot <= MATERIALS; ++slot) {
        const double area = overlap(dropped, slotRect(slot));
        if (area > bestArea) {
            bestArea = area;
            best = slot;
        }
    }
    // Keeps the materials free of gaps: with two placed, a drop on slot 5 is moved to slot 3. When
    // all slots are filled no slot lies beyond the last one, so nothing needs moving.
    const int firstEmpty = int(combineRobos_.size()) + 1;
    if (best > firstEmpty && firstEmpty <= MATERIALS)
        best = firstEmpty;
    return best;
}

// Checks a drop on a material slot against the materials already placed. The result says why it is
// refused; the robo's own experience is not counted, so a material may itself carry the target to
// its cap.
int RoboCombineState::canAddCombineRobos(const RoboDataWrapper& robo, int slot) const
{
    bool hasEvolutionMaterial = false;
    for (const auto& m : combineRobos_)
        hasEvolutionMaterial = hasEvolutionMaterial || m->isEvolutionMaterial();
    const bool replaces = slot >= 1 && slot <= int(combineRobos_.size());
    uint32_t sum = 0;
    for (const auto& m : combineRobos_) {
        if (hasEvolutionMaterial && robo.isEvolutionMaterial() && m->isEvolutionMaterial()
            && m->uniqueKey() != robo.uniqueKey())
            return MATERIAL_EVOLUTION_CONFLICT;
        // A negative value is raised to 0 before the cast, which would otherwise turn it into a
        // huge unsigned number.
        sum += uint32_t(std::max(0, m->getCombineExp()));
        // Once the placed materials bring the target to its cap, a further one is refused. If the
        // first gives 300, the second 200 and the cap needs 500, the second is accepted and a
        // third is not.
        if (defaultRobo_ && defaultRobo_->getLevel(sum) >= defaultRobo_->getMaxLevel())
            return MATERIAL_AT_CAP;
    }
    const int n = int(combineRobos_.size());
    // For a drop on an empty slot: an evolution material is combined alone, so nothing may join it
    // and it may not join others.
    if (!replaces && (hasEvolutionMaterial || (n > 0 && robo.isEvolutionMaterial())))
        return MATERIAL_EVOLUTION_CONFLICT;
    // Reached when a placed material is being replaced. With one placed, the evolution material
    // takes its slot and is alone; with two, the other would remain beside it.
    if (!hasEvolutionMaterial && robo.isEvolutionMaterial() && n >= 2)
        return MATERIAL_EVOLUTION_CONFLICT;
    return MATERIAL_OK;
}

// Tests whether the placed materials would overfill robo if it became the target. With three
// materials and the cap reached at the second, the second and third both count, giving 2 and a
// refusal; reached at the third, the count is 1 and the change is allowed.
bool RoboCombineState::overflowsAsTarget(const RoboDataWrapper& robo) const
{
    uint32_t sum = 0;
    int reached = 0;
    for (const auto& m : combineRobos_) {
        sum += uint32_t(std::max(0, m->getCombineExp()));
        if (robo.getLevel(sum) >= robo.getMaxLevel())
            ++reached;
    }
    // Reached with a material still to come: its experience would be lost.
    return reached > 1;
}

void RoboCombineState::cardDragFinished(zokr::ZoExtendedSprite& copy, StockCardSprite& card)
{
    const auto robo = card.robodata;
    const int slot = moveIndex(copy);
    if (!robo || slot < 0)
        return;
    if (slot == 0) {
        if (robo->organizeDisabled())
            return;
        if (overflowsAsTarget(*robo)) {
            ask(MessageDialog::TYPE_MESSAGE_CHECK, "garage.combine.error.max.level.overnum", nullptr);
            return;
        }
        const auto old = defaultRobo_;
        // Changed before setRobo(), so that the refreshed cards already find the new target
        // through slotOf().
        defaultRobo_ = robo;
        setRobo(robo, 0);
        if (old)
            cardList_->refreshCard(old->uniqueKey());
        SoundEffectDesc::play("open");
        rebuildPreview();
        return;
    }
    const int check = canAddCombineRobos(*robo, slot);
    if (check != MATERIAL_OK) {
        // The check code forms the end of the text key, so renumbering the MATERIAL_ codes would
        // change which message appears.
        ask(MessageDialog::TYPE_MESSAGE, "garage.combine.material.unique.error." + std::to_string(check), nullptr);
        return;
    }
    // Forced and chosen favourites are both refused, each with its own message.
    if (robo->data->favorite == RoboData::FAVORITE_FORCE) {
        ask(MessageDialog::TYPE_MESSAGE, "garage.combine.caution.favorite_force", nullptr);
        return;
    }
    if (robo->data->favorite == RoboData::FAVORITE_ON) {
        ask(MessageDialog::TYPE_MESSAGE, "garage.combine.caution.favorite", nullptr);
        return;
    }
    askPlacement(robo, slot);
}

// Asks up to two questions in a row, deck use first and high grade second, each handed the next
// step as its yes. A high grade robo in a deck is asked about twice, one that is neither is placed
// at once, and another answer at either step ends the chain. The steps hold robo and slot by
// value, so they outlive this call.
void RoboCombineState::askPlacement(const std::shared_ptr<RoboDataWrapper>& robo, int slot)
{
    const std::function<void()> place = guard([this, robo, slot] { placeMaterial(robo, slot); });
    auto highGrade = [robo, place] {
        if (robo->isHighGrade())
            ask(MessageDialog::TYPE_MESSAGE_CONFIRM, "garage.combine.caution.highgrade", place);
        else
            place();
    };
    if (inAnyDeck(robo->uniqueKey()))
        ask(MessageDialog::TYPE_MESSAGE_CONFIRM, "garage.combine.caution.usedeck", highGrade);
    else
        highGrade();
}

void RoboCombineState::placeMaterial(const std::shared_ptr<RoboDataWrapper>& robo, int slot)
{
    // The answers came later: the robo may have gone or taken a slot meanwhile.
    if (!UserDataWrapper::wrapper.hasRobo(robo->uniqueKey()) || slotOf(robo->uniqueKey()) >= 0)
        return;
    // Materials may have been taken out while the question was open. A drop meant for slot 4 with
    // one material left goes to slot 2, so no gap arises.
    const int at = std::min(slot, int(combineRobos_.size()) + 1);
    // The materials first: the refreshed cards read their marks and darkening from them.
    if (at <= int(combineRobos_.size()))
        combineRobos_[size_t(at - 1)] = robo;
    else
        combineRobos_.push_back(robo);
    setRobo(robo, at);
    if (hint_)
        hint_->visible = false;
    SoundEffectDesc::play("open");
    rebuildPreview();
}

// Closes the gap a material leaves. With A, B and C in slots 1 to 3, taking out 1 leaves B and C
// in the list; the loop then redraws slot 1 as B, slot 2 as C and slot 3 as empty. Slots already
// showing the right robo are skipped.
void RoboCombineState::takeOut(int slot)
{
    if (slot < 1 || slot > int(combineRobos_.size()))
        return;
    combineRobos_.erase(combineRobos_.begin() + (slot - 1));
    setRobo(nullptr, slot);
    for (int k = slot; k <= MATERIALS; ++k) {
        const auto robo = k <= int(combineRobos_.size()) ? combineRobos_[size_t(k - 1)] : nullptr;
        if (slotRobo(k) != robo)
            setRobo(robo, k);
    }
    rebuildPreview();
}

// Swiping the list is turned off so that the drag does not move it as well. slotReleased() turns
// it on again on every path, including those that do nothing else.
void RoboCombineState::slotPressed(const std::shared_ptr<zokr::ZoExtendedSprite>& sprite)
{
    if (!sprite)
        return;
    cardList_->disableSwipe();
    sprite->enableMouseDrag();
}

void RoboCombineState::slotReleased(const std::shared_ptr<zokr::ZoExtendedSprite>& pressed, int index,
                                    const std::shared_ptr<RoboDataWrapper>& shown, int releaseType)
{
    // Held here: redrawing a slot replaces its sprite and record.
    const auto sprite = pressed;
    const auto robo = shown;
    auto release = [this, sprite] {
        cardList_->enableSwipe();
        // The sprite may have been disposed of by now; the list's swipe is restored either way.
        if (sprite && !sprite->disposed) {
            sprite->disableMouseDrag();
            sprite->mouseDraggable = false;
        }
    };
    if (!sprite || !robo) {
        release();
        return;
    }
    // Read before release(), which clears the flag.
    const bool armed = sprite->mouseDraggable;
    if (releaseType == DeckRoboCardSprite::RELEASE_TAP) {
        release();
        CommonUIDesc::playButtonSound();
        openPanel(robo, true);
        return;
    }
    if (!armed) {
        release();
        return;
    }
    // Dropping a material on the list takes it out. The target cannot be taken out this way: with
    // index 0 the release goes on to the drop test below.
    if (releaseType == DeckRoboCardSprite::RELEASE_LIST && index >= 1) {
        release();
        takeOut(index);
        return;
    }
    // Measured before release() ends the drag. A drop outside the slots, on its own slot or on an
    // empty slot changes nothing.
    const int target = moveIndex(*sprite);
    release();
    if (target < 0 || target == index || !slotRobo(target))
        return;
    swapSlots(index, target);
}

void RoboCombineState::swapSlots(int from, int to)
{
    const auto a = slotRobo(from);
    const auto b = slotRobo(to);
    if (!a || !b)
        return;
    // Two materials trading places leave the set and its sum unchanged, so no rule needs checking
    // again.
    if (from != 0 && to != 0) {
        std::swap(combineRobos_[size_t(from - 1)], combineRobos_[size_t(to - 1)]);
        setRobo(combineRobos_[size_t(from - 1)], from);
        setRobo(combineRobos_[size_t(to - 1)], to);
        rebuildPreview();
        return;
    }
    const int materialSlot = from == 0 ? to : from;
    const auto current = defaultRobo_;
    const auto next = slotRobo(materialSlot);
    // A robo that cannot be combined into, or a favourite that would be fed in, stays.
    if (next->isEvolutionMaterial() || next->isMaterial() || current->isFavorite())
        return;
    // The current target would become a material, so its experience opens the sum, while next
    // leaves the materials and is skipped. When next is the sole material, nothing is added and
    // the cap does not hold the swap back.
    uint32_t sum = uint32_t(std::max(0, current->getCombineExp()));
    for (const auto& m : combineRobos_) {
        if (m == next)
            continue;
        sum += uint32_t(std::max(0, m->getCombineExp()));
        if (next->getLevel(sum) >= next->getMaxLevel()) {
            ask(MessageDialog::TYPE_MESSAGE_CHECK, "garage.combine.error.max.level.overnum", nullptr);
            return;
        }
    }
    const std::function<void()> go = guard([this, materialSlot, current, next] {
        // The questions may have been open for a while, so the swap goes ahead only if both robos
        // are still where they were.
        if (defaultRobo_ != current || slotRobo(materialSlot) != next)
            return;
        combineRobos_[size_t(materialSlot - 1)] = current;
        defaultRobo_ = next;
        setRobo(current, materialSlot);
        setRobo(next, 0);
        cardList_->refreshCard(current->uniqueKey());
        rebuildPreview();
    });
    auto highGrade = [current, go] {
        if (current->isHighGrade())
            ask(MessageDialog::TYPE_MESSAGE_CONFIRM, "garage.combine.caution.highgrade", go);
        else
            go();
    };
    if (inAnyDeck(current->uniqueKey()))
        ask(MessageDialog::TYPE_MESSAGE_CONFIRM, "garage.combine.caution.usedeck", highGrade);
    else
        highGrade();
}

// A robo in a slot is shown with sellDisable set: the slots pass true outright, while the list's
// cards ask slotOf().
void RoboCombineState::openPanel(const std::shared_ptr<RoboDataWrapper>& robo, bool sellDisable)
{
    if (!robo)
        return;
    RoboPanel::Arguments arguments;
    arguments.robo = robo;
    arguments.limitEnabled = false;
    arguments.nextRoboFunc = RoboPanel::stepsThrough(cardList_);
    arguments.processRoboSell = guard([this](const std::shared_ptr<RoboDataWrapper>& sold) { processRoboSell(sold); });
    arguments.sellDisable = sellDisable;
    arguments.favoriteCallback = guard([this](int32_t key) { favoriteChanged(key); });
    RoboPanel::show(std::move(arguments));
}

void RoboCombineState::favoriteChanged(int32_t key)
{
    const int slot = slotOf(key);
    const auto robo = UserDataWrapper::wrapper.getRobo(key);
    // Only materials are asked about, since a favourite may well be the target. The card is
    // refreshed below whether or not the question is asked.
    if (slot >= 1 && robo && robo->favorite >= RoboData::FAVORITE_ON)
        ask(MessageDialog::TYPE_MESSAGE, "garage.combine.confirm.favorite", guard([this, key] {
                // Looked up again because the slots may have shifted: a material asked about in
                // slot 3 sits in slot 2 once an earlier one is taken out.
                const int at = slotOf(key);
                if (at >= 1)
                    takeOut(at);
            }));
    cardList_->refreshCard(key);
}

// Checks in the order money, materials, confirmation, then sends the request. combining_ keeps a
// second press from sending another while a reply is awaited.
void RoboCombineState::combineDecide(int32_t cost)
{
    if (combining_ || !combineEnabled())
        return;
    auto& model = UserDataWrapper::wrapper;
    if (cost > model.getMoney()) {
        ZoUtil::pushDialog(LESS_MONEY_DIALOG,
                           LessMoneyArguments{LessMoneyArguments::TYPE_MONEY, "less.money.desc.combine",
                                              guard([this](int answer) {
                                                  if (answer != 0)
                                                      return;
                                                  ZoUtil::pushDialog(METAL_SHOP_DIALOG,
                                                                     MetalShopArguments{SHOP_MONEY, guard([this] {
                                                                                            // After the shop the preview is built again and the
                                                                                            // money shown is refreshed; the player then has to
                                                                                            // press combine once more.
                                                                                            rebuildPreview();
                                                                                            consumption_->refresh();
                                                                                        }),
                                                                                        {}});
                                              })});
        return;
    }
    const auto& target = *defaultRobo_;
    const std::optional<std::string> title = GameSetting::getUIText("garage.combine.error.title");
    for (const auto& m : combineRobos_) {
        // A target at its cap gains nothing from an ordinary material, so one is refused unless
        // canEvolution() accepts it.
        if (!m->isEvolutionMaterial() && target.isMaxLevel() && !target.canEvolution(m.get())) {
            ask(MessageDialog::TYPE_MESSAGE, "garage.combine.error.max.level", nullptr, title);
            return;
        }
        // Tested before canEvolution(), so that a differing rarity gets its own message rather
        // than the general evolution one.
        if (m->isEvolutionMaterial() && m->getRarity() != target.getRarity()) {
            ask(MessageDialog::TYPE_MESSAGE, "garage.combine.error.illegal.grade", nullptr, title);
            return;
        }
        if (m->isEvolutionMaterial() && !target.canEvolution(m.get())) {
            ask(MessageDialog::TYPE_MESSAGE, "garage.combine.error.evolution", nullptr, title);
            return;
        }
        if (!model.hasRobo(m->uniqueKey()))
            return;
    }
    // Copied now because combined() changes this same robo in place, and the result dialog needs
    // the values from before.
    const int32_t level = target.getLevel();
    const int32_t cap = target.getMaxLevel();
    const int32_t hp = target.getHP();
    const int32_t atk = target.getAtk();
    const int32_t grade = target.getEvolution();
    const int32_t draw = target.getAppearNum();
    ConsumeMoneyDialog::show("garage.combine.confirm.title", "garage.combine.confirm.desc", cost,
                             guard([this, cost, level, cap, hp, atk, grade, draw](int answer) {
                                 // Tested again since the robos may have changed while the
                                 // confirmation was open.
                                 if (answer != 0 || !combineEnabled())
                                     return;
                                 // The target's key goes first, then the materials from the lowest
                                 // level up. Target 7 with material 12 at level 9 and 15 at level
                                 // 3 is sent as 7, 15, 12.
                                 std::vector<int32_t> keys{defaultRobo_->uniqueKey()};
                                 for (const auto& m : sortedRoboCombineData())
                                     keys.push_back(m->uniqueKey());
                                 combining_ = true;
                                 HttpConnector::main().sendRequest(
                                     StrellPacketUtil::createWithInt(ServletConstants::PACKET_ABSORPTION, keys),
                                     guard([this, cost, level, cap, hp, atk, grade, draw](const Value& reply) {
                                         combined(reply, cost, level, cap, hp, atk, grade, draw);
                                     }));
                             }));
}

// Applies the reply to the local data and then redraws from it. A reply that arrives when none is
// awaited is ignored.
void RoboCombineState::combined(const Value& reply, int32_t cost, int32_t level, int32_t cap, int32_t hp, int32_t atk,
                                int32_t grade, int32_t draw)
{
    if (!combining_)
        return;
    // Cleared before the reply is checked, so that a mismatch thrown below does not leave the
    // combine blocked.
    combining_ = false;
    // [evolved]: a true value, 1, when the target rose.
    const Value* first = reply.isList() && !reply.asList().empty() ? &reply.asList()[0] : nullptr;
    // A reply that is no list, is empty or does not start with a number ends here, before the
    // target, the materials or the money are touched.
    if (!first || !first->isNumber())
        throw ResponseMismatchError("the combine reply is " + ResponseMismatchError::describe(reply));
    const bool flag = first->asNumber() != 0;
    auto& model = UserDataWrapper::wrapper;
    auto& target = *defaultRobo_;
    bool evolutionMaterial = false;
    const auto comparator = CardListSortContainer::getCurrentSortHandler();
    const auto materials = combineRobos_;
    for (size_t i = 0; i < materials.size(); ++i) {
        const auto& m = materials[i];
        // The test above stops the grade at MAX_EVOLUTION_LIMIT even when the reply reports a
        // rise.
        if (flag && target.getEvolution() < RoboDef::MAX_EVOLUTION_LIMIT)
            target.data->evolutionGrade = int8_t(target.getEvolution() + 1);
        target.addExp(uint32_t(std::max(0, m->getCombineExp())));
        evolutionMaterial = evolutionMaterial || m->isEvolutionMaterial();
        model.removeRobo(m->uniqueKey());
        cardList_->removeCard(m->uniqueKey(), comparator);
        // Emptied directly, not through setRobo(), which would refresh a card that has just been
        // removed from the list.
        materialSlots_[i]->setup(nullptr);
    }
    // Emptied before the preview and the cards are redrawn, as both read the materials from here.
    combineRobos_.clear();
    cardList_->sortCardSprites(comparator, cardList_->getOffsetX(), true);
    model.addMoney(-cost);
    // The robo is the same but its figures have changed, so its slot is drawn again, as is its
    // card further down.
    targetSlot_->setup(defaultRobo_);
    rebuildPreview();
    cardList_->redrawCard(target.uniqueKey());
    cardList_->refreshCard(target.uniqueKey());
    consumption_->refresh();
    cardList_->setupScrollBar();
    pager_->updateCount();
    showResult(evolutionMaterial, flag, level, cap, hp, atk, grade, draw);
}

// Tries again through scheduleCallback() until the list is loaded. The old values are carried
// along by value, as the target already holds the new ones.
void RoboCombineState::showResult(bool evolution, bool flag, int32_t level, int32_t cap, int32_t hp, int32_t atk,
                                  int32_t grade, int32_t draw)
{
    // The result waits for the list's card pictures.
    if (!cardList_->isLoaded()) {
        Zo::scheduleCallback(1, guard([this, evolution, flag, level, cap, hp, atk, grade, draw] {
            showResult(evolution, flag, level, cap, hp, atk, grade, draw);
        }));
        return;
    }
    // Chosen by the material, not by the outcome: a failed evolution also opens the evolution
    // dialog, with flag false.
    if (evolution)
        result_ = RoboCombineEvolutionDialog::show(defaultRobo_, flag, level, cap, hp, atk, grade, draw);
    else
        result_ = RoboCombineResultDialog::show(defaultRobo_, level, cap, hp, atk);
}

void RoboCombineState::onResume(const zokr::ZoState& source)
{
    ZoState::onResume(source);
    // Other dialogs closing over this screen end here. Once the result dialog closes, the material
    // slots are empty again and the drag hint returns.
    if (result_.lock().get() != &source)
        return;
    result_.reset();
    if (hint_)
        hint_->visible = true;
}

void RoboCombineState::processRoboSell(const std::shared_ptr<RoboDataWrapper>& robo)
{
    sellRobo(robo, cardList_, [this](int32_t key) {
        // A sold robo leaves its slot too: a material makes room, the target leaves the slot empty.
        const int slot = slotOf(key);
        // takeOut() rebuilds the preview itself; the target's branch has to do so on its own. A
        // robo in no slot needs neither.
        if (slot >= 1)
            takeOut(slot);
        else if (slot == 0) {
            targetSlot_->setup(nullptr);
            rebuildPreview();
        }
        consumption_->refresh();
        cardList_->setupScrollBar();
        pager_->updateCount();
    });
}

bool RoboCombineState::showsDragHint() const { return hint_ && hint_->visible; }

void RoboCombineState::pageChanged(int index, int lastIndex)
{
    // The list counts pages from 0 and the pager from 1: index 0 with a last index of 4 becomes
    // page 1 of 5.
    currentPageIndex_ = index + 1;
    maxPageNum_ = lastIndex + 1;
    if (pager_)
        pager_->setPages(currentPageIndex_, maxPageNum_);
    // The list holds this callback from the constructor on, before create() has added the bar
    // group, so the scroll bar is left alone until the group has a parent.
    if (barGroup_->parent())
        cardList_->setupScrollBar();
}

void RoboCombineState::dispose()
{
    loads_->dispose();
    GarageBaseState::dispose();
}

} // namespace tav
