/*
 * Lets the player pick one battle skill from a scrolling list. CreatePanels resets the window and
 * rebuilds the list from the plan sheets; Tick then reads the keys, moves the cursor and turns a
 * choice into the decided flag. With two or more skills the choice first passes through a confirm
 * dialog, which Init creates and OnRemove destroys. Draw uses the cursor, top row and scroll
 * position that the input and Tick leave behind. Init must come before CreatePanels, since it
 * takes the scene and makes the cursor and the dialog.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusInfo.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMagicChance.h"

#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusDisplay.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardItemList.h"
#include "Development/Src/QuorGame/Window/Battle/PellListCursor.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/PellSheetRows.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

#include <algorithm>

IMPLEMENT_CLASS(UPellBattleMagicChance)

namespace
{
// Widgets of scene 70.
constexpr int32 W_START = 29;
constexpr int32 W_PANEL = 274; // the rest pose; positions are taken relative to it
constexpr int32 W_END = 28;
constexpr int32 W_LIST = 275;
constexpr int32 W_BACKDROP = 54;
constexpr int32 W_PLATE = 425;
constexpr int32 W_HIGHLIGHT = 278;
constexpr int32 W_MARKER_ON = 41;
constexpr int32 W_MARKER_OFF = 42;
constexpr int32 W_ICON = 286;
constexpr int32 W_NAME = 282;
constexpr int32 W_CURSOR_ANCHOR = 276;

constexpr uint8 FRAME_STYLE = 2;
constexpr int32 CURSOR_STYLE = 0;
constexpr float CURSOR_RATE = 0.5f;
constexpr float SCROLL_EASE = 0.2f;
// Rows moved by one page step.
constexpr int32 PAGE = 8;
// Rows considered around the top row, and the fade bounds' rows.
constexpr int32 DRAWN_BEFORE = 1;
constexpr int32 DRAWN_AFTER = 9;
constexpr int32 FADE_TOP_ROW = 1;
constexpr int32 FADE_BOTTOM_ROW = 7;

// Sounds.
constexpr int32 SE_OPEN = 80;
constexpr int32 SE_MOVE = 81;
constexpr int32 SE_PAGE = 236;
constexpr int32 SE_DECIDE = 82;
constexpr int32 SE_CANCEL = 83;

// Virtual keys.
constexpr uint8 KEY_UP = 28;
constexpr uint8 KEY_DOWN = 29;
constexpr uint8 KEY_DECIDE = 32;
constexpr uint8 KEY_CANCEL = 33;
constexpr uint8 KEY_PAGE_HOLD = 34;
constexpr uint8 KEY_PAGE_UP = 35;
constexpr uint8 KEY_PAGE_DOWN = 36;

// The menu-enable entry the window holds while open.
constexpr int32 MENU_ENABLE_ENTRY = 1;

// "battle_action_data" fields.
constexpr int32 ACTION_NAME_WORD = 0;    // u16 row of word_battle_action
constexpr int32 ACTION_SORT_KEY = 10;    // u16
constexpr int32 ACTION_CATEGORY_SUB = 12; // u16 row of battle_act_category_sub
constexpr int32 ACTION_MARKER = 20;      // s8
// The marker is the last field read, at byte 20, so 21 bytes cover every field above.
constexpr int32 ACTION_ROW_BYTES = ACTION_MARKER + 1;
// "battle_act_category_sub" fields.
constexpr int32 SUB_ICON = 4;     // u8 number of the "icon_skill" table
constexpr int32 SUB_SORT = 8;     // u16
// The sort field takes bytes 8 and 9, so a row needs 10 bytes.
constexpr int32 SUB_ROW_BYTES = SUB_SORT + 2;

const TCHAR* const SOURCE_LABEL = TEXT("PC_000");
const TCHAR* const CONFIRM_LABEL = TEXT("rew_magic_chance");
const TCHAR* const GUIDE_LABEL = TEXT("rew_magic_chance");
const TCHAR* const TUTORIAL_LABEL = TEXT("ttrl_MENU_magicchance");

// The dialog is looked up by id at each use and not kept as a pointer. An id of -1 means there is
// none, and callers have to cope with null.
UPellConfirmDialogWindow* _Dialog(int32 Id)
{
    const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    return Id != -1 && Windows ? Windows->FindWindow<UPellConfirmDialogWindow>(Id) : nullptr;
}


// One skill of a battle action row; false when the sheet lacks the row.
bool _ReadSkill(int32 Action, const TArray<FPellRewardIcon>& Icons, FPellMagicChanceSkill& Out)
{
    // Out is written only after this check, so a missing row leaves it untouched.
    const uint8* Row = PellSheet_FindRow(QuorPlanSheet::battle_action_data, Action, ACTION_ROW_BYTES);
    if (!Row)
        return false;
    Out.m_ActionIdx = Action;
    Out.m_Name = PellBattle_WordText(QuorPlanSheet::word_battle_action, PellSheet_ReadUShort(Row, ACTION_NAME_WORD));
    // The marker byte is signed: 255 reads as -1.
    Out.m_Marker = int32(int8(Row[ACTION_MARKER]));
    Out.m_SortKey = PellSheet_ReadUShort(Row, ACTION_SORT_KEY);
    const uint8* Sub = PellSheet_FindRow(QuorPlanSheet::battle_act_category_sub,
                                         PellSheet_ReadUShort(Row, ACTION_CATEGORY_SUB), SUB_ROW_BYTES);
    // Without a category row the second sort key is 0, which puts the skill first among those with
    // the same main key.
    Out.m_SortSub = Sub ? PellSheet_ReadUShort(Sub, SUB_SORT) : 0;
    // A category the icon table lacks gives no icon.
    Out.m_IconTex = Sub ? PellReward_FindIcon(Icons, Sub[SUB_ICON]) : nullptr;
    return true;
}
} // namespace

// Orders by main key, then by category key: (20, 1), (10, 5), (10, 2) becomes (10, 2), (10, 5),
// (20, 1). The sort is stable, so skills equal in both keep the order of the sheet.
void PellMagicChance_SortSkills(TArray<FPellMagicChanceSkill>& Skills)
{
    std::stable_sort(Skills.begin(), Skills.end(),
                     [](const FPellMagicChanceSkill& A, const FPellMagicChanceSkill& B)
                     { return A.m_SortKey != B.m_SortKey ? A.m_SortKey < B.m_SortKey : A.m_SortSub < B.m_SortSub; });
}

// ---- Life ----

UPellBattleMagicChance::~UPellBattleMagicChance()
{
    m_SkillList.clear();
}

void UPellBattleMagicChance::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellSelectWindow::AddReferencedObjects(Out);
    if (m_Cursor)
        Out.push_back(m_Cursor);
    if (m_PlayerInput)
        Out.push_back(m_PlayerInput);
    // The list holds plain texture pointers, so the icons are reported here to keep them from
    // being collected while a row may still draw them.
    for (const FPellMagicChanceSkill& Skill : m_SkillList)
        if (Skill.m_IconTex)
            Out.push_back(Skill.m_IconTex);
}

void UPellBattleMagicChance::FinishDestroy()
{
    // OnRemove sets the pointer to null, so this acts only on a window that is destroyed without
    // it.
    if (m_Cursor)
    {
        m_Cursor->RemoveFromRoot();
        m_Cursor = nullptr;
    }
    UPellSelectWindow::FinishDestroy();
}

void UPellBattleMagicChance::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellSelectWindow::Init();
    SetSkin(LoadTexture2D(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c")));
    FrameStyle = FRAME_STYLE;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        UIScene = Menus->GetUIScene(PELLMAGICCHANCE_SCENE);
    BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(FindChildWidget(W_START)));
    BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(FindChildWidget(W_PANEL)));
    BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(FindChildWidget(W_END)));
    if (!m_Cursor)
        m_Cursor = ConstructObject<UPellCursor2D>(GetTransientPackage());
    if (m_Cursor)
    {
        // Rooting keeps the cursor object alive until OnRemove or FinishDestroy takes it off the
        // root again; each AddToRoot needs that partner.
        m_Cursor->AddToRoot();
        m_Cursor->Create(CURSOR_STYLE);
        // Alpha 0 keeps the cursor invisible until Draw gives it the colour of its row.
        m_Cursor->SetColor(1.0f, 1.0f, 1.0f, 0.0f);
    }
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance(); Windows && m_ConfirmDialogId == -1)
        m_ConfirmDialogId = Windows->CreateWindow<UPellConfirmDialogWindow>();
}

// ---- The list ----

void UPellBattleMagicChance::BuildSkillList()
{
    TArray<FPellRewardIcon> Icons;
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        PellReward_LoadIconTable(Menus->Resources.GetMenuTable(EPellMenuTable::IconSkill), TEXT("MENU_9100_00_INTER"),
                                 Icons);
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    const int32 Sheet = QuorPlanSheet::t_unit_magic_chance_get_skill;
    int32 Row = -1;
    if (Set && Set->IsValidSheet(Sheet))
        PlanSheet_FindRowByLabel(Set->Sheets[size_t(Sheet)], FName(SOURCE_LABEL), 0, &Row);
    // Two bytes are enough to prove that the row exists and has a first field; the loop below
    // fetches the row again for each field.
    const uint8* Source = Row >= 0 ? PellSheet_FindRow(Sheet, Row, 2) : nullptr;
    if (!Source)
    {
        GLog->Logf(NAME_Warning, TEXT("Magic chance: t_unit_magic_chance_get_skill has no row \"%s\""), SOURCE_LABEL);
        return;
    }
    for (int32 I = 0; I < PELLMAGICCHANCE_MAX_SKILLS; ++I)
    {
        // Each pass asks only for the bytes up to its own field, 6 for I = 2. A row shorter than
        // the maximum therefore ends the list at its last whole field and is never read past its
        // end.
        const uint8* Field = PellSheet_FindRow(Sheet, Row, 2 * (I + 1));
        if (!Field)
            break;
        const int32 Action = PellSheet_ReadShort(Field, 2 * I);
        // An entry of -1 ends the list; fields after it are not looked at. An action the sheet
        // lacks is only skipped, and the next field is still tried.
        if (Action == -1)
            break;
        FPellMagicChanceSkill Skill;
        if (_ReadSkill(Action, Icons, Skill))
            m_SkillList.push_back(std::move(Skill));
        else
            GLog->Logf(NAME_Warning, TEXT("Magic chance: skill %d names battle action %d, which is missing"), I,
                       Action);
    }
    // The rows change places here, so the cursor index has meaning only after the sort.
    PellMagicChance_SortSkills(m_SkillList);
}

int32 UPellBattleMagicChance::GetCursorAction() const
{
    // The range check covers the empty list too, where Cursor is 0 but no row exists; the answer
    // is then -1.
    return Cursor >= 0 && Cursor < int32(m_SkillList.size()) ? m_SkillList[size_t(Cursor)].m_ActionIdx : -1;
}

void UPellBattleMagicChance::ShowCursorSkillHelp()
{
    const int32 Action = GetCursorAction();
    // With no skill under the cursor the help keeps what it showed before.
    if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo(); Info && Action >= 0)
        Info->SetSkillHelpSkill(Action);
}

void UPellBattleMagicChance::CreatePanels()
{
    PellWindow_PlaySound(SE_OPEN);
    SetState(PELLWINDOW_OPENING);
    // Each magic chance starts afresh: a new list, no decision, no answer.
    m_SkillList.clear();
    ClearDecided();
    if (UPellConfirmDialogWindow* Dialog = _Dialog(m_ConfirmDialogId))
    {
        // Tick leaves the result at Yes after a confirmed choice. If it were still there, the next
        // magic chance would be decided in its first open Tick, before the player had picked
        // anything.
        Dialog->Result = -1;
        Dialog->ClearDecided();
    }
    Cursor = 0;
    m_TopRow = 0;
    m_CursorRow = 0;
    m_ScrollPos = 0.0f;
    m_ScrollTarget = 0.0f;
    // Runs after the list is cleared and the cursor is back at row 0, and before the help call
    // below, which needs both the new list and the cursor.
    BuildSkillList();
    if (!m_PlayerInput)
        m_PlayerInput = PellWindow_FindInput();
    if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
        Info->SetSkillHelpOpen(true);
    ShowCursorSkillHelp();
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    if (Menus)
    {
        // The guide text, this entry and the skill help stay on until Hide takes them back, so an
        // opened window has to be hidden at some point.
        Menus->SetMenuEnable(MENU_ENABLE_ENTRY, 1);
        FPellCodes Guide;
        PellWindow_FindSheetText(QuorPlanSheet::msg_active_help, GUIDE_LABEL, Guide);
        Menus->SetInfoMessage1(PellMessageManager::ToPlainText(Guide), 0.0f);
    }
    // Nothing to choose from: decided at once, with no skill.
    if (m_SkillList.empty())
    {
        GLog->Logf(NAME_Warning, TEXT("Magic chance: no skill to offer; the chance passes"));
        SetDecided();
    }
}

void UPellBattleMagicChance::Show()
{
    // Names UPellWindow and not the direct base, so a Show of UPellSelectWindow would not run;
    // Hide does the same.
    UPellWindow::Show();
}

void UPellBattleMagicChance::Hide()
{
    UPellWindow::Hide();
    if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
        Info->SetSkillHelpOpen(false);
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
    {
        Menus->ClearInfoMessage1();
        Menus->SetMenuEnable(MENU_ENABLE_ENTRY, 0);
    }
    // The particle cursor does not stay behind on the screen.
    if (m_Cursor)
        m_Cursor->SetColor(1.0f, 1.0f, 1.0f, 0.0f);
}

void UPellBattleMagicChance::Close()
{
    // Only starts the closing state. Tick calls OnRemove once the window has reached the closed
    // state.
    SetState(PELLWINDOW_CLOSING);
}

void UPellBattleMagicChance::OnRemove()
{
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance(); Windows && m_ConfirmDialogId != -1)
        Windows->DestroyWindow(m_ConfirmDialogId);
    // With the id back at -1, _Dialog returns null and a second OnRemove does not destroy the
    // dialog again.
    m_ConfirmDialogId = -1;
    if (m_Cursor)
    {
        // The cursor is released while it is still rooted, and the pointer is cleared last so that
        // Draw, Hide and FinishDestroy pass it over.
        m_Cursor->Release();
        m_Cursor->RemoveFromRoot();
        m_Cursor = nullptr;
    }
    m_SkillList.clear();
    if (UIScene)
        PellWindow_CloseScene(UIScene);
}

// ---- Cursor ----

void UPellBattleMagicChance::CursorDown(int32 Step)
{
    MoveCursor(Step);
}

void UPellBattleMagicChance::CursorUp(int32 Step)
{
    MoveCursor(-Step);
}

void UPellBattleMagicChance::MoveCursor(int32 Delta)
{
    const int32 Count = int32(m_SkillList.size());
    // With no row or a single one there is nowhere to go, so neither the cursor nor the sound
    // reacts.
    if (Count < 2)
        return;
    // The size of the step picks the sound: one row either way gives the move sound, a page of 8
    // the page sound.
    PellWindow_PlaySound(Delta == 1 || Delta == -1 ? SE_MOVE : SE_PAGE);
    PellList_MoveCursor(Delta, Count, PELLMAGICCHANCE_ROWS, Cursor, m_CursorRow, m_TopRow);
    // Comes after the move, so the help shows the skill the cursor has landed on.
    ShowCursorSkillHelp();
}

// ---- Decision and tutorial ----

void UPellBattleMagicChance::Decide()
{
    // The sound comes before the range check, so the key is heard even when there is no skill to
    // choose.
    PellWindow_PlaySound(SE_DECIDE);
    UPellConfirmDialogWindow* Dialog = _Dialog(m_ConfirmDialogId);
    if (m_SkillList.empty() || Cursor < 0 || Cursor >= int32(m_SkillList.size()))
        return;
    // The name is stored before the dialog opens, so a message that uses the skill_name slot finds
    // the chosen skill there. A negative slot means the table has no such name, and the text is
    // left alone.
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        if (const int32 Slot = UPellMenuManager::FindNameSlot(TEXT("skill_name")); Slot >= 0)
            Menus->NameSlots[size_t(Slot)] = m_SkillList[size_t(Cursor)].m_Name;
    // A single skill leaves nothing to confirm, in every chance of a battle;
    // without a dialog the choice stands too.
    if (m_SkillList.size() <= 1 || !Dialog)
    {
        SetDecided();
        return;
    }
    Dialog->Open(CONFIRM_LABEL, -1, false, true);
    // The dialog starts on No, so pressing decide twice in a row does not confirm a skill by
    // accident.
    Dialog->Cursor = PELLCONFIRM_NO;
}

void UPellBattleMagicChance::Cancel()
{
    // A skill must be chosen: cancel only sounds.
    PellWindow_PlaySound(SE_CANCEL);
}

// Returns 1 while the tutorial has the screen and 0 when there is nothing to show; Tick reads the
// list keys only on 0. The Tick that ends the tutorial still returns 1, so the press that closed
// the box does not also act on the list.
int32 UPellBattleMagicChance::StepTutorial()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    const UPellBattleMenu* Menu = Menus ? Menus->GetBtlMenu() : nullptr;
    const auto& SoftReset = PellCommonWindow_GetLinks().IsSoftResetting;
    if (!Menus || !Windows || (Menu && Menu->ArePromptsOff()) || (SoftReset && SoftReset()) ||
        (Menus->m_TutorialFlags & PELLTUTORIAL_MAGIC_CHANCE))
        return 0;
    // The id is kept from Tick to Tick, so one box serves the whole tutorial.
    if (m_TutorialMsgId == -1)
        m_TutorialMsgId = Windows->CreateWindow<UPellSystemMessageWindow>();
    auto* Box = Windows->FindWindow<UPellSystemMessageWindow>(m_TutorialMsgId);
    // A box that cannot be found ends the tutorial just like one the player has closed; otherwise
    // the list would wait for it forever.
    bool bGone = !Box || Box->GetState() == PELLWINDOW_CLOSED;
    // Only a box that is neither open nor closed is given the message, so one already on screen is
    // not started again.
    if (Box && !Box->IsOpen() && Box->GetState() != PELLWINDOW_CLOSED)
    {
        if (Box->ShowMessageByLabel(TUTORIAL_LABEL, 1, 0))
        {
            Box->SetOverlayPass(true);
            Box->SetBackgroundShown(false);
            if (auto* Mask = Cast<UPellSubMenuMask>(Menus->GetSubMenuMask()))
                Mask->Appear();
        }
        else
        {
            // A tutorial that cannot show holds nothing: it counts as read.
            GLog->Logf(NAME_Warning, TEXT("Magic chance: the tutorial \"%s\" cannot be shown"), TUTORIAL_LABEL);
            Windows->DestroyWindow(m_TutorialMsgId);
            // The box is destroyed already: null keeps the clean-up below from destroying it
            // twice, and bGone makes that clean-up run in this same Tick.
            Box = nullptr;
            bGone = true;
        }
    }
    if (bGone)
    {
        if (Box)
            Windows->DestroyWindow(m_TutorialMsgId);
        if (UPellWindow* Mask = Menus->GetSubMenuMask())
            Mask->Hide();
        // The mark is kept in the menu manager and not in this window, so a later magic chance
        // window finds it set and skips the tutorial.
        Menus->m_TutorialFlags |= PELLTUTORIAL_MAGIC_CHANCE;
        m_TutorialMsgId = -1;
    }
    return 1;
}

// ---- Tick ----

void UPellBattleMagicChance::Tick(float DeltaSeconds)
{
    UPellSelectWindow::Tick(DeltaSeconds);
    UPellConfirmDialogWindow* Dialog = _Dialog(m_ConfirmDialogId);
    if (IsOpen() && Dialog)
    {
        if (Dialog->GetResult() == PELLCONFIRM_NO)
        {
            Dialog->Hide();
            // The answer is cleared at once. A No left standing would bring every following Tick
            // back here and hide the dialog as soon as it was opened again.
            Dialog->Result = -1;
            Dialog->ClearDecided();
        }
        else if (Dialog->GetResult() == PELLCONFIRM_YES)
        {
            SetDecided();
            Dialog->Hide();
        }
    }
    // The order matters: StepTutorial has effects of its own and is reached only when the window
    // is fully open and no dialog is up. While either box is up, the list takes no keys and its
    // scrolling stands still.
    if (State == PELLWINDOW_OPEN && !(Dialog && Dialog->IsActive()) && StepTutorial() == 0)
    {
        // After the decision the keys are dead, but the scrolling below still runs to its end.
        if (!IsDecided())
        {
            UObject* In = m_PlayerInput;
            const int32 Last = int32(m_SkillList.size()) - 1;
            // Holding the page key turns the up and down keys into page steps, except at the ends
            // of the list, where the step is one row.
            const int32 Page = PellWindow_IsVKeyPrs(In, KEY_PAGE_HOLD) ? PAGE : 1;
            // Key repeat counts only away from the end of the list. On the first or last row a
            // fresh press is needed, so a held key stops there and does not run on past the end.
            if (PellWindow_IsVKeyRpt(In, KEY_UP) && Cursor > 0)
                CursorUp(Page);
            else if (PellWindow_IsVKeyTrg(In, KEY_UP) && Cursor == 0)
                CursorUp(1);
            else if (PellWindow_IsVKeyRpt(In, KEY_DOWN) && Cursor < Last)
                CursorDown(Page);
            else if (PellWindow_IsVKeyTrg(In, KEY_DOWN) && Cursor == Last)
                CursorDown(1);
            else if (PellWindow_IsVKeyRpt(In, KEY_PAGE_UP))
                CursorUp(PAGE);
            else if (PellWindow_IsVKeyRpt(In, KEY_PAGE_DOWN))
                CursorDown(PAGE);
            else if (PellWindow_IsVKeyTrg(In, KEY_DECIDE))
                Decide();
            else if (PellWindow_IsVKeyTrg(In, KEY_CANCEL))
                Cancel();
        }
        auto* List = Cast<UPellUIList>(FindChildWidget(W_LIST));
        // The rows move up as the top row grows, hence the minus sign: a row height of 32 and top
        // row 3 give -96.
        m_ScrollTarget = -(List ? List->GetHeight() : 0.0f) * float(m_TopRow);
        // Each Tick covers a fifth of the distance left: from 0 towards -96 the position goes to
        // -19.2, then to about -34.6, slowing as it gets near.
        m_ScrollPos += (m_ScrollTarget - m_ScrollPos) * SCROLL_EASE;
    }
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

// ---- Drawing ----

void UPellBattleMagicChance::Draw(FCanvas* Canvas)
{
    if (!Canvas || !IsActive())
        return;
    // The backdrop's material takes the window colour.
    if (UUIObject* Backdrop = FindChildWidget(W_BACKDROP))
        PellBattle_DrawWidgetTile(Canvas, Backdrop, 0.0f, 0.0f, Color);
    // The backdrop is drawn before this call and so lies under the window; the plate and the rows
    // come after it and lie on top.
    UPellSelectWindow::Draw(Canvas);
    UUIObject* Panel = FindChildWidget(W_PANEL);
    if (UUIObject* Plate = FindChildWidget(W_PLATE))
    {
        const FVector2D At = FVector2D(X, Y) + Plate->GetPositionSumTo(Panel);
        PellBattle_DrawWidgetTile(Canvas, Plate, At.X, At.Y, Color, nullptr, true);
    }
    auto* List = Cast<UPellUIList>(FindChildWidget(W_LIST));
    const int32 Count = int32(m_SkillList.size());
    if (List && Count > 0)
    {
        const float H = List->GetHeight();
        // The two bounds leave out the scroll position, so they stay fixed on the screen while the
        // rows slide past them.
        const float Upper = Y + List->GetCellPositionIn(W_PANEL, W_LIST, 0, FADE_TOP_ROW).Y;
        const float Lower = Y + List->GetCellPositionIn(W_PANEL, W_LIST, 0, FADE_BOTTOM_ROW).Y;
        // One row above and nine below the top row are considered, so rows still sliding in or out
        // are drawn: top row 5 gives rows 4 to 14, cut to the list's ends.
        const int32 First = std::max(0, m_TopRow - DRAWN_BEFORE);
        const int32 LastDrawn = std::min(Count - 1, m_TopRow + DRAWN_AFTER);
        for (int32 I = First; I <= LastDrawn; ++I)
        {
            const FPellMagicChanceSkill& Skill = m_SkillList[size_t(I)];
            // The height of the row's centre after scrolling, which is what the fade measures
            // against the bounds.
            const float RowY = Y + List->GetCellPositionIn(W_PANEL, W_LIST, 0, I).Y + H * 0.5f + m_ScrollPos;
            float T = Color.A;
            if (H > 0.0f)
            {
                if (Upper > RowY)
                    T = 1.0f - (Upper - RowY) / H;
                if (RowY > Lower)
                    T = 1.0f - (RowY - Lower) / H;
            }
            // Doubling keeps a row at full strength up to half a row beyond a bound and fades it
            // out over the next half. With H = 32, a centre 16 outside gives 0.5, doubled to 1; 24
            // outside gives 0.25, doubled to 0.5; 32 outside gives 0.
            T = std::clamp(2.0f * T, 0.0f, 1.0f);
            FLinearColor RowColor = Color;
            // The fade can only lower the alpha, so a window that is itself half faded does not
            // get brighter rows.
            if (T < Color.A)
                RowColor.A = T;
            const bool bCursorRow = I == Cursor;
            if (bCursorRow && m_Cursor)
            {
                // Set before the skip below, so the cursor goes dark along with a row that has
                // faded out completely and is not drawn.
                const FLinearColor C = RowColor * Color;
                m_Cursor->SetColor(C.R, C.G, C.B, C.A);
            }
            if (RowColor.A <= 0.0f)
                continue;
            UUIObject* Element = nullptr;
            auto Cell = [&](int32 Id)
            {
                Element = nullptr;
                const FVector2D At = List->GetCellPositionIn(W_PANEL, Id, 0, I, &Element);
                return FVector2D(X + At.X, Y + At.Y + m_ScrollPos);
            };
            auto Image = [&](int32 Id)
            {
                const FVector2D At = Cell(Id);
                PellBattle_DrawWidgetTile(Canvas, Element, At.X, At.Y, RowColor, nullptr, true);
            };
            // Drawn first so that the marker, the icon and the name lie over the highlight.
            if (bCursorRow)
                Image(W_HIGHLIGHT);
            Image(Skill.m_Marker == 1 ? W_MARKER_ON : W_MARKER_OFF);
            // A skill without an icon texture is drawn without one.
            FVector2D At = Cell(W_ICON);
            if (auto* Icon = Cast<UPellUIImage>(Element); Icon && Skill.m_IconTex)
            {
                // The texture goes into the widget first, because the draw call is handed the
                // widget and not the skill's texture.
                Icon->SetImage(Skill.m_IconTex);
                PellBattle_DrawWidgetTile(Canvas, Icon, At.X, At.Y, RowColor, nullptr, true);
            }
            At = Cell(W_NAME);
            // Element is the name widget here, set by the Cell call just before.
            PellBattle_DrawTextBox(Canvas, Element, At.X, At.Y, Skill.m_Name, RowColor);
        }
        if (m_Cursor && Cursor >= 0 && Cursor < Count)
        {
            UUIObject* Anchor = nullptr;
            const FVector2D At = List->GetCellPositionIn(W_PANEL, W_CURSOR_ANCHOR, 0, Cursor, &Anchor);
            const FVector2D Centre = Anchor ? FVector2D(Anchor->Size.X * 0.5f, Anchor->Size.Y * 0.5f) : FVector2D(0, 0);
            // The target is the centre of the anchor widget and includes the scroll position, so
            // the cursor stays with its row while the list is still sliding. Without an anchor the
            // corner of the cell is used.
            m_Cursor->MoveTo(X + At.X + Centre.X, Y + At.Y + Centre.Y + m_ScrollPos, CURSOR_RATE);
        }
    }
    // Called for an empty list as well, with a count of 0, since it stands outside the block that
    // needs rows.
    DrawScrollBar(Canvas, W_PANEL, W_LIST, Count, PELLMAGICCHANCE_ROWS, m_TopRow, m_ScrollPos, 0.0f, 0.0f);
}
