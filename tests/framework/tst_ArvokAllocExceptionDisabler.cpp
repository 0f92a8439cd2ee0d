/*
 * Checks that a guard clears the new-handler while it lives and puts back the one it found when
 * its scope ends. The tests install a handler or none, open a scope with one or two guards, and
 * compare std::get_new_handler() with the expected address. The handler is process-wide state, so
 * cleanup() resets it between tests.
 */
#include "framework/ArvokAllocExceptionDisabler.h"

#include <QtTest>

#include <new>

namespace {

// Neither handler is expected to run: the tests only compare their addresses.
void firstHandler()
{
    throw std::bad_alloc();
}

void secondHandler()
{
    throw std::bad_alloc();
}

} // namespace

class tst_ArvokAllocExceptionDisabler : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function, even a failed one, so the next starts without a handler.
    // restoresWhateverWasInstalled() relies on that for its first check.
    void cleanup() { std::set_new_handler(nullptr); }

    void suspendsHandlerForItsScope()
    {
        std::set_new_handler(&firstHandler);
        {
            ArvokAllocExceptionDisabler guard;
            QVERIFY(std::get_new_handler() == nullptr);
        }
        QVERIFY(std::get_new_handler() == &firstHandler);
    }

    void restoresWhateverWasInstalled()
    {
        {
            ArvokAllocExceptionDisabler guard;
            // Someone installing a handler inside the scope does not outlive it.
            std::set_new_handler(&secondHandler);
        }
        QVERIFY(std::get_new_handler() == nullptr);

        std::set_new_handler(&secondHandler);
        {
            ArvokAllocExceptionDisabler guard;
        }
        QVERIFY(std::get_new_handler() == &secondHandler);
    }

    void nestedGuardsKeepTheOuterSuspension()
    {
        std::set_new_handler(&firstHandler);
        {
            ArvokAllocExceptionDisabler outer;
            {
                ArvokAllocExceptionDisabler inner;
                QVERIFY(std::get_new_handler() == nullptr);
            }
            // The inner guard found no handler, so its end restores none and the outer suspension
            // still holds.
            QVERIFY(std::get_new_handler() == nullptr);
        }
        QVERIFY(std::get_new_handler() == &firstHandler);
    }
};

QTEST_GUILESS_MAIN(tst_ArvokAllocExceptionDisabler)
#include "tst_ArvokAllocExceptionDisabler.moc"
