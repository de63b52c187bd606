/*
 * Runs the show as a chain of steps: present() brings the cut-in and the effect, showPanel() the
 * panel, banner and voice, panelAction() answers the button, and startFlash() clears the robo and
 * presents the next. After the last robo, finish() pops the state and gives the answer, with
 * askRedraw() before it for a redraw gacha. Steps run from delayed callbacks, so they compare
 * their index with shown_ and test which displays exist before they act. A null display member
 * means "not on show". The default drawing layer is a global that the show changes and has to put
 * back.
 */
#include "tav/gacha/GachaResultDirect.h"

#include "tav/common/RsrcManager.h"
#include "tav/common/SkeletonSprite.h"
#include "tav/common/SkeletonSpriteLoader.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoDisplaySpriteGroup.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/GachaDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/compati/RoboData.h"
#include "tav/ui/BrightContainer.h"
#include "tav/ui/CardCounter.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/EvolutionInfo.h"
#include "tav/ui/FlashContainer.h"
#include "tav/ui/FollowPictureSprite.h"
#include "tav/ui/GetRoboTitle.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/RoboInfo.h"
#include "tav/ui/RoboShowSteps.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/ZoTextLabel.h"

#include "platform/audio/Sound.h"

#include <algorithm>

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;

namespace {

// GLOW_X and SPARKLE_X are centres: half the display's size is taken off where they are used.
constexpr double GLOW_X = 285;
constexpr double SPARKLE_X = 320;
constexpr double EFFECT_X = 290;
constexpr double EFFECT_Y = 490;
constexpr int EFFECT_WIDTH = 512;
constexpr int EFFECT_HEIGHT = 256;
constexpr int BONUS_WIDTH = 400;
constexpr const char* VOICE_RARE = "gacha.rare";
constexpr const char* VOICE_SUPER_RARE = "gacha.rare.super";
constexpr const char* VOICE_LIMIT_BREAK = "evolution";
constexpr const char* VOICE_KEYS[] = {VOICE_RARE, VOICE_SUPER_RARE, VOICE_LIMIT_BREAK};

// The key of a cut-in in loads_. The constructor stores and present() reads under the same name,
// so robos with the same rsrc share one entry.
std::string cutinName(int32_t rsrc) { return "cutin" + std::to_string(rsrc); }

template <class T> std::shared_ptr<T> at(const std::vector<std::shared_ptr<T>>& list, int i)
{
    return i >= 0 && size_t(i) < list.size() ? list[size_t(i)] : nullptr;
}

// A missing entry counts as 0, so a short or empty flag list means "not set".
int32_t flagAt(const std::vector<int32_t>& list, int i) { return i >= 0 && size_t(i) < list.size() ? list[size_t(i)] : 0; }

using roboshow::slideTo;

// Also empties the member, because the rest of the show reads a null pointer as "not on show".
template <class T> void drop(std::shared_ptr<T>& entity, zokr::ZoGroup& from)
{
    roboshow::drop(entity, from);
    entity.reset();
}

} // namespace

// Rarity 2 gives no label, 3 gives "rare" and 4 or more "gekirare". The decision label replaces
// both, but it too needs rarity 3. present() adds "_loop" to the result for the animation that
// follows, so each label needs a partner of that name in the effect file.
std::string GachaResultDirect::effectLabel(int rarity, bool decision)
{
    if (rarity < 3)
        return "";
    if (decision)
        return "gekirare_rare5";
    return rarity >= 4 ? "gekirare" : "rare";
}

std::string GachaResultDirect::voiceKey(int rarity, bool limitBreak)
{
    // Tested before the rarity, so a limit break of a rarity 1 robo has a voice although a plain
    // draw of it has none.
    if (limitBreak)
        return VOICE_LIMIT_BREAK;
    if (rarity < 3)
        return "";
    return rarity >= 4 ? VOICE_SUPER_RARE : VOICE_RARE;
}

// "en" gives "rsrc/ui/locale_en/gacha_rareskit.png", while "ja" and an empty locale share the
// folder without a suffix. The constructor and present() must pass the same locale, or the effect
// played isn't the one loaded ahead.
std::string GachaResultDirect::effectPath(const std::string& locale)
{
    const std::string folder = locale.empty() || locale == "ja" ? "rsrc/ui/locale/" : "rsrc/ui/locale_" + locale + "/";
    return folder + EFFECT_FILE;
}

// savedLayer_ takes the default layer in the initialiser list, before the body changes it;
// finish() and dispose() depend on that order. The body then filters the robos and requests what
// the show needs, which isLoaded() waits for.
GachaResultDirect::GachaResultDirect(std::shared_ptr<GachaDataWrapper> data, Robos oldRobo, Robos newRobo,
                                     Flags newRoboFlag, Flags bonusFlag, int32_t decisionNumber, bool redrawEnabled,
                                     Callback callback)
    : data_(std::move(data))
    , oldRobo_(std::move(oldRobo))
    , newRobo_(std::move(newRobo))
    , newRoboFlag_(std::move(newRoboFlag))
    , bonusFlag_(std::move(bonusFlag))
    , decisionNumber_(decisionNumber)
    , redrawEnabled_(redrawEnabled)
    , callback_(std::move(callback))
    , savedLayer_(Zo::defaultDrawingLayer)
    , loads_(std::make_shared<UiLoads>())
{
    // Everything the show makes lies under the skeletal layer, but the flash between robos.
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
    // A robo the settings do not know cannot be presented.
    Robos known;
    Robos knownOld;
    Flags knownNew;
    Flags knownBonus;
    // The four lists are filtered together so that one index still means one robo. If the second
    // of three robos is unknown, the third moves to index 1 and takes its old robo and both flags
    // along.
    for (size_t i = 0; i < newRobo_.size(); ++i) {
        const auto& robo = newRobo_[i];
        if (!robo || !GameSetting::getRoboDef(robo->roboId))
            continue;
        known.push_back(robo);
        knownOld.push_back(at(oldRobo_, int(i)));
        knownNew.push_back(flagAt(newRoboFlag_, int(i)));
        knownBonus.push_back(flagAt(bonusFlag_, int(i)));
    }
    newRobo_ = std::move(known);
    oldRobo_ = std::move(knownOld);
    newRoboFlag_ = std::move(knownNew);
    bonusFlag_ = std::move(knownBonus);

    // The callback ignores what was loaded and just reports that the request has ended, which is
    // what loads_->done() waits for.
    RsrcManager::loadArmature(effectPath(Zo::isLocaleTovanel() ? Zo::getLocale() : "ja"),
                              [done = loads_->counted()](const auto&) { done(); });
    auto& assets = UiPorts::assetSource();
    for (const auto& robo : newRobo_) {
        const int32_t rsrc = RoboDataWrapper(robo).rsrc();
        assets.loadCutin(rsrc, loads_->into(cutinName(rsrc)));
    }
    // The voices of all three keys are loaded, whatever was drawn. A key without voices is
    // skipped.
    for (const char* key : VOICE_KEYS)
        if (const auto voices = UiPorts::textSource().getUIVoice(key))
            for (int32_t voice : *voices)
                assets.loadVoice(voice, [done = loads_->counted()](const auto&) { done(); });
    // Built only for their pictures, which then wait in the cache for the displays made later.
    warmUps_.push_back(std::make_shared<FlashContainer>());
    warmUps_.push_back(std::make_shared<RoboInfo>(RoboInfo::TYPE_CLOSE, nullptr, nullptr));
    warmUps_.push_back(std::make_shared<EvolutionInfo>(EvolutionInfo::TYPE_CLOSE, nullptr, nullptr, nullptr));
    warmUps_.push_back(std::make_shared<GetRoboTitle>());
}

std::shared_ptr<GachaResultDirect> GachaResultDirect::show(std::shared_ptr<GachaDataWrapper> data, Robos oldRobo,
                                                           Robos newRobo, Flags newRoboFlag, Flags bonusFlag,
                                                           int32_t decisionNumber, bool redrawEnabled, Callback callback)
{
    auto state = std::make_shared<GachaResultDirect>(std::move(data), std::move(oldRobo), std::move(newRobo),
                                                     std::move(newRoboFlag), std::move(bonusFlag), decisionNumber,
                                                     redrawEnabled, std::move(callback));
    ZoUtil::pushState(state);
    return state;
}

bool GachaResultDirect::isLoaded() const
{
    return loads_->done() && roboshow::warmedUp(warmUps_) && ZoState::isLoaded();
}

// The old robo's presence is the sole sign of a limit break; it selects the panel, the banner and
// the voice.
bool GachaResultDirect::limitBreak(int i) const { return at(oldRobo_, i) != nullptr; }

void GachaResultDirect::create()
{
    roboshow::endWarmUps(warmUps_);
    // Nothing to present: nothing else would ever end the show.
    if (newRobo_.empty()) {
        // finish() pops this state, so it waits for a callback and doesn't run inside create().
        Zo::scheduleCallback(1, guard([this] {
            if (redrawEnabled_)
                askRedraw();
            else
                finish(1);
        }));
        return;
    }
    counter_ = std::make_shared<CardCounter>(1, count());
    LayoutManager::align(*counter_, LayoutManager::LEFT_BOTTOM, 26, -18);
    // align() works out the resting place, which is kept before the counter is moved out past the
    // left edge to slide in from there.
    const double counterX = counter_->x;
    const double counterY = counter_->y;
    counter_->x = -CUTIN_SIZE;
    add(counter_);
    slideTo(*counter_, counterX, counterY, COUNTER_SPEED);
    // This group stays for the whole show; clearShown() takes just the effect out of it.
    displayGroup_ = std::make_shared<ZoDisplaySpriteGroup>();
    add(displayGroup_);
    present(0);
}

void GachaResultDirect::present(int i)
{
    // Set first, because the delayed callbacks of the previous robo compare their own index with
    // it and then do nothing.
    shown_ = i;
    const auto robo = std::make_shared<RoboDataWrapper>(newRobo_[size_t(i)]);
    const int rarity = robo->getRarity();
    if (rarity >= 3) {
        glow_ = std::make_shared<FlashContainer>();
        glow_->setup(rarity >= 4);
        glow_->x = GLOW_X - FlashContainer::SIZE / 2.0;
        glow_->y = Zo::height / 2.0 - FlashContainer::SIZE / 2.0;
        add(glow_);
        playedLabel_ = effectLabel(rarity, i == decisionNumber_);
        effect_ = SkeletonSpriteLoader::loadEffectByPath(effectPath(Zo::isLocaleTovanel() ? Zo::getLocale() : "ja"));
        effect_->x = EFFECT_X;
        effect_->y = EFFECT_Y;
        effect_->width = EFFECT_WIDTH;
        effect_->height = EFFECT_HEIGHT;
        displayGroup_->add(effect_);
        const std::string loop = playedLabel_ + "_loop";
        // The first label leads into its loop. The effect may have been cleared by the time the
        // callback comes, hence the test.
        effect_->playAnime(playedLabel_, -1, guard([this, loop] {
            if (effect_)
                effect_->playAnime(loop);
        }));
    } else {
        // Without this, playedLabel() would still name the effect of the robo before.
        playedLabel_.clear();
    }

    cutin_ = FollowPictureSprite::mirroredCutin(loads_->get(cutinName(robo->rsrc())).get(), CUTIN_SIZE, CUTIN_AREA);
    add(cutin_);
    cutin_->follow(SLIDE_SPEED, guard([this, i] {
        Zo::scheduleCallback(PANEL_DELAY_MS, guard([this, i] {
            // The panel follows the cut-in's arrival by PANEL_DELAY_MS. It is left out if another
            // robo is shown by then or a panel already stands.
            if (shown_ == i && !info_ && !evolution_)
                showPanel(i);
        }));
    }));
    // The cut-in was just added behind the counter in the member order, so the counter is moved to
    // the end again to be drawn over it.
    if (counter_)
        moveIndexToEnd(counter_);
}

// Shows either evolution_ or info_, not both; the other stays null and panelAction() accepts
// whichever exists. With eleven robos, index 9 still gets the "next" type and index 10 the "close"
// type. The banner is added after the panel so that it lies over it.
void GachaResultDirect::showPanel(int i)
{
    const bool more = i + 1 < count();
    const auto robo = std::make_shared<RoboDataWrapper>(newRobo_[size_t(i)]);
    std::shared_ptr<zokr::ZoGroup> panel;
    banner_ = std::make_shared<GetRoboTitle>();
    if (limitBreak(i)) {
        evolution_ = std::make_shared<EvolutionInfo>(more ? EvolutionInfo::TYPE_NEXT : EvolutionInfo::TYPE_CLOSE, robo,
                                                     std::make_shared<RoboDataWrapper>(oldRobo_[size_t(i)]),
                                                     guard([this, i] { panelAction(i); }));
        add(evolution_);
        evolution_->setup();
        panel = evolution_;
        add(banner_);
        banner_->setup(GetRoboTitle::TYPE_EVOLUTION);
    } else {
        info_ = std::make_shared<RoboInfo>(more ? RoboInfo::TYPE_NEXT : RoboInfo::TYPE_CLOSE, robo,
                                           guard([this, i] { panelAction(i); }));
        add(info_);
        info_->setup();
        panel = info_;
        add(banner_);
        banner_->setup(flagAt(newRoboFlag_, i) == 1 ? GetRoboTitle::TYPE_NEW : GetRoboTitle::TYPE_DEFAULT);
        SoundEffectDesc::play("treasure");
    }
    roboshow::dropIn(*panel, *banner_, SLIDE_SPEED);
    // The back key answers as the panel's button, from a while after the panel came and only for it.
    const int flashes = flash_.flashes();
    Zo::scheduleCallback(BACK_KEY_DELAY_MS, guard([this, i, flashes] {
        // shown_ changes only when the next robo is presented, so it can't tell that a flash has
        // begun in the meantime. The flash count taken when the panel came covers that case.
        if (shown_ == i && flashes == flash_.flashes() && !finished_ && (info_ || evolution_))
            setHardwareBackKeyFunction(guard([this, i] { panelAction(i); }));
    }));

    // The glow was added in present() but is switched on here, together with the panel.
    if (glow_)
        glow_->show();
    sparkles_ = roboshow::addSparkles(*this, SPARKLE_X - BrightContainer::SIZE / 2.0);

    // The label needs both the robo's bonus flag and data_, which supplies the text for "%1"; the
    // robo's name goes in for "%2".
    if (flagAt(bonusFlag_, i) == 1 && data_) {
        std::string text = GameSetting::replaceFirst(GameSetting::getUIText("gacha.privilege.desc"), "%1",
                                                     data_->getPrivilegeDesc());
        text = GameSetting::replaceFirst(text, "%2", robo->name());
        bonus_ = std::make_shared<ZoTextLabel>(0, 0, BONUS_WIDTH, CommonUIDesc::gothicFontName, 22,
                                               plat::BitmapFilter(CommonUIDesc::GLOW_BLACK), 0xFFFFFFFF, "left", 0,
                                               std::nullopt, true);
        bonus_->setText(text);
        LayoutManager::align(*bonus_, LayoutManager::LEFT_BOTTOM, 26, -100);
        add(bonus_);
        CommonUIDesc::moveonSprite(bonus_, 1);
    }

    // The sound is kept in voice_ so that finish() can stop it if it is still playing.
    const std::string key = voiceKey(robo->getRarity(), limitBreak(i));
    if (!key.empty())
        roboshow::playVoice(*this, key, voice_);
}

// The panel's button and the back key both end here. A press is dropped once the show is finished
// or the question is open, when it belongs to another robo, while a flash sprite exists, or when
// no panel stands.
void GachaResultDirect::panelAction(int i)
{
    if (finished_ || shown_ != i || flash_.sprite() || (!info_ && !evolution_))
        return;
    // The back key is released before the next step and gets its function again with the next
    // panel, after its delay.
    setHardwareBackKeyFunction({});
    if (i + 1 < count()) {
        // The panel is just disabled here; it stays visible until the flash's callback clears it.
        if (info_)
            info_->setEnabled(false);
        if (evolution_)
            evolution_->setEnabled(false);
        startFlash(i + 1);
        return;
    }
    if (redrawEnabled_)
        askRedraw();
    else
        finish(1);
}

// Hands WhiteFlash the change of robo in two parts, clearing and presenting, and as a third
// callback that does both at once. The counter counts from 1 and next from 0, so next = 1 shows as
// 2.
void GachaResultDirect::startFlash(int next)
{
    flash_.start(
        *this, true,
        [this, next] {
            clearShown();
            if (counter_)
                counter_->refresh(next + 1);
        },
        [this, next] { present(next); },
        [this, next] {
            // Read before clearShown(), which empties these members. If all three are already
            // null, the first callback has run and the counter has been refreshed, so it isn't
            // refreshed twice.
            const bool cleared = !info_ && !evolution_ && !cutin_;
            clearShown();
            if (counter_ && !cleared)
                counter_->refresh(next + 1);
            present(next);
        });
}

// Takes away what belongs to one robo; counter_ and displayGroup_ stay for the next. Some members
// are null on ordinary calls: a rarity 2 robo has neither glow_ nor effect_.
void GachaResultDirect::clearShown()
{
    drop(cutin_, *this);
    drop(glow_, *this);
    if (effect_) {
        // The effect is a member of displayGroup_, not of the show, so drop() with this group
        // doesn't fit and the same steps are done by hand.
        displayGroup_->remove(effect_);
        if (!effect_->disposed)
            effect_->dispose();
        effect_.reset();
    }
    drop(sparkles_, *this);
    drop(info_, *this);
    drop(evolution_, *this);
    drop(banner_, *this);
    drop(bonus_, *this);
}

int GachaResultDirect::displaysShown() const
{
    int n = 0;
    // A pointer counts if its entity is also among the show's members. effect_ is left out because
    // it lives in displayGroup_, and the counter because it belongs to no single robo.
    for (const zokr::ZoEntity* e : std::initializer_list<const zokr::ZoEntity*>{
             cutin_.get(), glow_.get(), sparkles_.get(), info_.get(), evolution_.get(), banner_.get(), bonus_.get()})
        n += e && std::any_of(members().begin(), members().end(), [e](const auto& m) { return m.get() == e; }) ? 1 : 0;
    return n;
}

void GachaResultDirect::askRedraw()
{
    // While the question is open, finished_ makes panelAction() and finish() return at once. The
    // answer clears it again just before finish(), which would otherwise do nothing. Choice 0 is
    // passed on as 0, and every other choice counts as 1, keep.
    finished_ = true;
    const int titleSize = Zo::isLocaleTovanel() ? 30 : 35;
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_REDRAW, GameSetting::getUIText("gacha.redraw.desc"),
                        guard([this](int choice) {
                            finished_ = false;
                            finish(choice == 0 ? 0 : 1);
                        }),
                        GameSetting::getUIText("gacha.redraw.title"), 0, std::nullopt, false, -1, titleSize);
}

// Ends the show once; later calls return at the flag. The state holds itself and copies the
// callback, because the pop may release it. The drawing layer is put back before the callback
// runs, so that what the callback builds is made on the layer from before the show.
void GachaResultDirect::finish(int answer)
{
    if (finished_)
        return;
    finished_ = true;
    clearShown();
    if (voice_ && voice_->isPlaying())
        voice_->stop();
    voice_.reset();
    auto keep = shared_from_this();
    const Callback callback = callback_;
    Zo::popState();
    Zo::defaultDrawingLayer = savedLayer_;
    if (callback)
        callback(answer);
}

void GachaResultDirect::dispose()
{
    loads_->dispose();
    // Needed for a show that goes before create() has run, since the warm-up displays are
    // otherwise ended there.
    roboshow::endWarmUps(warmUps_);
    // finish() restores the layer itself. Doing it again here could overwrite a layer set by a
    // screen that the callback opened.
    if (!finished_)
        Zo::defaultDrawingLayer = savedLayer_;
    ZoState::dispose();
}

} // namespace tav
