/*
 * Shows a message box that shrinks to its text and closes on a button press or when its text ends.
 * Init fetches the UI scene and binds the layers, and the three show calls all end in ShowMessage,
 * which measures the text, fits the box and creates the text invisible. Tick then places and
 * colours the text, watches for the end and advances the plate's blink, and Draw lays down
 * background, box, plate and text in that order. OnRemove, also called by Tick once the window is
 * closed, gives back the text, the material and the scene.
 */
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"

#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <cmath>

IMPLEMENT_CLASS(UPellSystemMessageWindow)

const FLinearColor UPellSystemMessageWindow::PlateColor0(1.2f, 1.0f, 0.8f, 1.0f);
const FLinearColor UPellSystemMessageWindow::PlateColor1(0.8f, 0.6f, 0.2f, 1.0f);

// Kinds 0 to 3 map to sounds 30 to 33, so kind 2 gives 32. Kinds without a sound give 0, which
// PlayMenuSound ignores.
int32 PellSystemMessage_KindSound(int32 Kind)
{
    if (Kind >= 0 && Kind <= 3)
        return 30 + Kind;
    if (Kind == 4)
        return 211;
    if (Kind == 5)
        return 212;
    return 0;
}

namespace
{
void PlayMenuSound(int32 Number)
{
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance(); Menus && Number > 0)
        Menus->PlaySystemSound(Number, 1);
}

FLinearColor Times(const FLinearColor& A, const FLinearColor& B)
{
    return FLinearColor(A.R * B.R, A.G * B.G, A.B * B.B, A.A * B.A);
}

// Entry Number of the first loaded resource that has that many.
FPellCodes MessageTextByNumber(int32 Number)
{
    // Number is an index within each resource, not across them: the first resource with more than
    // Number readable entries supplies the text, and later ones are not looked at.
    for (const FPellMessageResourceRecord& Record : PellMessageManager::Get().GetMessageResources())
    {
        const UQuorMessageResource* Resource = Record.Resource;
        if (!Resource || Number < 0 || Resource->MessageData.size() < size_t(MESSAGE_HEADER_SIZE))
            continue;
        const TArray<uint8>& Data = Resource->MessageData;
        // The count is little-endian in bytes 4 to 7: 2C 01 00 00 is 300, so numbers 0 to 299 pass
        // the check below.
        const uint32 Count =
            uint32(Data[4]) | uint32(Data[5]) << 8 | uint32(Data[6]) << 16 | uint32(Data[7]) << 24;
        FMessageEntry Entry;
        if (uint32(Number) >= Count ||
            !Resource->ReadEntry(MESSAGE_HEADER_SIZE + Number * MESSAGE_ENTRY_SIZE, Entry))
            continue;
        TArray<uint16> Units;
        // Needs both bytes of a unit, so an odd byte at the end of the data is not read. The end
        // code is copied along with the text.
        for (size_t P = Entry.TextOffset; P + 1 < Data.size(); P += 2)
        {
            const uint16 Unit = uint16(Data[P] | Data[P + 1] << 8);
            Units.push_back(Unit);
            if (Unit == MESSAGE_CODE_END)
                break;
        }
        // Text that runs into the end of the data without an end code gets one here, so the units
        // passed on are terminated in either case.
        if (Units.empty() || Units.back() != MESSAGE_CODE_END)
            Units.push_back(MESSAGE_CODE_END);
        return Message_FromUnits(Units);
    }
    // The caller still gets a text, so the box opens with the error message instead of staying
    // away.
    warnf(TEXT("System message: no loaded message resource has message number %d"), Number);
    return Message_MakeErrorText(TEXT("MessageNumber was not found."));
}
} // namespace

UPellSystemMessageWindow::UPellSystemMessageWindow()
{
    // Gone once closed: its callers wait until the id finds no window.
    SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, true);
}

void UPellSystemMessageWindow::AddReferencedObjects(TArray<UObject*>& Out)
{
    // Reports the material instance to the garbage collector, which could otherwise free it while
    // this window still points to it.
    UPellGeneralWindow::AddReferencedObjects(Out);
    if (m_BG_MatIns)
        Out.push_back(m_BG_MatIns);
}

void UPellSystemMessageWindow::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    // OnRemove tests this flag too, so a window that never ran Init skips its release.
    SetFlag(PELLWINDOW_INITIALISED, true);
    SetPostFadePass(true);
    SetDrawOverMovie(true);
    SetSkin(LoadTexture2D(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate01c")));
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(PELLSYSMSG_SCENE);
    if (!Input)
    {
        const FPellMessageLinks& Links = PellMessage_GetLinks();
        Input = Links.FindInput ? Links.FindInput() : nullptr;
    }
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(PELLSYSMSG_START_WIDGET)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(PELLSYSMSG_FRAME_WIDGET)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(PELLSYSMSG_END_WIDGET)));
}

FVector2D UPellSystemMessageWindow::OffsetInFrame(int32 Id)
{
    // Widget positions are taken from the frame's top-left, so the box may
    // sit anywhere in its scene.
    const UUIObject* Widget = FindChildWidget(Id);
    const UUIObject* Frame = FindChildWidget(PELLSYSMSG_FRAME_WIDGET);
    if (!Widget)
        return FVector2D();
    // A widget at 340 in a frame at 300 gives 40. Without a frame the widget's own position is
    // returned, and without the widget zero.
    const FVector2D Origin = Frame ? FVector2D(Frame->GetLeft(), Frame->GetTop()) : FVector2D();
    return FVector2D(Widget->GetLeft() - Origin.X, Widget->GetTop() - Origin.Y);
}

int32 UPellSystemMessageWindow::ShowMessage(const FPellCodes& Text, int32 bWait, int32 Kind)
{
    // An open box keeps its message; the caller is told by the 0. A scene without the text or
    // frame widget gives 0 as well, before any sound or state change.
    if (IsOpen())
        return 0;
    auto* TextWidget = Cast<UPellUIText>(FindChildWidget(PELLSYSMSG_TEXT_WIDGET));
    const UUIObject* Frame = FindChildWidget(PELLSYSMSG_FRAME_WIDGET);
    if (!TextWidget || !Frame)
    {
        warnf(TEXT("System message window %d: UI scene %d has no text widget %d or frame %d; nothing shown"),
              WindowId, PELLSYSMSG_SCENE, PELLSYSMSG_TEXT_WIDGET, PELLSYSMSG_FRAME_WIDGET);
        return 0;
    }
    PlayMenuSound(PellSystemMessage_KindSound(Kind));
    SetState(PELLWINDOW_OPENING);
    // Only the background bit survives from an earlier mode. The close-when-done bit is set in
    // waiting boxes too, but Tick consults it only when the wait bit is clear.
    Mode = (bWait ? PELLSYSMSG_WAIT : 0u) | PELLSYSMSG_CLOSE_WHEN_DONE | (Mode & PELLSYSMSG_BACKGROUND);
    SetLayer(9);

    PellMessageManager& Messages = PellMessageManager::Get();
    const UFont* Font = PellFontManager::GetFont(TextWidget->m_FontNo);
    // Font, spacing and scale must match those given to CreateText below, or the box would be
    // fitted to a different size from the text drawn.
    FPellTextEntry Measure;
    Measure.Codes = Text;
    Measure.Font = Font;
    Measure.Spacing = float(TextWidget->m_Spacing);
    Measure.GlyphScaleX = TextWidget->m_FontScale[0];
    Measure.GlyphScaleY = TextWidget->m_FontScale[1];
    const FPellTextSize Size = Messages.MeasureText(Measure, 0);

    TextOffsetX = TextOffsetY = PlateOffsetX = PlateOffsetY = 0.0f;
    const float R = TextWidget->GetHeight() - Size.Height;
    float ShrinkY = 0.0f;
    // The box only shrinks. A text 80 high in a widget of 120 gives R = 40: the bottom edge of
    // each layer and the plate move up by 40. A text taller than the widget leaves the box at its
    // authored height.
    if (R > 0.0f)
    {
        ShrinkY = R;
        PlateOffsetY = -R;
        for (int32 Type = PELLWINDOW_LAYER_START; Type <= PELLWINDOW_LAYER_END; ++Type)
            MoveLayerEdge(Type, PELLWINDOW_EDGE_BOTTOM, -R);
    }
    const float DX = TextWidget->GetWidth() - Size.Width;
    float ShrinkX = 0.0f;
    // The frame keeps its width; only the text area narrows. A text 400 wide in a widget of 600
    // gives DX = 200, so the area becomes 400 wide and starts 100 further right, which centres it.
    if (DX > 0.0f)
    {
        ShrinkX = DX;
        TextOffsetX = DX * 0.5f;
    }
    // Centred on the 720 lines: the frame's top moves to where a box of the
    // shrunk height is centred.
    const float BoxHeight = Frame->GetHeight() - ShrinkY;
    // A frame 200 high with its top at 500, shrunk by 40, is 160 high; its centred top is (720 -
    // 160) / 2 = 280, so the offset is -220.
    SetDrawOffset(0.0f, (PELLWINDOW_SCREEN_HEIGHT - BoxHeight) * 0.5f - Frame->GetTop());

    Messages.ReleaseText(TextHandle);
    const FLinearColor C = TextWidget->GetColor();
    // Created at the origin with alpha 0, because Tick sets the real position and colour; until
    // then the text does not show in the wrong place.
    TextHandle = Messages.CreateText(Text, 0.0f, 0.0f, Font, C.R, C.G, C.B, 0.0f, TextWidget->m_FontScale[0],
                                     TextWidget->m_FontScale[1], float(TextWidget->m_Spacing), 0.0f,
                                     TextWidget->m_HAlign, TextWidget->m_VAlign,
                                     TextWidget->GetWidth() - ShrinkX, TextWidget->GetHeight() - ShrinkY);

    // An instance left from an earlier message is destroyed before the pointer is reused.
    if (m_BG_MatIns)
        m_BG_MatIns->ConditionalDestroy();
    m_BG_MatIns = nullptr;
    const auto* Back = Cast<UUIImage>(FindChildWidget(PELLSYSMSG_BACKGROUND_WIDGET));
    if (auto* Parent = Back ? Cast<UMaterialInterface>(Back->GetSurface()) : nullptr)
    {
        // Draw writes the window's colour into this instance, so the parent material, which others
        // may share, stays unchanged.
        m_BG_MatIns = ConstructObject<UMaterialInstanceConstant>(GetTransientPackage());
        m_BG_MatIns->SetParent(Parent);
    }
    return 1;
}

int32 UPellSystemMessageWindow::ShowMessageById(int32 Number, int32 bWait, int32 Kind)
{
    return ShowMessage(MessageTextByNumber(Number), bWait, Kind);
}

int32 UPellSystemMessageWindow::ShowMessageByLabel(const FString& Label, int32 bWait, int32 Kind)
{
    // The system-message sheet's text; the message resources' when the sheet
    // lacks the label.
    FPellCodes Text;
    if (PellWindow_FindSheetText(QuorPlanSheet::msg_system_message, Label, Text))
        return ShowMessage(Text, bWait, Kind);
    return ShowMessage(PellMessageManager::Get().GetMessageText(Label), bWait, Kind);
}

void UPellSystemMessageWindow::Close()
{
    SetState(PELLWINDOW_CLOSING);
    // Boxes that close by themselves do so without this sound.
    if (Mode & PELLSYSMSG_WAIT)
        PlayMenuSound(PELLSYSMSG_CLOSE_SOUND);
}

void UPellSystemMessageWindow::Tick(float DeltaSeconds)
{
    // The base tick runs first, so the position, colour and state used below are this frame's.
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (IsOpen())
    {
        PellMessageManager& Messages = PellMessageManager::Get();
        const FVector2D At = OffsetInFrame(PELLSYSMSG_TEXT_WIDGET);
        Messages.SetTextPosition(TextHandle, At.X + X + TextOffsetX, At.Y + Y + TextOffsetY);
        Messages.SetTextColor(TextHandle, Color.R, Color.G, Color.B, Color.A);
        Messages.UpdateText(DeltaSeconds, TextHandle);
        if (Mode & PELLSYSMSG_WAIT)
        {
            const FPellMessageLinks& Links = PellMessage_GetLinks();
            // A box opened before the player's input existed finds it now.
            if (!Input && Links.FindInput)
                Input = Links.FindInput();
            // Presses count only in the fully open state, so a button hit during the opening or
            // closing does nothing.
            if (State == PELLWINDOW_OPEN && Input && Links.IsVKeyTrg &&
                (Links.IsVKeyTrg(Input, PELLSYSMSG_CONFIRM_BUTTON) ||
                 Links.IsVKeyTrg(Input, PELLSYSMSG_CANCEL_BUTTON)))
                Close();
        }
        else if ((Mode & PELLSYSMSG_CLOSE_WHEN_DONE) && Messages.GetTextMode(TextHandle) == PTM_Ended)
            Close();
        // The phase gains 2/3 per second, so a full blink takes 1.5 seconds. It restarts at 0,
        // dropping any excess over 1.
        PlateBlink += DeltaSeconds * (2.0f / 3.0f);
        if (PlateBlink > 1.0f)
            PlateBlink = 0.0f;
    }
    // Releases the text, material and scene in the tick that finds the window closed, without
    // waiting for its removal.
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellSystemMessageWindow::Draw(FCanvas* Canvas)
{
    if (!Canvas || !IsShown())
        return;
    // Drawn before the base class draws the box, so that it lies beneath, and only in the overlay
    // pass.
    if (HasFlag(PELLWINDOW_OVERLAY_PASS) && (Mode & PELLSYSMSG_BACKGROUND) && m_BG_MatIns)
    {
        if (auto* Back = Cast<UUIImage>(FindChildWidget(PELLSYSMSG_BACKGROUND_WIDGET)))
        {
            m_BG_MatIns->SetVectorParameterValue(FName(TEXT("Color")), Color);
            // The whole texture is the default, kept when the image has no draw component to
            // narrow it.
            float U = 0.0f, V = 0.0f, UL = 1.0f, VL = 1.0f;
            if (UUIComp_DrawImage* Image = Back->GetImageComponent())
                Image->GetDrawCoordinates(U, V, UL, VL);
            // Starts at the canvas origin with the widget's size; neither the widget's position
            // nor the box's offset is applied.
            DrawCanvasTriangleScaled(Canvas, 0.0f, 0.0f, Back->GetWidth(), Back->GetHeight(), U, V, UL, VL,
                                     m_BG_MatIns->GetRenderProxy());
        }
    }
    UPellGeneralWindow::Draw(Canvas);
    if (Mode & PELLSYSMSG_WAIT)
    {
        if (auto* Plate = Cast<UUIImage>(FindChildWidget(PELLSYSMSG_PLATE_WIDGET)))
        {
            // Maps the sine from -1..1 to 0..1: phase 0 gives 0.5, 0.25 gives 1 (PlateColor1) and
            // 0.75 gives 0 (PlateColor0). Phases 0 and 1 give the same colour, so the restart does
            // not jump.
            const float B = (std::sin(2.0f * float(PI) * PlateBlink) + 1.0f) * 0.5f;
            const FLinearColor Mixed(PlateColor0.R + (PlateColor1.R - PlateColor0.R) * B,
                                     PlateColor0.G + (PlateColor1.G - PlateColor0.G) * B,
                                     PlateColor0.B + (PlateColor1.B - PlateColor0.B) * B,
                                     PlateColor0.A + (PlateColor1.A - PlateColor0.A) * B);
            const auto* Texture = Cast<UTexture2D>(Plate->GetSurface());
            float U = 0.0f, V = 0.0f, UL = 1.0f, VL = 1.0f;
            if (UUIComp_DrawImage* Image = Plate->GetImageComponent())
                Image->GetDrawCoordinates(U, V, UL, VL);
            const FVector2D At = OffsetInFrame(PELLSYSMSG_PLATE_WIDGET);
            // The blink colour is multiplied by the window's colour, alpha included, so the plate
            // fades with the box. PlateOffsetY keeps it at the shrunk bottom edge.
            DrawCanvasTileScaled(Canvas, At.X + X + PlateOffsetX, At.Y + Y + PlateOffsetY, Plate->GetWidth(),
                                 Plate->GetHeight(), U, V, UL, VL, Times(Mixed, Color),
                                 Texture ? Texture->Resource : nullptr, true);
        }
    }
    // Drawn last, so the text lies over the frame and the plate.
    PellMessageManager::Get().DrawText(Canvas, TextHandle);
}

void UPellSystemMessageWindow::OnRemove()
{
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    PellMessageManager::Get().ReleaseText(TextHandle);
    // The handle and both pointers are cleared as they are released, so a second call does not
    // destroy the material or close the scene again.
    TextHandle = -1;
    if (m_BG_MatIns)
    {
        m_BG_MatIns->ConditionalDestroy();
        m_BG_MatIns = nullptr;
    }
    if (UIScene)
    {
        if (UUISceneClient* Client = UIScene->GetSceneClient())
            Client->CloseScene(UIScene);
        UIScene = nullptr;
    }
}
