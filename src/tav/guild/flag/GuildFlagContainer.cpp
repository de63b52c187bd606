/*
 * Draws a guild flag from its record by loading up to three pictures, recolouring each as it
 * arrives and composing them into one sprite. The constructor already starts the loads, but
 * nothing is drawn before create(). Each later change follows one path: beginRebuild() locks input
 * and drops the old sprite, the layers are reloaded, recoloured or dropped, and loadGuildFlag()
 * waits until no answer is pending, then draws and unlocks. The request numbers and the pending
 * count tie the late answers to the layers that still want them.
 */
#include "tav/guild/flag/GuildFlagContainer.h"

#include "tav/common/EnemyTint.h"
#include "tav/common/RsrcManager.h"
#include "tav/data/GuildDataWrapper.h"
#include "tav/ui/ForeDrawingLayer.h"

#include "zokr/Zo.h"
#include "zokr/ZoSprite.h"

#include <cmath>

namespace tav {

GuildFlagContainer::Layer GuildFlagContainer::layerOf(const GuildFlagData& f, int32_t layer)
{
    if (layer == GUILD_ICON_BASE)
        return {f.guildIconBaseID, f.guildIconBaseScale, f.guildIconBaseColorIndex, f.guildIconBaseAlignment};
    if (layer == GUILD_ICON_DECO)
        return {f.guildIconDecorID, f.guildIconDecorScale, f.guildIconDecorColorIndex, f.guildIconDecorAlignment};
    return {f.guildIconMainID, f.guildIconMainScale, f.guildIconMainColorIndex, f.guildIconMainAlignment};
}

void GuildFlagContainer::setLayer(GuildFlagData& f, int32_t layer, const Layer& v)
{
    // The record's fields are narrower than Layer's, so ids, scales and colours must fit 16 bits
    // and alignments 8.
    const auto i16 = [](int32_t value) { return static_cast<int16_t>(value); };
    const auto i8 = [](int32_t value) { return static_cast<int8_t>(value); };
    if (layer == GUILD_ICON_BASE) {
        f.guildIconBaseID = i16(v.id);
        f.guildIconBaseScale = i16(v.scale);
        f.guildIconBaseColorIndex = i16(v.color);
        f.guildIconBaseAlignment = i8(v.alignment);
    } else if (layer == GUILD_ICON_DECO) {
        f.guildIconDecorID = i16(v.id);
        f.guildIconDecorScale = i16(v.scale);
        f.guildIconDecorColorIndex = i16(v.color);
        f.guildIconDecorAlignment = i8(v.alignment);
    } else {
        f.guildIconMainID = i16(v.id);
        f.guildIconMainScale = i16(v.scale);
        f.guildIconMainColorIndex = i16(v.color);
        f.guildIconMainAlignment = i8(v.alignment);
    }
}

double GuildFlagContainer::scaleFactor(int32_t scale)
{
    return scale >= 0 && size_t(scale) < guildIconScales.size() ? guildIconScales[size_t(scale)] : 1;
}

std::pair<int, int> GuildFlagContainer::pieceCentre(int32_t scale, int32_t alignment)
{
    // Alignment counts the nine places row by row, so the remainder by 3 is the column and the
    // quotient the row: 5 is the right place of the middle row.
    const bool placed = alignment >= 0 && alignment <= 8;
    const int dx = placed ? guildIconAlignmentX[size_t(alignment % 3)] : 0;
    const int dy = placed ? guildIconAlignmentY[size_t(alignment / 3)] : 0;
    // The step is half the room a reduced full-size piece leaves, so the piece just reaches the
    // edge. Scale 2 (0.6) with alignment 2 gives a step of 25.6 and the centre (89, 39). At full
    // size the step is 0 and the alignment has no effect.
    const double step = FLAG_SIZE / 2.0 * (1 - scaleFactor(scale));
    // Truncated toward zero after the direction is applied: 12.8 gives 12, -25.6 gives -25.
    return {FLAG_SIZE / 2 + static_cast<int>(dx * step), FLAG_SIZE / 2 + static_cast<int>(dy * step)};
}

plat::Bitmap GuildFlagContainer::recolour(const plat::Bitmap& picture, int32_t color)
{
    // Works on a copy, because the loaded picture is kept uncoloured: a later colour must start
    // from the original, not add to the last one.
    plat::Bitmap copy = picture;
    const auto& hsb = guildIconColors[size_t(colorIndex(color))];
    if (hsb != guildIconColor0)
        EnemyTint::createColorMatrixFilter(std::vector<int32_t>(hsb.begin(), hsb.end())).apply(copy);
    return copy;
}

plat::Bitmap GuildFlagContainer::compose(const GuildFlagData& flag, const std::array<const plat::Bitmap*, 3>& pictures)
{
    plat::Bitmap canvas(FLAG_SIZE, FLAG_SIZE);
    // Later layers cover earlier ones, so this order puts the main mark on top. A layer without a
    // picture is skipped and the others still draw.
    for (int32_t layer : {GUILD_ICON_BASE, GUILD_ICON_DECO, GUILD_ICON_MAIN}) {
        const plat::Bitmap* picture = pictures[size_t(layer)];
        if (!picture || picture->width() == 0)
            continue;
        const Layer values = layerOf(flag, layer);
        const double s = scaleFactor(values.scale);
        const auto [cx, cy] = pieceCentre(values.scale, values.alignment);
        // The picture's middle is moved to the origin first, so that scaling shrinks it around its
        // centre and the last step can put that centre at the wanted point.
        plat::Matrix2D matrix = plat::Matrix2D::translation(-picture->width() / 2.0, -picture->height() / 2.0);
        matrix.scale(s, s);
        matrix.translate(cx, cy);
        plat::DrawOptions options;
        options.smoothing = true;
        canvas.draw(*picture, matrix, options);
    }
    return canvas;
}

GuildFlagContainer::GuildFlagContainer(std::shared_ptr<GuildFlagData> flag)
    : flag_(flag ? std::move(flag) : GuildDataWrapper::createGuildFlagData())
{
    // Takes no room until create() sets the real size.
    width = 0;
    height = 0;
    for (int32_t layer : {GUILD_ICON_BASE, GUILD_ICON_DECO, GUILD_ICON_MAIN}) {
        const Layer values = layerOf(*flag_, layer);
        if (isIconId(values.id))
            loadLayer(layer, values.id, -1);
    }
}

// A failed picture counts as answered too, so a flag with a missing layer still finishes loading.
bool GuildFlagContainer::isLoaded() const { return pending_ == 0 && ZoState::isLoaded(); }

void GuildFlagContainer::create()
{
    if (created_)
        return;
    created_ = true;
    width = FLAG_SIZE;
    height = FLAG_SIZE;
    loadGuildFlag();
}

void GuildFlagContainer::dispose()
{
    // A flag disposed in the middle of a rebuild must give its input lock back, since no drawing
    // will follow to do it.
    endRebuild();
    guildFlagPanel.reset();
    ZoState::dispose();
}

// color -1: the layer's colour as the record holds it when the picture arrives.
void GuildFlagContainer::loadLayer(int32_t layer, int32_t id, int32_t color)
{
    const size_t i = size_t(layer);
    const int request = ++requests_[i];
    // Counted before the request goes out, so that even an immediate answer finds its own count to
    // take off.
    ++pending_;
    RsrcManager::loadGuildIcon(id, guard([this, i, request, color](const RsrcManager::Picture& picture) {
        // Taken off before the stale check: an outdated answer must still lower the count, or
        // isLoaded() would stay false for good.
        --pending_;
        if (request != requests_[i])
            return;
        loaded_[i] = picture;
        const int32_t c = color >= 0 ? color : layerOf(*flag_, int32_t(i)).color;
        if (picture)
            recoloured_[i] = recolour(*picture, c);
        else
            recoloured_[i].reset();
    }));
}

void GuildFlagContainer::dropLayer(int32_t layer)
{
    // The new number makes an answer still on its way stale, so it cannot bring the dropped
    // picture back.
    ++requests_[size_t(layer)];
    loaded_[size_t(layer)].reset();
    recoloured_[size_t(layer)].reset();
}

void GuildFlagContainer::endRebuild()
{
    if (locked_)
        zokr::Zo::unlockInput(zokr::ZoLockKey(this, "GuildFlagContainer"));
    locked_ = false;
}

void GuildFlagContainer::beginRebuild()
{
    // Locks only once however many rebuilds overlap, matching the single unlock in endRebuild().
    if (!locked_)
        zokr::Zo::lockInput(zokr::ZoLockKey(this, "GuildFlagContainer"));
    locked_ = true;
    if (guildFlagPanel) {
        remove(guildFlagPanel);
        guildFlagPanel->dispose();
        guildFlagPanel.reset();
    }
}

void GuildFlagContainer::createGuildFlag(std::shared_ptr<GuildFlagData> flag)
{
    beginRebuild();
    flag_ = flag ? std::move(flag) : GuildDataWrapper::createGuildFlagData();
    // Runs before loadGuildFlag(), so that the pending count already holds the new requests and
    // the old pictures are not drawn with the new record. Layers without a valid id are dropped,
    // or the former flag's pictures would stay.
    for (int32_t layer : {GUILD_ICON_BASE, GUILD_ICON_DECO, GUILD_ICON_MAIN}) {
        const Layer values = layerOf(*flag_, layer);
        if (isIconId(values.id))
            loadLayer(layer, values.id, -1);
        else
            dropLayer(layer);
    }
    loadGuildFlag();
}

void GuildFlagContainer::reloadGuildFlag(int32_t layer, int32_t id, int32_t scale, int32_t color)
{
    if (layer < GUILD_ICON_BASE || layer > GUILD_ICON_MAIN)
        return;
    beginRebuild();
    Layer values = layerOf(*flag_, layer);
    const size_t i = size_t(layer);
    if (!isIconId(id))
        dropLayer(layer);
    else if (id != values.id || !loaded_[i])
        loadLayer(layer, id, color);
    else if (recoloured_[i])
        recoloured_[i] = recolour(*loaded_[i], color);
    // Stored after the choice above, which compares the new id with the record's old one. The
    // alignment is written back unchanged.
    values.id = id;
    values.scale = scale;
    setLayer(*flag_, layer, values);
    loadGuildFlag();
}

void GuildFlagContainer::createGuildFlagSample(int32_t id, int32_t scale, int32_t color, int32_t alignment)
{
    beginRebuild();
    // The sample shows its piece through the base layer alone; the other two layers stay as they
    // are.
    Layer values = layerOf(*flag_, GUILD_ICON_BASE);
    if (!isIconId(id))
        dropLayer(GUILD_ICON_BASE);
    else if (id != values.id || !loaded_[0])
        loadLayer(GUILD_ICON_BASE, id, color);
    else
        recoloured_[0] = recolour(*loaded_[0], color);
    values.id = id;
    values.scale = scale;
    values.alignment = alignment;
    setLayer(*flag_, GUILD_ICON_BASE, values);
    loadGuildFlag();
}

void GuildFlagContainer::loadGuildFlag()
{
    if (disposed || !created_)
        return;
    if (!isLoaded()) {
        // One retry is scheduled at a time, however many callers ask while pictures are pending.
        // It calls this method again until everything is there.
        if (!drawScheduled_) {
            drawScheduled_ = true;
            zokr::Zo::scheduleCallback(1, guard([this] {
                drawScheduled_ = false;
                loadGuildFlag();
            }));
        }
        return;
    }
    // Still needed after beginRebuild() has cleared the sprite, as this public method can be
    // called without it.
    if (guildFlagPanel) {
        remove(guildFlagPanel);
        guildFlagPanel->dispose();
    }
    composed_ = compose(*flag_, {recoloured_[0] ? &*recoloured_[0] : nullptr,
                                 recoloured_[1] ? &*recoloured_[1] : nullptr,
                                 recoloured_[2] ? &*recoloured_[2] : nullptr});
    {
        ForeDrawingLayer fore;
        guildFlagPanel = std::make_shared<zokr::ZoSprite>(0, 0);
        guildFlagPanel->load(composed_);
    }
    add(guildFlagPanel);
    endRebuild();
}

} // namespace tav
