pragma ComponentBehavior: Bound

import QtQuick
import Velmo

// Text with a soft coloured halo: each character blurred in `strokeColor` (radius
// `strokeWidth`) under the same character in `fillColor`; with the default
// transparent fill only the halo shows. The halo may spill past the item's bounds.
Item {
    id: root

    property string text
    property font font: TextStyles.bodyRegular
    property color strokeColor: ColorResource.appPurple
    property real strokeWidth: 1
    property color fillColor: "transparent"
    // A text wider than this is drawn smaller to fit it; 0 for no limit.
    property real maximumWidth: 0

    implicitWidth: painter.contentWidth
    implicitHeight: painter.contentHeight

    OutlinedTextPainter {
        id: painter

        x: -painter.margin
        y: -painter.margin
        width: painter.contentWidth + 2 * painter.margin
        height: painter.contentHeight + 2 * painter.margin
        text: root.text
        font: root.font
        strokeColor: root.strokeColor
        strokeWidth: root.strokeWidth
        fillColor: root.fillColor
        maximumWidth: root.maximumWidth
    }
}
