// Particle systems from the text form (the engine's and the effect layer's):
// every system read is played by a component for a few frames of different
// lengths at each LOD level, with its render data made and dropped, as a
// level's effects run.
#include "Development/Src/VFX/Particle/VFXClasses.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/ParticleRender.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Tests/Fuzz/Support/FuzzClasses.h"
#include "Tests/Fuzz/Support/FuzzSupport.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Ready = (Fuzz_QuietLog(), Fuzz_ScratchTree(), appRegisterEngineClasses(),
                               RegisterVFXClasses(), Fuzz_InitClasses(), true);
    (void)Ready;

    UPackage* Outer = CreatePackage(TEXT("FuzzParticleInput"));
    TArray<UObject*> Objects;
    Fuzz_ImportText(Data, Size, Outer, Objects);
    for (UObject* Obj : Objects)
    {
        UParticleSystem* System = Cast<UParticleSystem>(Obj);
        if (!System)
            continue;
        auto* Component = ConstructObject<UParticleSystemComponent>(Outer);
        Component->SetTemplate(System);
        const float Frames[] = {0.0f, 1.0f / 60.0f, 0.25f, 1.0f, 3.0f};
        for (int32 Level = 0; Level < 3; ++Level)
        {
            Component->SetLODLevel(Level);
            for (float Dt : Frames)
                Component->Tick(Dt);
            std::unique_ptr<FParticleDynamicData> Render(Component->CreateDynamicData());
        }
        (void)Component->AllEmittersComplete();
        Component->DeactivateSystem();
        Component->ResetParticles(true);
    }
    FlushPendingParticleUpdates();
    Outer->MarkPendingKill();
    Fuzz_CollectObjects();
    return 0;
}
