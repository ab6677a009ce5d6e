/*
 * One process-wide switch, on from the start, that only tests turn off.
 */
#include "platform/FastPaths.h"

namespace {
bool g_enabled = true;
} // namespace

bool fast_paths::enabled()
{
    return g_enabled;
}

void fast_paths::setEnabledForTesting(bool on)
{
    g_enabled = on;
}
