/*
 * Decides whether a primitive is shown in a view and in which depth group, and breaks simple wire
 * shapes into lines for a draw interface. GetViewRelevance asks the virtual IsShown first, so a
 * subclass that overrides the visibility rules changes its relevance too. The shown hook is one
 * process-wide slot shared by all proxies. The shape helpers keep no state and reach the renderer
 * only through DrawLine.
 */
#include "Platform/Render/PrimitiveSceneProxy.h"

#include "Platform/Render/Material.h"
#include "Platform/Render/SceneView.h"

#include <array>
#include <atomic>

namespace
{
// Indexed by group value, so the order must follow ESceneDepthPriorityGroup.
constexpr std::array<const TCHAR*, SDPG_MAX> GGroupNames = {
    TEXT("UnrealEd Background"),
    TEXT("World"),
    TEXT("Foreground"),
    TEXT("UnrealEd Foreground"),
    TEXT("SDPG_VFXNonPostProcess"),
    TEXT("SDPG_VFX2D"),
    TEXT("SDPG_VFX2DForeground"),
    TEXT("PostProcess"),
};

std::atomic<FPrimitiveShownHook> GShownHook{nullptr};
} // namespace

const TCHAR* GetDepthPriorityGroupName(uint8 Group)
{
    return Group < SDPG_MAX ? GGroupNames[Group] : TEXT("Unknown");
}

void SetPrimitiveShownHook(FPrimitiveShownHook Hook)
{
    GShownHook.store(Hook);
}

FPrimitiveShownHook GetPrimitiveShownHook()
{
    return GShownHook.load();
}

// The mask fits the group into its 3-bit field: 9 would be stored as 1.
FPrimitiveSceneProxy::FPrimitiveSceneProxy(const void* InOwner, uint8 InDepthPriorityGroup)
    : Owner(InOwner), DepthPriorityGroup(InDepthPriorityGroup & 7), bDepthPriorityFlag(0)
{
}

bool FPrimitiveSceneProxy::IsShown(const FSceneView* View) const
{
    // Loaded once, so the pointer tested is the one called even if another thread swaps the hook.
    // Without a view the hook is skipped.
    if (const FPrimitiveShownHook Hook = GShownHook.load(); Hook && View && !Hook(*this, *View))
        return false;
    if (ProxyFlags & VFXHiddenFlag)
        return false;
    // A null view or family counts as game, so bHiddenGame applies.
    const bool bEditor = View && View->Family && (View->Family->ShowFlags & SHOW_Editor);
    if (bEditor ? bHiddenEditor : bHiddenGame)
        return false;
    // The null check on ViewActor keeps an ownerless proxy from matching a view without an actor.
    const bool bOwnerView = View && View->ViewActor && View->ViewActor == Owner;
    if (bOnlyOwnerSee && !bOwnerView)
        return false;
    if (bOwnerNoSee && bOwnerView)
        return false;
    return true;
}

FPrimitiveViewRelevance FPrimitiveSceneProxy::GetViewRelevance(const FSceneView* View) const
{
    FPrimitiveViewRelevance Result;
    if (IsShown(View))
    {
        Result.bDynamicRelevance = true;
        Result.bOpaqueRelevance = true;
        // Group 1 gives mask 2 and group 7 gives 128, the top bit of the uint8. A hidden primitive
        // keeps mask 0.
        Result.DepthPriorityGroupMask = uint8(1u << DepthPriorityGroup);
    }
    return Result;
}

// Defined here because destroying the kept proxies needs the complete material proxy type, which
// the header only forward-declares.
FPrimitiveDrawInterface::~FPrimitiveDrawInterface() = default;

const FMaterialRenderProxy*
FPrimitiveDrawInterface::KeepMaterialProxy(std::unique_ptr<FMaterialRenderProxy> Proxy)
{
    // The vector holds pointers, so its growth leaves addresses returned earlier valid.
    KeptProxies.push_back(std::move(Proxy));
    return KeptProxies.back().get();
}

void DrawWireBox(FPrimitiveDrawInterface* PDI, const FVector& Min, const FVector& Max,
                 const FLinearColor& Color, uint8 DepthPriorityGroup)
{
    const auto Corner = [&](int32 I)
    { return FVector(I & 1 ? Max.X : Min.X, I & 2 ? Max.Y : Min.Y, I & 4 ? Max.Z : Min.Z); };
    // The twelve edges join corners that differ in one bit.
    for (int32 A = 0; A < 8; ++A)
        for (int32 Bit = 1; Bit < 8; Bit <<= 1)
            if (!(A & Bit))
                PDI->DrawLine(Corner(A), Corner(A | Bit), Color, DepthPriorityGroup);
}

void DrawCircle(FPrimitiveDrawInterface* PDI, const FVector& Base, const FVector& X, const FVector& Y,
                const FLinearColor& Color, float Radius, int32 NumSides, uint8 DepthPriorityGroup)
{
    // Keeps the division below from meeting zero; two sides give one line drawn out and back.
    NumSides = Max(NumSides, 2);
    const float Step = 2.0f * PI / float(NumSides);
    FVector Last = Base + X * Radius;
    // Runs through NumSides inclusive, so the last point, at a full turn, closes the loop.
    for (int32 I = 1; I <= NumSides; ++I)
    {
        const float Angle = Step * float(I);
        const FVector Next = Base + (X * std::cos(Angle) + Y * std::sin(Angle)) * Radius;
        PDI->DrawLine(Last, Next, Color, DepthPriorityGroup);
        Last = Next;
    }
}

void DrawWireSphere(FPrimitiveDrawInterface* PDI, const FVector& Base, const FLinearColor& Color,
                    float Radius, int32 NumSides, uint8 DepthPriorityGroup)
{
    const FVector AX(1, 0, 0), AY(0, 1, 0), AZ(0, 0, 1);
    DrawCircle(PDI, Base, AX, AY, Color, Radius, NumSides, DepthPriorityGroup);
    DrawCircle(PDI, Base, AX, AZ, Color, Radius, NumSides, DepthPriorityGroup);
    DrawCircle(PDI, Base, AY, AZ, Color, Radius, NumSides, DepthPriorityGroup);
}

void DrawDirectionalArrow(FPrimitiveDrawInterface* PDI, const FMatrix& ArrowToWorld,
                          const FLinearColor& Color, float Length, float ArrowSize, uint8 DepthPriorityGroup)
{
    const FVector Tip = ArrowToWorld.TransformFVector(FVector(Length, 0, 0));
    PDI->DrawLine(ArrowToWorld.TransformFVector(FVector(0, 0, 0)), Tip, Color, DepthPriorityGroup);
    // Length 10 and ArrowSize 2 put the head's ends at X 8, with Y and Z at plus or minus 2,
    // before the transform.
    const float Back = Length - ArrowSize;
    const FVector Heads[] = {{Back, ArrowSize, ArrowSize},
                             {Back, ArrowSize, -ArrowSize},
                             {Back, -ArrowSize, ArrowSize},
                             {Back, -ArrowSize, -ArrowSize}};
    for (const FVector& H : Heads)
        PDI->DrawLine(Tip, ArrowToWorld.TransformFVector(H), Color, DepthPriorityGroup);
}
