#include "Development/Src/VFX/Particle/VFXManager.h"

#include <memory>

namespace
{
std::unique_ptr<CVFXManager> GVFXManager;
}

void CreateVFXManager(bool bEditor)
{
    if (!GVFXManager)
    {
        GVFXManager = std::make_unique<CVFXManager>(bEditor);
    }
}

CVFXManager* GetVFXManager()
{
    return GVFXManager.get();
}

void DestroyVFXManager()
{
    GVFXManager.reset();
}
