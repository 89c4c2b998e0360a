/*
 * Keeps one of three particle effects on the screen position of the player's current target. Tick
 * decides whom to follow and for how long it has been followed; Draw projects that target, moves
 * the stored cursor position toward it and shows the look that fits the controller flags. Init
 * must have made the effects first, and OnRemove hands them back. Without a target that can be
 * projected, the position returns to the centre, where the next glide starts.
 */
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelTargetCursor.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelFieldIcons.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageEffects.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <algorithm>

IMPLEMENT_CLASS(UDaxMenuFieldPanelTargetCursor)

namespace
{
// PickLook returns indices into this order, so moving a name changes which look a target gets.
const TCHAR* const LookNames[DAXCURSOR_LOOKS] = {TEXT("ui_target_cursor_001"), TEXT("ui_target_cursor_002"),
                                                 TEXT("ui_target_cursor_003")};
} // namespace

void UDaxMenuFieldPanelTargetCursor::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellMenuScreenPanel::AddReferencedObjects(Out);
    // The raw pointer is held between frames, so it is reported to the garbage collector;
    // otherwise the actor could be collected while CursorTarget still points at it.
    if (CursorTarget)
        Out.push_back(CursorTarget);
}

void UDaxMenuFieldPanelTargetCursor::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    CursorX = DAXCURSOR_CENTRE_X;
    CursorY = DAXCURSOR_CENTRE_Y;
    // The resize comes before the loop because Held refers into this array, and growing it later
    // would leave that reference dangling.
    if (OwnedEffects.size() < size_t(DAXCURSOR_LOOKS))
        OwnedEffects.resize(size_t(DAXCURSOR_LOOKS));
    for (int32 Look = 0; Look < DAXCURSOR_LOOKS; ++Look)
    {
        auto* System = LoadObject<UParticleSystem>(DAXCURSOR_PACKAGE, LookNames[Look]);
        UParticleSystemComponent*& Held = OwnedEffects[size_t(Look)].Component;
        // A component already in the entry is handed back before the new one overwrites its
        // pointer.
        PellHelp_ReleasePageEffect(Held);
        Held = PellHelp_CreatePageEffect(System);
    }
}

UParticleSystemComponent* UDaxMenuFieldPanelTargetCursor::GetLook(int32 Index) const
{
    // Null also comes back after OnRemove has emptied the list, so callers need to test the
    // result.
    return Index >= 0 && size_t(Index) < OwnedEffects.size() ? OwnedEffects[size_t(Index)].Component
                                                             : nullptr;
}

int32 UDaxMenuFieldPanelTargetCursor::PickLook(uint32 ControllerFlags)
{
    // Lock-on wins when both bits are set.
    if (ControllerFlags & QPCA_LOCK_ON)
        return 2;
    return (ControllerFlags & QPCA_TARGET_CHOSEN) ? 0 : 1;
}

void UDaxMenuFieldPanelTargetCursor::HideLooks()
{
    for (int32 Look = 0; Look < DAXCURSOR_LOOKS; ++Look)
        PellHelp_SetEffectShown(GetLook(Look), false);
}

void UDaxMenuFieldPanelTargetCursor::Tick(float DeltaSeconds)
{
    UPellMenuScreenPanel::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
    {
        // Closed: the cursor leaves the screen before the panel stops ticking.
        HideLooks();
        return;
    }
    const AQuorPlayerController* Player = DaxMenuField_FindPlayer();
    if (Player && (Player->StateA & QPCA_TARGET_MODE))
    {
        // A target that is no longer live counts as none, so following starts over when another
        // appears.
        AActor* Target = DaxMenuField_IsLive(Player->CurrentTarget) ? Player->CurrentTarget : nullptr;
        // FollowTime counts seconds on the same target and stops at 1, which is where Draw's
        // factor reaches its full value.
        if (Target == CursorTarget)
            FollowTime = std::min(FollowTime + DeltaSeconds, 1.0f);
        else
        {
            CursorTarget = Target;
            FollowTime = 0.0f;
        }
    }
    else
    {
        CursorTarget = nullptr;
        FollowTime = 0.0f;
    }
}

void UDaxMenuFieldPanelTargetCursor::Draw(FCanvas* Canvas)
{
    (void)Canvas;
    // Hiding all looks first means that each early return leaves the screen without a cursor, and
    // that a change of look never shows two at once.
    HideLooks();
    const AQuorPlayerController* Player = DaxMenuField_FindPlayer();
    if (!IsActive() || !GQuorField || !Player)
        return;
    FVector2D Screen;
    // Liveness is tested again because the target may have ended since Tick stored it.
    if (DaxMenuField_IsLive(CursorTarget))
    {
        const auto* Pawn = Cast<AQuorPawnFieldBase>(CursorTarget);
        const FVector Marker =
            Pawn ? DaxMenuField_MarkerPoint(*Pawn, Pawn->CursorOffset) : CursorTarget->Location;
        if (ProjectWorldToScreen(Marker, Screen))
        {
            // The factor runs from 0.5 on a new target to 1 after a second. From x 640 toward 840,
            // the first draw reaches 740 and later draws close a growing share of the rest, until
            // the cursor sits on the target. The step is per draw, not scaled by frame time.
            const float Factor = (FollowTime + 1.0f) * 0.5f;
            CursorX += (Screen.X - CursorX) * Factor;
            CursorY += (Screen.Y - CursorY) * Factor;
            if (UParticleSystemComponent* Look = GetLook(PickLook(Player->StateA)))
            {
                PellHelp_SetEffectShown(Look, true);
                // The effect keeps its own depth; just x and y follow the cursor.
                SetComponentScreenPosition(*Look, CursorX, CursorY, GetComponentScreenPosition(*Look).Z);
            }
            return;
        }
    }
    // Reached without a live target or when the projection fails.
    CursorX = DAXCURSOR_CENTRE_X;
    CursorY = DAXCURSOR_CENTRE_Y;
}

void UDaxMenuFieldPanelTargetCursor::OnRemove()
{
    for (FOwnedEffect& Effect : OwnedEffects)
        PellHelp_ReleasePageEffect(Effect.Component);
    // Emptying the list makes GetLook return null from here on.
    OwnedEffects.clear();
    UPellMenuScreenPanel::OnRemove();
}
