#pragma once

#include <QtGlobal>
#include <string_view>

// The part of a file one GET asks for through its Range header. Only a single
// range is served: players ask for one, and answering several would need a
// multipart body nobody here reads, so several ranges get the whole file.
struct ByteRange {
    enum class Kind { Whole, Partial, Unsatisfiable };

    Kind kind = Kind::Whole;
    qint64 first = 0; // inclusive
    qint64 last = -1; // inclusive; -1 with first 0 for an empty whole file

    [[nodiscard]] qint64 length() const { return kind == Kind::Unsatisfiable ? 0 : last - first + 1; }

    [[nodiscard]] static ByteRange whole(qint64 size);
    // `header` is the value of a Range header that was sent. Other units and several
    // ranges ask for the whole file; a number past 64 bits is past any file's end;
    // a malformed byte range is unsatisfiable.
    [[nodiscard]] static ByteRange fromHeader(std::string_view header, qint64 size);
};
