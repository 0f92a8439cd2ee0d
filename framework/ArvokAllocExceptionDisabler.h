#pragma once

#include <new>

// Suspends the process's new-handler for the scope, so that a failed allocation takes the
// plain failure path of the library that made it (operator new throws std::bad_alloc, C
// allocations return null) instead of the program's depletion handler. The destructor puts
// back the handler that was installed when the guard was made, so guards nest.
class ArvokAllocExceptionDisabler
{
public:
    ArvokAllocExceptionDisabler();
    virtual ~ArvokAllocExceptionDisabler();

    ArvokAllocExceptionDisabler(const ArvokAllocExceptionDisabler &) = delete;
    ArvokAllocExceptionDisabler &operator=(const ArvokAllocExceptionDisabler &) = delete;

private:
    std::new_handler m_savedHandler;
};
