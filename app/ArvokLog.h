#pragma once

// Installs the message handler for the life of the process: critical messages go to the
// standard error stream (where a debugger output would be on Windows) as "[Critical]" and
// the message, fatal ones abort, all others are dropped. Safe from any thread.
class ArvokLog
{
public:
    ArvokLog();
    // Leaves the handler installed.
    virtual ~ArvokLog();

    ArvokLog(const ArvokLog &) = delete;
    ArvokLog &operator=(const ArvokLog &) = delete;
};
