/*
 * Turns the text of a play script into a PlayScript, or throws a PlayScriptError naming the first
 * line it cannot accept. The text is first cut into numbered lines of words, with blank and
 * comment lines dropped. A Parser then walks that list with one shared position: its top loop
 * handles restarts and settings, and hands the other commands to a step reader. Loops call that
 * reader again for their bodies, so they can nest to any depth. The helpers check words and
 * convert them, and put the script's name and line number in front of each complaint.
 */
#include "play/PlayScript.h"

#include "platform/app/AppEvent.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace play {

namespace {

// One script line that has something to do. The command is words[0], so its arguments begin at
// words[1].
struct Line {
    int number = 0;
    std::vector<std::string> words;
    // What follows the command word, as written (for type).
    std::string rest;
};

// Never returns, so callers go on after it as if their check had passed. A message reads like
// "demo.play:3: usage: tap X Y".
[[noreturn]] void fail(const std::string& name, int line, const std::string& what)
{
    throw PlayScriptError(name + ":" + std::to_string(line) + ": " + what);
}

// True only when strtod reads the word to its very end, so "12" and "-1.5" pass while "12px" does
// not. The empty word is refused first, because strtod would stop at its terminator and make it
// look like a number.
bool isNumber(const std::string& word)
{
    if (word.empty())
        return false;
    char* end = nullptr;
    std::strtod(word.c_str(), &end);
    return end && *end == '\0';
}

float numberOf(const std::string& name, const Line& line, const std::string& word)
{
    if (!isNumber(word))
        fail(name, line.number, "\"" + word + "\" is not a number");
    return float(std::strtod(word.c_str(), nullptr));
}

// "500ms", "2s", "1.5s".
bool parseDuration(const std::string& word, uint32_t& ms)
{
    std::string number;
    double factor = 0;
    // "ms" has to be tried before "s", as "500ms" also ends in s and would leave "500m" as its
    // number. A bare "ms" is too short for this branch, falls to the next one and is refused there
    // because "m" is no number.
    if (word.size() > 2 && word.compare(word.size() - 2, 2, "ms") == 0) {
        number = word.substr(0, word.size() - 2);
        factor = 1;
    } else if (word.size() > 1 && word.back() == 's') {
        number = word.substr(0, word.size() - 1);
        factor = 1000;
    }
    // A factor still at 0 means that no unit was found, so a plain "500" is refused. Zero itself
    // is a valid time; negative ones are not.
    if (factor == 0 || !isNumber(number) || std::strtod(number.c_str(), nullptr) < 0)
        return false;
    // Adding a half before the cut rounds to the nearest millisecond: "1.5s" gives 1500.5 and so
    // 1500, "0.6ms" gives 1.1 and so 1.
    ms = uint32_t(std::strtod(number.c_str(), nullptr) * factor + 0.5);
    return true;
}

uint32_t durationOf(const std::string& name, const Line& line, const std::string& word)
{
    uint32_t ms = 0;
    if (!parseDuration(word, ms))
        fail(name, line.number, "\"" + word + "\" is not a time (500ms, 2s)");
    return ms;
}

// Accepts letters, digits, underscores and colons, with | between alternatives, as in "A|B" or
// "ns::A". A | at either end would leave an empty alternative and is refused. Only the spelling is
// checked here, not whether such a class exists.
bool isClassList(const std::string& word)
{
    if (word.empty() || word.front() == '|' || word.back() == '|')
        return false;
    for (char c : word)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '|' && c != ':')
            return false;
    return true;
}

std::string classOf(const std::string& name, const Line& line, const std::string& word)
{
    if (!isClassList(word))
        fail(name, line.number, "\"" + word + "\" is not a state class (or classes joined by |)");
    return word;
}

// The bounds count the arguments without the command word, so callers may index words up to the
// least count once this returns, and must test the size before reading an optional one.
void expectWords(const std::string& name, const Line& line, size_t least, size_t most, const char* usage)
{
    const size_t n = line.words.size() - 1;
    if (n < least || n > most)
        fail(name, line.number, std::string("usage: ") + usage);
}

// Splits the text into the lines the parser walks. Lines of only spaces and tabs are dropped here,
// since the parser reads words[0] without asking whether there is one.
std::vector<Line> linesOf(const std::string& text)
{
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before any line is skipped, so that the numbers in messages match those an
        // editor shows.
        ++number;
        // getline leaves the carriage return of a CRLF file on the line; kept, it would end up in
        // the rest that type sends.
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        size_t start = raw.find_first_not_of(" \t");
        // A # opens a comment only as the first character after the indent. Further along it is
        // ordinary text, so "type #1" types "#1".
        if (start == std::string::npos || raw[start] == '#')
            continue;
        Line line;
        line.number = number;
        std::istringstream words(raw.substr(start));
        for (std::string word; words >> word;)
            line.words.push_back(word);
        // The rest is cut from the raw line, not joined from the words, so runs of spaces inside
        // it and spaces at its end survive.
        const size_t afterCommand = raw.find_first_of(" \t", start);
        if (afterCommand != std::string::npos) {
            const size_t restStart = raw.find_first_not_of(" \t", afterCommand);
            if (restStart != std::string::npos)
                line.rest = raw.substr(restStart);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Reads the lines by recursive descent. at_ is the next line not yet consumed, and each handler
// leaves it just past what it read. lines_ does not change after construction, so references to
// its elements stay valid while at_ moves on.
class Parser {
public:
    Parser(std::vector<Line> lines, std::string name) : lines_(std::move(lines)), name_(std::move(name)) {}

    PlayScript script()
    {
        PlayScript result;
        // The first part exists before any line is read, so parts is never empty: back() and
        // front() need no check, and an empty script gives one part without steps.
        result.parts.emplace_back();
        while (at_ < lines_.size()) {
            const Line& line = lines_[at_];
            if (line.words[0] == "restart") {
                expectWords(name_, line, 0, 0, "restart");
                ++at_;
                result.parts.emplace_back();
                continue;
            }
            // A loop consumes its own end in bodyOf, so one met here closes nothing.
            if (line.words[0] == "end")
                fail(name_, line.number, "end without until or repeat");
            if (line.words[0] == "edition" || line.words[0] == "language" || line.words[0] == "scenario"
                || line.words[0] == "store") {
                setting(line, result);
                continue;
            }
            result.parts.back().push_back(step());
        }
        return result;
    }

private:
    // Settings may come in any order among themselves; when one is given twice, the later line
    // wins.
    void setting(const Line& line, PlayScript& script)
    {
        if (stepsBegan(script))
            fail(name_, line.number, line.words[0] + " belongs before the first step");
        ++at_;
        if (line.words[0] == "edition") {
            expectWords(name_, line, 1, 1, "edition home|publisher");
            if (line.words[1] != "home" && line.words[1] != "publisher")
                fail(name_, line.number, "usage: edition home|publisher");
            script.edition = line.words[1];
            return;
        }
        if (line.words[0] == "store") {
            expectWords(name_, line, 1, 1, "store fake");
            if (line.words[1] != "fake")
                fail(name_, line.number, "usage: store fake");
            script.store = line.words[1];
            return;
        }
        if (line.words[0] == "scenario") {
            expectWords(name_, line, 1, 1, "scenario FILE.json");
            script.scenario = line.words[1];
            return;
        }
        expectWords(name_, line, 1, 1, "language TAG");
        script.language = line.words[1];
    }

    static bool stepsBegan(const PlayScript& script)
    {
        // A restart counts as a beginning too, even with no step before it, because it has already
        // added a second part.
        return script.parts.size() > 1 || !script.parts.front().empty();
    }

    // Consumes one line, or for until and repeat everything through the matching end. Both the top
    // loop and bodyOf call it, so whatever is added here works inside loops as well.
    PlayStep step()
    {
        const Line& line = lines_[at_++];
        const std::string& command = line.words[0];
        PlayStep step;
        step.line = line.number;
        if (command == "tap") {
            expectWords(name_, line, 2, 2, "tap X Y");
            step.kind = PlayStep::Kind::Tap;
            step.x = numberOf(name_, line, line.words[1]);
            step.y = numberOf(name_, line, line.words[2]);
        } else if (command == "drag") {
            expectWords(name_, line, 4, 5, "drag X Y X2 Y2 [TIME]");
            step.kind = PlayStep::Kind::Drag;
            step.x = numberOf(name_, line, line.words[1]);
            step.y = numberOf(name_, line, line.words[2]);
            step.x2 = numberOf(name_, line, line.words[3]);
            step.y2 = numberOf(name_, line, line.words[4]);
            // The size includes the command word: a drag with its four coordinates has five words,
            // and a sixth is the time.
            step.ms = line.words.size() > 5 ? durationOf(name_, line, line.words[5]) : PlayScript::DEFAULT_DRAG_MS;
        } else if (command == "key") {
            expectWords(name_, line, 1, 1, "key NAME");
            step.kind = PlayStep::Kind::Key;
            step.keyCode = PlayScript::keyCodeOf(line.words[1]);
            if (step.keyCode == 0)
                fail(name_, line.number, "no key is named \"" + line.words[1] + "\"");
        } else if (command == "type") {
            // Tested by the rest and not by a word count, since the text may hold any number of
            // words.
            if (line.rest.empty())
                fail(name_, line.number, "usage: type TEXT");
            step.kind = PlayStep::Kind::Type;
            step.text = line.rest;
        } else if (command == "submit") {
            expectWords(name_, line, 0, 0, "submit");
            step.kind = PlayStep::Kind::Submit;
        } else if (command == "wait") {
            waitStep(line, step);
        } else if (command == "wait-for") {
            expectWords(name_, line, 1, 2, "wait-for CLASS [TIME]");
            step.kind = PlayStep::Kind::WaitFor;
            step.text = classOf(name_, line, line.words[1]);
            step.ms = line.words.size() > 2 ? durationOf(name_, line, line.words[2]) : PlayScript::DEFAULT_WAIT_MS;
        } else if (command == "shot") {
            expectWords(name_, line, 1, 1, "shot NAME");
            for (char c : line.words[1])
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
                    fail(name_, line.number, "a shot's name has only letters, digits, - and _");
            // Numbers run through the whole script in the order the shots are written, across
            // restarts too: the first "shot title" becomes "01-title". A shot inside a loop is
            // parsed once, so each round carries the same name.
            char number[16];
            std::snprintf(number, sizeof number, "%02d-", ++shots_);
            step.kind = PlayStep::Kind::Shot;
            step.text = number + line.words[1];
        } else if (command == "measure") {
            expectWords(name_, line, 2, 2, "measure NAME TIME");
            step.kind = PlayStep::Kind::Measure;
            step.text = line.words[1];
            step.ms = durationOf(name_, line, line.words[2]);
        } else if (command == "pass") {
            passStep(line, step);
        } else if (command == "until") {
            untilStep(line, step);
        } else if (command == "repeat") {
            repeatStep(line, step);
        } else if (command == "restart") {
            // Reached only from a loop's body, as the top loop takes restart before it calls here.
            // A loop cannot span two parts.
            fail(name_, line.number, "restart inside until or repeat");
        } else {
            fail(name_, line.number, "unknown command \"" + command + "\"");
        }
        return step;
    }

    void waitStep(const Line& line, PlayStep& step)
    {
        expectWords(name_, line, 1, 2, "wait N frames | wait TIME");
        // Three words mean a count of frames, two mean a time. "wait 30" therefore fails for want
        // of a unit instead of being guessed at.
        if (line.words.size() == 3) {
            if (line.words[2] != "frames" && line.words[2] != "frame")
                fail(name_, line.number, "usage: wait N frames | wait TIME");
            const float n = numberOf(name_, line, line.words[1]);
            // The trip through int drops any fraction, so 2.5 comes back as 2, differs and is
            // refused.
            if (n < 1 || n != float(int(n)))
                fail(name_, line.number, "wait needs a whole number of frames");
            step.kind = PlayStep::Kind::WaitFrames;
            step.count = int(n);
            return;
        }
        step.kind = PlayStep::Kind::WaitMs;
        step.ms = durationOf(name_, line, line.words[1]);
    }

    // pass N days | pass N hours: the time moves on between two frames, as for a player who put
    // the device away; a month at most, so that the program's timer does not wrap.
    void passStep(const Line& line, PlayStep& step)
    {
        expectWords(name_, line, 2, 2, "pass N days | pass N hours");
        const float n = numberOf(name_, line, line.words[1]);
        const std::string& unit = line.words[2];
        uint32_t unitMs = 0;
        if (unit == "day" || unit == "days")
            unitMs = 24u * 3600 * 1000;
        else if (unit == "hour" || unit == "hours")
            unitMs = 3600u * 1000;
        else
            fail(name_, line.number, "usage: pass N days | pass N hours");
        // The product is checked as a double, before the 32-bit multiplication below. The largest
        // accepted value, 31 days or 744 hours, is 2678400000 ms, which fits in uint32_t but not
        // in a signed 32-bit int.
        if (n < 1 || n != float(int(n)) || double(n) * unitMs > 31.0 * 24 * 3600 * 1000)
            fail(name_, line.number, "pass needs a whole number of hours or days, 31 days at most");
        step.kind = PlayStep::Kind::Pass;
        step.ms = uint32_t(n) * unitMs;
    }

    // until CLASS [N]  ...  end: the body again and again until CLASS is on top, N rounds at most.
    void untilStep(const Line& line, PlayStep& step)
    {
        expectWords(name_, line, 1, 2, "until CLASS [ROUNDS] ... end");
        step.kind = PlayStep::Kind::Repeat;
        // The class is what tells this step from a plain repeat, which shares its kind and leaves
        // the text empty.
        step.text = classOf(name_, line, line.words[1]);
        // The limit when the line names none, so that a class that never shows up cannot keep the
        // loop going for good.
        step.count = 100;
        if (line.words.size() > 2) {
            const float n = numberOf(name_, line, line.words[2]);
            if (n < 1 || n != float(int(n)))
                fail(name_, line.number, "until needs a whole number of rounds");
            step.count = int(n);
        }
        bodyOf(line, step);
    }

    // repeat N  ...  end: the body N times over, e.g. a stage played again and again.
    void repeatStep(const Line& line, PlayStep& step)
    {
        expectWords(name_, line, 1, 1, "repeat ROUNDS ... end");
        step.kind = PlayStep::Kind::Repeat;
        const float n = numberOf(name_, line, line.words[1]);
        if (n < 1 || n != float(int(n)))
            fail(name_, line.number, "repeat needs a whole number of rounds");
        step.count = int(n);
        bodyOf(line, step);
    }

    // Collects steps up to the end that belongs to this loop. An inner loop takes its own end
    // while step() runs, so the first one seen here is always the right one.
    void bodyOf(const Line& line, PlayStep& step)
    {
        const std::string& command = line.words[0];
        while (at_ < lines_.size() && lines_[at_].words[0] != "end")
            step.body.push_back(this->step());
        // Has to come before the next line reads lines_[at_], which does not exist when the script
        // ran out. The message names the line that opened the loop.
        if (at_ == lines_.size())
            fail(name_, line.number, command + " without end");
        expectWords(name_, lines_[at_], 0, 0, "end");
        ++at_;
        if (step.body.empty())
            fail(name_, line.number, command + " with nothing to repeat");
    }

    std::vector<Line> lines_;
    std::string name_;
    size_t at_ = 0;
    int shots_ = 0;
};

} // namespace

// A fresh Parser for each script starts the position and the shot numbers from zero.
PlayScript PlayScript::parse(const std::string& text, const std::string& name)
{
    return Parser(linesOf(text), name).script();
}

PlayScript PlayScript::load(const std::string& path)
{
    // Binary mode passes the bytes on unchanged; linesOf strips the carriage returns itself, so
    // both kinds of line ending read alike on each platform.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw PlayScriptError("cannot read the play script " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

uint32_t PlayScript::keyCodeOf(const std::string& name)
{
    static const std::map<std::string, uint32_t> named{
        {"back", plat::AppEvent::KEY_BACK}, {"escape", plat::AppEvent::KEY_BACK}, {"menu", plat::AppEvent::KEY_MENU},
        {"return", 13}, {"enter", 13}, {"tab", 9}, {"space", 32}, {"backspace", 8}, {"delete", 46},
        {"left", 37}, {"up", 38}, {"right", 39}, {"down", 40}, {"home", 36}, {"end", 35},
    };
    // Whole names go first and must match in lower case. Single letters below are taken in either
    // case.
    if (const auto found = named.find(name); found != named.end())
        return found->second;
    // Both "a" and "A" give 65, the code of the capital. A lone "f" is taken here as the letter,
    // before the function keys are tried.
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
        return uint32_t(std::toupper(static_cast<unsigned char>(name[0])));
    if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0])))
        return uint32_t(name[0]);
    // F1 to F12 map to 112 to 123, as 111 + n. "f0" and "f13" have the right shape but fall
    // outside the range and end as unknown.
    if ((name.size() == 2 || name.size() == 3) && (name[0] == 'f' || name[0] == 'F') && isNumber(name.substr(1))) {
        const int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 12)
            return uint32_t(111 + n);
    }
    return 0;
}

} // namespace play
