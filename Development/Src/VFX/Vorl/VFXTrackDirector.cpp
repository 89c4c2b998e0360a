#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"

#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(UVFXTrackDirector)
IMPLEMENT_CLASS(UVFXTrackInstanceDirector)

UVFXTrackInstance* UVFXTrackDirector::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceDirector>(this, Outer);
}
