// The talk player's sentence loop: the talk's start, each line's events, text, sound and voice, the
// taps that complete and advance it, the skip, the speakers brought forward, and the end.
#include "tav/talk/TalkPanel.h"

#include "tav/talk/TalkPanelInternal.h"
#include "tav/talk/TalkingIconSprite.h"

#include "tav/common/SoundEffectDesc.h"
#include "tav/common/ZoDisplaySpriteGroup.h"
#include "tav/ui/ButtonBase.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/LayoutManager.h"
#include "tav/ui/SequentialTextLabel.h"
#include "tav/ui/SequentialZoText.h"
#include "tav/ui/SequentialZoWrapText.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"
#include "zokr/input/ZoInputDevices.h"

#include "platform/audio/SoundManager.h"

namespace tav {

using zokr::Zo;
using zokr::ZoModel;
using zokr::ZoSprite;

using namespace talk_internal;

namespace {

// One typewriter text of the kind the locale reads best in, with what the loop asks of it.
struct TypedText {
    // The only owning reference here. The two functions below hold the label weakly, so
    // showSentence can keep forward in forwardText_ without prolonging the label's life.
    std::shared_ptr<ZoModel> model;
    std::function<void(double, std::function<void()>)> start;
    std::function<void()> forward;
    // The height of the whole text, which a typewriter shows only once it is done.
    double height = 0;
};

template <class Label> TypedText typed(std::shared_ptr<Label> label, double height)
{
    // The label classes are reached through a template, and their own type is hidden behind the
    // two lambdas; the sentence loop needs to know only ZoModel.
    std::weak_ptr<Label> weak = label;
    return {label,
            [weak](double speed, std::function<void()> done) {
                if (auto l = weak.lock())
                    l->startText(speed, std::move(done));
            },
            [weak] {
                if (auto l = weak.lock())
                    l->forwardText();
            },
            height};
}

template <class Glyphs, class Text> double glyphHeight(const Text& label, const std::string& words, int width)
{
    const auto& font = label.ownFont();
    // Splits the words as the label would, with the same font and width, and multiplies the lines:
    // 3 lines in a font 40 high give 120. Without a font or words the height is 0.
    if (!font || words.empty())
        return 0;
    return double(Glyphs::split(words, *font, unsigned(width)).size() * font->height);
}

TypedText makeText(const std::string& words, bool narration)
{
    const std::string locale = Zo::getLocale();
    const int size = locale == "ja" ? LOCALE_TEXT_JA : locale == "th" ? LOCALE_TEXT_TH : LOCALE_TEXT_OTHER;
    std::optional<plat::BitmapFilter> filter;
    if (narration)
        filter = plat::BitmapFilter(CommonUIDesc::GLOW_BLACK_THICK);
    const uint32_t colour = narration ? 0xFFFFFFFF : 0xFF333333;
    const std::string alignment = narration ? "center" : "left";
    const int width = TalkPanel::TEXT_WIDTH;
    // The locale picks the class of label as well as the size. The text label used for "th"
    // reports its own height, while the other two have theirs worked out by glyphHeight.
    if (locale == "id") {
        auto label = std::make_shared<SequentialZoWrapText>(words, width, size, filter, colour, alignment, true);
        return typed(label, glyphHeight<zokr::ZoWrapText>(*label, words, width));
    }
    if (locale == "th") {
        auto label = std::make_shared<SequentialTextLabel>(words, width, size, filter, colour, alignment);
        return typed(label, label->height);
    }
    auto label = std::make_shared<SequentialZoText>(words, width, size, filter, colour, alignment);
    return typed(label, glyphHeight<zokr::ZoText>(*label, words, width));
}

} // namespace

void TalkPanel::startTalk(Callback callback)
{
    talkCallback = std::move(callback);
    // With nothing to play the callback still runs, so the caller isn't left waiting. ended_ is
    // set first, which makes a later endTalk return without running it again.
    if (skipRequested || !talk) {
        ended_ = true;
        // Runs a local copy, which stays valid even if the callback replaces talkCallback or
        // closes the panel.
        if (auto done = talkCallback)
            done();
        return;
    }
    for (Slot slot : SLOTS) {
        SideRefs s = side(slot);
        s.icon = std::make_shared<TalkingIconSprite>();
        s.icon->visible = false;
        s.nameLabel = std::make_shared<ZoSprite>();
        s.nameLabel->visible = false;
        if (s.def)
            drawNameLabel(slot);
        add(s.nameLabel);
        add(s.icon);
    }

    talkNextIndicator = std::make_shared<ZoSprite>();
    const Picture arrow = pictures_["talkarrow"] ? pictures_["talkarrow"] : std::make_shared<plat::Bitmap>(2, 1, 0);
    talkNextIndicator->loadForAnimation(*arrow, 2);
    talkNextIndicator->addAnimation("next", {0, 0, 1, 1}, 10, true);
    talkNextIndicator->animate("next");
    talkNextIndicator->visible = false;
    LayoutManager::align(*talkNextIndicator, LayoutManager::RIGHT_BOTTOM, NEXT_OFFSET_X, NEXT_OFFSET_Y);
    add(talkNextIndicator);
    add(emoGroup);
    if (fadeOverCurtain)
        add(fadeOverCurtain);

    plat::SoundManager::setMusicVolume(TALK_MUSIC_VOLUME);
    // Must be checked before processTalk, as sentenceAt doesn't test its index.
    if (sentenceCount() == 0) {
        endTalk();
        return;
    }
    processTalk(0);
}

size_t TalkPanel::sentenceCount() const { return talk && talk->sentences ? talk->sentences->size() : 0; }

const TalkSentenceDef& TalkPanel::sentenceAt(size_t index) const
{
    // A hole in the script's list plays as a line without words or event.
    static const TalkSentenceDef blank = [] {
        // With -1 for both, showSentence plays no voice and neither event switch finds a case.
        TalkSentenceDef line;
        line.voiceId = -1;
        line.event = -1;
        return line;
    }();
    const auto& line = (*talk->sentences)[index];
    return line ? *line : blank;
}

// Begins one turn of the loop: pre event, showSentence, sentenceTyped, waitForward unless the line
// is timed, goOn, post event, then processTalk for the next index. Each step is called back by the
// one before and passes on only the index.
void TalkPanel::processTalk(size_t index)
{
    sentence_ = int(index);
    const TalkSentenceDef& s = sentenceAt(index);
    processPreSentence(s, guard([index](TalkPanel& p) { p.showSentence(index); }));
}

void TalkPanel::showSentence(size_t index)
{
    const TalkSentenceDef& s = sentenceAt(index);
    // The last line's label may still be fading when the next line begins, so it is removed here.
    // The fade's own callback in goOn then finds another textLabel and does nothing.
    if (textLabel) {
        remove(textLabel);
        textLabel->dispose();
    }
    const bool narration = s.speaker == TalkDef::NONE;
    TypedText text = makeText(s.words, narration);
    textLabel = text.model;
    forwardText_ = text.forward;
    textLabel->x = TEXT_X;
    // Narration is centred on its full height, known before typing starts: a text 120 high begins
    // 60 above the centre.
    textLabel->y = s.event == TalkDef::EVENT_NARRATION ? NARRATION_CENTER_Y - text.height / 2 : TEXT_Y;
    add(textLabel);

    if (!s.words.empty() && s.speaker != TalkDef::NONE)
        SoundEffectDesc::play(isPlayer(s.speaker) ? "talk" : "talk_enemy");
    if (s.voiceId >= 0) {
        const int32_t speaker = s.speaker;
        CommonUIDesc::playVoice(s.voiceId, guardWith<const std::shared_ptr<plat::Sound>&>(
            [speaker](TalkPanel& p, const std::shared_ptr<plat::Sound>& sound) {
                // The earlier voice is stopped only when the new one has arrived, so a line
                // without a voice lets it play on.
                if (p.playVoice && p.playVoice->isPlaying())
                    p.playVoice->stop();
                p.playVoice = sound;
                if (speaker != TalkDef::NONE)
                    if (const auto& icon = p.side(slotOf(speaker)).icon)
                        icon->updateVoice(sound);
            }));
    }
    // A line without words, used just for its event, leaves the last speaker in front.
    if (!s.words.empty())
        activateSpeaker(s.speaker);
    forwardRequested = false;
    text.start(TEXT_SPEED, guard([index](TalkPanel& p) { p.sentenceTyped(index); }));
}

void TalkPanel::sentenceTyped(size_t index)
{
    const TalkSentenceDef& s = sentenceAt(index);
    // Overwrites any tap made during typing: that tap completed the text and must not also advance
    // the line. A line without words has nothing to read and goes on by itself.
    forwardRequested = s.words.empty();
    const bool timed = s.event == TalkDef::EVENT_NARRATION || s.event == TalkDef::EVENT_WAIT;
    if (!timed && talkNextIndicator)
        talkNextIndicator->visible = true;
    if (timed) {
        // Narration and waits last param milliseconds, so 2000 holds the line for two seconds. No
        // tap shortens this, as forwardRequested is read only in waitForward.
        Zo::scheduleCallback(s.param, guard([index](TalkPanel& p) { p.goOn(index); }));
        return;
    }
    waitForward(index);
}

void TalkPanel::waitForward(size_t index)
{
    if (forwardRequested || skipRequested) {
        goOn(index);
        return;
    }
    // Looks again through the scheduler and doesn't loop in place, so the game keeps running and
    // update can record the tap.
    Zo::scheduleCallback(1, guard([index](TalkPanel& p) { p.waitForward(index); }));
}

void TalkPanel::goOn(size_t index)
{
    if (talkNextIndicator)
        talkNextIndicator->visible = false;
    if (textLabel) {
        std::weak_ptr<ZoModel> fading = textLabel;
        textLabel->affect(ZoModel::AFFECTION_ALPHA_INV, FADE_TEXT_MS, guard([fading](TalkPanel& p) {
            const auto label = fading.lock();
            // Only the label that is still current is cleared; if showSentence has replaced it,
            // the new text and its forwardText_ stay untouched.
            if (!label || label != p.textLabel)
                return;
            p.remove(label);
            label->dispose();
            p.textLabel.reset();
            p.forwardText_ = nullptr;
        }));
    }
    Zo::scheduleCallback(POST_EVENT_DELAY_MS, guard([index](TalkPanel& p) {
        const TalkSentenceDef& s = p.sentenceAt(index);
        p.processPostSentence(s, p.guard([index](TalkPanel& q) {
            // A skip is honoured here, after the line's post event has finished. With 5 lines,
            // index 4 gives 5 >= 5 and the talk ends.
            if (index + 1 >= q.sentenceCount() || q.skipRequested)
                q.endTalk();
            else
                q.processTalk(index + 1);
        }));
    }));
}

void TalkPanel::update()
{
    ZoState::update();
    if (!textLabel || textLabel->disposed || !Zo::mouse() || !Zo::mouse()->isJustPressed())
        return;
    // One tap serves two purposes: while the text is typing it completes it, and afterwards the
    // flag lets waitForward advance. A tap during the fade has no effect on the next line, since
    // showSentence clears the flag.
    forwardRequested = true;
    if (forwardText_)
        forwardText_();
}

void TalkPanel::activateSpeaker(int32_t speaker)
{
    // Consecutive lines by one speaker don't repeat the rise and the stretch of the label.
    // eventChange resets lastSpeaker to get past this.
    if (speaker == lastSpeaker)
        return;
    lastSpeaker = speaker;
    const bool character = speaker >= TalkDef::LEFT && speaker <= TalkDef::RIGHT_SUB;
    const Slot speaking = slotOf(speaker);
    for (Slot slot : SLOTS) {
        SideRefs s = side(slot);
        // A speaker outside the four slots, such as narration, lights every cut-in and hides all
        // labels and icons; the slot found above is then not used.
        const bool lit = !character || slot == speaking;
        if (s.sprite) {
            moveTo(*s.sprite, s.sprite->x, lit ? ROBO_SPRITE_Y : ROBO_DARKEN_Y, lit ? RISE_SPEED : SINK_SPEED);
            tint(*s.sprite, lit ? 0xFFFFFF : DARKEN_COLOR);
        }
        if (character && slot == speaking) {
            if (s.nameLabel) {
                s.nameLabel->visible = true;
                s.nameLabel->affect(ZoModel::AFFECTION_STRETCH, 100);
            }
            if (s.icon) {
                s.icon->visible = true;
                s.icon->affect(ZoModel::AFFECTION_STRETCH, 100);
            }
        } else {
            hideLabelAndIcon(slot);
        }
    }
}

void TalkPanel::hideLabelAndIcon(Slot slot)
{
    SideRefs s = side(slot);
    if (s.nameLabel)
        s.nameLabel->visible = false;
    if (s.icon)
        s.icon->visible = false;
}

void TalkPanel::endTalk()
{
    // The talk's callback must run only once, however often the end is reached.
    if (ended_)
        return;
    ended_ = true;
    sentence_ = -1;
    hideSkipButton();
    // Starts the closing moves without waiting for them; the callback below runs while the cut-ins
    // are still sinking.
    finishSpeakers();
    // The callback may close the scene; what follows it needs nothing of the panel.
    const auto voice = playVoice;
    if (const auto done = talkCallback)
        done();
    plat::SoundManager::setMusicVolume(1);
    if (voice && voice->isPlaying())
        voice->stop();
}

void TalkPanel::finishSpeakers()
{
    for (Slot slot : SLOTS) {
        SideRefs s = side(slot);
        if (s.sprite) {
            moveTo(*s.sprite, s.sprite->x, ROBO_DARKEN_Y, SINK_SPEED);
            // The darkening is taken off every cut-in, so the last line's silent speakers don't
            // stay dark after the talk.
            tint(*s.sprite, 0xFFFFFF);
        }
        hideLabelAndIcon(slot);
    }
    eventCenterOutgoing({});
}

} // namespace tav
