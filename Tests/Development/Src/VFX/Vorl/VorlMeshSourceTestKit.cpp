/*
 * Registers the two reflected classes, whose method bodies sit in the header.
 */
#include "Tests/Development/Src/VFX/Vorl/VorlMeshSourceTestKit.h"

#include "Platform/Core/Object/Class.h"

IMPLEMENT_CLASS(UVorlTestMeshInstance)
IMPLEMENT_CLASS(UVorlTestMeshTrack)
