// How a record class is declared: one list of (wire word, field name) pairs, in wire order, gives
// the class its fields, its `read` and `write`, its reader-layout encoder and its JSON form, so
// those can never drift apart. See docs/records.md.
//
//     #define TAV_ITEMPARAM_FIELDS(F) F(I32, kind) F(I32, id) F(I32, num) F(I8, bgtype)
//     struct ItemParam {
//         TAV_RECORD(ItemParam, 28, TAV_ITEMPARAM_FIELDS)
//     };
//
// and in ItemParam.cpp: TAV_RECORD_CODEC(ItemParam)
#pragma once

#include "tav/data/compati/Wire.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace tav {
class ByteBuffer;
}

#define TAV_RECORD_MEMBER_(W, name) ::tav::wire::W::Type name = ::tav::wire::initial<::tav::wire::W>();
#define TAV_RECORD_VISIT_(W, name) visitor.template field<::tav::wire::W>(#name, name);

#define TAV_RECORD(Name, Tag, FIELDS)                                                                                  \
    static constexpr int16_t TAG = Tag;                                                                                \
    static constexpr const char* NAME = #Name;                                                                         \
    FIELDS(TAV_RECORD_MEMBER_)                                                                                         \
    /* Fills the fields from the body at the buffer's position (the tag is the codec's). */                           \
    void read(::tav::ByteBuffer& buffer);                                                                              \
    /* Writes the body as the game's `write` does, which for some records the reader cannot take back. */            \
    void write(::tav::ByteBuffer& buffer) const;                                                                       \
    /* Writes the body in the layout that `read` takes: what the settings compiler and the stand-in server write. */  \
    void encode(::tav::ByteBuffer& buffer) const;                                                                      \
    /* The JSON form of data/: every field by name, in wire order. */                                                 \
    nlohmann::ordered_json toJson() const;                                                                             \
    /* Missing fields become 0, "", false or absent; a bad field throws DescriptionError naming `path`. */           \
    void fromJson(const nlohmann::ordered_json& json, const std::string& path);                                        \
    template <class Visitor>                                                                                           \
    void visitFields(Visitor& visitor)                                                                                 \
    {                                                                                                                  \
        FIELDS(TAV_RECORD_VISIT_)                                                                                      \
    }                                                                                                                  \
    template <class Visitor>                                                                                           \
    void visitFields(Visitor& visitor) const                                                                           \
    {                                                                                                                  \
        FIELDS(TAV_RECORD_VISIT_)                                                                                      \
    }
