/*
 * Plays a timed sequence over pairs of robos, before and after. create() filters the pairs and
 * starts a flash, which leads to showRobo(); once the cut-in has slid in, showPanel() adds the
 * panel, and panelAction() either flashes on to the next pair or closes. olds_, news_ and flags_
 * are filled together and share one index. The steps are chained by callbacks and timers, so
 * shown_, sliding_, panel_ and closed_ tell a late or repeated call whether it may still act.
 */
#include "tav/ui/EvolutionDialog.h"

#include "tav/common/ZoUtil.h"
#include "tav/data/GameSetting.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/ui/BrightContainer.h"
#include "tav/ui/CardCounter.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/EvolutionInfo.h"
#include "tav/ui/FlashContainer.h"
#include "tav/ui/FollowPictureSprite.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/GetRoboTitle.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/RoboShowSteps.h"
#include "tav/ui/UiLoads.h"


#include "zokr/Zo.h"
#include "zokr/ZoLogger.h"
#include "zokr/ZoSprite.h"

namespace tav {

using zokr::Zo;

using roboshow::drop;
using roboshow::slideTo;

namespace {

std::string cutinName(int32_t rsrc) { return "cutin" + std::to_string(rsrc); }

// An index past the end gives null, so the list of new robos may be shorter than the old one.
template <class T> std::shared_ptr<T> entryAt(const std::vector<std::shared_ptr<T>>& list, size_t i)
{
    return i < list.size() ? list[i] : nullptr;
}

} // namespace

EvolutionDialog::EvolutionDialog(Robos oldRobo, Robos newRobo, Flags newRoboFlag, Callback callback)
    : oldRobo_(std::move(oldRobo))
    , newRobo_(std::move(newRobo))
    , newRoboFlag_(std::move(newRoboFlag))
    , callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    for (const auto& robo : newRobo_) {
        // create() drops the same entries, so no robo that gets presented is left without a
        // picture request.
        if (!robo || !GameSetting::getRoboDef(robo->roboId))
            continue;
        const int32_t rsrc = RoboDataWrapper(robo).rsrc();
        UiPorts::assetSource().loadCutin(rsrc, loads_->into(cutinName(rsrc)));
    }
    // The sound itself is ignored here; the handler only reports its arrival, so that the loading
    // wait covers the voices too.
    if (const auto voices = UiPorts::textSource().getUIVoice("evolution"))
        for (int32_t voice : *voices)
            UiPorts::assetSource().loadVoice(voice, [done = loads_->counted()](const auto&) { done(); });
    // Built only for their pictures, which then wait in the cache for the displays made later.
    warmUps_.push_back(std::make_shared<FlashContainer>());
    // The null robos do no harm, since the constructor merely stores them and starts the picture
    // loads; setup() would return at once.
    warmUps_.push_back(std::make_shared<EvolutionInfo>(EvolutionInfo::TYPE_CLOSE, nullptr, nullptr, nullptr));
    warmUps_.push_back(std::make_shared<GetRoboTitle>());
}

std::shared_ptr<EvolutionDialog> EvolutionDialog::show(Robos oldRobo, Robos newRobo, Flags newRoboFlag,
                                                       Callback callback)
{
    auto dialog = std::make_shared<EvolutionDialog>(std::move(oldRobo), std::move(newRobo), std::move(newRoboFlag),
                                                    std::move(callback));
    ZoUtil::pushState(dialog);
    return dialog;
}

bool EvolutionDialog::isLoaded() const
{
    return loads_->done() && roboshow::warmedUp(warmUps_) && ZoState::isLoaded();
}

void EvolutionDialog::create()
{
    roboshow::endWarmUps(warmUps_);

    for (size_t i = 0; i < oldRobo_.size(); ++i) {
        const auto before = oldRobo_[i];
        const auto after = entryAt(newRobo_, i);
        if (!before)
            continue;
        // A robo the settings do not know cannot be presented; the others still are.
        if (!after || !GameSetting::getRoboDef(before->roboId) || !GameSetting::getRoboDef(after->roboId)) {
            zokr::ZoLogger::writeDebugLog("EvolutionDialog: no robo to present at " + std::to_string(i));
            continue;
        }
        // The three lists grow only together. Skipped pairs leave no gap: if the second of three
        // old robos is null, count() is 2 and the third pair gets index 1.
        olds_.push_back(std::make_shared<RoboDataWrapper>(before));
        news_.push_back(std::make_shared<RoboDataWrapper>(after));
        flags_.push_back(i < newRoboFlag_.size() ? newRoboFlag_[i] : 0);
    }
    setHardwareBackKeyFunction(guard([this] { onBackKey(); }));
    // Nothing evolved: nothing to present, and nothing else would ever close the dialog.
    if (news_.empty()) {
        // The close is scheduled so that the state is not popped from inside its own create().
        Zo::scheduleCallback(1, guard([this] { close(); }));
        return;
    }

    ForeDrawingLayer fore;
    dim_ = std::make_shared<zokr::ZoSprite>(0, 0);
    dim_->load(plat::Bitmap(int(Zo::width), int(Zo::height), DIM_COLOR));
    dim_->visible = false;
    add(dim_);

    counter_ = std::make_shared<CardCounter>(1, count(), true);
    LayoutManager::align(*counter_, LayoutManager::LEFT_BOTTOM, 26, -18);
    // align() has worked out the resting place. It is kept for the slide, and the counter then
    // waits beyond the left edge until the flash callback brings it in.
    const double counterX = counter_->x;
    const double counterY = counter_->y;
    counter_->x = -CUTIN_SIZE;
    counter_->visible = count() > 1;
    add(counter_);

    flash_.start(
        *this, false, [this] { dim_->visible = true; },
        [this, counterX, counterY] {
            slideTo(*counter_, counterX, counterY, COUNTER_SPEED);
            showRobo(0);
        });
}

void EvolutionDialog::showRobo(int i)
{
    ForeDrawingLayer fore;
    shown_ = i;
    const auto& robo = news_[size_t(i)];
    const int rarity = robo->getRarity();
    // Below rarity 3 no glow is made and glow_ stays null, which showPanel() checks. The glow is
    // only prepared here and appears together with the panel.
    if (rarity >= 3) {
        glow_ = std::make_shared<FlashContainer>();
        glow_->setup(rarity == 4);
        glow_->x = -415;
        glow_->y = Zo::height / 2.0 - FlashContainer::SIZE / 2.0;
        add(glow_);
    }

    const auto picture = loads_->get(cutinName(robo->rsrc()));
    cutin_ = FollowPictureSprite::mirroredCutin(picture.get(), CUTIN_SIZE, CUTIN_AREA);
    add(cutin_);
    sliding_ = true;
    // The panel follows 50 ms after the cut-in has arrived. By then another robo may be on screen
    // or a panel may already exist, and the test stops the timer from adding one in either case.
    cutin_->follow(SLIDE_SPEED, guard([this, i] {
        Zo::scheduleCallback(PANEL_DELAY_MS, guard([this, i] {
            if (shown_ == i && !panel_)
                showPanel(i);
        }));
    }));
    // The cut-in was added after the counter, so the counter is moved behind it in the list to be
    // drawn above it.
    if (counter_)
        moveIndexToEnd(counter_);
}

void EvolutionDialog::showPanel(int i)
{
    ForeDrawingLayer fore;
    sliding_ = false;
    // nextIdx_ decides the button as well as what panelAction() does. With two robos, i = 0 gives
    // 1 and a button to go on, while i = 1 gives 2, which equals count(), and a button to close.
    nextIdx_ = i + 1;
    panel_ = std::make_shared<EvolutionInfo>(nextIdx_ < count() ? EvolutionInfo::TYPE_NEXT : EvolutionInfo::TYPE_CLOSE,
                                             news_[size_t(i)], olds_[size_t(i)], guard([this] { panelAction(); }));
    add(panel_);
    panel_->setup();
    banner_ = std::make_shared<GetRoboTitle>();
    add(banner_);
    banner_->setup(GetRoboTitle::TYPE_EVOLUTION);
    roboshow::dropIn(*panel_, *banner_, SLIDE_SPEED);

    if (glow_)
        glow_->show();
    sparkles_ = roboshow::addSparkles(*this, -380);
    roboshow::playVoice(*this, "evolution", voice_);
}

void EvolutionDialog::panelAction()
{
    // The panel's button and the back key both end here. A disabled panel means that the change to
    // the next robo is already under way.
    if (closed_ || !panel_ || !panel_->isEnabled())
        return;
    if (nextIdx_ < count()) {
        // Disabled before the flash starts, so that a second press cannot start another one
        // towards the same robo.
        panel_->setEnabled(false);
        changeFlash(nextIdx_);
        return;
    }
    drop(cutin_, *this);
    drop(sparkles_, *this);
    drop(panel_, *this);
    drop(glow_, *this);
    cutin_.reset();
    sparkles_.reset();
    panel_.reset();
    glow_.reset();
    close();
}

void EvolutionDialog::changeFlash(int j)
{
    // The counter counts from 1, so index 1 is shown as 2.
    auto next = [this, j] {
        clearShown();
        if (counter_)
            counter_->refresh(j + 1);
    };
    // The old robo has to be cleared before the next is shown, because the timer in showRobo()
    // adds a panel only while panel_ is null. The last callback does both steps itself and keeps
    // that order.
    flash_.start(*this, true, next, [this, j] { showRobo(j); },
                 [this, j, next] {
                     next();
                     showRobo(j);
                 });
}

// Resetting the pointers matters as much as removing the sprites: a glow_ left over from a robo of
// rarity 3 would be shown again by showPanel() for a following one of rarity 2.
void EvolutionDialog::clearShown()
{
    drop(cutin_, *this);
    drop(sparkles_, *this);
    drop(panel_, *this);
    drop(banner_, *this);
    drop(glow_, *this);
    cutin_.reset();
    sparkles_.reset();
    panel_.reset();
    banner_.reset();
    glow_.reset();
}

void EvolutionDialog::onBackKey()
{
    // sliding_ stays true from the start of the slide until the panel is made, so the key does
    // nothing during the 50 ms pause either.
    if (flash_.sprite() || sliding_ || !panel_ || !panel_->isEnabled())
        return;
    panelAction();
}

void EvolutionDialog::close()
{
    if (closed_)
        return;
    closed_ = true;
    // Popping may release the last other reference to the dialog; keep holds it until this method
    // ends. closed_ is set before that, so a nested call returns at once.
    auto keep = shared_from_this();
    const Callback callback = callback_;
    Zo::popState();
    if (callback)
        callback();
}

void EvolutionDialog::dispose()
{
    loads_->dispose();
    // A dialog disposed before create() ran still holds its warm-ups.
    roboshow::endWarmUps(warmUps_);
    ZoState::dispose();
}

} // namespace tav
