/*
 * Places particle effects over the field actors in the player's range list, with a second effect
 * for enemies that have an icon number. Each Tick of an open panel matches IconEntries to that
 * list, hides every effect, sorts the wanted entries by distance from the camera and shows those
 * again. Entries hold indices into OwnedEffects rather than components, so an index freed by a
 * dropped entry can serve a later one. OnRemove releases the effects and empties both lists.
 */
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelFieldIcons.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerCamera.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpPageEffects.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <cmath>
#include <vector>

IMPLEMENT_CLASS(UDaxMenuFieldPanelFieldIcons)

namespace
{
// The work word's bit that asks for a field icon; the icon number is its byte 2.
constexpr uint32 WorkAsksForIcon = 0x4;

UParticleSystem* _IconEffect(int32 List, int32 Number)
{
    const UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus ? Menus->Resources.GetFieldIconEffect(List, Number) : nullptr;
}

void _Place(UParticleSystemComponent* Component, const FVector& Point, float Depth, float Alpha,
            bool bInFront)
{
    if (!Component)
        return;
    Component->SetVFXColor(1.0f, 1.0f, 1.0f, Alpha);
    // A point behind the camera hides the effect and leaves its anchor where it was.
    PellHelp_SetEffectShown(Component, bInFront);
    if (auto* Effect = Cast<UVFXParticleSystemComponent>(Component); Effect && bInFront)
        Effect->SetWorldAnchor(Point.X, Point.Y, Point.Z, Depth);
}
} // namespace

bool DaxMenuField_IsLive(const AActor* Actor)
{
    // Null counts as not live, so callers can pass a target or list entry untested.
    return Actor && !Actor->bDeleteMe && !Actor->IsPendingKill();
}

AQuorPlayerController* DaxMenuField_FindPlayer()
{
    APlayerController* Controller = GQuorField ? GQuorField->GetPlayerController() : nullptr;
    // The world's first controller stands in when the field has none; a controller of another
    // class ends as null in the cast.
    if (!Controller && GWorld)
        Controller = GWorld->GetPlayerController(0);
    return Cast<AQuorPlayerController>(Controller);
}

FVector DaxMenuField_MarkerPoint(const AQuorPawnFieldBase& Pawn, const FVector& Offset)
{
    const UPrimitiveComponent* Main = Pawn.Mesh ? Pawn.Mesh : Pawn.CollisionComponent;
    FVector Local = Offset + (Main ? Main->Translation : FVector());
    // The height is taken off in the pawn's own space, before the transform, so it follows the
    // pawn's rotation and scale. An offset of 100, a mesh at -40 and a height offset of 10 give a
    // local Z of 50.
    Local.Z -= float(Pawn.IconHeightOffset);
    return Pawn.LocalToWorld().TransformFVector(Local);
}

float DaxMenuFieldIcons_BlinkAlpha(float BlinkTimer)
{
    // One blink lasts 0.6 seconds and runs between 0.2 and 1.0: 0.6 at time 0, 1.0 at 0.15 and 0.2
    // at 0.45.
    return 0.6f + 0.4f * std::sin(BlinkTimer * 1.6666666f * 2.0f * float(PI));
}

void UDaxMenuFieldPanelFieldIcons::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellMenuScreenPanel::AddReferencedObjects(Out);
    // DropDeadEntries reads these actors' flags on a later tick, so they must not be collected
    // while an entry points at them.
    for (const FieldIconEntry& Entry : IconEntries)
        if (Entry.Actor)
            Out.push_back(Entry.Actor);
}

void UDaxMenuFieldPanelFieldIcons::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    NextEffectIndex = 0;
    IconEntries.clear();
}

UParticleSystemComponent* UDaxMenuFieldPanelFieldIcons::GetEffect(int32 Index) const
{
    // An index can be handed out before RebuildEffect has made its slot, so one past the list is
    // normal and gives null.
    return Index >= 0 && size_t(Index) < OwnedEffects.size() ? OwnedEffects[size_t(Index)].Component
                                                             : nullptr;
}

void UDaxMenuFieldPanelFieldIcons::HideIcons()
{
    for (FOwnedEffect& Effect : OwnedEffects)
        PellHelp_SetEffectShown(Effect.Component, false);
}

void UDaxMenuFieldPanelFieldIcons::ReleaseEffect(int32 Index)
{
    if (Index >= 0 && size_t(Index) < OwnedEffects.size())
        PellHelp_ReleasePageEffect(OwnedEffects[size_t(Index)].Component);
}

void UDaxMenuFieldPanelFieldIcons::RebuildEffect(int32 Index, int32& InOutNumber, int32 Number,
                                                 UParticleSystem* Effect)
{
    // InOutNumber is the number the entry was last built for; an unchanged number keeps the
    // running effect instead of restarting it every tick.
    if (Number == InOutNumber || Index < 0)
        return;
    if (OwnedEffects.size() <= size_t(Index))
        OwnedEffects.resize(size_t(Index) + 1);
    // The old component goes first, since its only pointer in this list is overwritten below.
    ReleaseEffect(Index);
    UParticleSystemComponent* Component = PellHelp_CreatePageEffect(Effect);
    if (Component)
    {
        const FVector At = GetComponentScreenPosition(*Component);
        SetComponentScreenPosition(*Component, DAXICON_PARK_X, At.Y, At.Z);
    }
    OwnedEffects[size_t(Index)].Component = Component;
    InOutNumber = Number;
}

void UDaxMenuFieldPanelFieldIcons::DropDeadEntries()
{
    std::erase_if(IconEntries,
                  [this](const FieldIconEntry& Entry)
                  {
                      if (DaxMenuField_IsLive(Entry.Actor))
                          return false;
                      ReleaseEffect(Entry.IconEffect);
                      // The enemy index means something only with this flag, here as in
                      // TakeEffectIndex.
                      if (Entry.EnemyFlags & DAXICON_ENEMY)
                          ReleaseEffect(Entry.EnemyEffect);
                      return true;
                  });
}

int32 UDaxMenuFieldPanelFieldIcons::TakeEffectIndex(int32 Taken) const
{
    // The lowest index no entry holds, so that dropped entries' indices are
    // used again; past them the next new one.
    std::vector<bool> Used(size_t(NextEffectIndex), false);
    // An enemy's first index is not in IconEntries yet when its second is chosen; without this
    // both effects could share one slot.
    if (Taken >= 0 && Taken < NextEffectIndex)
        Used[size_t(Taken)] = true;
    for (const FieldIconEntry& Entry : IconEntries)
    {
        if (Entry.IconEffect >= 0 && Entry.IconEffect < NextEffectIndex)
            Used[size_t(Entry.IconEffect)] = true;
        if ((Entry.EnemyFlags & DAXICON_ENEMY) && Entry.EnemyEffect >= 0 &&
            Entry.EnemyEffect < NextEffectIndex)
            Used[size_t(Entry.EnemyEffect)] = true;
    }
    // With 0 and 2 in use out of 3, index 1 is returned; if 1 is passed as taken, the answer is 3,
    // a new index.
    for (int32 Index = 0; Index < NextEffectIndex; ++Index)
        if (!Used[size_t(Index)])
            return Index;
    return NextEffectIndex;
}

int32 UDaxMenuFieldPanelFieldIcons::NewEffectIndex(int32 Taken)
{
    const int32 Index = TakeEffectIndex(Taken);
    if (Index == NextEffectIndex)
        ++NextEffectIndex;
    return Index;
}

void UDaxMenuFieldPanelFieldIcons::Tick(float DeltaSeconds)
{
    UPellMenuScreenPanel::Tick(DeltaSeconds);
    if (GetState() == PELLWINDOW_CLOSED)
    {
        // Closed: nothing of the panel stays on screen until it is removed.
        HideIcons();
        return;
    }
    BlinkTimer += DeltaSeconds;
    if (BlinkTimer > DAXICON_BLINK_PERIOD)
        BlinkTimer -= DAXICON_BLINK_PERIOD;

    AQuorPlayerController* Player = DaxMenuField_FindPlayer();
    // Done before new actors are added, so that the indices of dead entries can be reused in the
    // same tick.
    DropDeadEntries();
    const TArray<AActor*> Listed = Player ? Player->InRangeList : TArray<AActor*>();
    // An actor that leaves the list only loses this flag. Its entry and effects stay while it
    // lives, so nothing is rebuilt when it returns.
    for (FieldIconEntry& Entry : IconEntries)
        Entry.EntryFlags &= ~DAXICON_LISTED;
    for (AActor* Actor : Listed)
    {
        if (!DaxMenuField_IsLive(Actor))
            continue;
        // This also catches an actor listed twice: the second time it finds the entry just added.
        auto Found = std::find_if(IconEntries.begin(), IconEntries.end(),
                                  [Actor](const FieldIconEntry& Entry) { return Entry.Actor == Actor; });
        if (Found != IconEntries.end())
        {
            Found->EntryFlags |= DAXICON_LISTED;
            continue;
        }
        FieldIconEntry Entry;
        Entry.EntryFlags = DAXICON_LISTED;
        Entry.Actor = Actor;
        Entry.IconEffect = NewEffectIndex();
        if (Cast<AQuorPawnFieldEnemy>(Actor))
        {
            Entry.EnemyFlags = DAXICON_ENEMY;
            Entry.EnemyEffect = NewEffectIndex(Entry.IconEffect);
        }
        IconEntries.push_back(Entry);
    }
    // Everything is hidden first, so the early return and the skipped entries below need no hiding
    // of their own.
    for (int32 Index = 0; Index < NextEffectIndex; ++Index)
        PellHelp_SetEffectShown(GetEffect(Index), false);

    if (!IsActive() || !Player || !Player->Pawn)
        return;
    // Distances count from where the player camera sees from.
    const AQuorPlayerCamera* Camera = Player->GetQuorCamera();
    const FVector Eye = Camera ? Camera->GetCameraCache().Location : FVector();

    // Farthest first: a new entry goes before the first of a smaller
    // distance, else at the end.
    struct FSorted
    {
        float DistSquared;
        // Points into IconEntries, which must not grow or shrink from here to the end of the tick.
        FieldIconEntry* Entry;
    };
    TArray<FSorted> Sorted;
    for (FieldIconEntry& Entry : IconEntries)
    {
        auto* Pawn = Cast<AQuorPawnFieldBase>(Entry.Actor);
        if (!(Entry.EntryFlags & DAXICON_LISTED) || !Pawn || !GQuorField || Pawn->WorkSlot < 0)
            continue;
        const uint32 Work = uint32(GQuorField->GetActorWork(Pawn->WorkSlot));
        // A work word of 0x00050004 asks for icon 5; 0x00050000 holds the same number but asks for
        // none.
        const int32 Number = int32((Work >> 16) & 0xFFu);
        UParticleSystem* Effect =
            (Work & WorkAsksForIcon) ? _IconEffect(DAXICON_FIELD_LIST, Number) : nullptr;
        if (!Effect)
            continue;
        RebuildEffect(Entry.IconEffect, Entry.IconId, Number, Effect);
        Entry.IconPoint = DaxMenuField_MarkerPoint(*Pawn, Pawn->IconOffset);
        const float DistSquared = (Entry.IconPoint - Eye).SizeSquared();
        if (DistSquared < DAXICON_NEAR_SQUARED)
            continue;
        // Squared distances sort like the real ones: 625 goes between 900 and 400, and an equal
        // distance goes after those already there.
        auto At = std::find_if(Sorted.begin(), Sorted.end(),
                               [DistSquared](const FSorted& S) { return S.DistSquared < DistSquared; });
        Sorted.insert(At, FSorted{DistSquared, &Entry});
        if (Entry.EnemyFlags & DAXICON_ENEMY)
        {
            // Set anew each tick, so an enemy whose number turns negative or has no effect is not
            // placed with its old icon.
            Entry.EnemyFlags &= ~DAXICON_ENEMY_SET;
            const auto* Enemy = Cast<AQuorPawnFieldEnemy>(Pawn);
            const int32 EnemyNumber = Enemy ? Enemy->EnemyIconNumber : -1;
            if (UParticleSystem* EnemyEffect =
                    EnemyNumber >= 0 ? _IconEffect(DAXICON_ENEMY_LIST, EnemyNumber) : nullptr)
            {
                RebuildEffect(Entry.EnemyEffect, Entry.EnemyIconId, EnemyNumber, EnemyEffect);
                Entry.EnemyFlags |= DAXICON_ENEMY_SET;
            }
        }
    }

    const bool bBlinks =
        (Player->StateA & QPCA_TARGET_MODE) != 0 && DaxMenuField_IsLive(Player->CurrentTarget);
    for (size_t Rank = 0; Rank < Sorted.size(); ++Rank)
    {
        const FieldIconEntry& Entry = *Sorted[Rank].Entry;
        const float Alpha =
            bBlinks && Entry.Actor == Player->CurrentTarget ? DaxMenuFieldIcons_BlinkAlpha(BlinkTimer) : 1.0f;
        FVector2D Screen;
        const bool bInFront = ProjectWorldToScreen(Entry.IconPoint, Screen);
        // Nearer entries get a larger value: ranks 0, 1 and 2 give 0, 0.1 and 0.2. The enemy
        // effect of rank 1 gets 0.15, between its own icon and the next entry's.
        const float Depth = float(Rank) * 0.1f;
        _Place(GetEffect(Entry.IconEffect), Entry.IconPoint, Depth, Alpha, bInFront);
        if (Entry.EnemyFlags & DAXICON_ENEMY_SET)
            _Place(GetEffect(Entry.EnemyEffect), Entry.IconPoint, Depth + 0.05f, Alpha, bInFront);
    }
}

void UDaxMenuFieldPanelFieldIcons::OnRemove()
{
    for (FOwnedEffect& Effect : OwnedEffects)
        PellHelp_ReleasePageEffect(Effect.Component);
    OwnedEffects.clear();
    IconEntries.clear();
    // Reset together with the lists, because the count must cover exactly the indices that entries
    // may hold.
    NextEffectIndex = 0;
    UPellMenuScreenPanel::OnRemove();
}
