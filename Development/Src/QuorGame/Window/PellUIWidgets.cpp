/*
 * Draws and updates the window widgets: images, text, digits, 3D models and particle effects.
 * Several widgets draw here just outside the running game, while the 3D model is set up and placed
 * only inside it. Objects that a widget or scene keeps between frames are reported through
 * AddReferencedObjects. Effects made by UPellUIVFX hang on the shared effect actor, which
 * UPellUIScene ticks when the world has not done so. Placement is worked out in a layout of 1280
 * by 720 units.
 */
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellUIVFXActor.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/ActorFactory.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/SceneView.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

IMPLEMENT_CLASS(UPellUIScene)
IMPLEMENT_CLASS(UPellUIImage)
IMPLEMENT_CLASS(UPellUIAnimPanel)
IMPLEMENT_CLASS(UPellUIText)
IMPLEMENT_CLASS(UPellUITextBox)
IMPLEMENT_CLASS(UPellUIBitmapFont)
IMPLEMENT_CLASS(UPellUISkeletalMesh)
IMPLEMENT_CLASS(UPellUIVFX)

namespace
{
// The layout the widgets are placed in.
constexpr float LayoutWidth = 1280.0f;
constexpr float LayoutHeight = 720.0f;
// What a scale of 0 or less becomes.
constexpr float MinimumScale = 1e-6f;

bool IsPropertyNamed(const FProperty* Property, const TCHAR* Name)
{
    return Property && Property->Name == FName(Name);
}
} // namespace

// ---- Helpers ----

void PellUI_DrawOutline(FCanvas* Canvas, const UUIObject& Widget, const FLinearColor& Color)
{
    if (!Canvas)
        return;
    const FVector2D TopLeft(ScaleScreenPosX(Widget.GetLeft()), ScaleScreenPosY(Widget.GetTop()));
    const FVector2D BottomRight(ScaleScreenPosX(Widget.GetRight()), ScaleScreenPosY(Widget.GetBottom()));
    const FVector2D TopRight(BottomRight.X, TopLeft.Y);
    const FVector2D BottomLeft(TopLeft.X, BottomRight.Y);
    Canvas->DrawLine(TopLeft, TopRight, Color);
    Canvas->DrawLine(TopRight, BottomRight, Color);
    Canvas->DrawLine(BottomRight, BottomLeft, Color);
    Canvas->DrawLine(BottomLeft, TopLeft, Color);
}


UUIObject* PellUI_FindChildWidget(UUIObject* Container, int32 Id)
{
    return Container ? Container->FindChildById(Id) : nullptr;
}

FVector2D PellUI_GetBoundsCenter(const UUIObject* Widget)
{
    if (!Widget)
        return FVector2D(0.0f, 0.0f);
    return FVector2D((Widget->GetLeft() + Widget->GetRight()) * 0.5f, (Widget->GetTop() + Widget->GetBottom()) * 0.5f);
}

// ---- Scene ----

void UPellUIScene::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    if (EffectActor)
        Out.push_back(EffectActor);
}

AActor* UPellUIScene::GetEffectActor()
{
    // The world can delete the actor while the scene still points to it, so a dying one is dropped
    // here and asked for anew below. Without a world the result stays null and the next call tries
    // again.
    if (EffectActor && (EffectActor->bDeleteMe || EffectActor->IsPendingKill()))
        EffectActor = nullptr;
    if (!EffectActor)
        if ((EffectActor = PellUI_GetEffectActor()))
            EffectActor->SetFlags(RF_Transient);
    return EffectActor;
}

void UPellUIScene::UpdateScene(float DeltaSeconds)
{
    Super::UpdateScene(DeltaSeconds);
    auto* Actor = Cast<APellUIVFXActor>(GetEffectActor());
    // The actor answers true when it ticked for this scene. After a world tick it answers false,
    // and ticking the components here would advance them twice.
    if (!Actor || !Actor->TickForScene(DeltaSeconds))
        return;
    // The copy keeps the loop steady when a tick detaches components, and IsAttached skips one
    // that an earlier tick in this loop took off.
    for (UActorComponent* Component : TArray<UActorComponent*>(Actor->GetComponents()))
        if (auto* Effect = Cast<UParticleSystemComponent>(Component); Effect && Effect->IsAttached())
            Effect->Tick(DeltaSeconds);
}

// ---- Image ----

void UPellUIImage::Render(FCanvas* Canvas)
{
    if (IsUIScenePreview() || !IsUIGameRunning())
        Super::Render(Canvas);
}

void UPellUIImage::SetImageTexture(UUITexture* Texture)
{
    GetImageComponent()->SetTexture(Texture);
}

void UPellUIImage::SetImage(UObject* Surface)
{
    // Textures and materials pass; an object of any other type is handed on as null.
    if (!Cast<UTexture>(Surface) && !Cast<UMaterialInterface>(Surface))
        Surface = nullptr;
    GetImageComponent()->SetImage(Surface);
}

// ---- Animation panel ----

void UPellUIAnimPanel::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UPellUIAnimPanel, m_Flags, CPF_Edit);
    VDK_PROPERTY(UPellUIAnimPanel, m_Name, CPF_Edit);
    VDK_PROPERTY(UPellUIAnimPanel, m_Curve, CPF_Edit);
    VDK_PROPERTY(UPellUIAnimPanel, m_Duration, CPF_Edit);
    VDK_PROPERTY(UPellUIAnimPanel, m_Delay, CPF_Edit);
    VDK_PROPERTY(UPellUIAnimPanel, m_Color, CPF_Edit);
}

void UPellUIAnimPanel::Render(FCanvas* Canvas)
{
    Super::Render(Canvas);
    if (IsUIEditorMode() && (m_Flags & 1))
        PellUI_DrawOutline(Canvas, *this, FLinearColor(0.5f, 0.5f, 1.0f, 1.0f));
}

// ---- Text ----

void UPellUIText::StaticRegisterProperties(UClass*)
{
    // ResolvedText is not registered: it is derived from the label and worked out again at
    // Initialize and when the label is edited.
    VDK_PROPERTY(UPellUIText, m_HAlign, CPF_Edit);
    VDK_PROPERTY(UPellUIText, m_VAlign, CPF_Edit);
    VDK_PROPERTY(UPellUIText, m_LabelKind, CPF_Edit);
    VDK_PROPERTY(UPellUIText, m_FontNo, CPF_Edit);
    VDK_PROPERTY(UPellUIText, m_MsgLabel, CPF_Edit);
    VDK_PROPERTY(UPellUIText, m_Color, CPF_Edit);
    VDK_PROPERTY(UPellUIText, m_FontScale, CPF_Edit);
    VDK_PROPERTY(UPellUIText, m_Spacing, CPF_Edit);
}

void UPellUIText::Initialize(UUIScene* InScene, UUIObject* InParent)
{
    Super::Initialize(InScene, InParent);
    ResolveLabel();
}

// An edited label is looked up at once, and a font scale of 0 or below, such as -2, becomes the
// small positive minimum so that the scale stays above zero.
void UPellUIText::PostEditChange(FProperty* PropertyThatChanged)
{
    Super::PostEditChange(PropertyThatChanged);
    if (IsPropertyNamed(PropertyThatChanged, TEXT("m_MsgLabel")))
        ResolveLabel();
    else if (IsPropertyNamed(PropertyThatChanged, TEXT("m_FontScale")))
        for (float& Scale : m_FontScale)
            if (Scale <= 0.0f)
                Scale = MinimumScale;
}

// Finds the text in three steps: m_LabelKind picks a sheet, m_MsgLabel picks a row in it, and the
// row's first int32 is the index of the string. The text is cleared before the lookup, so a step
// that fails leaves it empty; an empty label returns earlier and leaves the text as it was.
void UPellUIText::ResolveLabel()
{
    if (m_MsgLabel.IsEmpty())
        return;
    ResolvedText.clear();
    static constexpr int32 Sheets[] = {QuorPlanSheet::word_menu_command, QuorPlanSheet::word_menu_caption,
                                       QuorPlanSheet::word_menu_misc};
    // The kind is checked before it indexes the array of three, and the plan data before its
    // sheets are asked for.
    if (m_LabelKind > 2 || !GQuorPlanData || !GQuorPlanData->IsValidSheet(Sheets[m_LabelKind]))
        return;
    FQuorPlanSheet& Sheet = GQuorPlanData->Sheets[size_t(Sheets[m_LabelKind])];
    // The row's first field is the index of its string.
    if (Sheet.RowSize < int32(sizeof(int32)))
        return;
    const void* Row = PlanSheet_FindRowByLabel(Sheet, FName(*m_MsgLabel), 0);
    if (!Row)
        return;
    int32 Index = 0;
    // The copy makes no demand on the row's alignment, which reading through an int32 pointer
    // would.
    std::memcpy(&Index, Row, sizeof(Index));
    ResolvedText = PlanData_GetString(Index);
}

void UPellUIText::Render(FCanvas* Canvas)
{
    if (IsUIGameRunning() || ResolvedText.empty())
        return;
    PellMessageManager::Get().DrawTextImmediate(Canvas, GetLeft(), GetTop(), ResolvedText,
                                                PellFontManager::GetFont(m_FontNo), m_Color[0], m_Color[1],
                                                m_Color[2], m_Color[3], m_FontScale[0], m_FontScale[1],
                                                float(m_Spacing), 0.0f, GetWidth(), GetHeight(), m_HAlign, m_VAlign);
}

// ---- Text box ----

void UPellUITextBox::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UPellUITextBox, m_FontNo, CPF_Edit);
    VDK_PROPERTY(UPellUITextBox, m_Flags, CPF_Edit);
    VDK_PROPERTY(UPellUITextBox, m_HAlign, CPF_Edit);
    VDK_PROPERTY(UPellUITextBox, m_VAlign, CPF_Edit);
    VDK_PROPERTY(UPellUITextBox, m_Text, CPF_Edit);
    VDK_PROPERTY(UPellUITextBox, m_FontScale, CPF_Edit);
    VDK_PROPERTY(UPellUITextBox, m_Color, CPF_Edit);
    VDK_PROPERTY(UPellUITextBox, m_LineSpacing, CPF_Edit);
    VDK_PROPERTY(UPellUITextBox, m_CharSpacing, CPF_Edit);
    VDK_PROPERTY(UPellUITextBox, m_Number, CPF_Edit);
    VDK_PROPERTY(UPellUITextBox, m_String, CPF_Edit);
    VDK_PROPERTY(UPellUITextBox, m_State, CPF_Edit);
}

void UPellUITextBox::PostEditChange(FProperty* PropertyThatChanged)
{
    Super::PostEditChange(PropertyThatChanged);
    if (!IsPropertyNamed(PropertyThatChanged, TEXT("m_FontScale")))
        return;
    if (m_FontScale[0] <= 0.0f)
        m_FontScale[0] = MinimumScale;
    if (m_FontScale[1] < 0.0f)
        m_FontScale[1] = MinimumScale;
}

void UPellUITextBox::SetString(const FString& Value)
{
    m_String = Value;
    // Clears bit 0 and keeps the others: a state of 7 becomes 6.
    m_State &= ~1u;
}

void UPellUITextBox::Render(FCanvas* Canvas)
{
    if (IsUIGameRunning())
        return;
    if (m_Flags & 1)
        PellUI_DrawOutline(Canvas, *this, FLinearColor(0.0f, 1.0f, 0.0f, 1.0f));
    DrawFill(Canvas);
}

// Fills the box with the text, repeated glyph by glyph with wrapping at the right edge, until the
// next glyph would cross the bottom. In a box 100 wide, glyphs of 30 without spacing stand at 0,
// 30 and 60; a fourth would end at 120 and starts the next line.
void UPellUITextBox::DrawFill(FCanvas* Canvas)
{
    const std::u16string& Text = m_Text.Str();
    size_t Length = Text.find(u'\0');
    if (Length == std::u16string::npos)
        Length = Text.size();
    if (Length == 0)
        return;
    const PellFontManager& Fonts = PellFontManager::Get();
    const UFont* Font = PellFontManager::GetFont(m_FontNo);
    const FLinearColor Color = GetColor();
    const float Left = GetLeft(), Right = GetRight(), Bottom = GetBottom();
    float PenX = Left, PenY = GetTop(), Tallest = 0.0f;
    for (;;)
    {
        // One pass through the text; the text repeats until the box is full.
        const float PassX = PenX, PassY = PenY;
        for (size_t I = 0; I < Length; ++I)
        {
            const TCHAR Char = Text[I];
            float Size[2] = {0.0f, 0.0f};
            Fonts.MeasureGlyph(Font, m_FontScale[0], m_FontScale[1], Char, Size);
            // The height follows the tallest glyph met so far in the whole fill and is not reset
            // per line, so line steps can grow but not shrink.
            Tallest = std::max(Tallest, Size[1]);
            if (PenX + Size[0] > Right)
            {
                PenX = Left;
                PenY += float(m_LineSpacing) + Tallest;
            }
            if (PenY + Tallest > Bottom)
                return;
            int32 Drawn = 0;
            Fonts.DrawGlyph(Canvas, Char, PenX, PenY, Font, Color, m_FontScale[0], m_FontScale[1], &Drawn);
            // The pen moves by the width the font manager reports as drawn, not the measured one
            // used for the wrap test. Drawn starts at 0, so a glyph that reports nothing moves the
            // pen by the spacing alone.
            PenX += float(Drawn + m_CharSpacing);
        }
        // A pass that moved the pen neither down nor to the right would
        // repeat for ever (glyphs of no width, spacing that cancels them).
        if (PenY < PassY || (PenY == PassY && PenX <= PassX))
            return;
    }
}

// ---- Bitmap font ----

void UPellUIBitmapFont::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UPellUIBitmapFont, m_DigitCount, CPF_Edit);
    VDK_PROPERTY(UPellUIBitmapFont, m_GlyphScaleX, CPF_Edit);
    VDK_PROPERTY(UPellUIBitmapFont, m_GlyphScaleY, CPF_Edit);
    VDK_PROPERTY(UPellUIBitmapFont, m_CellSize, CPF_Edit);
    VDK_PROPERTY(UPellUIBitmapFont, m_Spacing, CPF_Edit);
    VDK_PROPERTY(UPellUIBitmapFont, m_Color, CPF_Edit);
    VDK_PROPERTY(UPellUIBitmapFont, m_SignMode, CPF_Edit);
    VDK_PROPERTY(UPellUIBitmapFont, m_Align, CPF_Edit);
    VDK_PROPERTY(UPellUIBitmapFont, m_DigitTexture, CPF_Edit);
}

void UPellUIBitmapFont::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    if (m_DigitTexture)
        Out.push_back(m_DigitTexture);
}

// The largest number that fills the digit places, built one nine at a time: 3 places go 9, 99,
// 999. Nine places give 999999999, which an int32 still holds. Without a place the limit is 0.
int32 UPellUIBitmapFont::GetDigitLimit() const
{
    if (m_DigitCount < 1)
        return 0;
    // Ten nines and more do not fit: the largest number does.
    if (m_DigitCount >= 10)
        return 0x7FFFFFFF;
    int32 Limit = 0;
    for (int32 I = 0; I < m_DigitCount; ++I)
        Limit = Limit * 10 + 9;
    return Limit;
}

void UPellUIBitmapFont::Render(FCanvas* Canvas)
{
    const FLinearColor Color = GetColor();
    auto DrawPreview = [&]
    {
        DrawNumber(Canvas, GetLeft(), GetTop(), GetDigitLimit(), m_Align, Color.R, Color.G, Color.B, Color.A, -1,
                   false, true);
    };
    switch (GetUIRunMode())
    {
    case EUIRunMode::ScenePreview:
        DrawPreview();
        break;
    case EUIRunMode::Game:
        // The game draws Value in white from the left edge. The alpha of 1 still ends up no higher
        // than the widget's own, since DrawNumber takes the smaller of the two.
        DrawNumber(Canvas, GetLeft(), GetTop(), Value, 0, 1.0f, 1.0f, 1.0f, 1.0f, -1, false, true);
        break;
    case EUIRunMode::Editor:
        DrawPreview();
        break;
    }
}

void UPellUIBitmapFont::DrawNumber(FCanvas* Canvas, float X, float Y, int32 Number, int32 Alignment, float R,
                                   float G, float B, float A, int32 Maximum, bool bZeroPad, bool bShowDigits) const
{
    if (!Canvas || !m_DigitTexture || !m_DigitTexture->Resource || m_CellSize <= 0)
        return;
    // The texture holds N x N cells; glyph k is in column k mod N, row k div N.
    const int32 Cells = m_DigitTexture->SizeX / m_CellSize;
    // A cell wider than the texture gives 0 columns, and the glyph lookup divides by that count.
    if (Cells <= 0)
        return;
    const float CellUV = 1.0f / float(Cells);
    const FTexture* Texture = m_DigitTexture->Resource;
    const float CellWidth = float(m_CellSize) * m_GlyphScaleX;
    const float CellHeight = float(m_CellSize) * m_GlyphScaleY;
    const float Advance = CellWidth + m_Spacing;
    // With a texture 256 wide and cells of 64 there are 4 columns and CellUV is 0.25. Glyph 6 is
    // then in column 2, row 1, at (0.5, 0.25).
    auto DrawGlyph = [&](int32 Glyph, float PenX, const FLinearColor& Color)
    {
        DrawCanvasTileScaled(Canvas, PenX, Y, CellWidth, CellHeight, float(Glyph % Cells) * CellUV,
                             float(Glyph / Cells) * CellUV, CellUV, CellUV, Color, Texture, true);
    };

    // A maximum of -1 means the caller sets none, and the digit limit applies. With 3 digits 1500
    // is then drawn as 999.
    const int32 Limit = Maximum != -1 ? Maximum : GetDigitLimit();
    if (Number > Limit)
        Number = Limit;
    // Widened before the absolute value is taken, because the lowest int32 has no positive
    // counterpart in 32 bits. The sign is drawn separately.
    std::string Digits = std::to_string(std::llabs(static_cast<long long>(Number)));
    if (bZeroPad)
        while (int32(Digits.size()) < m_DigitCount)
            Digits.insert(Digits.begin(), '0');

    float PenX = X;
    // Free cells move the start: 7 in three places without padding has 2 free, so with an advance
    // of 20 alignment 1 adds 20 and alignment 2 adds 40.
    const int32 FreeCells = m_DigitCount - int32(Digits.size());
    if (Alignment == 1)
        PenX += Advance * float(FreeCells) * 0.5f;
    else if (Alignment == 2)
        PenX += Advance * float(FreeCells);
    const float Alpha = std::min(A, m_Color[3]);

    if (!bShowDigits)
    {
        const FLinearColor Grey(0.5f, 0.5f, 0.5f, Alpha);
        for (int32 I = 0; I < m_DigitCount; ++I, PenX += Advance)
            DrawGlyph(PELLUI_GLYPH_Minus, PenX, Grey);
        return;
    }
    const FLinearColor Color(R, G, B, Alpha);
    // A value of -1 means no sign; the number zero gets none in any mode.
    int32 Sign = -1;
    if (Number > 0 && (m_SignMode == PELLUI_SIGN_Both || m_SignMode == PELLUI_SIGN_PlusOnly))
        Sign = PELLUI_GLYPH_Plus;
    else if (Number < 0 && (m_SignMode == PELLUI_SIGN_Both || m_SignMode == PELLUI_SIGN_MinusOnly))
        Sign = PELLUI_GLYPH_Minus;
    // The sign stands one advance left of the first digit and does not count as a digit place.
    // With the pen at 100 and an advance of 20 it is drawn at 80, so it can lie outside the
    // widget's left edge.
    if (Sign >= 0)
        DrawGlyph(Sign, PenX - m_Spacing - CellWidth, Color);
    for (char Digit : Digits)
    {
        DrawGlyph(Digit - '0', PenX, Color);
        PenX += Advance;
    }
}

// ---- 3D model ----

void UPellUISkeletalMesh::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UPellUISkeletalMesh, m_SkeletalMesh, CPF_Edit);
    VDK_PROPERTY(UPellUISkeletalMesh, m_AnimSet, CPF_Edit);
}

void UPellUISkeletalMesh::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    for (UObject* Obj : {static_cast<UObject*>(m_SkeletalMesh), static_cast<UObject*>(m_AnimSet),
                         static_cast<UObject*>(Holder), static_cast<UObject*>(MeshComponent)})
        if (Obj)
            Out.push_back(Obj);
}

// Turns a point on the view, given as fractions from 0 to 1 with y down, into a unit direction in
// the world. (0.75, 0.25) becomes the clip point (0.5, 0.5).
FVector UPellUISkeletalMesh::UnprojectDirection(const FSceneView& View, float FractionX, float FractionY)
{
    // The point in clip space (y up), then back through the projection: two
    // depths give the ray for a perspective and a parallel view alike.
    const float ClipX = FractionX * 2.0f - 1.0f;
    const float ClipY = 1.0f - FractionY * 2.0f;
    const FMatrix InvProjection = View.ProjectionMatrix.InverseSafe();
    auto ToView = [&](float Depth)
    {
        const FVector4 P = InvProjection.TransformFVector4(FVector4(ClipX, ClipY, Depth, 1.0f));
        const float W = std::abs(P.W) > 1e-8f ? P.W : 1e-8f;
        return FVector(P.X / W, P.Y / W, P.Z / W);
    };
    const FVector ViewDirection = ToView(0.5f) - ToView(0.0f);
    const FVector Direction = View.ViewMatrix.InverseSafe().TransformNormal(ViewDirection);
    // Points that nearly coincide give a zero vector, which the caller tests for.
    return Direction.SafeNormal(1e-8f);
}

// Places the component at the camera's own position and turns it so that its forward axis runs
// through the centre of the widget's bounds. A centre of (640, 360) is half of the layout both
// ways and looks at the middle of the view.
FMatrix UPellUISkeletalMesh::MakeComponentTransform(const FSceneView& View) const
{
    const FVector2D Center = PellUI_GetBoundsCenter(this);
    const FMatrix InvView = View.ViewMatrix.InverseSafe();
    // The camera's axes in the world: view space is x right, y up, z forward.
    const FVector CameraRight = InvView.GetAxis(0).SafeNormal();
    const FVector CameraUp = InvView.GetAxis(1).SafeNormal();
    FVector Forward = UnprojectDirection(View, Center.X / LayoutWidth, Center.Y / LayoutHeight);
    if (Forward.IsZero())
        Forward = InvView.GetAxis(2).SafeNormal();
    // The camera's up and right, made square to the new forward axis.
    FVector Up = (CameraUp - Forward * (CameraUp | Forward)).SafeNormal();
    FVector Right = CameraRight - Forward * (CameraRight | Forward);
    // Removing both Forward and Up leaves the three axes at right angles, so the matrix turns the
    // model without shearing it.
    Right = (Right - Up * (Right | Up)).SafeNormal();
    const FVector Origin(View.ViewOrigin.X, View.ViewOrigin.Y, View.ViewOrigin.Z);
    // The component's x axis is its forward, y its right, z its up.
    return FMatrix(Forward, Right, Up, Origin);
}

void UPellUISkeletalMesh::Render3D(const FSceneView& View)
{
    if (!IsUIGameRunning())
        return;
    // Once either object exists the set-up is not run again.
    if (!Holder && !MeshComponent)
    {
        // The holder comes from the engine's actor factories: the last one makes it.
        UActorFactory* Factory = nullptr;
        for (UClass* Class : GetRegisteredClasses())
            if (Class && Class != UActorFactory::StaticClass() && Class->IsChildOf(UActorFactory::StaticClass()) &&
                !Class->HasAnyClassFlags(CLASS_Abstract))
                Factory = ConstructObject<UActorFactory>(Class);
        if (Factory)
            Holder = Factory->CreateActor(FVector(), FRotator(), nullptr);
        // A plain actor serves when there is no factory or it made nothing. Without a world there
        // may be no holder at all; the component is then still made, but not attached.
        if (!Holder && GWorld)
            Holder = GWorld->SpawnActor(AActor::StaticClass());
        MeshComponent = ConstructObject<USkeletalMeshComponent>(GetTransientPackage());
        MeshComponent->SetSkeletalMesh(m_SkeletalMesh);
        if (m_AnimSet)
            MeshComponent->AnimSets.push_back(m_AnimSet);
        if (Holder)
            Holder->AttachComponent(MeshComponent);
    }
    if (MeshComponent)
    {
        // Done on each call because the result depends on the view and the widget's bounds, and
        // both can change.
        MeshComponent->bKeepsOwnPlacement = true;
        MeshComponent->SetTransformAndUpdate(MakeComponentTransform(View));
    }
}

// ---- Particle effect ----

void UPellUIVFX::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UPellUIVFX, m_Template, CPF_Edit);
    VDK_PROPERTY(UPellUIVFX, m_Scale, CPF_Edit);
    VDK_PROPERTY(UPellUIVFX, m_IconTexture, CPF_Edit);
}

void UPellUIVFX::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    for (UObject* Obj : {static_cast<UObject*>(m_Template), static_cast<UObject*>(m_IconTexture),
                         static_cast<UObject*>(Component)})
        if (Obj)
            Out.push_back(Obj);
}

void UPellUIVFX::BeginDestroy()
{
    // A component the same collection destroys has already let go.
    if (Component && !Component->HasAnyFlags(RF_BeginDestroyed))
    {
        Component->ReleaseVFX();
        Component = nullptr;
    }
    Super::BeginDestroy();
}

void UPellUIVFX::Initialize(UUIScene* InScene, UUIObject* InParent)
{
    Super::Initialize(InScene, InParent);
    // A component is made for the scene preview alone, and one that exists already stays, so a
    // second call adds no second effect.
    if (!IsUIScenePreview() || Component)
        return;
    // Taken first, so that no component is made without an actor to hold it.
    AActor* Holder = PellUI_GetEffectActor();
    if (!Holder)
        return;
    // The game's effect component when the effect runtime is linked in.
    UClass* Class = FindClass(TEXT("VFXParticleSystemComponent"));
    // A class that is missing or not derived from the particle component gives way to the base, so
    // the construction below gets a fitting type.
    if (!Class || !Class->IsChildOf(UParticleSystemComponent::StaticClass()))
        Class = UParticleSystemComponent::StaticClass();
    Component = ConstructObject<UParticleSystemComponent>(Class, GetTransientPackage(), NAME_None, RF_Transient);
    Component->SetTemplate(m_Template);
    Component->Scale = m_Scale;
    Holder->AttachComponent(Component);
}

void UPellUIVFX::Render(FCanvas* Canvas)
{
    const FVector2D Center = GetCenter();
    if (IsUIScenePreview())
    {
        if (Component)
        {
            Component->bKeepsOwnPlacement = true;
            // The layout's centre becomes the origin: (640, 360) goes to (0, 0), and (740, 300) to
            // (100, -60).
            Component->SetTransformAndUpdate(
                FTranslationMatrix(FVector(Center.X - LayoutWidth * 0.5f, Center.Y - LayoutHeight * 0.5f, 0.0f)));
        }
    }
    else if (IsUIEditorMode() && m_IconTexture && m_IconTexture->Resource)
        DrawCanvasTileScaled(Canvas, Center.X - 10.0f, Center.Y - 10.0f, 20.0f, 20.0f, 0.0f, 0.0f, 1.0f, 1.0f,
                             FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), m_IconTexture->Resource, true);
}
