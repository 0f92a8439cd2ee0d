#include "framework/SignalObserver.h"

#include "framework/SignalHandler.h"

SignalObserver::SignalObserver() = default;

SignalObserver::~SignalObserver() = default;

void SignalObserver::addHandler(SignalHandler *handler)
{
    m_handlers.emplace_back(handler);
}

bool SignalObserver::notify(ExtPrBaseObj *sender, const SignalDataShared &data)
{
    bool result = false;
    // By index: a callback may add handlers while a signal is delivered.
    for (std::size_t i = 0; i < m_handlers.size(); ++i)
        result = m_handlers[i]->handle(sender, data) || result;
    return result;
}
