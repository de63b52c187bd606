/*
 * Labels a reply value for an error message by switching on its kind: a number shows its value, a
 * record its type name, and the other kinds show no content.
 */
#include "tav/net/ResponseMismatchError.h"

#include "tav/data/compati/CompatibleDataIO.h"
#include "tav/data/compati/RecordTypes.h"
#include "tav/data/compati/Value.h"

namespace tav {

std::string ResponseMismatchError::describe(const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Null:
        return "null";
    case Value::Kind::Number:
        return value.toString();
    case Value::Kind::Text:
        return "text(" + std::to_string(value.asText().size()) + " bytes)";
    case Value::Kind::Bytes:
        return "bytes(" + std::to_string(value.asBytes().size()) + ")";
    case Value::Kind::List:
        return "list(" + std::to_string(value.asList().size()) + ")";
    case Value::Kind::IntMap:
        return "intmap(" + std::to_string(value.asIntMap().size()) + ")";
    case Value::Kind::TextMap:
        return "map(" + std::to_string(value.asTextMap().size()) + ")";
    case Value::Kind::Record: {
        const RecordType* type = RecordTypes::byTag(value.recordTag());
        // A tag with no known type shows its number instead; the temporary string behind c_str()
        // lives until the whole expression has been copied into the result.
        return std::string("record ") + (type ? type->name : std::to_string(value.recordTag()).c_str());
    }
    }
    return "?";
}

} // namespace tav
