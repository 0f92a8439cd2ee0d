/*
 * Turns four fatal signals into a short register report. The installer sets up a separate stack
 * and binds the signals to handleFault, which builds its lines in the fixed buffer of Line, writes
 * them straight to the descriptor and leaves through _exit. Nothing here may allocate, lock or use
 * stdio, because the fault can strike in the middle of such a call.
 */
#include "app/SystemFailureHandler.h"

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <ucontext.h>
#include <unistd.h>

namespace {

// Room for the handler when the fault is a stack overflow.
constexpr std::size_t kAlternateStackSize = 64 * 1024;
alignas(16) char s_alternateStack[kAlternateStackSize];

// The codes under which the report names these faults, the same on every platform.
std::uint32_t exceptionCode(int signalNumber)
{
    switch (signalNumber) {
    case SIGSEGV:
        return 0xC0000005u; // access violation
    case SIGBUS:
        return 0xC0000006u; // in-page error
    case SIGFPE:
        return 0xC0000094u; // integer division by zero
    case SIGILL:
        return 0xC000001Du; // illegal instruction
    default:
        return 0;
    }
}

class Line
{
public:
    // Stops one byte short of the buffer, at 159 characters, to leave room for the newline that
    // write adds; longer text is cut.
    void text(const char *text)
    {
        while (*text && m_length < sizeof(m_buffer) - 1)
            m_buffer[m_length++] = *text++;
    }
    // Upper-case hexadecimal, at least eight digits.
    void hex(std::uint64_t value)
    {
        // Sixteen digits hold any 64-bit value. They arrive lowest first and are emitted
        // backwards: 0x1F is stored as F, 1 and printed as 0000001F.
        char digits[16];
        int count = 0;
        do {
            digits[count++] = "0123456789ABCDEF"[value & 0xf];
            value >>= 4;
        } while (value != 0);
        for (int i = count; i < 8; ++i)
            text("0");
        while (count > 0 && m_length < sizeof(m_buffer) - 1)
            m_buffer[m_length++] = digits[--count];
    }
    void write()
    {
        m_buffer[m_length++] = '\n';
        std::size_t done = 0;
        // The system may take part of the line, so the rest is offered again until an error.
        while (done < m_length) {
            const ssize_t written = ::write(STDERR_FILENO, m_buffer + done, m_length - done);
            if (written <= 0)
                break;
            done += std::size_t(written);
        }
        // Emptying the buffer lets handleFault reuse one Line.
        m_length = 0;
    }

private:
    char m_buffer[160];
    std::size_t m_length = 0;
};

void writeText(const char *text)
{
    Line line;
    line.text("[Critical]");
    line.text(text);
    line.write();
}

void handleFault(int signalNumber, siginfo_t *info, void *context)
{
    writeText("== SEH Exception Information ==");
    Line line;
    line.text("[Critical]Exception Code    : ");
    line.hex(exceptionCode(signalNumber));
    line.write();
    line.text("[Critical]Exception Address : ");
    line.hex(reinterpret_cast<std::uintptr_t>(info ? info->si_addr : nullptr));
    line.write();
    writeText("- Context -");
#if defined(__x86_64__)
    // The labels are 32-bit register names, but the values are the full 64-bit registers.
    const auto *registers = static_cast<const ucontext_t *>(context)->uc_mcontext.gregs;
    line.text("[Critical]EIP ");
    line.hex(std::uint64_t(registers[REG_RIP]));
    line.text("\tEBP ");
    line.hex(std::uint64_t(registers[REG_RBP]));
    line.write();
    line.text("[Critical]EAX ");
    line.hex(std::uint64_t(registers[REG_RAX]));
    line.text("\tEBX ");
    line.hex(std::uint64_t(registers[REG_RBX]));
    line.text("\tECX ");
    line.hex(std::uint64_t(registers[REG_RCX]));
    line.write();
#else
    (void) context;
#endif
    ::_exit(1);
}

} // namespace

void installSystemFailureHandler()
{
    // The alternate stack applies to the calling thread alone.
    stack_t stack;
    std::memset(&stack, 0, sizeof(stack));
    stack.ss_sp = s_alternateStack;
    stack.ss_size = kAlternateStackSize;
    sigaltstack(&stack, nullptr);

    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_sigaction = &handleFault;
    // SA_SIGINFO supplies info and context; SA_ONSTACK selects the alternate stack.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        sigaction(signalNumber, &action, nullptr);
}
