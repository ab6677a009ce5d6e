#include "platform/ThreadPlacement.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>

namespace {

cpu_set_t allowedOf(pthread_t thread)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    EXPECT_EQ(::pthread_getaffinity_np(thread, sizeof set, &set), 0);
    return set;
}

// Whether the thread was placed before it ran or ran first, it ends up free
// to run on every processor its starter may use: a thread left confined to
// the others would lose the starter's processor for the rest of its work.
TEST(ApartStart, TheThreadGetsEveryProcessorBackWhicheverComesFirst)
{
    cpu_set_t mine;
    ASSERT_EQ(::sched_getaffinity(0, sizeof mine, &mine), 0);
    for (const bool placedFirst : {true, false}) {
        SCOPED_TRACE(placedFirst ? "placed before it ran" : "ran before it was placed");
        ApartStart apart;
        std::promise<void> go, ran;
        std::promise<cpu_set_t> seen;
        std::thread thread([&] {
            go.get_future().wait();
            apart.started();
            ran.set_value();
            cpu_set_t set;
            CPU_ZERO(&set);
            ::sched_getaffinity(0, sizeof set, &set);
            seen.set_value(set);
        });
        if (placedFirst) {
            apart.placeApart(thread);
            go.set_value();
        } else {
            go.set_value();
            ran.get_future().wait();
            apart.placeApart(thread);
        }
        cpu_set_t inThread = seen.get_future().get();
        if (placedFirst) {
            EXPECT_TRUE(CPU_EQUAL(&inThread, &mine));
        }
        const cpu_set_t after = allowedOf(thread.native_handle());
        EXPECT_TRUE(CPU_EQUAL(&after, &mine));
        thread.join();
    }
}

} // namespace
#endif
