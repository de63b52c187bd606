// Spare vectors of one element type for the objects of a battle that come and go (robos, their
// models, what walks on the field): an object that goes hands its vectors back, emptied but with
// their room, and the next one that comes takes them, so that a robo entering in the middle of a
// battle takes nothing from the heap for them once robos have left before it (in this battle or
// an earlier one of the same thread). Each element type keeps its own spares per thread.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace tav {

template <class T> class VectorStash {
public:
    // Beyond this many spares a vector handed back frees its room.
    static constexpr size_t SPARES = 64;

    // An empty vector with room for at least `room` elements.
    static std::vector<T> take(size_t room)
    {
        std::vector<T> taken;
        if (!closed()) {
            std::vector<std::vector<T>>& spares = local();
            if (!spares.empty()) {
                taken = std::move(spares.back());
                spares.pop_back();
            }
        }
        if (taken.capacity() < room)
            taken.reserve(room);
        return taken;
    }

    // Empties `given` and keeps its room for the next taker; `given` is left without room.
    static void give(std::vector<T>& given) noexcept
    {
        given.clear();
        if (!closed() && given.capacity() > 0) {
            std::vector<std::vector<T>>& spares = local();
            if (spares.size() < spares.capacity())
                spares.push_back(std::move(given));
        }
        std::vector<T>().swap(given);
    }

private:
    struct Spares {
        Spares() { list.reserve(SPARES); }
        ~Spares() { closedFlag() = true; }
        std::vector<std::vector<T>> list;
    };

    static std::vector<std::vector<T>>& local()
    {
        static thread_local Spares spares;
        return spares.list;
    }
    // Set once the thread's spares are gone: what leaves after them (an object destroyed at the
    // thread's or the program's end) frees its own room. A plain flag, readable to the very end.
    static bool& closedFlag()
    {
        static thread_local bool closed = false;
        return closed;
    }
    static bool closed() { return closedFlag(); }
};

} // namespace tav
