// One file the placeholder build writes under rsrc/, as the catalogue describes it.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Asset {
    enum class Kind { Picture, Armature, Sound, Silence, Document, Bytes, Copy };
    // Armatures: which bones and labels they carry.
    enum class Rig { Robo, Effect, Dummy, Show };
    Kind kind = Kind::Bytes;
    // Relative to the folder that holds rsrc/.
    std::string path;
    // Pictures: the path in the "ja" folders, the locale of the variant ("" for none), the size and
    // the name (the file name without its extension).
    std::string basePath;
    std::string locale;
    int width = 0;
    int height = 0;
    std::string label;
    // Pictures: one file for every language (its pattern has no locale rule), so its words must
    // read right for a Japanese and an English player alike.
    bool shared = false;
    // Pictures: how it is drawn (its kind of picture, see PlaceholderArt), the frames it is cut
    // into (columns by rows, each drawn alone), the glyph of an icon, and its caption in its
    // locale when its kind draws one (empty when the caption table has none).
    std::string style;
    int columns = 1;
    int rows = 1;
    std::string glyph;
    std::string caption;
    // Robo pictures and armatures: facts of the game description the machine is drawn from
    // ("range", "param", "enemy", "large"); empty without a description.
    nlohmann::json facts = nlohmann::json::object();
    Rig rig = Rig::Effect;
    double seconds = 0;
    nlohmann::json document;
    std::vector<uint8_t> bytes;
    // Copy: the file copied.
    std::string from;
};

} // namespace assetgen
