#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// How long a thread of a run that waits for the other spins, yielding,
// before it sleeps. A thread that sleeps may take the system long to wake on
// a machine of few cores shared with others: on a virtual machine of two,
// one wake in four or five took 2.8 to 3.9 ms, measured, against 40 to
// 100 us for the others. Waits between the threads of a run are mostly
// shorter than that; the spinning costs nothing the other thread needs, as
// each has its own processor.
inline constexpr std::chrono::milliseconds SpinBeforeSleep{50};

// Waits, with the lock held, until ready() is true, which is looked at again
// each time `changes` moves (whoever changes what ready() reads counts it
// there, then notifies `changed`); spins first, as above.
template <class Ready>
void waitSpinningFirst(std::unique_lock<std::mutex> &lock, std::condition_variable &changed,
                       const std::atomic<unsigned> &changes, Ready ready)
{
    const auto until = std::chrono::steady_clock::now() + SpinBeforeSleep;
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
