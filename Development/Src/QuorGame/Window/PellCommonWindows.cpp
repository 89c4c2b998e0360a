/*
 * Gives windows their way to the player's input, the system sounds, the plan-data texts and the
 * widgets of a scene. Key queries run through function links that may be empty; a null input or an
 * empty link answers false. The draw calls add a widget's scene position to the offset passed in
 * and multiply its colour by the one passed in. Both image calls end in one DrawImage, where a
 * null alpha pointer means that the product's alpha stays.
 */
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"

#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/PlayerInput.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <cstring>

FPellCommonWindowLinks& PellCommonWindow_GetLinks()
{
    // One table for the whole program, built on the first call; callers get a reference, so a link
    // written through it holds for every window.
    static FPellCommonWindowLinks Links;
    return Links;
}

UObject* PellWindow_FindInput()
{
    const auto& Find = PellMessage_GetLinks().FindInput;
    return Find ? Find() : nullptr;
}

bool PellWindow_IsVKeyTrg(UObject* Input, uint8 VKey)
{
    // The trigger link lives in the message links, while repeat and held keys use the common
    // window links. A window that reads both kinds needs both tables filled.
    const auto& Trg = PellMessage_GetLinks().IsVKeyTrg;
    return Input && Trg && Trg(Input, VKey);
}

bool PellWindow_IsVKeyRpt(UObject* Input, uint8 VKey)
{
    const auto& Rpt = PellCommonWindow_GetLinks().IsVKeyRpt;
    return Input && Rpt && Rpt(Input, VKey);
}

bool PellWindow_IsVKeyPrs(UObject* Input, uint8 VKey)
{
    const auto& Prs = PellCommonWindow_GetLinks().IsVKeyPrs;
    return Input && Prs && Prs(Input, VKey);
}

UObject* PellWindow_GetController(UObject* Input)
{
    const UPlayerInput* Player = Cast<UPlayerInput>(Input);
    return Player ? Player->GetPlayerController() : nullptr;
}

void PellWindow_PlaySound(int32 N)
{
    if (UPellMenuManager* Menu = UPellMenuManager::GetInstance())
        Menu->PlaySystemSound(N, 1);
}

void PellWindow_CloseScene(UUIScene*& Scene)
{
    if (!Scene)
        return;
    if (UUISceneClient* Client = GetUISceneClient())
        Client->CloseScene(Scene);
    // Cleared even without a scene client, so a second close does nothing.
    Scene = nullptr;
}

bool PellWindow_FindSheetText(int32 Sheet, const FString& Label, FPellCodes& Out)
{
    // Emptied first, so that a failed search cannot leave the caller with the text of an earlier
    // one.
    Out.clear();
    if (!GQuorPlanData || !GQuorPlanData->IsValidSheet(Sheet))
        return false;
    FQuorPlanSheet& Rows = GQuorPlanData->Sheets[size_t(Sheet)];
    // The row must be at least as long as the index copied out of it below.
    if (Rows.RowSize < int32(sizeof(int32)))
        return false;
    const void* Row = PlanSheet_FindRowByLabel(Rows, FName(*Label), 0);
    if (!Row)
        return false;
    int32 Index = 0;
    // Copied bytewise because a row is raw memory with no promise of int32 alignment.
    std::memcpy(&Index, Row, sizeof(Index));
    Out = PlanData_GetString(Index);
    return true;
}

FVector2D PellWindow_ScenePosition(const UUIObject* Widget)
{
    return Widget ? Widget->GetPositionSumTo(nullptr) : FVector2D(0.0f, 0.0f);
}

namespace
{
void DrawImage(FCanvas* Canvas, UUIObject* Widget, float X, float Y, const FLinearColor& Color,
               const float* Alpha)
{
    auto* Image = Cast<UUIImage>(Widget);
    if (!Canvas || !Image || !Image->ImageComponent)
        return;
    const UUIComp_DrawImage& Draw = *Image->ImageComponent;
    // With a widget alpha of 0.5 and a Color alpha of 0.5 the product is 0.25; a given Alpha of 1
    // replaces that, and the widget draws opaque.
    FLinearColor Colour = Draw.GetDrawColor() * Color;
    if (Alpha)
        Colour.A = *Alpha;
    float U = 0, V = 0, UL = 1, VL = 1;
    Draw.GetDrawCoordinates(U, V, UL, VL);
    const FVector2D At = PellWindow_ScenePosition(Widget);
    const float Left = X + At.X, Top = Y + At.Y;
    UObject* Surface = Draw.GetSurface();
    if (auto* Material = Cast<UMaterialInstanceConstant>(Surface))
    {
        // The triangle call takes no colour, so it travels in the material instance and stays
        // there after the draw. The texture branch passes the colour with the draw itself.
        Material->SetVectorParameterValue(FName(TEXT("Color")), Colour);
        DrawCanvasTriangleScaled(Canvas, Left, Top, Widget->Size.X, Widget->Size.Y, U, V, UL, VL,
                                 Material->GetRenderProxy());
    }
    else if (auto* Texture = Cast<UTexture2D>(Surface))
        DrawCanvasTileScaled(Canvas, Left, Top, Widget->Size.X, Widget->Size.Y, U, V, UL, VL, Colour,
                             Texture->Resource, true);
}
} // namespace

void PellWindow_DrawImageWidget(FCanvas* Canvas, UUIObject* Widget, float X, float Y,
                                const FLinearColor& Color)
{
    DrawImage(Canvas, Widget, X, Y, Color, nullptr);
}

void PellWindow_DrawImageWidgetAlpha(FCanvas* Canvas, UUIObject* Widget, float X, float Y,
                                     const FLinearColor& Color, float Alpha)
{
    DrawImage(Canvas, Widget, X, Y, Color, &Alpha);
}

void PellWindow_DrawTextWidget(FCanvas* Canvas, UPellUIText* Widget, float X, float Y,
                               const FLinearColor& Color)
{
    if (!Canvas || !Widget)
        return;
    // As long as the text is empty, each draw tries the label again.
    if (Widget->ResolvedText.empty())
        Widget->ResolveLabel();
    if (Widget->ResolvedText.empty())
        return;
    const FVector2D At = PellWindow_ScenePosition(Widget);
    const FLinearColor Colour = Widget->GetColor() * Color;
    PellMessageManager::Get().DrawTextImmediate(
        Canvas, X + At.X, Y + At.Y, Widget->ResolvedText, PellFontManager::GetFont(Widget->m_FontNo),
        Colour.R, Colour.G, Colour.B, Colour.A, Widget->m_FontScale[0], Widget->m_FontScale[1],
        float(Widget->m_Spacing), 0.0f, Widget->Size.X, Widget->Size.Y, Widget->m_HAlign, Widget->m_VAlign);
}
