// The reset of one process-wide service (a static facade, a singleton, a hook slot) to what a fresh
// process has, so that one test starts where a new process would. Every such service declares its
// reset beside its state, in its own header, and a test rig runs every reset the program holds: no
// list of services is kept by hand.
#pragma once

#include <string>
#include <vector>

namespace plat {

class ProcessReset {
public:
    using Fn = void (*)();
    struct Entry {
        Fn reset;
        // The header that declared it, as the compiler named it; the rig orders the resets by the
        // package it lies in, the higher packages first, since their services hold on to the lower
        // ones'.
        std::string file;
    };

    // Declared as an inline variable (or an inline static member) in the service's header, so that
    // it is made once in every program that includes the header, whatever the linker keeps. The
    // file is that of the declaration, filled in by the compiler (the fuzz build's clang has no
    // std::source_location).
    explicit ProcessReset(Fn reset, const char* file = __builtin_FILE());
    ProcessReset(const ProcessReset&) = delete;
    ProcessReset& operator=(const ProcessReset&) = delete;

    // Every reset the program declared, in the order they were made, which the language leaves open.
    static const std::vector<Entry>& all();
};

} // namespace plat
