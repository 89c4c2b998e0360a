// The reward confirm dialog: its own scene, the question picked by the case,
// the fit of the window to the message, the answers and the poking hand.
#include "Development/Src/QuorGame/Window/Battle/PellRewardConfirmDialog.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellHelpMenu.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>

IMPLEMENT_CLASS(UPellRewardConfirmDialog)

namespace
{
// Widgets of "ui_equipover_conf_01".
const TCHAR* const PANEL_START = TEXT("confirmation_Panel_start");
const TCHAR* const PANEL_MAIN = TEXT("confirmation_Panel");
const TCHAR* const PANEL_END = TEXT("confirmation_Panel_end");
constexpr int32 W_ICON = 377;
constexpr int32 W_NAME = 376;
constexpr int32 W_DECORATION = 67;
constexpr int32 W_MESSAGE = 6;
constexpr int32 W_CHOICES = 8;
constexpr int32 W_HIGHLIGHT = 11;
constexpr int32 W_ROW_BUTTON = 14;
constexpr int32 W_ROW_TEXT = 13;
constexpr int32 W_HAND = 18; // also the hand's anchor in a choice cell
constexpr int32 W_SINGLE_MARK = 69;
constexpr int32 W_LAST_DECORATION = 5;

constexpr uint8 FRAME_STYLE = 2;
constexpr float HAND_EASE = 0.4f;
const FVector2D HAND_START{640.0f, 360.0f};

// Sounds.
constexpr int32 SE_OPEN = 35;
constexpr int32 SE_CURSOR = 36;
constexpr int32 SE_DECIDE = 37;
constexpr int32 SE_CANCEL_MOVE = 38;

// The message and guidance line of each question.
struct FQuestion
{
    int32 Sheet;
    const TCHAR* Message;
    const TCHAR* Guidance; // a row of msg_active_help
};

// A discard wins over the other cases, but only for the exact value 1; any other value goes on to
// the overflow questions. There kinds 1 and 2 take the weapon text and every other kind the
// accessory one. For example, 0 with kind 2 and a single choice gives eq_overflow_wep_no_drop from
// msg_system_message.
FQuestion _Question(int32 bDiscard, int32 HelpKind, bool bSingle)
{
    if (bDiscard == 1)
        return {QuorPlanSheet::msg_system_dialog, TEXT("equip_discard"), TEXT("eqitem_cmd_discard_confirm")};
    const bool bWeapon = HelpKind == 1 || HelpKind == 2;
    if (bSingle)
        return {QuorPlanSheet::msg_system_message,
                bWeapon ? TEXT("eq_overflow_wep_no_drop") : TEXT("eq_overflow_acc_no_drop"),
                TEXT("eqitem_cmd_discard_err0")};
    return {QuorPlanSheet::msg_system_dialog,
            bWeapon ? TEXT("eq_overflow_wep_normal") : TEXT("eq_overflow_acc_normal"),
            TEXT("eq_overflow_normal")};
}
} // namespace

// Without a box the text is white, in font 0, at scale 1 and with no extra spacing. Position and
// size are left at zero for the caller to set, and the caller must release the returned handle.
int32 PellReward_CreateBoxText(const FPellCodes& Codes, const UPellUITextBox* Box)
{
    const FLinearColor C = Box ? Box->GetColor() : FLinearColor(1, 1, 1, 1);
    return PellMessageManager::Get().CreateText(
        Codes, 0.0f, 0.0f, PellFontManager::GetFont(Box ? Box->m_FontNo : 0), C.R, C.G, C.B, C.A,
        Box ? Box->m_FontScale[0] : 1.0f, Box ? Box->m_FontScale[1] : 1.0f,
        Box ? float(Box->m_CharSpacing) : 0.0f, Box ? float(Box->m_LineSpacing) : 0.0f, 0, 0, 0.0f, 0.0f);
}

UPellRewardConfirmDialog::UPellRewardConfirmDialog()
{
    SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED, true);
}

void UPellRewardConfirmDialog::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellSelectWindow::AddReferencedObjects(Out);
    // The cast gives both entries one type, which the braced list needs for its element type to be
    // deduced.
    for (UObject* Object : {m_PlayerInput, static_cast<UObject*>(m_IconTexture)})
        if (Object)
            Out.push_back(Object);
}

void UPellRewardConfirmDialog::FinishDestroy()
{
    // Covers a dialog that is destroyed without OnRemove; after OnRemove the handles are -1 and
    // this does nothing.
    ReleaseTexts();
    UPellSelectWindow::FinishDestroy();
}

// Releases handles above 0 and sets all four to -1. A second call therefore finds nothing to do,
// which lets opening, removal and destruction each call it without checking first.
void UPellRewardConfirmDialog::ReleaseTexts()
{
    PellMessageManager& Messages = PellMessageManager::Get();
    for (int32* Handle : {&m_NameText, &m_MessageText, &m_YesText, &m_NoText})
        if (*Handle > 0)
            Messages.ReleaseText(*Handle);
    m_NameText = m_MessageText = m_YesText = m_NoText = -1;
}

void UPellRewardConfirmDialog::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellSelectWindow::Init();
    SetSkin(LoadTexture2D(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c")));
    FrameStyle = FRAME_STYLE;
    // The scene is the dialog's own: the menu manager does not cache it.
    FString Error;
    // When loading fails the dialog has no scene of its own, so the later code looks up its panels
    // only behind a check of UIScene.
    if (UUIScene* Loaded = UUIScene::LoadScene(TEXT("MENU_0060_00") + Pell_CurrentLanguageSuffix(),
                                               TEXT("ui_equipover_conf_01"), Error))
    {
        Loaded->SceneFlags &= ~UISCENEFLAG_0800;
        UUISceneClient* Client = GetUISceneClient();
        UIScene = Client ? Client->OpenScene(Loaded, nullptr) : nullptr;
        if (UIScene)
            UIScene->UpdateScene(0.0f);
    }
}

// ---- Operations ----

void UPellRewardConfirmDialog::CursorNext()
{
    if (IsSingleChoice())
        return;
    PellWindow_PlaySound(SE_CURSOR);
    // Wraps past the last row: with two items row 1 goes back to row 0.
    Cursor = Cursor + 1 >= ItemCount ? 0 : Cursor + 1;
}

void UPellRewardConfirmDialog::CursorPrev()
{
    if (IsSingleChoice())
        return;
    PellWindow_PlaySound(SE_CURSOR);
    // Wraps from row 0 to the last one; the lower bound of 0 keeps an empty list from giving -1.
    Cursor = Cursor - 1 < 0 ? std::max(ItemCount - 1, 0) : Cursor - 1;
}

// Init must have run, since the panels and boxes come from its scene. Each opening resets the
// cursor, the decision and the result before it builds the texts and fits the window. The return
// value is 1 in every case; the answer arrives later in m_Result.
int32 UPellRewardConfirmDialog::OpenDialog(int32 bDiscard, const FPellCodes& Name, UTexture2D* Icon,
                                           int32 HelpKind, int32 HelpTarget, int32 HelpSubValue,
                                           int32 SingleChoice)
{
    PellWindow_PlaySound(SE_OPEN);
    SetState(PELLWINDOW_OPENING);
    if (!m_PlayerInput)
        m_PlayerInput = PellWindow_FindInput();
    auto Panel = [this](const TCHAR* Name)
    { return UIScene ? Cast<UPellUIAnimPanel>(UIScene->FindChildByName(FName(Name))) : nullptr; };
    BindLayer(PELLWINDOW_LAYER_START, Panel(PANEL_START));
    BindLayer(PELLWINDOW_LAYER_MAIN, Panel(PANEL_MAIN));
    BindLayer(PELLWINDOW_LAYER_END, Panel(PANEL_END));

    // Only the lowest bit counts: 1 and 3 ask for a single choice, 2 does not.
    const bool bSingle = (SingleChoice & 1) != 0;
    // With two choices the cursor starts on the second answer, so pressing decide at once does not
    // accept.
    Cursor = bSingle ? PELLREWARDCONFIRM_FIRST : PELLREWARDCONFIRM_SECOND;
    ItemCount = bSingle ? 1 : 2;
    ClearDecided();
    m_DialogFlags = bSingle ? PELLREWARDCONFIRM_SINGLE_CHOICE : 0u;
    m_IconTexture = Icon;
    m_Result = PELLREWARDCONFIRM_UNANSWERED;

    // The old handles have to go before new ones overwrite them, or their texts would stay in the
    // message manager with nobody to release them.
    ReleaseTexts();
    PellMessageManager& Messages = PellMessageManager::Get();
    m_NameText = PellReward_CreateBoxText(Name, Cast<UPellUITextBox>(FindChildWidget(W_NAME)));

    const FQuestion Question = _Question(bDiscard, HelpKind, bSingle);
    FPellCodes Message = PellReward_SheetText(Question.Sheet, Question.Message);
    if (Message.empty())
        PellMessage_Close(Message);
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->SetInfoMessage1(
            PellMessageManager::ToPlainText(PellReward_SheetText(QuorPlanSheet::msg_active_help, Question.Guidance)),
            0.0f);

    // The window keeps to the message: the box's spare height (and, with one
    // choice, the two choice rows) come off the bottom of every layer.
    auto* Box = Cast<UPellUITextBox>(FindChildWidget(W_MESSAGE));
    m_MessageText = PellReward_CreateBoxText(Message, Box);
    float Measured = 0.0f;
    if (Box)
    {
        // A temporary entry is measured in place of the real text. Its font, scales and spacings
        // must match those PellReward_CreateBoxText takes from the box, or the window would be
        // fitted to a different height.
        FPellTextEntry Measure;
        Measure.Codes = Message;
        Measure.Font = PellFontManager::GetFont(Box->m_FontNo);
        Measure.GlyphScaleX = Box->m_FontScale[0];
        Measure.GlyphScaleY = Box->m_FontScale[1];
        Measure.Spacing = float(Box->m_CharSpacing);
        Measure.LineSpacing = float(Box->m_LineSpacing);
        Measured = Messages.MeasureText(Measure, 0).Height;
    }
    // A box 120 high with a message of 72 has 48 to spare. A message taller than the box gives 0,
    // so the window is never stretched to fit it.
    const float Spare = Box ? std::max(Box->Size.Y - Measured, 0.0f) : 0.0f;
    float Shift = -Spare;
    if (bSingle)
        if (UUIObject* Choices = FindChildWidget(W_CHOICES))
            Shift -= 2.0f * Choices->Size.Y;
    if (Shift != 0.0f)
        for (int32 Layer : {PELLWINDOW_LAYER_START, PELLWINDOW_LAYER_MAIN, PELLWINDOW_LAYER_END})
            MoveLayerEdge(Layer, PELLWINDOW_EDGE_BOTTOM, Shift);
    // The choices rise by the spare height alone, as the row height comes off only when they are
    // not drawn. Draw and StepHand both add this offset, which keeps the hand level with the rows.
    m_ChoiceOffset = FVector2D(0.0f, -Spare);
    if (Box)
        Messages.SetTextBox(m_MessageText, Box->Size.X, Box->Size.Y - Spare);

    // Both answers take their style from the one row text box; Draw places each at its own row.
    auto* RowText = Cast<UPellUITextBox>(FindChildWidget(W_ROW_TEXT));
    m_YesText =
        PellReward_CreateBoxText(PellReward_SheetText(QuorPlanSheet::word_menu_command, TEXT("confirm_yes")), RowText);
    m_NoText =
        PellReward_CreateBoxText(PellReward_SheetText(QuorPlanSheet::word_menu_command, TEXT("confirm_no")), RowText);

    // The hand starts from the same point at each opening and glides to the cursor's row from
    // there.
    m_CursorPos = HAND_START;
    m_CursorTarget = HAND_START;
    m_NudgeTimer = 0.0f;
    if (UPellHelpMenu* Help = PellReward_HelpMenu())
        Help->SetHelpTarget(HelpKind, HelpTarget, HelpSubValue, 1);
    return 1;
}

// ---- Tick ----

void UPellRewardConfirmDialog::StepInput()
{
    const UPellHelpMenu* Help = PellReward_HelpMenu();
    // Keys count only while the dialog is fully open and unanswered, so a given answer cannot
    // change, and only with a help menu that is not busy.
    if (State != PELLWINDOW_OPEN || IsDecided() || !Help || Help->IsWeaponOrShieldHelpBusy())
        return;
    if (!m_PlayerInput)
        m_PlayerInput = PellWindow_FindInput();
    UObject* Input = m_PlayerInput;
    // Movement is handled before the decide key, so when both arrive in one tick the answer is the
    // row just moved to.
    if (PellWindow_IsVKeyRpt(Input, PELLKEY_UP))
        CursorPrev();
    if (PellWindow_IsVKeyRpt(Input, PELLKEY_DOWN))
        CursorNext();
    if (PellWindow_IsVKeyTrg(Input, PELLKEY_DECIDE))
    {
        PellWindow_PlaySound(SE_DECIDE);
        SetDecided();
        // With a single choice the cursor stands on the first answer, yet the result reported is
        // the second.
        m_Result = IsSingleChoice() ? PELLREWARDCONFIRM_SECOND : Cursor;
    }
    // Asked again because the decide key above may have answered in this same tick. A single
    // choice cannot be cancelled, only decided.
    if (!IsDecided() && !IsSingleChoice() && PellWindow_IsVKeyTrg(Input, PELLKEY_CANCEL))
    {
        // Cancel takes two steps from the first answer: one press moves the cursor to the second,
        // the next one confirms it. From the second a single press is enough.
        if (Cursor == PELLREWARDCONFIRM_SECOND)
        {
            PellWindow_PlaySound(SE_DECIDE);
            SetDecided();
            m_Result = PELLREWARDCONFIRM_SECOND;
        }
        else
        {
            PellWindow_PlaySound(SE_CANCEL_MOVE);
            Cursor = PELLREWARDCONFIRM_SECOND;
        }
    }
}

void UPellRewardConfirmDialog::StepHand(float DeltaSeconds)
{
    auto* Choices = Cast<UPellUIList>(FindChildWidget(W_CHOICES));
    UUIObject* Panel = UIScene ? UIScene->FindChildByName(FName(PANEL_MAIN)) : nullptr;
    // The target is worked out afresh on each tick, so it carries neither an earlier row nor an
    // earlier nudge.
    m_CursorTarget = FVector2D(X, Y);
    if (Choices)
        m_CursorTarget =
            m_CursorTarget + Choices->GetPositionSumTo(Panel) + Choices->GetCellOffset(W_HAND, 0, Cursor);
    m_NudgeTimer += DeltaSeconds;
    if (m_NudgeTimer >= PELLREWARDCONFIRM_NUDGE_SECONDS)
    {
        // The nudge is in the target for one tick only. From rest the hand therefore moves by 0.4
        // of the nudge distance, then eases back on the following ticks.
        m_CursorTarget.X += PELLREWARDCONFIRM_NUDGE_PIXELS;
        m_NudgeTimer = 0.0f;
    }
    m_CursorTarget = m_CursorTarget + m_ChoiceOffset;
    // Each tick covers 0.4 of the remaining distance: from 640 towards 740 the hand goes to 680,
    // 704 and 718.4. The step is per tick and not scaled by DeltaSeconds, so the glide depends on
    // the frame rate.
    m_CursorPos.X += (m_CursorTarget.X - m_CursorPos.X) * HAND_EASE;
    m_CursorPos.Y += (m_CursorTarget.Y - m_CursorPos.Y) * HAND_EASE;
}

void UPellRewardConfirmDialog::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    if (IsOpen())
    {
        // Input comes before the hand, so the hand already aims at the row chosen in this tick.
        StepInput();
        StepHand(DeltaSeconds);
        PellMessageManager& Messages = PellMessageManager::Get();
        for (int32 Handle : {m_NameText, m_MessageText, m_YesText, m_NoText})
            if (Handle > 0)
                Messages.UpdateText(DeltaSeconds, Handle);
    }
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

// Only starts the closing and hides the help. The texts and the scene stay until OnRemove, because
// Draw can still need them while the window closes.
void UPellRewardConfirmDialog::Close()
{
    SetState(PELLWINDOW_CLOSING);
    if (UPellHelpMenu* Help = PellReward_HelpMenu())
        Help->HideCurrentHelp();
}

void UPellRewardConfirmDialog::OnRemove()
{
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    m_PlayerInput = nullptr;
    ReleaseTexts();
    PellWindow_CloseScene(UIScene);
}

// ---- Draw ----

void UPellRewardConfirmDialog::Draw(FCanvas* Canvas)
{
    if (!Canvas || !IsActive())
        return;
    // The frame goes down first and everything below is painted over it, in the order of the
    // calls.
    UPellSelectWindow::Draw(Canvas);
    UUIObject* Panel = UIScene ? UIScene->FindChildByName(FName(PANEL_MAIN)) : nullptr;
    const FVector2D Origin(X, Y);
    // Follows its pointer unchecked, so each caller tests the widget first.
    auto At = [&](const UUIObject* Widget) { return Origin + Widget->GetPositionSumTo(Panel); };
    auto Image = [&](int32 Id)
    {
        // A widget the scene lacks is passed over, and the rest of the dialog still draws.
        if (UUIObject* Widget = FindChildWidget(Id))
        {
            const FVector2D P = At(Widget);
            PellBattle_DrawWidgetTile(Canvas, Widget, P.X, P.Y, Color, nullptr, true);
        }
    };
    PellMessageManager& Messages = PellMessageManager::Get();
    auto Text = [&](int32 Handle, FVector2D P)
    {
        if (Handle <= 0)
            return;
        Messages.SetTextPosition(Handle, P.X, P.Y);
        // Taking the window's current colour on each draw makes the texts fade together with the
        // window.
        Messages.SetTextColor(Handle, Color.R, Color.G, Color.B, Color.A);
        Messages.DrawText(Canvas, Handle);
    };

    // Without a texture the widget is not drawn at all, so an item with no icon leaves the place
    // empty.
    if (auto* Icon = Cast<UPellUIImage>(FindChildWidget(W_ICON)); Icon && m_IconTexture)
    {
        Icon->SetImage(m_IconTexture);
        Image(W_ICON);
    }
    if (UUIObject* Name = FindChildWidget(W_NAME))
        Text(m_NameText, At(Name));
    Image(W_DECORATION);
    if (UUIObject* Box = FindChildWidget(W_MESSAGE))
        Text(m_MessageText, At(Box));

    if (IsSingleChoice())
        Image(W_SINGLE_MARK);
    else if (auto* Choices = Cast<UPellUIList>(FindChildWidget(W_CHOICES)))
    {
        const FVector2D ListAt = At(Choices) + m_ChoiceOffset;
        for (int32 Row = 0; Row < 2; ++Row)
        {
            // The highlight comes before the button so that it lies beneath it; it is drawn on the
            // cursor's row only, the button on both.
            for (int32 Id : {W_HIGHLIGHT, W_ROW_BUTTON})
            {
                UUIObject* Element = Choices->FindItem(Id);
                if (!Element || (Id == W_HIGHLIGHT && Row != Cursor))
                    continue;
                const FVector2D P = ListAt + Choices->GetCellOffset(Id, 0, Row);
                PellBattle_DrawWidgetTile(Canvas, Element, P.X, P.Y, Color, nullptr, true);
            }
            Text(Row == 0 ? m_YesText : m_NoText, ListAt + Choices->GetCellOffset(W_ROW_TEXT, 0, Row));
        }
        // The hand's position already holds the window, list and choice offsets from StepHand, so
        // nothing is added here. Drawn after both rows, it lies on top of them.
        if (UUIObject* Hand = Choices->FindItem(W_HAND))
            PellBattle_DrawWidgetTile(Canvas, Hand, m_CursorPos.X, m_CursorPos.Y, Color);
    }
    Image(W_LAST_DECORATION);
}
