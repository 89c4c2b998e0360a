#include "Development/Src/VFX/Particle/VFXManager.h"

#include "Development/Src/VFX/Particle/VFXClasses.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"

#include <memory>

namespace
{
std::unique_ptr<CVFXManager> GVFXManager;
CVFXAbstractClass* GInstalledHook = nullptr;
} // namespace

CVFXAbstractClass* GetVFXHook()
{
    return GInstalledHook ? GInstalledHook : GVFXManager.get();
}

void SetVFXHook(CVFXAbstractClass* Hook)
{
    GInstalledHook = Hook;
}

CVFXManager::CVFXManager(bool bInEditor) : bEditor(bInEditor)
{
    CreateVFXUtility();
}

CVFXManager::~CVFXManager()
{
    DestroyVFXUtility();
}

void CreateVFXManager(bool bEditor)
{
    // Effect assets load by class name from here on.
    RegisterVFXClasses();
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
