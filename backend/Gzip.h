#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <string_view>

namespace Gzip {

// `data` as one gzip member (RFC 1952) at zlib's default level.
[[nodiscard]] QByteArray compress(QByteArrayView data);

// Whether an Accept-Encoding value lets the answer be gzip-compressed: gzip (or
// x-gzip, or *) is listed with a quality above zero.
[[nodiscard]] bool isAccepted(std::string_view acceptEncoding);

} // namespace Gzip
