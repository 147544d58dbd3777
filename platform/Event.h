#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

// An event that any number of listeners subscribe to: each part of the
// program adds its own, and none replaces another's. Listeners are called in
// the order they were added; one added while the event is being raised is
// first called the next time.
template <class... Args>
class TEvent {
public:
    using Listener = std::function<void(Args...)>;

    void Add(Listener listener) { listeners_.push_back(std::move(listener)); }
    bool Empty() const { return listeners_.empty(); }

    void operator()(Args... args) const
    {
        for (std::size_t k = 0, n = listeners_.size(); k < n; ++k) listeners_[k](args...);
    }

private:
    // A deque: adding never moves a listener that may be running.
    std::deque<Listener> listeners_;
};
