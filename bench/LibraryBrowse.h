#pragma once

// Browsing the library with a stored catalogue, in the real window (Main.qml over
// HushdeckApp, offscreen, the software scene graph): a tab switch from Home and
// back, a category chip and its grid, a fling of that grid, Velmo idle on Home and
// the peak resident size after each. bench_home_start runs it after its starts,
// each measurement in a child of its own over a prepared data folder.

#include <QString>

namespace LibraryBrowse {

struct Options {
    int items = 0; // in the prepared folder
    int runs = 0; // measured switches and chip taps, after the first of each
    double idleSeconds = 0;
    int timeoutSeconds = 0; // for each child: it is stopped then, and its figures so far printed
};

// The child's command line (this binary, "--child", then a browsing kind).
bool isChild(int argc, char *argv[]);
int runChild(int argc, char *argv[]);

// Runs the children over `folder` (the catalogue of `options.items`) and over
// `floorFolder` (one item per category), and prints the figures.
void measure(
    const QString &program, const QString &folder, const QString &floorFolder, const Options &options);

// The floor folder's size: one item in every category.
int floorItems();

} // namespace LibraryBrowse
