#pragma once

#include <atomic>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

// Puts a thread that is to work beside its starter on another processor at
// once, where the system has one. Some schedulers (those of virtual
// machines that pack their work onto few processors) otherwise leave a new
// thread queued behind its busy starter until a later tick moves it: up to
// 4 ms, measured, in a run of a few tens. The thread is kept off the
// starter's processor only until it runs; then it may go anywhere again.
// Elsewhere than on Linux the thread starts as the system places it.
class ApartStart {
public:
    // The starter, before it makes the thread.
    ApartStart();

    // The starter, right after it made the thread.
    void placeApart(std::thread &thread);

    // The new thread, first of all.
    void started();

private:
    enum State { Waiting, Placed, Running };
    std::atomic<int> m_state{Waiting};
#ifdef __linux__
    cpu_set_t m_allowed; // the starter's processors, as the thread gets them back
    bool m_known = false;
#endif
};
