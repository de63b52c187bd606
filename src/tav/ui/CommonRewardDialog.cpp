/*
 * Plays a reward scene as a chain of callbacks: cards fall in one after another, the end of the
 * last card's light starts the band, and then come caption, evolution dialog, mail notice and tap
 * prompt. The evolution and mail steps pass straight on when they have nothing to show, and only
 * the prompt lets a press close the dialog. cards_, faces_ and lights_ grow together, so one index
 * finds all the parts of an item. Card pictures are drawn whenever they arrive and do not hold up
 * the chain.
 */
#include "tav/ui/CommonRewardDialog.h"

#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/EvolutionDialog.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/RewardCardFace.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiTextFields.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"
#include "zokr/ZoModel.h"
#include "zokr/ZoPath.h"
#include "zokr/ZoSprite.h"
#include "zokr/ex/ZoExtendedSprite.h"

#include <algorithm>

namespace tav {

using zokr::Zo;

namespace {

constexpr const char* CARD_LIGHT = "card_light";
constexpr const char* CAPTION = "txt_get";
constexpr const char* SILVER_TICKET = "gachaticket_slv_big";

} // namespace

CommonRewardDialog::CommonRewardDialog(Items items, Robos oldRobo, Robos newRobo, Flags newRoboFlag,
                                       bool existsSendMailItem, std::string rewardDesc, Callback callback)
    : items_(std::move(items))
    , oldRobo_(std::move(oldRobo))
    , newRobo_(std::move(newRobo))
    , newRoboFlag_(std::move(newRoboFlag))
    , existsSendMailItem_(existsSendMailItem)
    , rewardDesc_(std::move(rewardDesc))
    , callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    // Null items go first, because later steps dereference every entry and the count decides both
    // the row's width and which card is the last.
    std::erase(items_, nullptr);
    UiAssets& assets = UiPorts::assetSource();
    assets.loadUI(CARD_LIGHT, loads_->into(CARD_LIGHT));
    assets.loadLocaleUI(CAPTION, loads_->into(CAPTION));
    assets.loadLocaleUI(SILVER_TICKET, loads_->into(SILVER_TICKET));
}

std::shared_ptr<CommonRewardDialog> CommonRewardDialog::show(Items items, Robos oldRobo, Robos newRobo,
                                                             Flags newRoboFlag, bool existsSendMailItem,
                                                             const std::string& rewardDesc, Callback callback)
{
    auto dialog = std::make_shared<CommonRewardDialog>(std::move(items), std::move(oldRobo), std::move(newRobo),
                                                       std::move(newRoboFlag), existsSendMailItem, rewardDesc,
                                                       std::move(callback));
    ZoUtil::pushState(dialog);
    return dialog;
}

std::string CommonRewardDialog::soundOf(const Items& items)
{
    // One item of these kinds is enough to pick the treasure sound for the whole list; an empty
    // list gives the acquired sound.
    const bool treasure = std::any_of(items.begin(), items.end(), [](const auto& item) {
        return item
            && (item->kind == ItemParam::KIND_ROBO || item->kind == ItemParam::KIND_FREE_METAL
                || item->kind == ItemParam::KIND_GACHA_TICKET || item->kind == ItemParam::KIND_CHALLENGE_CUBE);
    });
    return treasure ? "treasure" : "acquired";
}

bool CommonRewardDialog::anyEvolution(const Robos& oldRobo)
{
    // Both the list itself and single entries may be missing; one real robo is enough to call for
    // the evolution step.
    return oldRobo && std::any_of(oldRobo->begin(), oldRobo->end(), [](const auto& robo) { return robo != nullptr; });
}

bool CommonRewardDialog::isLoaded() const { return loads_->done() && ZoState::isLoaded(); }

std::string CommonRewardDialog::itemNames() const
{
    std::string names;
    for (const auto& item : items_) {
        // Two items read "A / B", and an empty list gives an empty text.
        if (!names.empty())
            names += " / ";
        names += GameSetting::getItemName(*item);
    }
    return names;
}

void CommonRewardDialog::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    dim_ = std::make_shared<zokr::ZoExtendedSprite>(0, 0);
    dim_->load(plat::Bitmap(int(Zo::width), int(Zo::height), DIM_COLOR));
    // The dim sprite covers the whole screen, so a press on it and the back key share one handler,
    // which ignores them until the prompt is up.
    dim_->mousePressedCallback = guard([this](zokr::ZoExtendedSprite&, double, double) { pressed(); });
    add(dim_);
    setHardwareBackKeyFunction(guard([this] { pressed(); }));
    SoundEffectDesc::play(soundOf(items_));

    // Without items no card falls to start the banner: it starts as if the last light had ended.
    if (items_.empty()) {
        Zo::scheduleCallback(PHASE_DELAY_MS, guard([this] { startBanner(); }));
        return;
    }
    // The first item starts with a delay of 0 and the third two intervals later. The rising delays
    // also keep the starts in index order, which the push_back calls in startItem rely on.
    for (size_t i = 0; i < items_.size(); ++i)
        Zo::scheduleCallback(int32_t(ITEM_INTERVAL_MS * i), guard([this, i] { startItem(i); }));
}

void CommonRewardDialog::startItem(size_t i)
{
    ForeDrawingLayer fore;
    const double n = double(items_.size());
    // Centres the row: of three cards the middle one stands at half the screen's width and the
    // others one CARD_WIDTH to each side.
    const double cx = Zo::width / 2.0 - (n - 1) * CARD_WIDTH / 2.0 + CARD_WIDTH * double(i);
    const double cy = Zo::height / 2.0;
    // The card starts one full screen height above its resting place, so every card falls the same
    // distance.
    auto card = std::make_shared<zokr::ZoGroup>(cx - CARD_WIDTH / 2.0, cy - CARD_HEIGHT / 2.0 - Zo::height);
    card->width = CARD_WIDTH;
    card->height = CARD_HEIGHT;
    auto face = std::make_shared<zokr::ZoSprite>(0, 0);
    // A blank face of card size holds the place until drawCard overwrites it, and stays hidden
    // while the card falls.
    face->load(plat::Bitmap(CARD_WIDTH, CARD_HEIGHT));
    face->visible = false;
    card->add(face);
    auto light = std::make_shared<zokr::ZoSprite>(0, 0);
    if (const auto picture = loads_->get(CARD_LIGHT); picture && !picture->empty()) {
        light->load(*picture);
        light->x = (CARD_WIDTH - light->width) / 2;
        light->y = (CARD_HEIGHT - light->height) / 2;
    }
    // The light is added even when its picture is missing, because landed animates it and the end
    // of that effect carries the scene on.
    card->add(light);
    add(card);
    cards_.push_back(card);
    faces_.push_back(face);
    lights_.push_back(light);
    // The request comes after faces_ has its entry, since drawCard drops a picture whose index has
    // no face yet, and one delivered at once would be lost.
    requestPicture(i);

    auto path = std::make_shared<zokr::ZoPath>();
    // The path is given the card's centre, whereas the group was constructed from its top left
    // corner.
    path->add(cx, cy, FALL_SPEED, guard([this, i] { landed(i); }));
    card->followPath(path);
}

void CommonRewardDialog::landed(size_t i)
{
    // The face is shown on landing whether or not its picture has come; a late one is drawn into
    // the visible card.
    faces_[i]->visible = true;
    // All cards share one distance, speed and light time, so the last to start is the last to
    // finish and can speak for the whole row.
    const bool last = i + 1 == items_.size();
    lights_[i]->affect(zokr::ZoModel::AFFECTION_ALPHA_INV_EXPANSION, LIGHT_MS, guard([this, i, last] {
        auto light = lights_[i];
        cards_[i]->remove(light);
        light->dispose();
        if (last)
            Zo::scheduleCallback(PHASE_DELAY_MS, guard([this] { startBanner(); }));
    }));
}

void CommonRewardDialog::requestPicture(size_t i)
{
    // A picture that arrives after the dialog closed is dropped.
    RewardCardFace::requestPicture(*items_[i], loads_->get(SILVER_TICKET),
                                   guard([this, i](const RewardCardFace::Picture& picture) { drawCard(i, picture); }));
}

void CommonRewardDialog::drawCard(size_t i, const std::shared_ptr<const plat::Bitmap>& picture)
{
    if (i >= faces_.size() || faces_[i]->disposed)
        return;
    faces_[i]->overwrite(RewardCardFace::compose(*items_[i], loads_->get(CARD_LIGHT), picture));
}

void CommonRewardDialog::startBanner()
{
    ForeDrawingLayer fore;
    phase_ = Phase::Banner;
    const double y = Zo::height - BAND_BOTTOM_ABOVE - BAND_HEIGHT;
    // The band is as wide as the screen and starts just beyond its left edge; moving its centre to
    // half the width brings its left edge to 0.
    band_ = std::make_shared<zokr::ZoSprite>(-double(Zo::width), y);
    band_->load(plat::Bitmap(int(Zo::width), BAND_HEIGHT, BAND_COLOR));
    add(band_);
    auto path = std::make_shared<zokr::ZoPath>();
    path->add(Zo::width / 2.0, y + BAND_HEIGHT / 2.0, BAND_SPEED, guard([this] { showCaption(); }));
    band_->followPath(path);
}

void CommonRewardDialog::showCaption()
{
    ForeDrawingLayer fore;
    const plat::Bitmap canvas = RewardCardFace::bandText(loads_->get(CAPTION), itemNames(), int(Zo::width), BAND_HEIGHT);
    // This repeats the y worked out in startBanner; the two must change together, or the caption
    // no longer lies on the band.
    const double bandY = Zo::height - BAND_BOTTOM_ABOVE - BAND_HEIGHT;
    caption_ = std::make_shared<zokr::ZoSprite>(0, bandY);
    caption_->load(canvas);
    add(caption_);

    description_ = std::make_shared<ZoTextLabel>(0, 0, Zo::width, CommonUIDesc::gothicFontName, 24, std::nullopt,
                                                 DESC_COLOR, "center");
    description_->setText(rewardDesc_);
    // The height is read after the text is set, so the description's bottom edge ends 36 below the
    // band however tall the text is.
    description_->y = bandY + BAND_HEIGHT + 36 - description_->height;
    add(description_);
    evolutionPhase();
}

void CommonRewardDialog::evolutionPhase()
{
    phase_ = Phase::Evolution;
    if (!anyEvolution(oldRobo_)) {
        mailPhase();
        return;
    }
    Zo::scheduleCallback(PHASE_DELAY_MS, guard([this] {
        // anyEvolution has already shown that oldRobo_ holds a list; missing new robos or flags
        // are passed on as empty lists.
        EvolutionDialog::show(*oldRobo_, newRobo_.value_or(EvolutionDialog::Robos{}),
                              newRoboFlag_.value_or(EvolutionDialog::Flags{}), guard([this] { mailPhase(); }));
    }));
}

void CommonRewardDialog::mailPhase()
{
    phase_ = Phase::Mail;
    if (!existsSendMailItem_) {
        tapPhase();
        return;
    }
    Zo::scheduleCallback(PHASE_DELAY_MS, guard([this] {
        // The answer is not looked at: whatever value the message dialog reports, the scene goes
        // on to the tap prompt.
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, UiPorts::textSource().getUIText("challenge.cube.message.mail"),
                            guard([this](int) { tapPhase(); }));
    }));
}

void CommonRewardDialog::tapPhase()
{
    phase_ = Phase::Tap;
    Zo::scheduleCallback(PHASE_DELAY_MS, guard([this] { showPrompt(); }));
}

void CommonRewardDialog::showPrompt()
{
    ForeDrawingLayer fore;
    prompt_ = std::make_shared<ZoTextLabel>(0, 0, 300, CommonUIDesc::gothicFontName, 23,
                                            plat::BitmapFilter(CommonUIDesc::GLOW_GRAY), 0xFFFFFFFF, "center");
    prompt_->setText(UiPorts::textSource().getUIText("battle.reward.please.tap"));
    prompt_->x = (Zo::width - 300) / 2.0;
    prompt_->y = Zo::height - 20 - prompt_->height;
    prompt_->affect(zokr::ZoModel::AFFECTION_ALPHA_RECIPRO, -1);
    add(prompt_);
    // Presses count only from here on, once the prompt has been added, so an early tap cannot cut
    // the scene short.
    accepting_ = true;
}

void CommonRewardDialog::pressed()
{
    if (!accepting_)
        return;
    // Cleared before the pop, so a second press or the back key cannot pop another state or pass
    // the callback on twice.
    accepting_ = false;
    phase_ = Phase::Closing;
    ZoUtil::popState(callback_);
}

void CommonRewardDialog::dispose()
{
    loads_->dispose();
    ZoState::dispose();
}

} // namespace tav
