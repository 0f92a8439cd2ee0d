#pragma once

// Settings that must be made before the application object exists: Qt Quick's basic render
// loop (the drawing walk reads the live scene model, which is safe only on the GUI thread)
// unless the user chose a loop himself, and OpenGL contexts shared between windows.
void setStartUpAttributes();
