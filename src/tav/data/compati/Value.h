// One value of the tagged format as it stands in memory: absent, a number (only as an element of
// a list), a text, a byte string, a list, an int-keyed or text-keyed map, or a record. Lists, maps
// and byte strings are shared on copy, as references are in the game's code.
#pragma once

#include "tav/data/compati/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace tav {

class Value {
public:
    using List = std::vector<Value>;
    using IntMap = OrderedMap<int32_t, Value>;
    using TextMap = OrderedMap<std::string, Value>;
    using Bytes = std::vector<uint8_t>;
    enum class Kind : uint8_t { Null, Number, Text, Bytes, List, IntMap, TextMap, Record };

    // A record of any class, known by its tag; records have no common base class.
    struct RecordRef {
        int16_t tag = 0;
        std::shared_ptr<void> object;
        bool operator==(const RecordRef&) const = default;
    };

    Value() = default;
    Value(std::nullptr_t) {}

    static Value number(double value);
    static Value text(std::string value);
    static Value bytes(Bytes value);
    static Value list(List value = {});
    static Value intMap(IntMap value = {});
    static Value textMap(TextMap value = {});
    static Value record(int16_t tag, std::shared_ptr<void> object);
    template <class X>
    static Value record(std::shared_ptr<X> object)
    {
        if (!object)
            return Value();
        return record(X::TAG, std::static_pointer_cast<void>(std::move(object)));
    }

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isText() const { return kind() == Kind::Text; }
    bool isBytes() const { return kind() == Kind::Bytes; }
    bool isList() const { return kind() == Kind::List; }
    bool isIntMap() const { return kind() == Kind::IntMap; }
    bool isTextMap() const { return kind() == Kind::TextMap; }
    bool isRecord() const { return kind() == Kind::Record; }

    // Accessors of another kind than the value's throw std::bad_variant_access.
    double asNumber() const { return std::get<double>(data_); }
    const std::string& asText() const { return std::get<std::string>(data_); }
    std::string& asText() { return std::get<std::string>(data_); }
    Bytes& asBytes() const { return *std::get<std::shared_ptr<Bytes>>(data_); }
    List& asList() const { return *std::get<std::shared_ptr<List>>(data_); }
    IntMap& asIntMap() const { return *std::get<std::shared_ptr<IntMap>>(data_); }
    TextMap& asTextMap() const { return *std::get<std::shared_ptr<TextMap>>(data_); }
    const RecordRef& asRecord() const { return std::get<RecordRef>(data_); }
    int16_t recordTag() const { return isRecord() ? asRecord().tag : int16_t(-1); }

    // The record when it is one of class X, else null.
    template <class X>
    std::shared_ptr<X> recordAs() const
    {
        if (!isRecord() || asRecord().tag != X::TAG)
            return nullptr;
        return std::static_pointer_cast<X>(asRecord().object);
    }

    // The value as the game's log lines print it.
    std::string toString() const;

    // Same kind and equal contents; records compare by identity.
    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, double, std::string, std::shared_ptr<Bytes>, std::shared_ptr<List>,
                 std::shared_ptr<IntMap>, std::shared_ptr<TextMap>, RecordRef>
        data_;
};

} // namespace tav
