// A play script: what a person does with the client, one step a line, split into parts at each
// restart. docs/play.md describes the language.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace play {

struct PlayStep {
    enum class Kind {
        Tap,        // x y
        Drag,       // x y x2 y2 over ms
        Key,        // keyCode (down and up)
        Type,       // text, into the field that has the keyboard
        Submit,     // the text field's return key
        WaitFrames, // count
        WaitMs,     // ms
        WaitFor,    // text: a state class on top within ms
        Shot,       // text: the file name
        Repeat,     // text: the class that ends the loop, count: at most this many rounds, body;
                    // without a class, the body exactly count times
        Measure,    // text: the name; ms of frames at the frame rate on the wall clock, as a window
                    // draws them and as a headless run does, with the share of a core each took
        Pass,       // ms: the program's clock (timer and wall time) moved on at once, as days pass
    };
    Kind kind = Kind::WaitFrames;
    int line = 0;
    float x = 0, y = 0, x2 = 0, y2 = 0;
    uint32_t ms = 0;
    int count = 0;
    uint32_t keyCode = 0;
    std::string text;
    std::vector<PlayStep> body;
};

class PlayScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PlayScript {
    // How long a wait-for waits when its line gives no time, in the program's clock.
    static constexpr uint32_t DEFAULT_WAIT_MS = 60000;
    static constexpr uint32_t DEFAULT_DRAG_MS = 300;

    // The steps between restarts; a script without restart has one part.
    std::vector<std::vector<PlayStep>> parts;
    // What the script's first lines set for the whole play: the edition ("home", "publisher")
    // and the device's language ("en-US"); empty keeps the config's and the environment's.
    std::string edition;
    std::string language;
    // The stand-in's scenario (a file beside the script) that scripts/run starts it with, for a
    // play that begins with what a player holds later in the game.
    std::string scenario;
    // The store the play buys from: "fake" for the fake store, empty for the config's choice.
    std::string store;

    // Fails with "NAME:LINE: what is wrong" for the first line it cannot read.
    static PlayScript parse(const std::string& text, const std::string& name);
    static PlayScript load(const std::string& path);
    // The key code of a key name ("back", "return", "a", "f1", ...); 0 for an unknown name.
    static uint32_t keyCodeOf(const std::string& name);
};

} // namespace play
