#pragma once

#include <QString>

namespace StandardError {

// Writes "velmo-backend: <text>" and a newline to stderr in one write, so lines
// from concurrent requests never mix.
void writeLine(const QString &text);

} // namespace StandardError
