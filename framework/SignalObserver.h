#pragma once

#include "framework/SignalData.h"

#include <memory>
#include <vector>

class ExtPrBaseObj;
class SignalHandler;

// Owns the subscriptions of one observing object and runs them in the order added.
class SignalObserver
{
public:
    SignalObserver();
    virtual ~SignalObserver();

    SignalObserver(const SignalObserver &) = delete;
    SignalObserver &operator=(const SignalObserver &) = delete;

    // Takes ownership of the handler.
    void addHandler(SignalHandler *handler);
    bool notify(ExtPrBaseObj *sender, const SignalDataShared &data);

private:
    std::vector<std::unique_ptr<SignalHandler>> m_handlers;
};
