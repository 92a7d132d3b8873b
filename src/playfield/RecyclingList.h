#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <memory>
#include <utility>

// The active and free pieces of an effect manager: a finished piece waits in the free list for
// the next use instead of being made again.
template <typename T>
class RecyclingList {
public:
    using List = std::list<std::unique_ptr<T>>;

    // The first free piece, or a new one from make() when none is free; it joins the active end.
    template <typename Make>
    T& take(Make make)
    {
        if (free_.empty()) {
            active_.push_back(make());
        } else {
            active_.splice(active_.end(), free_, free_.begin());
        }
        return *active_.back();
    }

    void addFree(std::unique_ptr<T> piece) { free_.push_back(std::move(piece)); }
    // Moves an active piece to the free list; false for a piece that is not active.
    bool recycle(const T* piece)
    {
        for (auto it = active_.begin(); it != active_.end(); ++it) {
            if (it->get() == piece) {
                free_.splice(free_.end(), active_, it);
                return true;
            }
        }
        return false;
    }

    // step(piece) advances one active piece and answers whether it has finished; finished pieces
    // move to the free list in their order.
    template <typename Step>
    void recycleFinished(Step step)
    {
        for (auto it = active_.begin(); it != active_.end();) {
            if (step(**it)) {
                auto next = std::next(it);
                free_.splice(free_.end(), active_, it);
                it = next;
            } else {
                ++it;
            }
        }
    }

    const List& active() const { return active_; }
    bool empty() const { return active_.empty(); }
    std::size_t activeCount() const { return active_.size(); }
    std::size_t freeCount() const { return free_.size(); }

private:
    List active_;
    List free_;
};
