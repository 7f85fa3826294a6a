#pragma once

#include "arayuz_motoru/arayuz_motoru.h"

// Registers the native plug-ins with the engine, all of them on every start.
void registerNativePlugins(MotorRef engine);
