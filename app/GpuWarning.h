#pragma once

// When the probed GPU is below desktop OpenGL 3.0, shows the modal warning box and returns
// after the user closed it.
void warnIfGpuInsufficient();
