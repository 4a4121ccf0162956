/*
 * Compresses a body into gzip form and decides from an Accept-Encoding value whether a client
 * takes it. The two functions are independent and keep no state between calls, so a caller asks
 * isAccepted() first and then calls compress(). Header parsing works on views into the caller's
 * text, cut at commas, then at semicolons.
 */
#include "Gzip.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>
#include <string>
#include <zlib.h>

namespace {

// The result points into `text` and is valid only as long as that is.
std::string_view trimmed(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The cast to unsigned char is needed because tolower() is undefined for negative values.
std::string lowered(std::string_view text)
{
    std::string out(text);
    std::transform(
        out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Whether a coding's parameters (";q=0.5") leave it a quality above zero; a
// quality that cannot be read counts as none.
bool hasQuality(std::string_view parameters)
{
    // The first q parameter decides and others are skipped: "q=0.5" gives true, "q=0.000" and "q="
    // give false. Without one the quality is 1 by default, hence the true at the end.
    while (!parameters.empty()) {
        const std::size_t end = parameters.find(';');
        const std::string_view parameter = trimmed(parameters.substr(0, end));
        parameters = end == std::string_view::npos ? std::string_view() : parameters.substr(end + 1);
        if (parameter.size() < 2 || std::tolower(static_cast<unsigned char>(parameter[0])) != 'q'
            || trimmed(parameter.substr(1)).empty() || trimmed(parameter.substr(1)).front() != '=')
            continue;
        const std::string_view value = trimmed(trimmed(parameter.substr(1)).substr(1));
        // qvalue = "0" [ "." 0*3DIGIT ] / "1" [ "." 0*3("0") ]: non-zero when any digit is.
        if (value.empty() || (value[0] != '0' && value[0] != '1'))
            return false;
        return std::any_of(value.begin(), value.end(), [](char c) { return c >= '1' && c <= '9'; });
    }
    return true;
}

} // namespace

namespace Gzip {

// An empty result means failure, since even empty data gives a gzip header and trailer.
QByteArray compress(QByteArrayView data)
{
    z_stream stream {};
    // 15 window bits, +16: a gzip header and trailer around the deflate data.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const auto *next = reinterpret_cast<const Bytef *>(data.data());
    qsizetype left = data.size();
    int status = Z_OK;
    // zlib counts in uInt: a larger input goes in in pieces, all in one stream.
    while (status == Z_OK) {
        const qsizetype piece = std::min<qsizetype>(left, std::numeric_limits<uInt>::max());
        stream.next_in = const_cast<Bytef *>(next);
        stream.avail_in = uInt(piece);
        next += piece;
        left -= piece;
        // Z_FINISH goes with the last piece only. Z_STREAM_END then ends the loop, and so does an
        // error, after which the partial output is dropped.
        status = deflate(&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);
    }
    const bool finished = status == Z_STREAM_END;
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return finished ? out : QByteArray();
}

bool isAccepted(std::string_view acceptEncoding)
{
    // Unset differs from false: "gzip;q=0, *" gives false because a refusal by name outweighs the
    // wildcard, while "br, *" gives true. An empty value gives false.
    std::optional<bool> gzip;
    std::optional<bool> any;
    while (!acceptEncoding.empty()) {
        const std::size_t end = acceptEncoding.find(',');
        const std::string_view element = acceptEncoding.substr(0, end);
        acceptEncoding = end == std::string_view::npos ? std::string_view() : acceptEncoding.substr(end + 1);
        const std::size_t semicolon = element.find(';');
        const std::string coding = lowered(trimmed(element.substr(0, semicolon)));
        const std::string_view parameters
            = semicolon == std::string_view::npos ? std::string_view() : element.substr(semicolon + 1);
        // Either name is enough, so "gzip;q=0, x-gzip" counts as accepted.
        if (coding == "gzip" || coding == "x-gzip")
            gzip = gzip.value_or(false) || hasQuality(parameters);
        else if (coding == "*")
            any = hasQuality(parameters);
    }
    return gzip.value_or(any.value_or(false));
}

} // namespace Gzip
