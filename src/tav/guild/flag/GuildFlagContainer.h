// Every guild flag on screen: the flag record's three layers (base, decoration, main), each a
// guild-mark picture recoloured, reduced and pushed towards one of nine places, composed into one
// 128 x 128 picture. Its owners add it as a member; it is never pushed on the state stack.
#pragma once

#include "tav/data/compati/GuildFlagData.h"

#include "zokr/ZoState.h"

#include "platform/bitmap/Bitmap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

namespace zokr {
class ZoSprite;
}

namespace tav {

class GuildFlagContainer : public zokr::ZoState {
public:
    static constexpr int32_t GUILD_ICON_BASE = 0;
    static constexpr int32_t GUILD_ICON_DECO = 1;
    static constexpr int32_t GUILD_ICON_MAIN = 2;
    static constexpr int FLAG_SIZE = 128;
    // The pictures there are: guildmark0.png to guildmark28.png.
    static constexpr int32_t ICON_ID_MIN = 0;
    static constexpr int32_t ICON_ID_MAX = 28;
    static constexpr int32_t ICON_NONE = -1;
    static constexpr std::array<double, 3> guildIconScales{1, 0.8, 0.6};
    static constexpr std::array<int, 3> guildIconAlignmentX{-1, 0, 1};
    static constexpr std::array<int, 3> guildIconAlignmentY{-1, 0, 1};
    // [hue degrees, saturation %, brightness %] of colour indices 0 to 6.
    static constexpr std::array<int32_t, 3> guildIconColor0{0, 0, 0};
    static constexpr std::array<int32_t, 3> guildIconColor1{60, 0, 0};
    static constexpr std::array<int32_t, 3> guildIconColor2{120, 0, 0};
    static constexpr std::array<int32_t, 3> guildIconColor3{180, 0, 0};
    static constexpr std::array<int32_t, 3> guildIconColor4{-120, 0, 0};
    static constexpr std::array<int32_t, 3> guildIconColor5{-60, 0, 0};
    static constexpr std::array<int32_t, 3> guildIconColor6{0, -100, 0};
    static constexpr std::array<std::array<int32_t, 3>, 7> guildIconColors{
        guildIconColor0, guildIconColor1, guildIconColor2, guildIconColor3,
        guildIconColor4, guildIconColor5, guildIconColor6};

    // One layer's four values as the record holds them.
    struct Layer {
        int32_t id = ICON_NONE;
        int32_t scale = 0;
        int32_t color = 0;
        int32_t alignment = 4;
    };
    static Layer layerOf(const GuildFlagData& flag, int32_t layer);
    // Writes into the base, the decoration or (any other number) the main layer.
    static void setLayer(GuildFlagData& flag, int32_t layer, const Layer& values);
    // Whether a picture id names one of the guild-mark pictures. Any other id but none comes only
    // from a record the editor did not make, and its layer is drawn empty.
    static bool isIconId(int32_t id) { return id >= ICON_ID_MIN && id <= ICON_ID_MAX; }
    // The canvas point where a piece's centre lands: a scale index outside 0 to 2 draws full size,
    // an alignment outside 0 to 8 centres.
    static std::pair<int, int> pieceCentre(int32_t scale, int32_t alignment);
    static double scaleFactor(int32_t scale);
    // The colour index as drawn: outside 0 to 6 the picture keeps its colours.
    static int32_t colorIndex(int32_t color) { return color >= 0 && color <= 6 ? color : 0; }
    // The layers drawn, base first, each picture recoloured already, onto a transparent canvas.
    static plat::Bitmap compose(const GuildFlagData& flag, const std::array<const plat::Bitmap*, 3>& recoloured);
    static plat::Bitmap recolour(const plat::Bitmap& picture, int32_t color);

    // The record is kept, not copied: the rebuilds write into it. None: a new default flag.
    explicit GuildFlagContainer(std::shared_ptr<GuildFlagData> flag = nullptr);

    bool isLoaded() const override;
    void create() override;
    void dispose() override;

    void createGuildFlag(std::shared_ptr<GuildFlagData> flag = nullptr);
    void reloadGuildFlag(int32_t layer, int32_t id, int32_t scale, int32_t color);
    void createGuildFlagSample(int32_t id = ICON_NONE, int32_t scale = 1, int32_t color = 0, int32_t alignment = 4);
    void loadGuildFlag();

    const std::shared_ptr<GuildFlagData>& flag() const { return flag_; }
    // The flag as last drawn; none while a rebuild waits for its pictures.
    const plat::Bitmap* composed() const { return guildFlagPanel ? &composed_ : nullptr; }
    bool rebuilding() const { return !guildFlagPanel; }

    std::shared_ptr<zokr::ZoSprite> guildFlagPanel;

private:
    void loadLayer(int32_t layer, int32_t id, int32_t color);
    void dropLayer(int32_t layer);
    void beginRebuild();
    void endRebuild();

    std::shared_ptr<GuildFlagData> flag_;
    std::array<std::shared_ptr<const plat::Bitmap>, 3> loaded_;
    std::array<std::optional<plat::Bitmap>, 3> recoloured_;
    // A request per layer: an answer for a layer asked again since is only counted.
    std::array<int, 3> requests_{};
    int pending_ = 0;
    bool created_ = false;
    bool drawScheduled_ = false;
    // Input stays locked from a rebuild until its drawing, so that picks cannot overtake each other.
    bool locked_ = false;
    plat::Bitmap composed_;
};

} // namespace tav
