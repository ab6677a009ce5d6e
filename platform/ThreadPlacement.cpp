#include "platform/ThreadPlacement.h"

#ifdef __linux__
#include <pthread.h>
#endif

ApartStart::ApartStart()
{
#ifdef __linux__
    CPU_ZERO(&m_allowed);
    m_known = ::sched_getaffinity(0, sizeof m_allowed, &m_allowed) == 0;
#endif
}

// Whichever of the two comes second gives the thread back its processors:
// the thread when it was placed before it ran, else the starter.
void ApartStart::placeApart(std::thread &thread)
{
#ifdef __linux__
    const int here = ::sched_getcpu();
    if (!m_known || here < 0 || !CPU_ISSET(here, &m_allowed))
        return;
    cpu_set_t elsewhere = m_allowed;
    CPU_CLR(here, &elsewhere);
    if (CPU_COUNT(&elsewhere) == 0)
        return;
    if (::pthread_setaffinity_np(thread.native_handle(), sizeof elsewhere, &elsewhere) != 0)
        return;
    if (m_state.exchange(Placed) == Running)
        ::pthread_setaffinity_np(thread.native_handle(), sizeof m_allowed, &m_allowed);
#else
    (void)thread;
#endif
}

void ApartStart::started()
{
#ifdef __linux__
    if (m_state.exchange(Running) == Placed)
        ::sched_setaffinity(0, sizeof m_allowed, &m_allowed);
#endif
}
