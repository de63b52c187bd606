// The failures of the record codec. Bad bytes always end in a DecodeError (never in undefined
// behaviour); values that cannot be put into the format end in an EncodeError.
#pragma once

#include <stdexcept>
#include <string>

namespace tav {

class CodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes do not hold a valid value: the base of every decoding failure.
class DecodeError : public CodecError {
public:
    using CodecError::CodecError;
};

// A read ran past the end of the buffer; also what an over-long count or length ends in.
class EndOfDataError : public DecodeError {
public:
    using DecodeError::DecodeError;
};

// A value that the format cannot carry (a text over 65,535 bytes, a list element without a tag).
class EncodeError : public CodecError {
public:
    using CodecError::CodecError;
};

// A readable description (the JSON form of records) that does not fit its declaration; the message
// names the path of the offending field.
class DescriptionError : public CodecError {
public:
    using CodecError::CodecError;
};

} // namespace tav
