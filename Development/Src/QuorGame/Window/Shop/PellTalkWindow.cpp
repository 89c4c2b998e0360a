/*
 * Runs a talk from its first line to its result. StartTalk creates the child windows, turns a
 * label or a battle talk row into a text entry and fills the name and face windows. Tick then
 * advances that text and lets its mode decide on icons, choice handling and closing, while Draw
 * shows text and icons only in the open state. TextHandle, Result, TalkFlags and the four child
 * window ids carry the talk between these calls. The party and no-name marks have to be set before
 * StartTalk reads them.
 */
#include "Development/Src/QuorGame/Window/Shop/PellTalkWindow.h"

#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/Shop/PellPanelBlocks.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSelectWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellTalkSupportItemList.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

IMPLEMENT_CLASS(UPellTalkWindow)
IMPLEMENT_CLASS(UPellTalkCharaNameWindow)
IMPLEMENT_CLASS(UPellTalkCharaFaceWindow)

namespace
{
// Widgets of the talk layout.
constexpr int32 W_TALK_START = 8;
constexpr int32 W_TALK_MAIN = 1;
constexpr int32 W_TALK_END = 0;
constexpr int32 W_TALK_FRAME_TOP = 4;
constexpr int32 W_TALK_FRAME_BOTTOM = 2;
constexpr int32 W_TALK_TEXT = 7;
constexpr int32 W_PAGE_ICON = 37;
constexpr int32 W_END_ICON = 36;
constexpr int32 W_NAME_START = 34;
constexpr int32 W_NAME_MAIN = 29;
constexpr int32 W_NAME_END = 28;
constexpr int32 W_NAME_TEXT = 33;
constexpr const TCHAR* FacePanel = TEXT("face_window");

constexpr int32 SE_TALK_END = 20;
// StartTalk reads a short at byte 2 (the character row), a short at byte 4 (the line's number) and
// one byte at 6 (zero hides the face), which makes up the 7 bytes.
constexpr int32 BATTLE_TALK_ROW_BYTES = 7;
constexpr int32 CHARACTER_ROW_BYTES = 110;
// The face number is the short in the last two bytes of the 110-byte row, 108 and 109; the name's
// word number is the short at byte 0.
constexpr int32 CHARACTER_FACE_OFFSET = 108;
constexpr int32 FACE_TEXTURE_COLUMN = 3;

UTexture2D* _Plate(const TCHAR* Name)
{
    return PellReward_LoadTexture(TEXT("MENU_9000_00_INTER"), Name);
}

// The talk, name and face windows all take this one scene, so the widget numbers above belong to a
// single layout. Null without a menu manager.
UUIScene* _TalkScene()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    return Menus ? Menus->GetUIScene(PELLTALK_UI_SCENE) : nullptr;
}

// Cast gives null for a widget that is missing or is no animation panel, so a layer may be bound
// to null.
void _BindLayers(UPellGeneralWindow& Window, UUIObject* Start, UUIObject* Main, UUIObject* End)
{
    Window.BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(Start));
    Window.BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(Main));
    Window.BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(End));
}

// The link is a callable that may be unset; an unset link counts as no reset running.
bool _IsSoftResetting()
{
    const auto& SoftReset = PellCommonWindow_GetLinks().IsSoftResetting;
    return SoftReset && SoftReset();
}

// An id of -1 means the window was not created. Callers test the result, as it is also null
// without a window manager.
template <class T> T* _Find(int32 Id)
{
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    return Windows && Id != -1 ? Windows->FindWindow<T>(Id) : nullptr;
}

// The remove-on-close-all flag is taken off because StartTalk creates the children once and goes
// on using the same ids in later talks.
int32 _Create(UPellWindowManager& Windows, UClass* Class)
{
    const int32 Id = Windows.CreateWindow(Class);
    if (UPellWindow* Window = Windows.FindWindow(Id))
        Window->SetFlag(PELLWINDOW_REMOVE_ON_CLOSE_ALL, false);
    return Id;
}
} // namespace

// The entry is filled before AddText, but the box's size can only follow afterwards, because
// SetTextBox needs the handle that AddText returns. Without the text box the entry keeps its own
// defaults for place, spacing, colour and scale.
int32 PellTalk_AddTextEntry(UPellGeneralWindow& Window, const FPellCodes& Text)
{
    FPellTextEntry Entry;
    Entry.Codes = Text;
    Entry.Typewriter = 1;
    Entry.CharacterDelay = 1.0f;
    Entry.Skippable = 1;
    auto* Box = Cast<UPellUITextBox>(Window.FindChildWidget(W_TALK_TEXT));
    Entry.Font = PellFontManager::GetFont(Box ? Box->m_FontNo : 0);
    if (Box)
    {
        Entry.OriginX = Box->GetLeft();
        Entry.OriginY = Box->GetTop();
        Entry.LineSpacing = float(Box->m_LineSpacing);
        Entry.Spacing = float(Box->m_CharSpacing);
        Entry.Colour = Box->GetColor();
        Entry.GlyphScaleX = Box->m_FontScale[0];
        Entry.GlyphScaleY = Box->m_FontScale[1];
    }
    PellMessageManager& Messages = PellMessageManager::Get();
    const int32 Handle = Messages.AddText(Entry);
    if (Box)
        Messages.SetTextBox(Handle, Box->GetWidth(), Box->GetHeight());
    return Handle;
}

// ---------------------------------------------------------------------------
// Talk window

void UPellTalkWindow::FinishDestroy()
{
    // Only handles above 0 count as a held text; Init's -1 stands for none.
    if (TextHandle > 0)
        PellMessageManager::Get().ReleaseText(TextHandle);
    UPellMessageWindow::FinishDestroy();
}

// PlayerInput is kept from one talk to the next, so it is reported here for the garbage collector
// to see the reference.
void UPellTalkWindow::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellMessageWindow::AddReferencedObjects(Out);
    if (PlayerInput)
        Out.push_back(PlayerInput);
}

void UPellTalkWindow::Init()
{
    // StartTalk calls Init for every talk. Returning here once initialised keeps TextHandle from
    // being set to -1 before StartTalk has released the text it stands for.
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMessageWindow::Init();
    TextHandle = -1;
    Result = PELLTALK_RUNNING;
    SetSkin(_Plate(TEXT("me1v_window_plate01c")));
    UIScene = _TalkScene();
    TalkFlags &= ~(PELLTALK_PAGE_ICON | PELLTALK_END_ICON);
}

// Only starts the closing: the text is released later, in Tick, when the state reaches closed. The
// marks are dropped so that the next plain talk does not inherit the party or no-name speaker
// rule.
void UPellTalkWindow::Close()
{
    SetState(PELLWINDOW_CLOSING);
    if (auto* Name = _Find<UPellWindow>(NameWindowId))
        Name->Hide();
    if (auto* Face = _Find<UPellWindow>(FaceWindowId))
        Face->Hide();
    ClearTalkMarks();
}

void UPellTalkWindow::OnRemove()
{
    // The scene is taken in Init and the children are created after it, so a window that was never
    // initialised has nothing to give back.
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    PellWindow_CloseScene(UIScene);
    if (GIsEditor)
        return;
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        for (int32* Id : {&SelectWindowId, &NameWindowId, &FaceWindowId, &SupportListId})
            if (*Id != -1)
                Windows->DestroyWindow(*Id);
}

void UPellTalkWindow::SetPageIcon(int32 bOn)
{
    // Only the lowest bit of bOn counts: 1 sets the icon, 0 clears it, and 2 clears it too, since
    // 2 & 1 is 0. The other talk flags stay as they are.
    TalkFlags = (bOn & 1) ? (TalkFlags | PELLTALK_PAGE_ICON) : (TalkFlags & ~PELLTALK_PAGE_ICON);
}

void UPellTalkWindow::SetEndIcon(int32 bOn)
{
    TalkFlags = (bOn & 1) ? (TalkFlags | PELLTALK_END_ICON) : (TalkFlags & ~PELLTALK_END_ICON);
}

void UPellTalkWindow::Finish()
{
    SetPageIcon(0);
    SetEndIcon(0);
    UPellMessageWindow::Finish();
}

// Goes through the base class's Cancel, whose mark IsTextKept reads back. Tick then takes no more
// end keys for this text, and the next StartTalk continues without reopening the window.
void UPellTalkWindow::FinishKeepText()
{
    SetPageIcon(0);
    SetEndIcon(0);
    UPellMessageWindow::Cancel();
}

int32 UPellTalkWindow::StartPartyTalk(const FString& Group, const FString& InLabel)
{
    // The mark goes in first because StartTalk reads it when it picks the speaker; row -1 makes
    // the text come from the label.
    TalkFlags |= PELLTALK_PARTY;
    return StartTalk(Group, InLabel, -1);
}

int32 UPellTalkWindow::StartNoNameTalk(const FString& Group, const FString& InLabel)
{
    // With this mark and no party mark, neither speaker branch of StartTalk runs, so the name and
    // face windows are not opened for this talk.
    TalkFlags |= PELLTALK_NO_NAME;
    return StartTalk(Group, InLabel, -1);
}

// The order matters: the old text is released, the window is opened or continued, the new text is
// added, and only then is the speaker taken, because the actor name and the tag string are asked
// for by the new TextHandle.
int32 UPellTalkWindow::StartTalk(const FString& /*Group*/, const FString& InLabel, int32 BattleTalkRow)
{
    Init();
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // SelectWindowId stands for all four children, which are created together. Without a window
    // manager the ids stay -1, _Find answers null and the talk runs without them.
    if (SelectWindowId == -1 && Windows)
    {
        SelectWindowId = _Create(*Windows, UPellTalkSelectWindow::StaticClass());
        NameWindowId = _Create(*Windows, UPellTalkCharaNameWindow::StaticClass());
        FaceWindowId = _Create(*Windows, UPellTalkCharaFaceWindow::StaticClass());
        SupportListId = _Create(*Windows, UPellTalkSupportItemList::StaticClass());
    }
    PellMessageManager& Messages = PellMessageManager::Get();
    // TextHandle is overwritten further down, so the earlier text has to be released while its
    // handle is still known.
    if (TextHandle > 0)
        Messages.ReleaseText(TextHandle);

    // A finished or kept talk goes on in the open window.
    if (IsTextDone() || IsTextKept())
        MessageStatus &= ~(PELLMESSAGE_TEXT_DONE | PELLMESSAGE_CANCELLED);
    else
    {
        // Tick advances the text only in the open state, so a newly opened talk does not start
        // typing until the opening is over.
        SetState(PELLWINDOW_OPENING);
        _BindLayers(*this, FindChildWidget(W_TALK_START), FindChildWidget(W_TALK_MAIN), FindChildWidget(W_TALK_END));
        TalkFlags &= ~(PELLTALK_PAGE_ICON | PELLTALK_END_ICON);
    }

    UUIObject* Top = FindChildWidget(W_TALK_FRAME_TOP);
    UUIObject* Bottom = FindChildWidget(W_TALK_FRAME_BOTTOM);
    // The window's rectangle is taken from its two frame pieces. With the top piece starting at
    // 500 and the bottom piece ending at 680, Height becomes 180. Without the bottom piece the
    // earlier Height stays.
    if (Top)
    {
        X = Top->GetLeft();
        Y = Top->GetTop();
        Width = Top->GetWidth();
        if (Bottom)
            Height = Bottom->GetBottom() - Top->GetTop();
    }

    auto* Box = Cast<UPellUITextBox>(FindChildWidget(W_TALK_TEXT));
    Label = InLabel;
    FontNumber = Box ? Box->m_FontNo : 0;
    // Cleared so that the first choice of the new text hands its items to the select window
    // instead of waiting for an answer to an older one.
    TalkFlags &= ~PELLTALK_CHOICE_OPEN;
    Result = PELLTALK_RUNNING;

    // The text: the label's, or the battle talk row's line.
    FPellCodes Text;
    const uint8* TalkRow = nullptr;
    if (BattleTalkRow == -1)
        Text = Messages.GetMessageText(Label);
    else
    {
        // The row is kept for the speaker step below. A row that is not found gives an empty text,
        // and the talk still starts.
        TalkRow = PellSheet_FindRow(QuorPlanSheet::battle_talk_table, BattleTalkRow, BATTLE_TALK_ROW_BYTES);
        Text = TalkRow ? PellBattle_WordText(QuorPlanSheet::msg_battle_talk, PellSheet_ReadShort(TalkRow, 4))
                       : FPellCodes();
    }

    TextHandle = PellTalk_AddTextEntry(*this, Text);

    // The speaker.
    auto* Name = _Find<UPellTalkCharaNameWindow>(NameWindowId);
    auto* Face = _Find<UPellTalkCharaFaceWindow>(FaceWindowId);
    const bool bParty = HasTalkFlag(PELLTALK_PARTY);
    // A plain label talk takes its speaker from the text itself and does not touch the face
    // window.
    if (BattleTalkRow == -1 && !bParty && !HasTalkFlag(PELLTALK_NO_NAME))
    {
        const FPellCodes Speaker = Messages.TakeActorName(TextHandle);
        if (Name)
        {
            Name->Open();
            Name->SetName(Speaker);
        }
    }
    else if (bParty || BattleTalkRow != -1)
    {
        // A party talk finds its character by the tag string that belongs to the text; a battle
        // talk uses the character row number stored in its own row.
        const FString Character = bParty ? Messages.TakeTagString(TextHandle) : FString();
        if (Face)
        {
            if (bParty)
                Face->SetFaceByName(Character);
            else
            {
                Face->SetFaceByRow(TalkRow ? PellSheet_ReadShort(TalkRow, 2) : -1);
                // This hides the face alone: SetFaceByRow has already read the name, so the name
                // window below still gets it.
                if (TalkRow && TalkRow[6] == 0)
                    Face->Hide();
            }
        }
        // Has to follow the face step, since the name shown is the one the face window has just
        // looked up.
        if (Name)
        {
            Name->Open();
            Name->SetName(Face ? Face->GetName() : FPellCodes());
        }
    }

    if (!PlayerInput)
        PlayerInput = PellWindow_FindInput();
    return 1;
}

bool UPellTalkWindow::IsEndKeyPressed() const
{
    return PellWindow_IsVKeyTrg(PlayerInput, PELLKEY_DECIDE) || PellWindow_IsVKeyTrg(PlayerInput, PELLKEY_CANCEL);
}

void UPellTalkWindow::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    // The text stands still during a soft reset, while the window opens or closes, and after the
    // talk has finished.
    if (!_IsSoftResetting() && State == PELLWINDOW_OPEN && !IsFinished())
    {
        PellMessageManager& Messages = PellMessageManager::Get();
        Messages.UpdateText(DeltaSeconds, TextHandle);
        // The ended modes differ in how the talk is left. The plain one waits for a key, plays a
        // sound and closes; flag 0 closes at once; flag 1 waits for a key and calls Finish; flag 2
        // waits for a key and keeps the text on screen.
        switch (Messages.GetTextMode(TextHandle))
        {
        case PTM_Showing:
            SetPageIcon(0);
            SetEndIcon(0);
            break;
        case PTM_PageWait:
            SetPageIcon(1);
            break;
        case PTM_ChoiceShown:
            ChoiceStep();
            break;
        case PTM_Ended:
            SetPageIcon(0);
            SetEndIcon(1);
            if (IsEndKeyPressed())
            {
                SetPageIcon(0);
                SetEndIcon(0);
                PellWindow_PlaySound(SE_TALK_END);
                Close();
                SetResult(-1);
            }
            break;
        case PTM_EndedFlag0:
            Close();
            SetResult(-1);
            break;
        case PTM_EndedFlag1:
            SetPageIcon(0);
            SetEndIcon(1);
            if (IsEndKeyPressed())
                Finish();
            break;
        case PTM_EndedFlag2:
            // Without this test the end icon would come back on after the key, and each further
            // key would call FinishKeepText again.
            if (!IsTextKept())
            {
                SetPageIcon(0);
                SetEndIcon(1);
                if (IsEndKeyPressed())
                    FinishKeepText();
            }
            break;
        default:
            break;
        }
    }
    // Stands outside the test above so that a closing window is also cleaned up during a soft
    // reset. Moving on to the unopened state makes this run once per closing instead of every
    // frame.
    if (State == PELLWINDOW_CLOSED)
    {
        if (TextHandle > 0)
            PellMessageManager::Get().ReleaseText(TextHandle);
        ClearTalkMarks();
        State = PELLWINDOW_UNOPENED;
    }
}

// Called each frame while a choice is shown. The first call hands the items over and sets the
// choice flag; later calls wait for the decision. If the item with value 2 is decided, the result
// becomes 2 and the message manager is told that the choice is made.
void UPellTalkWindow::ChoiceStep()
{
    PellMessageManager& Messages = PellMessageManager::Get();
    auto* Select = _Find<UPellTalkSelectWindow>(SelectWindowId);
    auto* Prices = _Find<UPellTalkSupportItemList>(SupportListId);
    if (!HasTalkFlag(PELLTALK_CHOICE_OPEN))
    {
        const FPellTextChoices Choices = Messages.GetChoices(TextHandle);
        if (Select)
            Select->SetChoices(Choices.ItemValues, Choices.ItemTexts, Choices.CancelIndex, Choices.DefaultIndex);
        // The price list is filled only for choices that carry a name.
        if (Prices && !Choices.Name.IsEmpty())
            Prices->SetPrice(Choices.Name);
        TalkFlags |= PELLTALK_CHOICE_OPEN;
        return;
    }
    // -1 means nothing is decided yet, so no item can use -1 as its answer.
    const int32 Value = Select ? Select->GetDecidedValue() : -1;
    if (Value == -1)
        return;
    // Dropping the flag lets a further choice in the same text bring its own items.
    TalkFlags &= ~PELLTALK_CHOICE_OPEN;
    SetResult(Value);
    Messages.SetChoiceDecided(TextHandle);
    if (Select)
        Select->Hide();
    if (Prices)
        Prices->Hide();
}

void UPellTalkWindow::DrawIcon(FCanvas* Canvas, int32 Id)
{
    PellPanel_DrawMaterialTile(*this, Canvas, Id, W_TALK_MAIN, Color);
}

void UPellTalkWindow::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive() || IsFinished() || State != PELLWINDOW_OPEN)
        return;
    PellMessageManager& Messages = PellMessageManager::Get();
    // The entry took its colour from the text box when the talk started; passing the window's
    // colour before each draw makes the text follow the window's present colour and alpha.
    Messages.SetTextColor(TextHandle, Color.R, Color.G, Color.B, Color.A);
    Messages.DrawText(Canvas, TextHandle);
    if (HasTalkFlag(PELLTALK_PAGE_ICON))
        DrawIcon(Canvas, W_PAGE_ICON);
    if (HasTalkFlag(PELLTALK_END_ICON))
        DrawIcon(Canvas, W_END_ICON);
}

// ---------------------------------------------------------------------------
// Name window

void UPellTalkCharaNameWindow::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMessageWindow::Init();
    SetSkin(_Plate(TEXT("me1v_window_plate02c")));
    FrameStyle = 2;
    UIScene = _TalkScene();
    Name.clear();
}

// StartTalk calls this for each named speaker, also when the talk goes on in an open window, so
// the name window then begins its opening again.
void UPellTalkCharaNameWindow::Open()
{
    SetState(PELLWINDOW_OPENING);
    _BindLayers(*this, FindChildWidget(W_NAME_START), FindChildWidget(W_NAME_MAIN), FindChildWidget(W_NAME_END));
}

void UPellTalkCharaNameWindow::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (State == PELLWINDOW_CLOSED)
        Name.clear();
}

void UPellTalkCharaNameWindow::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive() || State != PELLWINDOW_OPEN)
        return;
    const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    // The name is held back once the manager's talk window has finished, in step with that
    // window's own Draw.
    if (const auto* Talk = Windows ? Cast<UPellMessageWindow>(Windows->GetTalkWindow()) : nullptr)
        if (Talk->IsFinished())
            return;
    PellPanel_DrawText(*this, Canvas, W_NAME_TEXT, W_NAME_MAIN, Name);
}

// ---------------------------------------------------------------------------
// Face window

void UPellTalkCharaFaceWindow::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    // A null skin means that no face is set, and Draw then leaves out the whole window, frame
    // included.
    Skin = nullptr;
    FrameStyle = 1;
    UIScene = _TalkScene();
    const FString Panel(FacePanel);
    // These panels are found by name instead of number: "face_window_start", "face_window" and
    // "face_window_end". Without a scene all three are null.
    auto Named = [this](const FString& N) -> UUIObject*
    { return UIScene ? UIScene->FindChildByName(FName(*N)) : nullptr; };
    _BindLayers(*this, Named(Panel + TEXT("_start")), Named(Panel), Named(Panel + TEXT("_end")));
}

void UPellTalkCharaFaceWindow::OnRemove()
{
    PellWindow_CloseScene(UIScene);
}

void UPellTalkCharaFaceWindow::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (State == PELLWINDOW_CLOSED && UIScene)
        OnRemove();
}

void UPellTalkCharaFaceWindow::Draw(FCanvas* Canvas)
{
    if (Skin)
        UPellGeneralWindow::Draw(Canvas);
}

void UPellTalkCharaFaceWindow::SetFaceByRow(int32 Row)
{
    SetState(PELLWINDOW_OPENING);
    Color.A = 0.0f;
    const uint8* Character = PellSheet_FindRow(QuorPlanSheet::unit_characters, Row, CHARACTER_ROW_BYTES);
    Name = Character ? PellBattle_WordText(QuorPlanSheet::word_character, PellSheet_ReadShort(Character, 0))
                     : FPellCodes();
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const UPellMenuData* Faces = Menus ? Menus->Resources.GetMenuTable(EPellMenuTable::FaceMenu) : nullptr;
    if (!Character || !Faces)
        return;
    // The character row gives only a number. With 12 at byte 108, the texture's name is read from
    // row 12, column 3 of the face menu table and then loaded from the face package.
    const FString Texture = Faces->GetCell(PellSheet_ReadShort(Character, CHARACTER_FACE_OFFSET), FACE_TEXTURE_COLUMN);
    Skin = PellReward_LoadTexture(TEXT("MENU_9200_00_INTER"), Texture);
}

void UPellTalkCharaFaceWindow::SetFaceByName(const FString& CharacterLabel)
{
    // Row stays -1 when the sheet is not valid. SetFaceByRow is called in any case, so the window
    // begins opening whether or not the character is found.
    int32 Row = -1;
    // An empty label is looked up as the row labelled "0".
    if (PlanData_GetSheetSet() && PlanData_GetSheetSet()->IsValidSheet(QuorPlanSheet::unit_characters))
        PlanSheet_FindRowByLabel(PlanData_GetSheetSet()->Sheets[size_t(QuorPlanSheet::unit_characters)],
                                 FName(CharacterLabel.IsEmpty() ? FString(TEXT("0")) : CharacterLabel), 0, &Row);
    SetFaceByRow(Row);
}
