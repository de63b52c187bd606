/*
 * Shows two policy panels and waits until both are agreed to. The constructor switches the locale,
 * reads the texts and starts the loads; create() needs isLoaded() to hold, as it uses the rule
 * picture and the text groups. A panel's check box and its agree button both end in
 * setAgreement(), which stores the tick and lets checkAgreement() schedule one delayed close. When
 * the delay ends the ticks are tested again before the dialog pops itself and answers 0.
 */
#include "tav/title/TermsDialog.h"

#include "tav/data/GameSetting.h"
#include "tav/title/AccountDialogParts.h"
#include "tav/ui/CheckBoxAdvance.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/ForeDrawingLayer.h"
#include "tav/ui/MessageDialogBodyTextGroup.h"
#include "tav/ui/PlateButton.h"
#include "tav/ui/TextButton.h"
#include "tav/ui/UiLoads.h"
#include "tav/ui/UiPorts.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <cmath>

namespace tav {

using zokr::Zo;
using Parts = AccountDialogParts;

namespace {

// Splits at each line break and keeps empty lines, so a blank line in a policy survives: "a\n\nb"
// gives "a", "" and "b". A text that ends in a break gives a final empty line, and an empty text
// gives one empty line, so the result is never an empty list.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

} // namespace

TermsDialog::TermsDialog(std::function<void(int)> callback)
    : callback_(std::move(callback))
    , loads_(std::make_shared<UiLoads>())
{
    // Must come before the getUIText() calls below, which are to deliver the Korean texts.
    Zo::setLocale("ko");
    CommonUIDesc::init();
    // Slot 0 is the left panel with policy 2, slot 1 the right one with policy 1. All the arrays
    // share this index, so agreement_[0], which isAgreement1() returns, is the consent to policy
    // 2.
    message_[0] = GameSetting::getUIText("tovanel.policy.2");
    message_[1] = GameSetting::getUIText("tovanel.policy.1");
    title_[0] = GameSetting::getUIText("tovanel.policy.title.2");
    title_[1] = GameSetting::getUIText("tovanel.policy.title.1");
    UiPorts::assetSource().loadUI("dotline", loads_->into("dotline"));
    for (int panel = 0; panel < 2; ++panel) {
        listGroups_[panel] = std::make_shared<MessageDialogBodyTextGroup>(560, 420);
        listGroups_[panel]->setup(linesOf(message_[panel]));
    }
}

bool TermsDialog::isLoaded() const
{
    return loads_->done() && listGroups_[0]->isLoaded() && listGroups_[1]->isLoaded() && ZoState::isLoaded();
}

void TermsDialog::create()
{
    ForeDrawingLayer fore;
    // Both panels and the gap are centred as one block of 2 * 560 + 5 = 1125; floor() keeps its
    // corner on whole pixels.
    const double total = 2 * PANEL_WIDTH + GAP;
    const double left = std::floor((Zo::width - total) / 2);
    const double top = std::floor((Zo::height - PANEL_HEIGHT) / 2);
    plat::Bitmap veil(int(Zo::width), int(Zo::height), Parts::VEIL_COLOR);
    for (int panel = 0; panel < 2; ++panel) {
        plat::Bitmap frame = Parts::window("mat_unit_gray", PANEL_WIDTH, PANEL_HEIGHT);
        Parts::Text title;
        title.size = 30;
        Parts::drawHeading(frame, title_[panel], title, 10, 10, loads_->get("dotline"), 56);
        // The light box runs from 58 to 482, just above the rule at 484. The text group, 420 high
        // and placed at 60, ends at 480 and so stays inside it.
        const plat::Bitmap box(int(PANEL_WIDTH - 6), 424, 0xF5FAFAF2);
        frame.copyPixels(box, box.rect(), 3, 58, true);
        Parts::drawRule(frame, loads_->get("dotline"), 3, 484, PANEL_WIDTH - 6);
        const double x = left + panel * (PANEL_WIDTH + GAP);
        veil.copyPixels(frame, frame.rect(), int(x), int(top), true);
    }
    auto backdrop = std::make_shared<zokr::ZoSprite>(0, 0);
    backdrop->load(veil);
    add(backdrop);

    for (int panel = 0; panel < 2; ++panel) {
        const double x = left + panel * (PANEL_WIDTH + GAP);
        auto& group = listGroups_[panel];
        group->x = x;
        group->y = top + 60;
        group->setupPanel();
        // shared_from_this() requires the dialog to be held by a shared_ptr before create() runs.
        group->initScrollBar(std::static_pointer_cast<zokr::ZoGroup>(shared_from_this()));
        add(group);

        Parts::Text caption;
        caption.size = 33;
        caption.width = 290;
        caption.wordWrap = false;
        auto agree = std::make_shared<TextButton>(290, 81, PlateButton::plate(PlateButton::ORANGE),
                                                  Parts::text(GameSetting::getUIText("terms.button.agree"), caption));
        agree->x = x + (PANEL_WIDTH - 290) / 2;
        agree->y = top + PANEL_HEIGHT - 81 - 12;
        agree->setType(TextButton::TYPE_CANCEL);
        // The button toggles, so a second press withdraws the consent. It goes through the check
        // box first, so the tick shown and the stored agreement stay the same.
        agree->setButtonCallback(guard([this, panel] {
            checkButtons_[panel]->check(!checkButtons_[panel]->check());
            setAgreement(panel, checkButtons_[panel]->check());
        }));
        agreeButtons_[panel] = agree;
        add(agree);

        auto box = std::make_shared<CheckBoxAdvance>(false, panel, guard([this, panel](bool checked, const std::any&) {
            setAgreement(panel, checked);
        }));
        box->x = agree->x - 20;
        box->y = agree->y;
        checkButtons_[panel] = box;
        add(box);
    }
    // Neither a refusal nor the back key leaves the consent.
    setHardwareBackKeyFunction([] {});
    CommonUIDesc::moveonSprite(shared_from_this(), 1);
}

void TermsDialog::setAgreement(int panel, bool agreed)
{
    agreement_[panel] = agreed;
    checkAgreement();
}

void TermsDialog::checkAgreement()
{
    // Runs after each tick or untick, but goes on only when both ticks stand and no close is
    // pending or done.
    if (!agreement_[0] || !agreement_[1] || closing_ || answered_)
        return;
    closing_ = true;
    Zo::scheduleCallback(CLOSE_DELAY_MS, guard([this] {
        // Cleared before the test below: if a tick was withdrawn during the 250 ms, this close is
        // dropped and the next full pair of ticks can schedule a new one.
        closing_ = false;
        // Consent is what holds when the close comes, not what held when it was asked for.
        if (!agreement_[0] || !agreement_[1] || answered_)
            return;
        answered_ = true;
        // Popping may release the last outside reference to the dialog. keep holds it until this
        // function ends, and the callback is copied out beforehand.
        auto keep = shared_from_this();
        const auto callback = callback_;
        const auto& states = Zo::states();
        // Pops only while this dialog is on top, since popState() would otherwise take away
        // another state; the answer is given in either case.
        if (!states.empty() && states.back() == keep)
            Zo::popState();
        if (callback)
            callback(0);
    }));
}

void TermsDialog::dispose()
{
    loads_->dispose();
    // The groups are disposed of here directly, which also covers a dialog closed before create()
    // has added them.
    for (auto& group : listGroups_)
        if (group)
            group->dispose();
    ZoState::dispose();
}

} // namespace tav
