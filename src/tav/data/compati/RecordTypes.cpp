/*
 * Builds a table of the record classes listed in AllRecords and finds them by tag or by name. For
 * each class typeOf fills a RecordType with functions that take a void pointer and cast it back to
 * the class, so the object passed must be of that class. The table is built on the first lookup
 * and then shared, so the pointers handed out stay valid.
 */
#include "tav/data/compati/RecordTypes.h"

#include "tav/data/compati/AllRecords.h"
#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/data/compati/RecordCodec.h"

#include <array>

namespace tav {

namespace {

template <class X>
RecordType typeOf()
{
    RecordType type;
    type.tag = X::TAG;
    type.name = X::NAME;
    type.create = [] { return std::static_pointer_cast<void>(std::make_shared<X>()); };
    type.read = [](void* record, ByteBuffer& buffer) { static_cast<X*>(record)->read(buffer); };
    type.write = [](const void* record, ByteBuffer& buffer) { static_cast<const X*>(record)->write(buffer); };
    type.encode = [](const void* record, ByteBuffer& buffer) { static_cast<const X*>(record)->encode(buffer); };
    type.toJson = [](const void* record) { return static_cast<const X*>(record)->toJson(); };
    type.fromJson = [](void* record, const Json& json, const std::string& path) {
        static_cast<X*>(record)->fromJson(json, path);
    };
    return type;
}

struct Table {
    std::vector<RecordType> types;
    std::array<const RecordType*, 95> byTag{};
    std::vector<const RecordType*> all;

    Table()
    {
        std::apply([this](auto... records) { (types.push_back(typeOf<decltype(records)>()), ...); }, AllRecords{});
        // Pointers are taken in a second pass, once `types` has stopped growing, because push_back
        // may move its elements.
        for (const RecordType& type : types) {
            if (type.tag < 10 || type.tag > 94 || byTag[size_t(type.tag)])
                throw std::logic_error(std::string("record tag of ") + type.name + " is out of range or taken");
            byTag[size_t(type.tag)] = &type;
            all.push_back(&type);
        }
    }
};

const Table& table()
{
    static const Table instance;
    return instance;
}

} // namespace

const RecordType* RecordTypes::byTag(int tag)
{
    // Tags 0 to 9 pass this test but also give null, as the constructor refuses records below 10.
    if (tag < 0 || tag > 94)
        return nullptr;
    return table().byTag[size_t(tag)];
}

const RecordType* RecordTypes::byName(std::string_view name)
{
    for (const RecordType* type : table().all)
        if (name == type->name)
            return type;
    return nullptr;
}

const std::vector<const RecordType*>& RecordTypes::all()
{
    return table().all;
}

} // namespace tav
