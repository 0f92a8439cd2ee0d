/*
 * Clears the new-handler and keeps the returned previous one for the destructor.
 */
#include "framework/ArvokAllocExceptionDisabler.h"

ArvokAllocExceptionDisabler::ArvokAllocExceptionDisabler()
    : m_savedHandler(std::set_new_handler(nullptr))
{}

ArvokAllocExceptionDisabler::~ArvokAllocExceptionDisabler()
{
    std::set_new_handler(m_savedHandler);
}
