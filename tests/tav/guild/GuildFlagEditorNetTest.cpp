// The flag editor and its decoration panel over the real resource pipeline: what each layer
// button, cell, size, colour and place button does to the flag being designed, the check that
// keeps an empty flag from being taken, and the design kept for the next opening.
#include "support/ScreenRig.h"

#include "tav/data/GameSetting.h"
#include "tav/data/GuildDataWrapper.h"
#include "tav/data/compati/GameDef.h"
#include "tav/data/compati/RuleDef.h"
#include "tav/guild/DecorateFlagPanel.h"
#include "tav/guild/GuildDialog.h"
#include "tav/guild/GuildFlagCreateDialog.h"
#include "tav/guild/GuildFlagListGroup.h"
#include "tav/guild/GuildFlagPieceContainer.h"
#include "tav/guild/flag/GuildFlagContainer.h"
#include "tav/ui/CommonUIDesc.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/SwitchButton.h"
#include "tav/ui/SwitchTextButton.h"
#include "tav/ui/TextButton.h"
#include "tav/ui/ZoTextLabel.h"

#include "zokr/Zo.h"

#include "platform/app/AppEvent.h"

#include <gtest/gtest.h>

#include <algorithm>

using strelltest::ScreenRig;
using tav::GuildFlagContainer;
using tav::GuildFlagCreateDialog;

namespace {

// Tests the flag editor by tapping its buttons and reading the edited flag record back after each
// step. The fixture packages a picture for each piece id; open() shows the editor with a callback
// that stores the accepted flag in taken, and pick() scrolls to a cell and presses it. The
// reserved design in GuildDataWrapper links one opening to the next: a test sets it before open()
// to choose the starting flag, and pressing OK leaves the accepted flag there. The last test needs
// no screen and checks only the rank rule for founding a guild.
struct Editor : ::testing::Test {
    void SetUp() override
    {
        rig.returningDevice();
        // The bound is inclusive: ICON_ID_MAX is itself a piece id, and the empty cell -1 needs no
        // picture.
        for (int32_t id = 0; id <= GuildFlagContainer::ICON_ID_MAX; ++id)
            rig.packagedPicture("rsrc/guildicon/guildmark" + std::to_string(id) + ".png", 128, 128, 0xFF204080);
        rig.startScreen();
        tav::CommonUIDesc::init();
    }
    std::shared_ptr<GuildFlagCreateDialog> open()
    {
        // Clears the flag of an earlier opening, so that a test waiting for taken to be set cannot
        // be satisfied by an old result.
        taken.reset();
        auto dialog = GuildFlagCreateDialog::show([this](const std::shared_ptr<tav::GuildFlagData>& flag) { taken = flag; });
        EXPECT_TRUE(rig.frameUntil([&] { return zokr::Zo::state() == dialog; }));
        rig.runFor(400);
        return dialog;
    }
    // The cell scrolled into view, as a player drags the list, and picked.
    void pick(GuildFlagCreateDialog& editor, int32_t id)
    {
        auto& list = *editor.pieceList();
        const auto cell = list.cellOf(id);
        // List offsets are zero or negative. A cell at y 300 asks for -300, but with a maximum
        // offset of -200 the list stops at -200. When the content fits and the maximum is
        // positive, the inner min turns it into 0 and the list stays where it is.
        list.setItemsPosition(std::max(-int(list.getBasePosition(cell).y), std::min(0, list.getMaximumOffset())));
        // One frame lets the list move its cells to the new offset before the press is aimed at
        // one of them.
        rig.frame();
        rig.hold(*cell);
        rig.runFor(300);
    }
    bool okEnabled(const GuildFlagCreateDialog& editor) const { return editor.okButton()->mouseAccessible(); }
    ScreenRig rig;
    std::shared_ptr<tav::GuildFlagData> taken;
};

} // namespace

TEST_F(Editor, TheLayerButtonsShowEachLayersPieceAndTheEditButtonOnlyForAPiece)
{
    auto flag = tav::GuildDataWrapper::createGuildFlagData();
    flag->guildIconMainID = 40;
    tav::GuildDataWrapper::setReservationGuildFlag(flag);
    auto editor = open();
    // Compares pointers: the editor works on the reserved record itself and not on a copy, so its
    // edits show at once to whoever holds that record.
    EXPECT_EQ(editor->workingFlag(), flag) << "the reserved design itself";
    struct Case {
        int32_t layer;
        int32_t selected;
        bool edit;
        // Whether some cell should be checked. It is separate from edit because a layer can hold a
        // piece that has no cell in the list.
        bool anyChecked;
    };
    // Picture 40 comes only from a server's record: no cell is its, yet it can be decorated.
    const Case cases[] = {{2, 40, true, false}, {1, 15, true, true}, {0, 24, true, true}};
    for (const Case& c : cases) {
        rig.tap(*editor->layerButtons()[size_t(c.layer)]);
        rig.runFor(300);
        EXPECT_EQ(editor->currentLayer(), c.layer);
        EXPECT_EQ(editor->selectedId(), c.selected);
        EXPECT_EQ(editor->editButton()->mouseAccessible(), c.edit) << c.layer;
        for (int32_t k = 0; k < 3; ++k)
            EXPECT_EQ(editor->layerButtons()[size_t(k)]->isOn(), k == c.layer);
        // Collects whether some cell was checked. The comparison inside the loop also passes when
        // no cell has the selected id, as with 40, so this flag is what tells "none" from "one".
        bool checked = false;
        for (const auto& cell : editor->pieceList()->cells()) {
            EXPECT_EQ(cell->isChecked(), cell->id == c.selected) << cell->id;
            checked = checked || cell->isChecked();
        }
        EXPECT_EQ(checked, c.anyChecked) << c.layer;
    }
}

TEST_F(Editor, AFlagWithoutPiecesCannotBeTakenUntilOneIsPickedAgain)
{
    auto editor = open();
    // The default flag: the main layer is current and empty.
    EXPECT_EQ(editor->currentLayer(), 2);
    EXPECT_TRUE(editor->pieceList()->cellOf(-1)->isChecked());
    EXPECT_FALSE(editor->editButton()->mouseAccessible());
    // An empty main layer alone does not block OK, because the default flag still has its base and
    // decoration pieces.
    EXPECT_TRUE(okEnabled(*editor));
    // Empties the decoration layer and then the base. With the main layer empty from the start,
    // the flag has no piece left after the second pass.
    for (const int32_t layer : {1, 0}) {
        rig.tap(*editor->layerButtons()[size_t(layer)]);
        rig.runFor(300);
        pick(*editor, -1);
    }
    EXPECT_FALSE(okEnabled(*editor));
    EXPECT_FALSE(editor->errorLabel()->getText().empty());
    zokr::Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyDown, plat::AppEvent::KEY_BACK));
    zokr::Zo::handleEvent(plat::AppEvent::key(plat::AppEventType::KeyUp, plat::AppEvent::KEY_BACK));
    rig.runFor(300);
    EXPECT_EQ(zokr::Zo::state(), editor) << "the back key cannot take an empty flag either";
    // The loop ended on layer 0, which is still the current one, so piece 7 goes into the base
    // layer. One piece in one layer is enough to enable OK again.
    pick(*editor, 7);
    EXPECT_TRUE(okEnabled(*editor));
    EXPECT_TRUE(editor->errorLabel()->getText().empty());
    EXPECT_EQ(editor->workingFlag()->guildIconBaseID, 7);
    ASSERT_TRUE(editor->preview()->composed());
}

TEST_F(Editor, TheDecorationPanelsButtonsSetSizeColourAndPlaceKeepingThePlaceAcrossSizes)
{
    auto editor = open();
    rig.tap(*editor->layerButtons()[0]);
    rig.runFor(300);
    rig.tap(*editor->editButton());
    rig.runFor(300);
    const auto panel = editor->decorationPanel();
    ASSERT_TRUE(editor->decorating());
    // At full size the places do not apply.
    for (const auto& place : panel->alignmentButtons()) {
        EXPECT_FALSE(place->isOn());
        EXPECT_FALSE(place->mouseAccessible());
    }
    struct Press {
        // The group of buttons to press: 's' for size, 'c' for colour, 'a' for place. The index
        // counts within that group.
        char what;
        int32_t index;
        // The whole layer expected after the press, so that a press changing a value of another
        // group is noticed too.
        GuildFlagContainer::Layer after;
    };
    // The presses build on each other. Size 2 leaves place 4, then place 0 is chosen and survives
    // the return to full size, a colour change and the move to size 1. The last entry presses
    // colour 6 a second time: it stays chosen and does not switch off.
    const Press presses[] = {
        {'s', 2, {24, 2, 0, 4}}, {'a', 0, {24, 2, 0, 0}}, {'s', 0, {24, 0, 0, 0}},
        {'c', 6, {24, 0, 6, 0}}, {'s', 1, {24, 1, 6, 0}}, {'c', 6, {24, 1, 6, 0}},
    };
    for (const Press& p : presses) {
        if (p.what == 's')
            rig.tap(*panel->sizeButtons()[size_t(p.index)]);
        else if (p.what == 'c')
            rig.tap(*panel->colorButtons()[size_t(p.index)]);
        else
            rig.tap(*panel->alignmentButtons()[size_t(p.index)]);
        rig.runFor(300);
        const auto base = GuildFlagContainer::layerOf(*editor->workingFlag(), 0);
        EXPECT_EQ(base.id, p.after.id) << p.what << p.index;
        EXPECT_EQ(base.scale, p.after.scale) << p.what << p.index;
        EXPECT_EQ(base.color, p.after.color) << p.what << p.index;
        EXPECT_EQ(base.alignment, p.after.alignment) << p.what << p.index;
        for (size_t s = 0; s < 3; ++s)
            EXPECT_EQ(panel->sizeButtons()[s]->isOn(), int32_t(s) == base.scale);
        for (size_t c = 0; c < 7; ++c)
            EXPECT_EQ(panel->colorButtons()[c]->isOn(), int32_t(c) == base.color);
        for (size_t k = 0; k < 9; ++k) {
            // At full size no place is lit although one is still stored: after the third press the
            // layer is {24, 0, 0, 0}, yet button 0 is off. It lights again once the size is 1.
            EXPECT_EQ(panel->alignmentButtons()[k]->isOn(), base.scale != 0 && int32_t(k) == base.alignment);
            EXPECT_EQ(panel->alignmentButtons()[k]->mouseAccessible(), base.scale != 0);
        }
        // The panel's preview shows the piece alone, in the base layer of its own record.
        EXPECT_EQ(panel->preview()->flag()->guildIconBaseID, 24);
        // The edited flag has piece 15 in its decoration layer, so -1 here shows that the preview
        // uses a record of its own.
        EXPECT_EQ(panel->preview()->flag()->guildIconDecorID, -1);
        EXPECT_EQ(panel->preview()->flag()->guildIconBaseScale, base.scale);
    }
    // OK while the panel shows takes the latest changes; the next opening carries on from them.
    rig.tap(*editor->okButton());
    ASSERT_TRUE(rig.frameUntil([&] { return taken != nullptr; }));
    EXPECT_EQ(taken->guildIconBaseColorIndex, 6);
    // Accepting hands the same record to the callback and to the reservation. open() clears taken,
    // so the next opening can get the design only from the reservation.
    EXPECT_EQ(tav::GuildDataWrapper::getReservationGuildFlag(), taken);
    auto again = open();
    EXPECT_EQ(again->workingFlag()->guildIconBaseScale, 1);
    EXPECT_EQ(again->workingFlag()->guildIconBaseAlignment, 0);
}

TEST(GuildMenu, FoundingAGuildNeedsTheRankOfTheRules)
{
    // The rules are held in a static that mayCreate() reads, so they must be in place before the
    // first call.
    tav::GameSetting::def = std::make_shared<tav::GameDef>();
    tav::GameSetting::def->rule = std::make_shared<tav::RuleDef>();
    tav::GameSetting::def->rule->createGuildUserRank = 10;
    // The required rank itself is enough: 9 is refused while 10 and 11 pass.
    for (const auto& [rank, may] : std::vector<std::pair<int32_t, bool>>{{9, false}, {10, true}, {11, true}, {0, false}})
        EXPECT_EQ(tav::GuildDialog::mayCreate(rank), may) << rank;
    // Drops the static rules again, since they would otherwise stay set for tests that run later
    // in the same process.
    tav::GameSetting::def.reset();
}

