#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Waits, with the lock held, until ready() is true, which is looked at again
// each time `changes` moves (whoever changes what ready() reads counts it
// there, then notifies `changed`). Most waits between two threads of a run
// are short: the thread spins first, yielding, as the system may take long
// to wake a thread that sleeps on a machine of few cores shared with others;
// after spinAtMost it sleeps.
template <class Ready>
void waitSpinningFirst(std::unique_lock<std::mutex> &lock, std::condition_variable &changed,
                       const std::atomic<unsigned> &changes,
                       std::chrono::steady_clock::duration spinAtMost, Ready ready)
{
    const auto until = std::chrono::steady_clock::now() + spinAtMost;
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= until) {
            changed.wait(lock, ready);
            return;
        }
        const unsigned seen = changes.load(std::memory_order_acquire);
        lock.unlock();
        while (changes.load(std::memory_order_acquire) == seen &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        lock.lock();
    }
}
