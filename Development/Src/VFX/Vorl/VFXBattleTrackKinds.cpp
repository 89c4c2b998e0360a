/*
 * Calls StaticClass() on the battle tracks' classes, so that their class objects exist before a
 * timeline refers to them by name. One function does this in a single pass and keeps no state of
 * its own. The classes stand in pairs, a track class followed by the instance class that goes with
 * it.
 */
#include "Development/Src/VFX/Vorl/VFXBattleTrackKinds.h"

#include "Development/Src/VFX/Vorl/VFXTrackAnim.h"
#include "Development/Src/VFX/Vorl/VFXTrackCamera.h"
#include "Development/Src/VFX/Vorl/VFXTrackCharaMove.h"
#include "Development/Src/VFX/Vorl/VFXTrackDeath.h"
#include "Development/Src/VFX/Vorl/VFXTrackEfx.h"
#include "Development/Src/VFX/Vorl/VFXTrackEfx2point.h"
#include "Development/Src/VFX/Vorl/VFXTrackHit.h"
#include "Development/Src/VFX/Vorl/VFXTrackJxCallBack.h"
#include "Development/Src/VFX/Vorl/VFXTrackLight.h"
#include "Development/Src/VFX/Vorl/VFXTrackMesh.h"
#include "Development/Src/VFX/Vorl/VFXTrackPoint.h"
#include "Development/Src/VFX/Vorl/VFXTrackRagdoll.h"
#include "Development/Src/VFX/Vorl/VFXTrackScreenColor.h"
#include "Development/Src/VFX/Vorl/VFXTrackSound.h"
#include "Development/Src/VFX/Vorl/VFXTrackVorl.h"
#include "Development/Src/VFX/Vorl/VFXTrackWindow.h"
#include "Platform/Core/Object/Class.h"

// Call it before timeline text or packages that use these tracks are read, since a class can be
// found by name once its StaticClass() has run.
void RegisterBattleTrackKinds()
{
    // Building the list is the real work: its StaticClass() calls run from left to right before
    // the loop starts. The body just discards the pointer, so the loop looks idle but must stay. A
    // new track kind needs both its track class and its instance class here, along with the header
    // that declares them.
    for (UClass* Class : {UVFXTrackJxCallBack::StaticClass(), UVFXTrackInstanceJxCallBack::StaticClass(),
                          UVFXTrackCamera::StaticClass(), UVFXTrackInstanceCamera::StaticClass(),
                          UVFXTrackDeath::StaticClass(), UVFXTrackInstanceDeath::StaticClass(),
                          UVFXTrackEfx::StaticClass(), UVFXTrackInstanceEfx::StaticClass(),
                          UVFXTrackEfx2point::StaticClass(), UVFXTrackInstanceEfx2point::StaticClass(),
                          UVFXTrackHit::StaticClass(), UVFXTrackInstanceHit::StaticClass(),
                          UVFXTrackVorl::StaticClass(), UVFXTrackInstanceVorl::StaticClass(),
                          UVFXTrackWindow::StaticClass(), UVFXTrackInstanceWindow::StaticClass(),
                          UVFXTrackDmgRagDoll::StaticClass(), UVFXTrackInstanceDmgRagDoll::StaticClass(),
                          UVFXTrackGetUpRagDoll::StaticClass(), UVFXTrackInstanceGetUpRagDoll::StaticClass(),
                          UVFXTrackPoint::StaticClass(), UVFXTrackInstancePoint::StaticClass(),
                          UVFXTrackMesh::StaticClass(), UVFXTrackInstanceMesh::StaticClass(),
                          UVFXTrackSound::StaticClass(), UVFXTrackInstanceSound::StaticClass(),
                          UVFXTrackLight::StaticClass(), UVFXTrackInstanceLight::StaticClass(),
                          UVFXTrackFade::StaticClass(), UVFXTrackInstanceFade::StaticClass(),
                          UVFXTrackAnim::StaticClass(), UVFXTrackInstanceAnim::StaticClass(),
                          UVFXTrackChara::StaticClass(), UVFXTrackInstanceChara::StaticClass()})
        (void)Class;
}
