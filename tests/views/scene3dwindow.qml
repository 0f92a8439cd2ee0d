import QtQuick 2.15
import QtQuick.Window 2.15
import Arvok 1.0

Window {
    width: 480
    height: 320
    visible: true
    color: "black"

    Scene3dVM {
        objectName: "scene3d"
        anchors.fill: parent
    }
}
