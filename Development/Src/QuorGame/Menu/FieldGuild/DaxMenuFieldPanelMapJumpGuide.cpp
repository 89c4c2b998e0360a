// The map-jump guide: its destination text and its dimmed drawing.
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelMapJumpGuide.h"

#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldPanelHelpers.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"

IMPLEMENT_CLASS(UDaxMenuFieldPanelMapJumpGuide)

namespace
{
// The anchor of the panel's widgets: its main animation panel "mapjump_Panel".
constexpr int32 AnchorWidget = 11;
// How the guide is dimmed while the player does not face the volume.
const FLinearColor DimmedFrame(1.0f, 1.0f, 1.0f, 0.7f);
const FLinearColor DimmedText(0.5f, 0.5f, 0.5f, 0.3f);
} // namespace

void UDaxMenuFieldPanelMapJumpGuide::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    DestinationText.clear();
    AttachScene(DaxMenuField_MenuScene(DAXMAPJUMP_SCENE));
    const FPellCodes Unknown = DaxMenuField_SheetTextOrBlank(QuorPlanSheet::word_menu_misc, TEXT("unknown"));
    if (AddWidgetText(DAXMAPJUMP_TEXT_WIDGET, &Unknown) < 0)
        OwnedTexts.push_back({-1, 0, DAXMAPJUMP_TEXT_WIDGET});
    if (OwnedTexts[0].Handle > 0)
        PellMessageManager::Get().SetTextString(OwnedTexts[0].Handle, PellMenuScreen_BlankText());
}

void UDaxMenuFieldPanelMapJumpGuide::SetGuide(bool bFacing, const FPellCodes& Text)
{
    GuideFlags = bFacing ? (GuideFlags | DAXMAPJUMP_FACING) : (GuideFlags & ~DAXMAPJUMP_FACING);
    DestinationText = Text;
    if (!OwnedTexts.empty() && OwnedTexts[0].Handle > 0)
        PellMessageManager::Get().SetTextString(OwnedTexts[0].Handle,
                                                DestinationText.empty() ? PellMenuScreen_BlankText()
                                                                        : DestinationText);
}

void UDaxMenuFieldPanelMapJumpGuide::DrawWidgets(FCanvas* Canvas)
{
    const bool bFacing = IsFacing();
    DrawWidget(Canvas, DAXMAPJUMP_FRAME_WIDGET, AnchorWidget, -1,
               bFacing ? FLinearColor(1.0f, 1.0f, 1.0f, 1.0f) : DimmedFrame);
    if (OwnedTexts.empty() || OwnedTexts[0].Handle < 1)
        return;
    // The text step colours by the window colour: dim it for this one draw.
    const FLinearColor WindowColour = Color;
    if (!bFacing)
        Color = Color * DimmedText;
    DrawTextEntry(Canvas, 0, AnchorWidget);
    Color = WindowColour;
}

void UDaxMenuFieldPanelMapJumpGuide::Tick(float DeltaSeconds)
{
    UPellMenuScreenPanel::Tick(DeltaSeconds);
    DaxMenuField_UpdateTexts(*this, DeltaSeconds);
}
