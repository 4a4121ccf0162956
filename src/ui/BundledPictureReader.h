#pragma once

#include <QImageReader>
#include <QString>

// Reads a bundled picture with the decoder its file name ends in (".png", ".svg").
// A QImageReader left to find its own decoder loads every picture plugin on the
// system to ask each about a ".png" before it takes the built-in one: at launch
// that costs more than the decode itself.
class BundledPictureReader : public QImageReader {
public:
    explicit BundledPictureReader(const QString &path);
};
