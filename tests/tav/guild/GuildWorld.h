// The guild screens' e2e rig: a player of rank 10 without a guild, its zones cleared, on the world
// map of the sample game against the stand-in, with the guild pictures packaged and the guild
// screens registered; helpers fill the guild form as a player does.
#pragma once

#include "support/WorldRig.h"

#include "tav/data/GuildDataWrapper.h"
#include "tav/guild/CreateGuildDialog.h"
#include "tav/guild/DecorateFlagPanel.h"
#include "tav/guild/GuildFlagCreateDialog.h"
#include "tav/guild/GuildFlagListGroup.h"
#include "tav/guild/GuildFlagPieceContainer.h"
#include "tav/guild/GuildInfoInputPopupDialog.h"
#include "tav/guild/GuildRegistry.h"
#include "tav/guild/flag/GuildFlagContainer.h"
#include "tav/net/HttpConnector.h"
#include "tav/ui/NativeInputField.h"
#include "tav/ui/PictureButton.h"
#include "tav/ui/SwitchButton.h"
#include "tav/ui/SwitchTextButton.h"
#include "tav/ui/TextButton.h"
#include "tav/world/WorldGameState.h"

#include "zokr/Zo.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace guildtest {

using nlohmann::json;
using strelltest::WorldRig;
using tav::CreateGuildDialog;
using tav::GuildFlagContainer;
using tav::GuildFlagCreateDialog;
using tav::WorldGameState;

template <class S> std::shared_ptr<S> top() { return std::dynamic_pointer_cast<S>(zokr::Zo::states().back()); }

struct Guilds {
    explicit Guilds(json extra = json::object())
        : rig([&] {
            json scenario{{"version", WorldRig::INSTALLED_VERSION},
                          {"player", {{"mainZoneClearFlags", {1, 1, 1, 1, 1, 1, 1, 1}}, {"playerRank", 10}, {"guildID", -1}}}};
            scenario.update(extra);
            return scenario;
        }())
    {
        rig.useSampleGame();
        rig.loginPlayer();
        rig.prepareWorld();
        for (int32_t id = 0; id <= GuildFlagContainer::ICON_ID_MAX; ++id)
            rig.packagedPicture("rsrc/guildicon/guildmark" + std::to_string(id) + ".png", 128, 128,
                                0xFF000000 | uint32_t(0x10 + id * 8) << 16 | 0x4080);
        tav::GuildRegistry::registerStates();
        world = rig.showWorld();
        rig.frameUntil([&] { return zokr::Zo::state() == world && !tav::HttpConnector::main().isResponseWaiting(); });
        rig.runFor(500);
    }
    template <class S> std::shared_ptr<S> waitFor() { return rig.waitForTop<S>(); }
    // A field filled through its entry, typed as a player types; back on the dialog of the field.
    template <class Back = CreateGuildDialog> void enter(tav::TextButton& field, const std::string& text)
    {
        rig.tap(field);
        auto entry = waitFor<tav::GuildInfoInputPopupDialog>();
        // The entry opens with the field's text; a player clears it first.
        if (const auto typed = rig.keyboard->target())
            rig.keyboard->backspace(int(typed->text().size()));
        rig.keyboard->type(text);
        rig.frames(2);
        rig.tap(*entry->okButton());
        waitFor<Back>();
    }
    // Back on the world map with nothing on the way.
    bool onWorld()
    {
        return rig.frameUntil([&] { return zokr::Zo::state() == world && !tav::HttpConnector::main().isResponseWaiting(); });
    }
    void pick(GuildFlagCreateDialog& editor, int32_t id)
    {
        auto cell = editor.pieceList()->cellOf(id);
        ASSERT_TRUE(cell);
        rig.hold(*cell);
        rig.runFor(300);
    }
    // The current layer's piece given a size, a colour and a place in the decoration panel.
    void decorate(GuildFlagCreateDialog& editor, int32_t scale, int32_t color, int32_t alignment)
    {
        rig.tap(*editor.editButton());
        rig.runFor(300);
        ASSERT_TRUE(editor.decorating());
        const auto& panel = *editor.decorationPanel();
        rig.tap(*panel.sizeButtons()[size_t(scale)]);
        rig.runFor(300);
        rig.tap(*panel.colorButtons()[size_t(color)]);
        rig.runFor(300);
        if (scale != 0) {
            rig.tap(*panel.alignmentButtons()[size_t(alignment)]);
            rig.runFor(300);
        }
        rig.tap(*panel.closeButton());
        rig.runFor(300);
        ASSERT_FALSE(editor.decorating());
    }
    void layer(GuildFlagCreateDialog& editor, int32_t layer)
    {
        rig.tap(*editor.layerButtons()[size_t(layer)]);
        rig.runFor(300);
    }
    WorldRig rig;
    std::shared_ptr<WorldGameState> world;
};

} // namespace guildtest
