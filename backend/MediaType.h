#pragma once

#include <QString>
#include <string>

namespace MediaType {

// The Content-Type of a media file, from its name's suffix (any case).
[[nodiscard]] std::string forFileName(const QString &fileName);

} // namespace MediaType
