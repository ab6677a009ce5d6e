#pragma once

#include <cstddef>

// How much more memory the allocator asks the system for whenever its heap
// must grow. With glibc's default, a second thread's heap grows by a page or
// so at a time, each step a system call: a run that allocates megabytes on
// two threads made hundreds of them. Memory asked for but not yet used costs
// no more than its addresses. Elsewhere this does nothing.
void setHeapGrowthStep(std::size_t bytes);
