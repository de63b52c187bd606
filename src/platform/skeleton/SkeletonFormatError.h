// A skeleton file that cannot be used; the message says what is wrong and where.
#pragma once

#include <stdexcept>

namespace plat {

class SkeletonFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace plat
