pragma ComponentBehavior: Bound

import QtQuick

// The root screen: routes between the first-run and the main screens.
Item {
    id: root
}
