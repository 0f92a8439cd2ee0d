#pragma once

// Makes the program's classes known to QML under "Arvok" 1.0, each by its class name, and
// registers the meta-types that cross into QML or travel through queued signals. Called once
// at start-up, before the render-resource container and the QML engine exist.
void registerQmlTypes();
