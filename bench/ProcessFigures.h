#pragma once

// What the app benchmarks read of their own process: one clock for every process
// on the machine, the peak resident size, and the statistics they print.

#include "BenchFailure.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <sys/resource.h>
#include <vector>

// steady_clock is CLOCK_MONOTONIC on Linux: one clock for every process on the
// machine, so a parent's launch instant and its child's instants compare.
inline qint64 nanosecondsNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now().time_since_epoch())
        .count();
}

inline double millisecondsBetween(qint64 from, qint64 to)
{
    return double(to - from) / 1e6;
}

inline double peakRssMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// This process image's own peak, from /proc/self/status. Unlike ru_maxrss it
// does not carry over exec, so it tells whether the launcher's size leaked in.
inline double highWaterMarkMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // /proc files report no size: read to the end rather than test atEnd().
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0; // kB
    }
    return -1;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The nearest-rank percentile: the smallest value at or above `percent` % of them.
inline double percentile(std::vector<double> values, double percent)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto rank = size_t(std::ceil(percent / 100.0 * double(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

inline double best(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

inline double highest(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}
