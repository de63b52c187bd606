/*
 * Shows one robo's detail screen and leads from it to selling, locking, combining, grade evolution
 * or a neighbouring robo. The constructor starts the picture loads, isLoaded() holds the screen
 * back until they are in, and create() then builds it. A step loads a second panel in the
 * background, and update() swaps it in once it is ready. Selling, combining and evolving pop this
 * panel first and then carry on with the opener's function or the combine screen, so what they
 * need is copied out beforehand. These exits and close() also set the shared default drawing layer
 * back.
 */
#include "tav/garage/RoboPanel.h"

#include "tav/common/RsrcManager.h"
#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoUtil.h"
#include "tav/data/DataStorage.h"
#include "tav/data/DeckDataWrapper.h"
#include "tav/data/GameSetting.h"
#include "tav/data/RoboDataWrapper.h"
#include "tav/data/UserDataWrapper.h"
#include "tav/data/compati/RoboData.h"
#include "tav/data/compati/RoboDef.h"
#include "tav/data/compati/ServletConstants.h"
#include "tav/garage/CardListContainer.h"
#include "tav/ui/PanelCanvas.h"
#include "tav/garage/RoboConfirmEvolutionDialog.h"
#include "tav/garage/RoboSellDialog.h"
#include "tav/net/HttpConnector.h"
#include "tav/net/StrellPacketUtil.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/FollowPictureSprite.h"
#include "tav/ui/MessageDialog.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/RoboInfo.h"
#include "tav/ui/ScaledBitmap.h"
#include "tav/ui/SwitchButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"
#include "tav/ui/UiTextFields.h"

#include "platform/bitmap/Matrix2D.h"
#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/ZoStateFactory.h"
#include "zokr/ex/ZoMouseControl.h"
#include "zokr/render/ZoBlendMode.h"

#include <algorithm>

#include <iostream>
#include <optional>

namespace tav {

using zokr::Zo;

namespace {

// The button takes the size of its picture. When the built-in picture is missing, a plain 64 by 96
// plate stands in, so stepping still works.
std::shared_ptr<PictureButton> arrow(const char* name, double x, double y)
{
    const auto picture = CommonUIDesc::builtIn(name);
    plat::Bitmap face = picture && !picture->bitmap.empty() ? picture->bitmap : plat::Bitmap(64, 96, 0xCCFFFFFF);
    auto button = std::make_shared<PictureButton>(ButtonPicture(face), face.width(), face.height());
    button->x = x;
    button->y = y;
    return button;
}

} // namespace

RoboPanel::NextRobo RoboPanel::stepsThrough(const std::shared_ptr<CardListContainer>& list)
{
    // The function travels in Arguments from panel to panel, so it holds the list weakly and does
    // not keep it alive. A list that is gone or disposed gives null, which step() takes as no
    // neighbour.
    return [weak = std::weak_ptr<CardListContainer>(list)](const RoboDataWrapper& shown, bool previous) {
        const auto cards = weak.lock();
        return cards && !cards->disposed ? cards->chooseNextCard(shown, previous) : nullptr;
    };
}

RoboPanel::RoboPanel(Arguments arguments)
    : arguments_(std::move(arguments))
    , loads_(std::make_shared<UiLoads>())
{
    // The fore layer is set as early as construction and outlives this call, so an exit that
    // leaves the panel for another screen has to set DRAWINGLAYER_BACK itself.
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_FORE;
    // Counted up before the request, so that a cut-in delivered at once brings the count back to 0
    // instead of to -1.
    ++pending_;
    RsrcManager::loadCutin(arguments_.robo->rsrc(), guard([this](const RsrcManager::Picture& picture) {
        cutinPicture_ = picture;
        --pending_;
    }));
    info_ = std::make_shared<RoboInfo>(
        RoboInfo::TYPE_DEFAULT, arguments_.robo, guard([this] { combine(); }), guard([this] { sell(); }),
        guard([this](const std::shared_ptr<PictureButton>& sell, const std::shared_ptr<SwitchButton>& lock) {
            this->lock(sell, lock);
        }));
    // Asked for whichever robo is shown, because create() decides later whether the evolution
    // button is needed. isLoaded() waits for it through loads_.
    UiPorts::assetSource().loadLocaleUI("btn_evolution", loads_->into("btn_evolution"));
}

std::shared_ptr<RoboPanel> RoboPanel::show(Arguments arguments)
{
    auto panel = std::make_shared<RoboPanel>(std::move(arguments));
    ZoUtil::pushState(panel);
    return panel;
}

bool RoboPanel::isLoaded() const
{
    return pending_ == 0 && loads_->done() && info_->isLoaded() && ZoState::isLoaded();
}

// A favourite or a sell-disabled opening always refuses. A robo that is organizeDisabled() may be
// sold whatever the count; another one needs more than one organizable robo, so with a count of 1
// the button stays off and with 2 it is on.
bool RoboPanel::sellEnabledOnOpening(const RoboDataWrapper& robo, bool sellDisable)
{
    if (robo.isFavorite() || sellDisable)
        return false;
    return robo.organizeDisabled() || UserDataWrapper::wrapper.hasOrganizableRoboNum() > 1;
}

void RoboPanel::create()
{
    ForeDrawingLayer fore;
    if (!CommonUIDesc::isInitialized())
        CommonUIDesc::init();
    auto backdrop = std::make_shared<zokr::ZoSprite>(0, 0);
    backdrop->load(plat::Bitmap(int(Zo::width), int(Zo::height), BACKDROP));
    add(backdrop);

    cutin_ = FollowPictureSprite::mirroredCutin(cutinPicture_.get(), CUTIN_SIZE, CUTIN_AREA);
    add(cutin_);
    cutin_->follow(3000);

    const auto def = GameSetting::getRoboDef(arguments_.robo->roboId());
    // -1 stands for no voice, also when the robo has no definition; 0 is a valid id.
    const int32_t voice = def ? def->profileVoiceId : -1;
    if (voice >= 0 && DataStorage::isUsingEventVoice()) {
        const auto picture = CommonUIDesc::builtIn("btn_voice");
        plat::Bitmap face = picture && !picture->bitmap.empty() ? picture->bitmap : plat::Bitmap(88, 101, 0xCC3070A0);
        auto button = std::make_shared<PictureButton>(ButtonPicture(face), 88, 101);
        button->x = 10;
        button->y = Zo::height - 101 - 10;
        button->setButtonCallback(guard([voice] { CommonUIDesc::playVoice(voice); }));
        add(button);
    }

    auto& model = UserDataWrapper::wrapper;
    const auto deck = model.getDeck(0) ? model.getDeckWrapper(0) : nullptr;
    info_->x = Zo::width - RoboInfo::WIDTH - 14;
    info_->y = Zo::height - RoboInfo::HEIGHT - 14;
    add(info_);
    info_->setup(arguments_.limitEnabled);
    (void)deck;
    sellEnabled_ = sellEnabledOnOpening(*arguments_.robo, arguments_.sellDisable);
    info_->setSellEnabled(sellEnabled_);

    const auto cross = CommonUIDesc::builtIn("ico_close");
    plat::Bitmap face = ScaledBitmap::createScale9GridBitmapData("btn_matorange", 15, 15, 2, 2, 71, 73);
    if (face.empty())
        face = plat::Bitmap(71, 73, 0xFFE07020);
    // The cross is centred on the 71 by 73 plate: one 41 wide starts at (71 - 41) / 2 = 15.
    // Without the cross picture the bare plate still closes the panel.
    if (cross && !cross->bitmap.empty())
        face.copyPixels(cross->bitmap, cross->bitmap.rect(), (71 - cross->bitmap.width()) / 2,
                        (73 - cross->bitmap.height()) / 2, true);
    close_ = std::make_shared<PictureButton>(ButtonPicture(face), 71, 73);
    close_->x = Zo::width - 71 - 6;
    close_->y = 6;
    close_->setType(ButtonBase::TYPE_CANCEL);
    close_->setButtonCallback(guard([this] { close(); }));
    add(close_);
    // The hardware back key is given the same button, so both ways out run close() and reset the
    // drawing layer.
    setHardwareBackKeyButton(close_);

    // A robo for which both tests hold gets the button, not the band; one for which neither holds
    // gets nothing.
    if (arguments_.processGradeEvolution) {
        if (arguments_.robo->isGradeEvolution())
            addEvolutionButton();
        else if (arguments_.robo->enableGradeEvolution())
            addEvolutionBand();
    }

    // Both arrows are added even when the opener gave no nextRoboFunc; pressing them then does
    // nothing, since step() returns false.
    previous_ = arrow("cg_arrow3_left", 18, 280);
    previous_->setButtonCallback(guard([this] { step(true); }));
    add(previous_);
    next_ = arrow("cg_arrow3_right", 520, 280);
    next_->setButtonCallback(guard([this] { step(false); }));
    add(next_);
}

void RoboPanel::close()
{
    // The layer goes back to a fixed value, not to one saved on opening, so the panel relies on
    // the screen below using the back layer.
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
    Zo::popState();
}

// Prepares the neighbour's panel without showing it. A step already under way refuses another, so
// quick taps or swipes cannot start several loads. The sound plays once a neighbour is found, so
// the end of the list stays silent.
bool RoboPanel::step(bool previous)
{
    if (stepping_ || !arguments_.nextRoboFunc)
        return false;
    auto robo = arguments_.nextRoboFunc(*arguments_.robo, previous);
    if (!robo)
        return false;
    CommonUIDesc::playButtonSound();
    // A copy, because this panel stays on screen with its own robo and callbacks until the new one
    // has loaded.
    Arguments next = arguments_;
    next.robo = std::move(robo);
    stepping_ = std::make_shared<RoboPanel>(std::move(next));
    return true;
}

void RoboPanel::update()
{
    ZoState::update();
    if (evolutionLight_) {
        // The light's colour rises from 0.3 to 1 over a second and falls back over the next.
        const double phase = double((Zo::now - lightStart_) % (2 * LIGHT_PULSE_MS)) / LIGHT_PULSE_MS;
        // At 500 ms phase is 0.5 and the level 0.3 + 0.35 = 0.65. At 1500 ms phase is 1.5, which
        // folds back to 0.5 and gives 0.65 again.
        const double level = 0.3 + 0.7 * (phase <= 1 ? phase : 2 - phase);
        evolutionLight_->setColor(level, level, level);
    }
    if (stepping_ && !disposed && stepping_->isLoaded()) {
        // dispose() also disposes the panel held in stepping_, so the new one has to leave the
        // field before this panel is popped; otherwise it could be disposed together with this
        // one. The drawing layer is left alone here, since the next panel draws in front as well.
        auto next = std::move(stepping_);
        stepping_.reset();
        Zo::popState();
        Zo::pushState(next);
    }
}

// A positive offsetX steps to the previous robo, like the left arrow, and a negative one to the
// next. A swipe without horizontal movement is ignored.
void RoboPanel::onGestureSwipe(const zokr::ZoGestureSwipe& event)
{
    if (event.offsetX == 0)
        return;
    zokr::ZoMouseControl::releaseMouse(true);
    step(event.offsetX > 0);
}

void RoboPanel::sell()
{
    // Choice 0 confirms the sale; another choice leaves the panel open.
    RoboSellDialog::show(arguments_.robo, guard([this](int choice) {
        if (choice != 0)
            return;
        // The robo and the opener's step are copied before the pop, because the panel's members
        // may no longer be usable after it. The step runs last, with this panel already taken off.
        auto robo = arguments_.robo;
        auto sellStep = arguments_.processRoboSell;
        Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
        Zo::popState();
        if (sellStep)
            sellStep(robo);
    }));
}

// The lock changes when the server answers, not at the press: the robo, the button, the sound and
// the sell state all follow the reply.
void RoboPanel::lock(const std::shared_ptr<PictureButton>& sellButton, const std::shared_ptr<SwitchButton>& lockButton)
{
    const int32_t key = arguments_.robo->uniqueKey();
    // The count is taken at the press and carried to the reply, where it decides whether selling
    // is allowed.
    const int32_t owned = UserDataWrapper::wrapper.hasRoboNum();
    HttpConnector::main().sendRequest(
        StrellPacketUtil::createWithInt(ServletConstants::PACKET_SWITCH_FAVORITE, std::vector<int32_t>{key}),
        guard([this, key, owned, lockButton](const Value& reply) {
            // A reply that is no list, is empty or does not start with a number leaves 0, which
            // counts as unlocked.
            int32_t value = 0;
            if (reply.isList() && !reply.asList().empty() && reply.asList()[0].isNumber())
                value = int32_t(reply.asList()[0].asNumber());
            arguments_.robo->setFavorite(value == 1 ? 1 : 0);
            const bool favorite = arguments_.robo->isFavorite();
            if (lockButton)
                lockButton->refresh(favorite);
            SoundEffectDesc::play(favorite ? "lock" : "unlock");
            // Unlocking opens the sell button again unless the opener disabled selling or the
            // count was 1 or less: with 2 robos, unlocked and not disabled, it is on.
            sellEnabled_ = !(favorite || arguments_.sellDisable || owned <= 1);
            info_->setSellEnabled(sellEnabled_);
            // Told last, so the opener finds the robo's favourite flag already changed.
            if (arguments_.favoriteCallback)
                arguments_.favoriteCallback(key);
        }));
}

void RoboPanel::combine()
{
    // Checked before the pop, so that the panel stays open when there is no screen to go to.
    if (!zokr::ZoStateFactory::isRegistered(COMBINE_STATE)) {
        std::cerr << "the robo panel has no combine screen to open\n";
        return;
    }
    auto robo = arguments_.robo;
    Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
    Zo::popState();
    // The panel is gone by now; if no state comes back, the player is left on the screen below.
    auto combine = zokr::ZoStateFactory::create(COMBINE_STATE, robo);
    if (!combine)
        return;
    // While the combine screen loads, the picture the screen below took when this panel was opened
    // stands in for it; without one, the frame as it is now.
    std::optional<plat::Bitmap> picture;
    // Has to follow the pop, since Zo::state() is taken here as the screen under the panel. The
    // shot is copied, as the pointer leads to a picture that state hands out.
    if (const auto below = Zo::state())
        if (const plat::Bitmap* shot = below->getScreenShotBitmapData())
            picture = *shot;
    ZoUtil::switchStatePathBlank(std::move(combine), std::move(picture));
}

void RoboPanel::addEvolutionButton()
{
    const auto picture = loads_->get("btn_evolution");
    plat::Bitmap face = picture && !picture->empty() ? picture->scaled(EVOLUTION_BUTTON_WIDTH, EVOLUTION_BUTTON_HEIGHT)
                                                     : plat::Bitmap(EVOLUTION_BUTTON_WIDTH, EVOLUTION_BUTTON_HEIGHT, 0xFFE08020);
    evolutionButton_ = std::make_shared<PictureButton>(ButtonPicture(face), EVOLUTION_BUTTON_WIDTH, EVOLUTION_BUTTON_HEIGHT);
    // The button's centre lies 250 left of the middle: with a width of 1200 its left edge is at
    // 600 - 250 - 161.5 = 188.5. Its lower edge meets the bottom of the screen.
    evolutionButton_->x = Zo::width / 2 - 250 - EVOLUTION_BUTTON_WIDTH / 2.0;
    evolutionButton_->y = Zo::height - EVOLUTION_BUTTON_HEIGHT;
    evolutionButton_->setButtonCallback(guard([this] { requestGradeEvolution(); }));
    add(evolutionButton_);
    // Without the light picture evolutionLight_ stays null and update() skips the pulse; the
    // button works the same.
    if (const auto light = CommonUIDesc::builtIn("btn_evolution_light"); light && !light->bitmap.empty()) {
        evolutionLight_ = std::make_shared<zokr::ZoSprite>(
            evolutionButton_->x + (EVOLUTION_BUTTON_WIDTH - light->bitmap.width()) / 2.0,
            evolutionButton_->y + (EVOLUTION_BUTTON_HEIGHT - light->bitmap.height()) / 2.0);
        evolutionLight_->load(light->bitmap);
        // Additive blending adds the light's colour to the button beneath, so the level set in
        // update() acts as the strength of the glow.
        evolutionLight_->blend = &zokr::ZoBlendMode::ADD;
        lightStart_ = Zo::now;
        add(evolutionLight_);
    }
}

// Lays out one translated sentence in several styles. The special pieces are located first and
// sorted, then drawn from left to right with the plain text between them, all onto one bitmap that
// becomes a single sprite.
void RoboPanel::addEvolutionBand()
{
    namespace gc = panelcanvas;
    const std::string text = GameSetting::getUIText("garage.gradeevolution.enable.desc");
    const std::string levelWord = GameSetting::getUIText("garage.robo.label.level");
    // kind is 0 for the level word, 1 for the "%1" placeholder and 2 for a coloured span. For each
    // kind the first occurrence in the text is used.
    struct Piece {
        size_t at;
        size_t length;
        int kind;
    };
    std::vector<Piece> pieces;
    // An empty word has to be ruled out, because find() reports an empty string at position 0 and
    // would yield a piece of no length.
    if (const size_t at = levelWord.empty() ? std::string::npos : text.find(levelWord); at != std::string::npos)
        pieces.push_back({at, levelWord.size(), 0});
    if (const size_t at = text.find("%1"); at != std::string::npos)
        pieces.push_back({at, 2, 1});
    // The span includes its closing "@[]", hence the 3 added to the length. A span that is never
    // closed is no piece and is drawn as plain text.
    if (const size_t open = text.find("@["); open != std::string::npos)
        if (const size_t close = text.find("@[]", open); close != std::string::npos)
            pieces.push_back({open, close + 3 - open, 2});
    // The pieces were collected by kind, but a translation may put them in another order, and the
    // loop below needs rising positions.
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.at < b.at; });

    plat::Bitmap band = ScaledBitmap::createScale9GridBitmapData("mat_thinband_green", 68, 4, 4, 4, BAND_WIDTH, BAND_HEIGHT);
    if (band.empty())
        band = plat::Bitmap(BAND_WIDTH, BAND_HEIGHT, 0xE0205030);
    // The pen position: draw() moves it on by the width of each part, so the parts have to be
    // drawn in reading order.
    double x = 35;
    enum Glow { NONE, BLACK, GREEN };
    auto draw = [&](const std::string& part, double size, uint32_t color, const std::string& font, Glow glow) {
        if (part.empty())
            return;
        auto field = gc::text(size, BAND_WIDTH, color, plat::TextAlign::LEFT, glow != NONE, font);
        if (glow == GREEN)
            field->setFilter(plat::BitmapFilter(CommonUIDesc::GLOW_GREEN));
        // The text is set before the field is measured. A part 24 high then sits at (44 - 24) / 2
        // - 2 = 8.
        UiTextFields::setText(*field, part);
        gc::place(band, *field, part, x, (BAND_HEIGHT - field->textHeight()) / 2 - 2);
        x += field->textWidth();
        bandTexts_.push_back(part);
    };
    size_t from = 0;
    for (const Piece& piece : pieces) {
        // A piece that begins inside one already drawn is dropped, such as the level word within a
        // coloured span, so its text does not appear twice.
        if (piece.at < from)
            continue;
        draw(text.substr(from, piece.at - from), 20, 0xFFFFFFFF, "", NONE);
        const std::string raw = text.substr(piece.at, piece.length);
        if (piece.kind == 0) {
            draw(raw, 20, 0xFFFFFFFF, "", GREEN);
        } else if (piece.kind == 1) {
            // The placeholder itself is never drawn; the robo's own level limit takes its place,
            // larger and in the number font.
            draw(std::to_string(arguments_.robo->getRealMaxLevel()), 30, 0xFFFFFFFF, CommonUIDesc::numberFontName, NONE);
        } else {
            // "@[RRGGBB]word@[]": the word in the colour its code opens.
            const size_t end = raw.find(']');
            uint32_t color = 0xFFFFFFFF;
            if (end != std::string::npos && end > 2) {
                // std::stoul throws when the code does not start as a hex number or is too large;
                // the word then stays white. A code that parses is made opaque by the 0xFF000000.
                try {
                    color = 0xFF000000 | uint32_t(std::stoul(raw.substr(2, end - 2), nullptr, 16));
                } catch (const std::exception&) {
                }
            }
            // For "@[FF0000]MAX@[]" the length is 15 and end is 8, so the word starts at 9 and has
            // 15 - 8 - 1 - 3 = 3 letters: "MAX".
            const std::string word = end == std::string::npos ? raw : raw.substr(end + 1, raw.size() - end - 1 - 3);
            draw(word, 26, color, "", BLACK);
        }
        from = piece.at + piece.length;
    }
    // The text after the last piece is drawn too, so that no sentence ends cut.
    draw(text.substr(std::min(from, text.size())), 20, 0xFFFFFFFF, "", NONE);
    evolutionBand_ = std::make_shared<zokr::ZoSprite>(Zo::width / 2 - 400 - BAND_WIDTH / 2.0, Zo::height - 105 - BAND_HEIGHT);
    evolutionBand_->load(band);
    add(evolutionBand_);
}

// A favourite robo or one placed in a deck gets a caution first, and choice 0 there leads on to
// the usual confirmation. Other robos go straight to that confirmation.
void RoboPanel::requestGradeEvolution()
{
    auto& model = UserDataWrapper::wrapper;
    const auto& robo = arguments_.robo;
    bool inDeck = false;
    // Each deck slot is looked at, and an empty one is passed over before its wrapper is asked
    // for.
    for (int32_t i = 0; i < model.getDeckSize(); ++i)
        if (model.getDeck(0, i))
            if (const auto deck = model.getDeckWrapper(0, i); deck && deck->existsRoboKey(robo->uniqueKey()))
                inDeck = true;
    if (!robo->isFavorite() && !inDeck) {
        confirmGradeEvolution();
        return;
    }
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_CONFIRM,
                        GameSetting::getUIText("garage.gradeevolution.caution.favorite_or_usedeck"),
                        guard([this](int choice) {
                            if (choice == 0)
                                confirmGradeEvolution();
                        }));
}

void RoboPanel::confirmGradeEvolution()
{
    RoboConfirmEvolutionDialog::show(arguments_.robo, guard([this](int choice) {
        if (choice != 0)
            return;
        // Copied out before the pop for the same reason as in sell(): the opener's step runs when
        // this panel is already off the stack.
        auto robo = arguments_.robo;
        auto evolve = arguments_.processGradeEvolution;
        Zo::defaultDrawingLayer = Zo::DRAWINGLAYER_BACK;
        Zo::popState();
        if (evolve)
            evolve(robo);
    }));
}

void RoboPanel::dispose()
{
    loads_->dispose();
    // A neighbour still loading was never pushed as a state, so this panel owns it and has to
    // dispose it.
    if (stepping_)
        stepping_->dispose();
    stepping_.reset();
    ZoState::dispose();
}

} // namespace tav
