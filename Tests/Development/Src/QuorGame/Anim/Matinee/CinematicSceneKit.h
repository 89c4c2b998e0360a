// A figure's mesh in a scene for the cinematic tests that draw it.
#pragma once

#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackSubtitle.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackVorl.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTracks.h"
#include "Development/Src/QuorGame/Anim/Matinee/QvInterpTracks.h"
#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Development/Src/QuorGame/Kismet/QuorGameSeqObjects.h"
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Development/Src/VFX/Vorl/VFXTrackPoint.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/InterpTracks.h"
#include "Platform/Engine/Sequence.h"
#include "Platform/Engine/PrimitiveComponent.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/Scene.h"

#include <memory>
#include <vector>

// The figure's mesh in a scene while it lives: the level's load attaches no
// placed actor's components, so the mesh is attached here (and its
// animation ticks with the figure), into a scene of its own lit by an
// ambient light alone (the level has no lights) or into the world's; what
// entered its own scene meanwhile leaves with it.
// The classes of the sample cinematic's level, registered before it loads.
inline void RegisterCinematicClasses()
{
    for (UClass* C : {USeqEvent_LevelLoaded::StaticClass(), USeqAct_Log::StaticClass(),
                      USeqAct_EventSkipControl::StaticClass(), USeqVar_Int::StaticClass(),
                      USeqAct_Interp::StaticClass(), UInterpData::StaticClass(),
                      UInterpGroupDirector::StaticClass(), UInterpTrackDirector::StaticClass(),
                      UInterpTrackMove::StaticClass(), UInterpTrackQvFBXCamera::StaticClass(),
                      UInterpTrackQuorSubtitle::StaticClass(), UInterpTrackQuorPlayVorl::StaticClass(),
                      UInterpTrackQuorToggleHidden::StaticClass(), UInterpTrackAimLookAtQuor::StaticClass(),
                      UInterpTrackVfxMapColor::StaticClass(), UInterpTrackQuorVFXSlomo::StaticClass(),
                      ACameraActor::StaticClass(), UVFXVorl::StaticClass(), UVFXTrackPoint::StaticClass(),
                      UQvFBXCameraData::StaticClass(),
                      UQuorMessageResource::StaticClass()})
        (void)C;
}

class FFigureInScene
{
public:
    FFigureInScene(UWorld* InWorld, AActor* InFigure, UActorComponent* InMesh, bool bOwnScene)
        : World(InWorld), Figure(InFigure), Mesh(InMesh)
    {
        if (bOwnScene)
        {
            SavedScene = World->Scene;
            Scene = std::make_unique<FScene>(World);
            Scene->AmbientColor = FLinearColor(0.6f, 0.6f, 0.6f); // the level has no lights
            World->Scene = Scene.get();
        }
        Figure->AttachComponent(Mesh);
    }
    ~FFigureInScene()
    {
        Figure->DetachComponent(Mesh);
        if (!Scene)
            return;
        // What entered the scene meanwhile leaves it with it.
        std::vector<UPrimitiveComponent*> Left;
        for (const auto& Info : Scene->GetPrimitives())
            Left.push_back(Info->Component);
        for (UPrimitiveComponent* Component : Left)
            Component->DetachFromScene();
        World->Scene = SavedScene;
    }
    FFigureInScene(const FFigureInScene&) = delete;
    FFigureInScene& operator=(const FFigureInScene&) = delete;

    // What the scene holds (the scene of its own, else the world's).
    int32 Primitives() const { return Scene ? Scene->GetNumPrimitives() : -1; }

private:
    UWorld* World;
    AActor* Figure;
    UActorComponent* Mesh;
    FSceneInterface* SavedScene = nullptr;
    std::unique_ptr<FScene> Scene;
};
