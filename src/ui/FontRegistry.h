#pragma once

#include <QStringList>

// The typefaces ship inside the binary (Lexend in six weights and the display face
// of the share picture), so the screens look the same on every machine.
namespace FontRegistry {

// Registers every bundled font with the application's font database; returns the
// families registered. Call once after the application object exists.
QStringList registerBundledFonts();

// The display face that stands for the product name on the share picture.
inline const QString displayFamily = QStringLiteral("Pacifico");

} // namespace FontRegistry
