// The map base's drawing: the locations projected through the map camera,
// their labels placed, faded and drawn, their effects placed and tinted, and
// the world map's key help.
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellCameraActor.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapBase.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapBaseInternal.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>
#include <cmath>

using namespace PellMapBase;

namespace
{
// An angle in radians, not a tangent: BuildViewProjection takes std::tan of it, about 0.0875. It
// is half of the 10 degrees in CAMERA_FOV, so the two have to change together.
constexpr float HALF_FOV_TAN_ANGLE = 0.08726646f; // 5 degrees
// With DEPTH_OFFSET this gives a depth of 0.999 - 9.99 / d for view distance d: 0 at d = 10,
// rising towards 0.999 far away.
constexpr float DEPTH_SCALE = 0.999f;
constexpr float DEPTH_OFFSET = -9.99f;
constexpr int32 ICON_LIST_WIDGET = 10;
constexpr int32 KEY_HELP_TEXT_WIDGET = 12;
constexpr int32 KEY_HELP_PANEL_WIDGET = 13;

// The first effect widget among the list's items.
UPellUIVFX* FindListEffect(const UUIObject* Item)
{
    // Depth first: a child is tested, then its whole subtree, before the next sibling. Item is
    // dereferenced at once, so it must not be null.
    for (UUIObject* Child : Item->GetChildren())
    {
        if (auto* Effect = Cast<UPellUIVFX>(Child))
            return Effect;
        if (UPellUIVFX* Found = FindListEffect(Child))
            return Found;
    }
    return nullptr;
}
} // namespace

// Takes screen coordinates that run from -1 to 1 and returns the smaller of two fades: one towards
// the left and right edges, one outside an ellipse. NX = 0.9 gives 1 - 0.1 * 5 = 0.5 from the edge
// fade.
float UPellMapBase::LabelAlpha(float NX, float NY)
{
    float ByX = 1.0f;
    if (NX < -1.0f || NX > 1.0f)
        ByX = 0.0f;
    else if (NX < -0.8f)
        ByX = (NX + 0.8f) * 5.0f + 1.0f;
    else if (NX > 0.8f)
        ByX = 1.0f - (NX - 0.8f) * 5.0f;
    // The factors are 1 / 0.9² and 1 / 0.75², so Q is 1 on an ellipse reaching 0.9 across and 0.75
    // up. Alpha falls from 1 there to 0 at Q = 2; NX = 0 and NY = 0.9 give Q = 1.44 and alpha
    // 0.56.
    const float Q = NX * NX * 1.234568f + NY * NY * 1.7777778f;
    const float ByEllipse = Q < 1.0f ? 1.0f : std::max(0.0f, 2.0f - Q);
    return std::min(ByX, ByEllipse);
}

FMatrix UPellMapBase::BuildViewProjection() const
{
    // The camera actor's pose wins while there is one; the stored camera fields stand in without
    // it.
    const FVector Location = Camera ? Camera->Location : FVector(CameraX, CameraY, CameraZ);
    const FRotator Rotation = Camera ? Camera->Rotation : FRotator(CameraPitch, CameraYaw, CameraRoll);
    // World X into view depth, Y into screen X, Z into screen Y.
    const FMatrix Swap(FVector(0.0f, 0.0f, 1.0f), FVector(1.0f, 0.0f, 0.0f), FVector(0.0f, 1.0f, 0.0f),
                       FVector(0.0f, 0.0f, 0.0f));
    // Points are row vectors, so the factors apply from left to right: move to the camera, undo
    // its rotation (the transpose of a rotation is its inverse), then swap the axes.
    const FMatrix View = FTranslationMatrix(-Location) * FRotationMatrix(Rotation).Transpose() * Swap;
    const float T = std::tan(HALF_FOV_TAN_ANGLE);
    // A zero scale counts as 1; otherwise the aspect ratio below would become zero or divide by
    // zero.
    const float ScaleX = GScreenScaleX != 0.0f ? GScreenScaleX : 1.0f;
    const float ScaleY = GScreenScaleY != 0.0f ? GScreenScaleY : 1.0f;
    FMatrix Projection;
    Projection.M[0][0] = 1.0f / T;
    Projection.M[1][1] = (1280.0f * ScaleX) / (720.0f * ScaleY) / T;
    Projection.M[2][2] = DEPTH_SCALE;
    // Copies view depth into W, and M[3][3] = 0 adds nothing to it, so the division by W in
    // Project gives the perspective.
    Projection.M[2][3] = 1.0f;
    Projection.M[3][2] = DEPTH_OFFSET;
    Projection.M[3][3] = 0.0f;
    return View * Projection;
}

// Returns both the -1 to 1 coordinates, which LabelAlpha needs, and positions on a 1280 by 720
// canvas with Y running down: NX = 0, NY = 0 lands on 640, 360. A zero W gives a default
// FProjected instead of a division by zero.
UPellMapBase::FProjected UPellMapBase::Project(const FMatrix& ViewProjection, float X, float Y, float Z) const
{
    const FVector4 Clip = ViewProjection.TransformFVector(FVector(X, Y, Z));
    FProjected Out;
    if (Clip.W == 0.0f)
        return Out;
    Out.NX = Clip.X / Clip.W;
    Out.NY = Clip.Y / Clip.W;
    Out.X = (Out.NX + 1.0f) * 640.0f;
    Out.Y = (1.0f - Out.NY) * 360.0f;
    return Out;
}

void UPellMapBase::Draw(FCanvas* Canvas)
{
    const bool bWorld = IsWorldMap();
    const bool bPartyOpen = IsPartyMenuOpen();
    const bool bWhole = (ViewFlags & PMAP_WholeView) != 0;
    const FMatrix ViewProjection = BuildViewProjection();
    PellMessageManager& Texts = PellMessageManager::Get();
    // Stays null on the world map, which skips the icon placement in the loop below.
    auto* IconList = !bWorld && Scene ? Cast<UPellUIList>(PellUI_FindChildWidget(Scene, ICON_LIST_WIDGET)) : nullptr;
    UPellUIVFX* IconWidget = IconList ? FindListEffect(IconList) : nullptr;

    for (int32 I = 0; I < int32(m_LocationInfo.size()); ++I)
    {
        FPellMapLocation& L = m_LocationInfo[size_t(I)];
        if (!IsShownLocation(L))
        {
            SetShownAndPause(L.MarkerPSC, false, false);
            for (UParticleSystemComponent* Icon : L.IconPSCs)
                SetShownAndPause(Icon, false, false);
            continue;
        }
        SetShown(L.MarkerPSC, true);
        for (UParticleSystemComponent* Icon : L.IconPSCs)
            SetShown(Icon, true);
        const FProjected P = Project(ViewProjection, L.X, L.Y, 0.5f);

        if (IconList)
        {
            // At least one column, because the count divides below. With 3 columns, icon 4 lands
            // in column 1, row 1.
            const int32 Columns = std::max(1, IconList->m_ColumnCount);
            for (int32 J = 0; J < int32(L.IconPSCs.size()); ++J)
            {
                UParticleSystemComponent* Icon = L.IconPSCs[size_t(J)];
                if (!Icon)
                    continue;
                const int32 ItemId = IconWidget ? IconWidget->GetWidgetId() : 0;
                const FVector2D At = IconList->GetCellPosition(ItemId, J % Columns, J / Columns);
                const float HalfW = IconWidget ? IconWidget->GetWidth() * 0.5f : 0.0f;
                const float HalfH = IconWidget ? IconWidget->GetHeight() * 0.5f : 0.0f;
                SetComponentScreenPosition(*Icon, P.X + At.X + HalfW, P.Y + At.Y + HalfH, 0.0f);
                if (IconWidget)
                    Icon->Scale = IconWidget->m_Scale;
            }
        }

        float LabelX = P.X + L.LabelBoxX;
        const float LabelY = P.Y + L.LabelBoxY;
        if (bWorld)
        {
            // Centres the label in its box: a 140 wide text in a 200 wide box moves right by 30. A
            // text wider than the box gives a negative spare and moves left, so it stays centred.
            const float Spare = L.LabelBoxWidth - Texts.GetTextSize(L.LabelHandle, 0).Width;
            if (Spare != 0.0f)
                LabelX += Spare * 0.5f;
        }
        LabelX += L.LabelOffsetX;
        const float LabelYAt = LabelY + L.LabelOffsetY;

        L.A = bWorld ? LabelAlpha(P.NX, P.NY) : 1.0f;
        const float Shade = L.VisibleWork == 2 ? 0.5f : 1.0f;
        L.R = L.G = L.B = Shade;

        // The marker is tinted before the party menu zeroes the alpha, so it stays visible while
        // the new mark, the icons and the label disappear.
        SetTint(L.MarkerPSC, L.R, L.G, L.B, L.A);
        if (bPartyOpen)
            L.A = 0.0f;
        SetTint(L.m_NewPSC, L.R, L.G, L.B, L.A);
        for (UParticleSystemComponent* Icon : L.IconPSCs)
            SetTint(Icon, L.R, L.G, L.B, L.A);

        // In the whole view the other labels get alpha 0, while their markers and icons keep the
        // tint set above.
        if (bWhole && I != m_CurLocationNo)
            Texts.SetTextColor(L.LabelHandle, 1.0f, 1.0f, 1.0f, 0.0f);
        else
            Texts.SetTextColor(L.LabelHandle, L.R, L.G, L.B, L.A);
        Texts.SetTextPosition(L.LabelHandle, LabelX, LabelYAt);
        Texts.DrawText(Canvas, L.LabelHandle);
    }

    if (m_CurLocationNo >= 0 && m_CurLocationNo < int32(m_LocationInfo.size()))
    {
        // Reads the colour the loop stored in the location, so this has to follow the loop.
        const FPellMapLocation& C = m_LocationInfo[size_t(m_CurLocationNo)];
        SetTint(m_IniLocaEffComp, C.R, C.G, C.B, C.A);
    }

    // Key help is drawn on the world map once input has begun, and not while a decision, a window
    // message or the party menu is up. PMAP_LinesShown is cleared by ShowMessage and set again by
    // WaitMessage.
    if (!bWorld || !(InputFlags & PMAP_InputStarted) || !(LineFlags & PMAP_LinesShown) ||
        (InputFlags & PMAP_DecidePending) || bPartyOpen || !Scene)
        return;
    auto* Box = Cast<UPellUITextBox>(PellUI_FindChildWidget(Scene, KEY_HELP_TEXT_WIDGET));
    UUIObject* Panel = PellUI_FindChildWidget(Scene, KEY_HELP_PANEL_WIDGET);
    if (!Box || !Panel)
        return;
    FPellCodes Help;
    PellWindow_FindSheetText(QuorPlanSheet::word_menu_command,
                             bWhole ? TEXT("ks_wmap_zentai_off") : TEXT("ks_wmap_zentai_on"), Help);
    const FVector2D At = PellWindow_ScenePosition(Panel) + FVector2D(Box->Position.X, Box->Position.Y);
    const FLinearColor Colour = Box->GetColor();
    Texts.DrawTextImmediate(Canvas, At.X, At.Y, Help, PellFontManager::GetFont(Box->m_FontNo), Colour.R, Colour.G,
                            Colour.B, Colour.A, Box->m_FontScale[0], Box->m_FontScale[1], float(Box->m_CharSpacing),
                            float(Box->m_LineSpacing), Box->GetWidth(), Box->GetHeight(), 0, 0);
}
