#pragma once

// What the benchmarks share: a setup step that fails ends the run (the figures
// would mean nothing), and wall time in milliseconds.

#include <QString>
#include <chrono>

// A setup step that went wrong: the figures would mean nothing.
struct Failure {
    QString reason;
};

[[noreturn]] inline void fail(const QString &reason)
{
    throw Failure { reason };
}

using SteadyClock = std::chrono::steady_clock;

inline double millisecondsSince(SteadyClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}
