/*
 * Builds the panel of one robo from a single painted canvas and the live parts above it. The
 * constructor starts the loads of the captions and the dotted line, and setup() uses them, so it
 * belongs after isLoaded() turns true. There drawRows() paints the texts and adds the help
 * buttons, marquee and property items, then the robo's container joins, and addButtons() ends with
 * the buttons for the panel's type. rows_ and captions_ record what was painted.
 */
#include "tav/ui/RoboInfo.h"

#include "tav/data/DeckDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/PlanetDefWrapper.h"
#include "tav/data/ReinforcedRoboWrapper.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/RoboData.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/GradeSprite.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/HelpButton.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/PropertyItem.h"
#include "tav/ui/RoboInfoContainer.h"
#include "tav/ui/RoboLimits.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/ScrollGroup.h"
#include "tav/ui/SwitchButton.h"
#include "tav/ui/UiCanvas.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiTextFields.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoState.h"

#include <algorithm>

namespace tav {

using zokr::Zo;

namespace {

constexpr double CAPTION_X = 20;
constexpr double VALUE_X = 190;
constexpr double VALUE_WIDTH = RoboInfo::WIDTH - VALUE_X - 20;
constexpr uint32_t CAPTION_COLOR = 0xFFCEF2F2;
constexpr uint32_t SKILL_COLOR = 0xFFFFF04C;

// The tops of the rows.
constexpr double LEVEL_Y = 88;
constexpr double AWAKE_Y = 120;
constexpr double DRAW_Y = 152;
constexpr double HP_Y = 182;
constexpr double ATK_Y = 212;
constexpr double SKILL_Y = 242;
constexpr double MARQUEE_Y = 272;
constexpr double WEAPON_Y = 304;
constexpr double PROPERTY_Y = 336;

// The box width counts for more than clipping: wrapped text breaks at it, and centred text, such
// as the percent on the experience bar, is centred in it. Returns the width of the text itself.
double put(plat::Bitmap& canvas, const std::string& text, const std::string& font, double size, uint32_t color,
           double box, double x, double y, bool wrap = false, plat::TextAlign align = plat::TextAlign::LEFT)
{
    UiTextStyle style;
    style.font = font;
    style.size = size;
    style.color = color;
    style.width = box;
    style.align = align;
    style.wordWrap = wrap;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    auto field = UiTextFields::make(style, text);
    UiCanvas::stamp(canvas, *field, LayoutManager::LEFT_TOP, x, y);
    return field->textWidth();
}

// A sprite as wide as the text, so that the marquee sees whether it fits.
std::shared_ptr<zokr::ZoSprite> skillDescription(const std::string& text)
{
    UiTextStyle style;
    // Wide enough to keep a long description on one line; the auto size set before render() then
    // fits the field to the text.
    style.width = 2048;
    style.font = CommonUIDesc::gothicFontName;
    style.size = 20;
    style.color = 0xFFFFFFFF;
    style.filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK);
    auto field = UiTextFields::make(style, text);
    field->setAutoSize(plat::AutoSize::LEFT);
    auto sprite = std::make_shared<zokr::ZoSprite>(0, 0);
    sprite->load(field->render());
    return sprite;
}

std::string slash(int32_t a, int32_t b) { return std::to_string(a) + "/" + std::to_string(b); }

} // namespace

RoboInfo::RoboInfo(int type, std::shared_ptr<RoboDataWrapper> robo, Callback callback, Callback sellCallback,
                   LockCallback lockCallback, std::shared_ptr<zokr::ZoState> parent)
    : zokr::ZoGroup(0, 0)
    , type_(type)
    , robo_(std::move(robo))
    , callback_(std::move(callback))
    , sellCallback_(std::move(sellCallback))
    , lockCallback_(std::move(lockCallback))
    , parent_(parent)
    , loads_(std::make_shared<UiLoads>())
    , roboInfo_(std::make_shared<RoboInfoContainer>())
{
    width = WIDTH;
    height = HEIGHT;
    UiAssets& assets = UiPorts::assetSource();
    assets.loadUI("dotline", loads_->into("dotline"));
    for (const char* caption : {"txt_next", "txt_close", "txt_sale", "txt_combine"})
        assets.loadLocaleUI(caption, loads_->into(caption));
}

// roboInfo_ exists from the constructor on but joins the group only in setup(), so it is asked
// here by itself.
bool RoboInfo::isLoaded() const { return loads_->done() && roboInfo_->isLoaded() && ZoGroup::isLoaded(); }

// Callers give either a key, for a fixed UI text, or a finished text, as for the skill's detail,
// and nullopt for the other.
void RoboInfo::addHelp(const std::optional<std::string>& key, const std::optional<std::string>& text, double x,
                       double y)
{
    auto help = std::make_shared<HelpButton>(key, text);
    help->x = x;
    help->y = y;
    help->setClickedDrowingLayer(true);
    add(help);
    helpButtons_.push_back(help);
}

// Paints the rows from top to bottom and notes each one's key, printed text and colour in rows_.
// It reads robo_ without a check, which setup() has made before.
void RoboInfo::drawRows(plat::Bitmap& canvas, bool limitEnabled)
{
    const RoboDataWrapper& robo = *robo_;
    const UiTexts& texts = UiPorts::textSource();
    const std::string& body = CommonUIDesc::gothicFontName;
    const std::string title = CommonUIDesc::TITLE_FONT;
    const bool tovanel = Zo::isLocaleTovanel();
    // Asked before tovanel where both matter, so its smaller size of 14 wins for the awakening
    // caption.
    const bool pt = Zo::getLocale() == "pt";
    auto caption = [&](const std::string& key, double y, double size = 21) {
        // Wrapped at 190 - 20 - 4 = 166, so that a long caption takes a second line and does not
        // run into the values.
        put(canvas, texts.getUIText(key), body, size, CAPTION_COLOR, VALUE_X - CAPTION_X - 4, CAPTION_X, y, true);
        captions_.push_back(key);
    };

    // All stay 0 when limits are off, and below a levelLimit of 0 means that there is none.
    int32_t levelLimit = 0;
    int32_t costLimit = 0;
    int32_t hpBonus = 0;
    int32_t powerBonus = 0;
    int32_t balancedBase = 0;
    double balancedRate = 0;
    if (limitEnabled) {
        levelLimit = RoboLimits::planetLevelLimit();
        costLimit = RoboLimits::cardCostLimit();
        // Without user data the bonuses stay 0, while the limits still hold.
        if (UserDataWrapper::data) {
            const auto& player = UserDataWrapper::wrapper;
            const auto own = player.getReinforcedRoboWrapper(robo.roboId());
            const auto reinforced = player.getReinforcedRoboWrappers();
            const auto deck = RoboLimits::deck(0);
            const auto robos = deck ? deck->getRobos() : std::vector<std::shared_ptr<RoboData>>{};
            // The robo's own rate and the deck's are added: 10 and 5 give 15. A robo that is not
            // reinforced adds 0, and a missing deck counts as one without robos.
            hpBonus = (own ? own->getHpRate() : 0) + GameSetting::getDeckHpRate(reinforced, robos);
            powerBonus = (own ? own->getPowerRate() : 0) + GameSetting::getDeckPowerRate(reinforced, robos);
        }
        const auto planet = PlanetDefWrapper::getPlanetData(RoboLimits::currentPlanetId());
        balancedBase = planet->getPlayerBalancedAttackBase();
        balancedRate = planet->getPlayerBalancedAttackRate();
    }

    // Level, and the experience towards the next one.
    caption("garage.robo.label.level", LEVEL_Y);
    int32_t level = robo.getLevel();
    uint32_t levelColor = RoboLimits::PLAIN_COLOR;
    // A robo of level 60 under a limit of 50 shows "50/50" in the limited colour; one of level 30
    // shows "30/50" in the plain colour, even if its own maximum is 80.
    if (levelLimit > 0 && level > levelLimit) {
        level = levelLimit;
        levelColor = RoboLimits::LIMITED_COLOR;
    }
    const int32_t maxLevel = levelLimit > 0 ? std::min(robo.getMaxLevel(), levelLimit) : robo.getMaxLevel();
    put(canvas, slash(level, maxLevel), title, 26, levelColor, 100, VALUE_X, LEVEL_Y - 2);
    rows_.push_back({"garage.robo.label.level", slash(level, maxLevel), levelColor});
    // Clamped so that the fill never runs past the bar's dark ground, whatever rate comes in.
    const int32_t rate = std::clamp(robo.getExpRate(), 0, 100);
    const double barX = VALUE_X + 100;
    canvas.fillRect({int(barX), int(LEVEL_Y + 8), int(EXP_BAR_WIDTH), 12}, 0xFF252525);
    canvas.fillRect({int(barX), int(LEVEL_Y + 8), int(EXP_BAR_WIDTH * rate / 100), 12}, SKILL_COLOR);
    put(canvas, std::to_string(rate) + "%", title, 16, 0xFFFFFFFF, EXP_BAR_WIDTH, barX, LEVEL_Y + 4, false,
        plat::TextAlign::CENTER);

    // Awakening.
    caption("garage.robo.label.awake", AWAKE_Y, pt ? 14 : tovanel ? 16 : 21);
    // Used only for its picture and width, so it may go when the function ends; the pixels are
    // already in the canvas.
    const GradeSprite grade(robo.getEvolution());
    canvas.copyPixels(grade.bitmap(), grade.bitmap().rect(), int(VALUE_X), int(AWAKE_Y), true);
    rows_.push_back({"garage.robo.label.awake", std::to_string(robo.getEvolution()), RoboLimits::PLAIN_COLOR});
    addHelp("garage.robo.help.awake", std::nullopt, VALUE_X + grade.width() + 8, AWAKE_Y - 6);

    caption("garage.robo.label.draw", DRAW_Y, pt ? 14 : 19);
    put(canvas, std::to_string(robo.getAppearNum()), title, 26, RoboLimits::PLAIN_COLOR, 100, VALUE_X, DRAW_Y - 2);
    rows_.push_back({"garage.robo.label.draw", std::to_string(robo.getAppearNum()), RoboLimits::PLAIN_COLOR});

    const int32_t hp = robo.getHP(costLimit, levelLimit, hpBonus);
    // The same getter without arguments gives the robo's plain value, and the colour comes from
    // comparing the two.
    const uint32_t hpColor = RoboLimits::colorOf(hp, robo.getHP());
    caption("garage.robo.label.hp", HP_Y);
    put(canvas, std::to_string(hp), title, 26, hpColor, 150, VALUE_X, HP_Y - 2);
    rows_.push_back({"garage.robo.label.hp", std::to_string(hp), hpColor});
    // Takes the planet's base and rate besides the limits and the bonus, which the hit points do
    // not.
    const int32_t atk = robo.getAtk(costLimit, levelLimit, powerBonus, balancedBase, balancedRate);
    const uint32_t atkColor = RoboLimits::colorOf(atk, robo.getAtk());
    caption("garage.robo.label.atk", ATK_Y);
    put(canvas, std::to_string(atk), title, 26, atkColor, 150, VALUE_X, ATK_Y - 2);
    rows_.push_back({"garage.robo.label.atk", std::to_string(atk), atkColor});

    // A material shows its description where others have the skill and ends here, so no marquee,
    // weapon or property row is made for it.
    if (robo.isMaterial()) {
        caption("garage.robo.label.desc", SKILL_Y, tovanel ? 17 : 22);
        put(canvas, robo.getDesc(), body, tovanel ? 17 : 22, 0xFFFFFFFF, VALUE_WIDTH, VALUE_X, SKILL_Y, true);
        rows_.push_back({"garage.robo.label.desc", robo.getDesc(), RoboLimits::PLAIN_COLOR});
        return;
    }

    caption("garage.robo.label.skill", SKILL_Y);
    // The 44 taken off the width leave room at the right end for the help button.
    put(canvas, robo.getSkillName(), body, 22, SKILL_COLOR, VALUE_WIDTH - 44, VALUE_X, SKILL_Y);
    rows_.push_back({"garage.robo.label.skill", robo.getSkillName(), SKILL_COLOR});
    const std::string detail = robo.getSkillDetailDesc();
    if (!detail.empty())
        addHelp(std::nullopt, detail, WIDTH - 20 - HelpButton::SIZE, SKILL_Y - 8);
    // Right-aligned when it fits its box, else scrolling through it.
    marquee_ = std::make_shared<ScrollGroup>(MARQUEE_WIDTH, MARQUEE_HEIGHT, LayoutManager::RIGHT_MIDDLE);
    // Keeps the same right margin of 20 as the value column, so the marquee ends in line with the
    // values.
    marquee_->x = WIDTH - 20 - MARQUEE_WIDTH;
    marquee_->y = MARQUEE_Y;
    add(marquee_);
    marquee_->add(skillDescription(robo.getSkillDesc()));

    caption("garage.robo.label.weapon", WEAPON_Y);
    put(canvas, robo.getWeaponName(), body, 22, 0xFFFFFFFF, VALUE_WIDTH, VALUE_X, WEAPON_Y);
    rows_.push_back({"garage.robo.label.weapon", robo.getWeaponName(), RoboLimits::PLAIN_COLOR});

    const RoboDef& def = *robo.def;
    const double indent = tovanel ? 15 : 0;
    // The order of these checks is the order of the rows: size, type, then SP. A large flying robo
    // without initial SP gets two rows, the large one on top.
    if (def.size == RoboDef::SIZE_LARGE)
        properties_.push_back(PropertyItem::create(PropertyItem::KIND_SIZE, def.size, "garage.robo.help.large",
                                                   std::nullopt, true));
    if (def.type == RoboDef::TYPE_AIR)
        properties_.push_back(PropertyItem::create(PropertyItem::KIND_TYPE, def.type, "garage.robo.help.air",
                                                   std::nullopt, true));
    // This help has the number written into its text, so it is passed as a finished text and not
    // as a key.
    if (def.initSp > 0)
        properties_.push_back(PropertyItem::create(
            PropertyItem::KIND_SP, def.initSp, std::nullopt,
            GameSetting::replaceFirst(texts.getUIText("garage.robo.help.sp"), "%1", std::to_string(def.initSp)), true));
    // Two captions cover the first two rows, and a third property stands without one. With no
    // property at all the single caption is still painted, with nothing beside it.
    if (properties_.size() >= 2) {
        caption("garage.robo.label.property.1", PROPERTY_Y);
        caption("garage.robo.label.property.2", PROPERTY_Y + PROPERTY_PITCH);
    } else {
        caption("garage.robo.label.property.only", PROPERTY_Y);
    }
    for (size_t i = 0; i < properties_.size(); ++i) {
        properties_[i]->x = VALUE_X + indent;
        properties_[i]->y = PROPERTY_Y + PROPERTY_PITCH * double(i);
        add(properties_[i]);
    }
}

// Takes the caption's picture from loads_, so the name has to be one the constructor asked for.
std::shared_ptr<PictureButton> RoboInfo::plateButton(const std::string& caption, int w, int h)
{
    return PlateButton::make(loads_->get(caption), w, h);
}

void RoboInfo::addButtons()
{
    // The local copy lets the button actions work without reaching back into the panel.
    const Callback callback = callback_;
    // Calling an empty std::function throws, so this wrapper turns an action that was not given
    // into a press that does nothing.
    auto run = [](Callback action) {
        return [action = std::move(action)] {
            if (action)
                action();
        };
    };
    if (type_ == TYPE_DEFAULT) {
        combineButton_ = plateButton("txt_combine", 210, 82);
        combineButton_->x = WIDTH - 14 - 210;
        combineButton_->y = HEIGHT - 10 - 82;
        combineButton_->setButtonCallback(run(callback));
        if (robo_->organizeDisabled())
            combineButton_->disable();
        add(combineButton_);

        const auto off = CommonUIDesc::builtIn(LOCK_OFF_ICON);
        const auto on = CommonUIDesc::builtIn(LOCK_ON_ICON);
        const auto plate = PlateButton::plate();
        lockButton_ = std::make_shared<SwitchButton>(ButtonPicture(off), ButtonPicture(on), 62, 65, robo_->isFavorite(),
                                                     plate, plate);
        lockButton_->x = 14;
        lockButton_->y = HEIGHT - 10 - 65;
        // The owner's action plays what it needs; the switch itself is silent.
        lockButton_->setType(ButtonBase::TYPE_OFF);
        // A forced favourite cannot be unlocked here, so its switch is shown but takes no press.
        if (robo_->data->favorite == RoboData::FAVORITE_FORCE)
            lockButton_->disable();
        add(lockButton_);

        sellButton_ = plateButton("txt_sale", 166, 65);
        // Placed from the lock button, which therefore has to be laid out first: 14 + 62 + 6 = 82.
        sellButton_->x = lockButton_->x + 62 + 6;
        sellButton_->y = HEIGHT - 10 - 65;
        sellButton_->setButtonCallback(run(sellCallback_));
        add(sellButton_);

        const LockCallback lock = lockCallback_;
        // The owner's action gets both buttons, so that it can set the sell button along with the
        // lock.
        lockButton_->setButtonCallback(guard([this, lock] {
            if (lock)
                lock(sellButton_, lockButton_);
        }));
        // The default type has no next button and leaves the parent's back key alone.
        return;
    }
    // The other types share this one centred button and its callback; only the caption differs.
    nextButton_ = plateButton(type_ == TYPE_NEXT ? "txt_next" : "txt_close", 210, 82);
    nextButton_->x = (WIDTH - 210) / 2.0;
    nextButton_->y = HEIGHT - 10 - 82;
    nextButton_->setButtonCallback(run(callback));
    add(nextButton_);
    if (auto parent = parent_.lock()) {
        // Held weakly, so that the waiting callback does not keep the screen alive. It captures no
        // panel either, only the action, so the panel may go first.
        const std::weak_ptr<zokr::ZoState> weakParent = parent;
        Zo::scheduleCallback(BACK_KEY_DELAY_MS, [weakParent, callback] {
            // The screen may have been released or disposed during the delay; then the back key is
            // left as it is.
            if (auto state = weakParent.lock(); state && !state->disposed)
                state->setHardwareBackKeyFunction([callback] {
                    if (callback)
                        callback();
                });
        });
    }
}

void RoboInfo::setup(bool limitEnabled)
{
    // Without a robo the panel stays empty: no rows and no buttons.
    if (!robo_)
        return;
    // Emptied first, so that both lists describe only the drawing that follows.
    rows_.clear();
    captions_.clear();
    plat::Bitmap canvas = ScaledBitmap::createScale9GridBitmapData("mat_unit", 15, 15, 2, 2, WIDTH, HEIGHT);
    // Without the 9-slice picture a bare canvas of the same size takes its place, so the rows are
    // still painted.
    if (canvas.empty())
        canvas = plat::Bitmap(WIDTH, HEIGHT);
    if (const auto dotline = loads_->get("dotline"); dotline && !dotline->empty()) {
        const plat::Bitmap line = dotline->scaled(WIDTH - 6, 2);
        canvas.copyPixels(line, line.rect(), 3, 81, true);
    }
    panel_ = std::make_shared<zokr::ZoSprite>(0, 0);
    // Added before drawRows(), so that the help buttons, marquee and items added there come after
    // it in the group. Its picture is loaded once all rows are on the canvas.
    add(panel_);
    drawRows(canvas, limitEnabled);
    panel_->load(canvas);

    roboInfo_->setup(robo_, limitEnabled);
    roboInfo_->x = 13;
    roboInfo_->y = 11;
    add(roboInfo_);
    addButtons();
}

// The next button exists in every type but the default one, where this does nothing.
void RoboInfo::setEnabled(bool enabled)
{
    if (!nextButton_)
        return;
    if (enabled)
        nextButton_->enable();
    else
        nextButton_->disable();
}

// The counterpart for the default type, the only one that makes a sell button.
void RoboInfo::setSellEnabled(bool enabled)
{
    if (!sellButton_)
        return;
    if (enabled)
        sellButton_->enable();
    else
        sellButton_->disable();
}

void RoboInfo::dispose()
{
    loads_->dispose();
    // Disposed directly, because before setup() it is not yet an entry of the group; the check
    // skips one that has already gone.
    if (roboInfo_ && !roboInfo_->disposed)
        roboInfo_->dispose();
    ZoGroup::dispose();
}

} // namespace tav
