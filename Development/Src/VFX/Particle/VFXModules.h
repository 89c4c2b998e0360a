// Every module family of the effect package.
#pragma once

#include "Development/Src/VFX/Particle/VFXModuleBurst.h"
#include "Development/Src/VFX/Particle/VFXModuleCollision.h"
#include "Development/Src/VFX/Particle/VFXModuleColour.h"
#include "Development/Src/VFX/Particle/VFXModuleLife.h"
#include "Development/Src/VFX/Particle/VFXModuleLight.h"
#include "Development/Src/VFX/Particle/VFXModuleLocation.h"
#include "Development/Src/VFX/Particle/VFXModuleStatus.h"
#include "Development/Src/VFX/Particle/VFXModuleTexture.h"
#include "Development/Src/VFX/Particle/VFXParticleModuleMotion.h"
