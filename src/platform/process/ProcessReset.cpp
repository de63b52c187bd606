#include "platform/process/ProcessReset.h"

namespace plat {

namespace {

// Made on first use, since the declarations run during static initialisation in any order.
std::vector<ProcessReset::Entry>& entries()
{
    static std::vector<ProcessReset::Entry> list;
    return list;
}

} // namespace

ProcessReset::ProcessReset(Fn reset, const char* file)
{
    entries().push_back(Entry{reset, file});
}

const std::vector<ProcessReset::Entry>& ProcessReset::all() { return entries(); }

} // namespace plat
