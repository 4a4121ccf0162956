/*
 * Builds each error through a named factory and renders it as text. The constructor is private,
 * and a factory fills only the payload its case carries; the other fields keep their defaults, so
 * two errors of the same case and payload compare equal.
 */
#include "catalogue/NetworkError.h"

using namespace Qt::StringLiterals;

NetworkError NetworkError::badStatus(int statusCode)
{
    NetworkError error(Kind::badStatus);
    error.m_statusCode = statusCode;
    return error;
}

NetworkError NetworkError::failedToDecodeResponse(const QString &description)
{
    NetworkError error(Kind::failedToDecodeResponse);
    error.m_description = description;
    return error;
}

NetworkError NetworkError::badURL()
{
    return NetworkError(Kind::badURL);
}

NetworkError NetworkError::invalidRequest()
{
    return NetworkError(Kind::invalidRequest);
}

NetworkError NetworkError::badResponse()
{
    return NetworkError(Kind::badResponse);
}

QString NetworkError::toString() const
{
    switch (m_kind) {
    case Kind::badStatus:
        return u"badStatus("_s + QString::number(m_statusCode) + u')';
    case Kind::failedToDecodeResponse:
        return u"failedToDecodeResponse("_s + m_description + u')';
    case Kind::badURL:
        return u"badURL"_s;
    case Kind::invalidRequest:
        return u"invalidRequest"_s;
    case Kind::badResponse:
        return u"badResponse"_s;
    }
    // The switch has no default, which lets the compiler warn about a new Kind without a text.
    Q_UNREACHABLE();
}
