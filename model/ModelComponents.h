#pragma once

// Registers every component class of the scene model with the component factory. Start-up
// and the tests call it once before any object is built.
void registerModelComponents();
