#include "platform/SpawnSetup.h"

#ifndef _WIN32

#include <csignal>

SpawnSetup::SpawnSetup()
{
    m_attrOk = posix_spawnattr_init(&m_attr) == 0;
    m_actionsOk = posix_spawn_file_actions_init(&m_actions) == 0;
}

SpawnSetup::~SpawnSetup()
{
    if (m_actionsOk)
        posix_spawn_file_actions_destroy(&m_actions);
    if (m_attrOk)
        posix_spawnattr_destroy(&m_attr);
}

bool SpawnSetup::prepare(const std::function<bool(posix_spawn_file_actions_t *)> &ownActions)
{
    if (!m_attrOk || !m_actionsOk)
        return false;
    if (ownActions && !ownActions(&m_actions))
        return false;
    // A started program begins with the default signal state, whatever
    // the tool itself blocks or ignores.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    if (posix_spawnattr_setsigmask(&m_attr, &none) != 0 ||
        posix_spawnattr_setsigdefault(&m_attr, &all) != 0 ||
        posix_spawnattr_setflags(&m_attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) != 0)
        return false;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The tool's own files are opened close-on-exec; closing everything
    // above the standard streams also keeps out descriptors that a
    // library opened without that flag. Elsewhere close-on-exec alone
    // has to do.
    if (posix_spawn_file_actions_addclosefrom_np(&m_actions, 3) != 0)
        return false;
#endif
    return true;
}

#endif
