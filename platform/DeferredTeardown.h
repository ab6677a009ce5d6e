#pragma once

#if defined(__linux__) && defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__) &&                 \
    !defined(__SANITIZE_THREAD__)
#define LARK_DEFERS_TEARDOWN 1
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) ||                         \
    __has_feature(memory_sanitizer)
#undef LARK_DEFERS_TEARDOWN
#endif
#endif

// Ending a process that mapped and touched megabytes takes the system a
// millisecond or more (it takes the memory back page by page), and whoever
// started the process waits for all of it. After this call a helper process
// that shares the memory, and holds nothing else of the process's, waits for
// the process to end, then ends too: the process ends at once, and the
// system takes the memory back as the helper ends, at the lowest priority.
//
// Linux on x86-64 only. Elsewhere, under Valgrind (which cannot run such a
// helper) or a debugger (which would take it for a forked child), in builds
// with a sanitizer (whose run-time state the helper would share) and where
// the system refuses, this does nothing. Call it at most once, from the
// thread that lives until the process ends.
void deferTeardownPastExit();

#ifdef LARK_DEFERS_TEARDOWN
inline constexpr bool CanDeferTeardown = true;
#else
inline constexpr bool CanDeferTeardown = false;
#endif
