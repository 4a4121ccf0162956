#pragma once

class QQmlEngine;

// Prints an engine's warnings as the engine itself does, but for remote artwork
// that cannot be loaded, which is told once: offline, every card's picture fails,
// and each card shows it already with its spinner.
class QmlWarnings {
public:
    static void install(QQmlEngine &engine);
};
