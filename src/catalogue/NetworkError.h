#pragma once

#include <QString>

// The error of a catalogue request. A value: one case, with the code or the
// description it carries.
class NetworkError {
public:
    // In declaration order; the names are also the cases' textual forms.
    enum class Kind { badStatus, failedToDecodeResponse, badURL, invalidRequest, badResponse };

    // An HTTP status outside 200…299, or 500 for an answer that was not HTTP at all.
    [[nodiscard]] static NetworkError badStatus(int statusCode);
    // The transport failed or the body was no catalogue; carries that error's description.
    [[nodiscard]] static NetworkError failedToDecodeResponse(const QString &description);
    [[nodiscard]] static NetworkError badURL();
    [[nodiscard]] static NetworkError invalidRequest();
    [[nodiscard]] static NetworkError badResponse();

    [[nodiscard]] Kind kind() const { return m_kind; }
    // Meaningful for badStatus only.
    [[nodiscard]] int statusCode() const { return m_statusCode; }
    // Meaningful for failedToDecodeResponse only.
    [[nodiscard]] QString description() const { return m_description; }

    // The form console lines use: the case name, then the payload in parentheses
    // when there is one, e.g. "badStatus(404)".
    [[nodiscard]] QString toString() const;

    friend bool operator==(const NetworkError &, const NetworkError &) = default;

private:
    explicit NetworkError(Kind kind)
        : m_kind(kind)
    {
    }

    Kind m_kind;
    int m_statusCode = 0;
    QString m_description;
};
