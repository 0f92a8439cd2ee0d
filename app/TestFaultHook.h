#pragma once

#include <QUrl>

class QObject;

// Lets the tests drive the failure paths of the real program: the environment variable
// NAX_TEST_FAULT names one fault ("throw", "throw-twice", "badalloc", "segv" at the first
// event delivery after the window is shown, "nowindow" for a main file that does not load).
// Without the variable nothing changes.
class TestFaultHook
{
public:
    static QUrl mainUrl(const QUrl &url);
    // Schedules the named fault; the context object is the shown window.
    static void arm(QObject *context);
};
