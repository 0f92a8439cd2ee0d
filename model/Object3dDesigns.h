#pragma once

class Object3dFactory;

// The built-in object designs, in metres and degrees, z up, a camera looking along its +x:
// five simple solids, three people, two vehicles and four cameras with their moving nodes.

// Empties the factory and registers all fourteen designs. On failure the factory is left
// empty and the answer is false; so is it for a null factory.
bool registerObject3dDesigns(Object3dFactory *factory);

// The group steps: each adds its designs and answers false at the first name the factory
// or a design refuses, leaving what it added so far.
bool registerSolidDesigns(Object3dFactory *factory);
bool registerHumanDesigns(Object3dFactory *factory);
bool registerCarDesigns(Object3dFactory *factory);
bool registerCameraDesigns(Object3dFactory *factory);
