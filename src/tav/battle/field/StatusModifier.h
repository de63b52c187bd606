// One timed effect on a robo, made from an ability: a bonus, a ban, cover, dodging, immunity,
// damage or healing over time, or death when it ends. It lives in its robo's model; the kinds
// that behave differently override the operations below.
#pragma once

#include <cstdint>
#include <memory>

namespace tav {

class RoboModel;
struct AbilityDef;

class StatusModifier {
public:
    StatusModifier(RoboModel& robo, std::shared_ptr<const AbilityDef> ability);
    virtual ~StatusModifier() = default;
    StatusModifier(const StatusModifier&) = delete;
    StatusModifier& operator=(const StatusModifier&) = delete;

    // The kind for ability ids 0 to 9, else none.
    static std::shared_ptr<StatusModifier> create(RoboModel& robo, std::shared_ptr<const AbilityDef> ability);

    virtual int32_t getID() const;
    // The value that totals add up.
    virtual int32_t getValue() const;
    // The value by which the strongest of a kind is chosen.
    virtual int32_t getCompareValue() const;
    virtual int32_t getEfxID() const;
    // The modifier answers a question about kind `id` (and, for the filtered kinds, `flag`); a
    // modifier answers only questions about its own id.
    virtual bool modifier(int32_t id, int32_t flag) const;
    // The periodic work of the strongest of its kind.
    virtual bool manage(int32_t id, int32_t flag);
    // Still active.
    virtual bool update();
    // Runs once, when the modifier leaves the list.
    virtual void finish() { }

    // The ability's id and the compare value, kept from construction so that the robo's searches
    // over its modifiers, every frame, make no virtual call for modifiers of other kinds.
    int32_t id() const { return id_; }
    int32_t compareValue() const { return compareValue_; }

    RoboModel& robo;
    const std::shared_ptr<const AbilityDef> ability;
    // Game time at which it ends.
    uint32_t endtime = 0;

protected:
    uint32_t now() const;

    const int32_t id_;
    // What getCompareValue answers; a kind that compares otherwise sets it in its constructor.
    int32_t compareValue_;
};

} // namespace tav
