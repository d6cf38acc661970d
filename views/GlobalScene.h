#pragma once
// The global scene object that the shell's scene refresh attaches to the
// scene of every part of the project document: each part rebuilds its items
// in the global scene's mode.
#include "Scene.h"

inline TScene GlobalScene;
