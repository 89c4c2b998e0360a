/*
 * Runs a spoken line in two windows: the talk creates the name plate through the window manager,
 * opens it from StartTalk, hides it along with itself and destroys it on removal. Init has to come
 * before StartTalk, which relies on the scene and the plate set up there. From then on Tick drives
 * the talk: it advances the typewriter text held by the message manager, steps the tutorial once
 * that text is done, and hides both windows when the time or a key ends the talk. Each window lets
 * go of its data when its tick finds it closed.
 */
#include "Development/Src/QuorGame/Window/Battle/PellNegotiationsTalk.h"

#include "Development/Src/QuorGame/Window/Battle/PellBattleActionOrderList.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleStatusInfo.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Engine/UIScene.h"

IMPLEMENT_CLASS(UPellNegotiationsCharaName)
IMPLEMENT_CLASS(UPellNegotiationsTalk)

namespace
{
// Widgets of scene 72: the name plate's, then the talk's.
constexpr int32 W_PLATE_START = 34;
constexpr int32 W_PLATE_MAIN = 29; // the reference of the face and the name
constexpr int32 W_PLATE_END = 28;
constexpr int32 W_FACE = 77;
constexpr int32 W_NAME = 78;
constexpr int32 W_TALK_START = 68;
constexpr int32 W_TALK_MAIN = 69; // the reference of the text
constexpr int32 W_TALK_END = 76;
constexpr int32 W_TALK_TEXT = 75;

// The two pages of the party-share tutorial and how its boxes show.
constexpr const TCHAR* SharePages[2] = {TEXT("ttrl_MENU_party_share_1"), TEXT("ttrl_MENU_party_share_2")};
constexpr int32 TUTORIAL_WAIT = 1;
constexpr int32 TUTORIAL_KIND = 6;

// The plate skin and scene 72 of both windows, then the three layers.
void _InitTalkWindow(UPellGeneralWindow& Window, int32 Start, int32 Main, int32 End)
{
    if (UTexture2D* Plate = LoadObject<UTexture2D>(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate01c")))
        Window.SetSkin(Plate);
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Window.UIScene = Menus->GetUIScene(PELLTALK_SCENE);
    // A panel that is missing or of another type is bound as null, because Cast gives null for
    // both.
    Window.BindLayer(PELLWINDOW_LAYER_START, Cast<UPellUIAnimPanel>(Window.FindChildWidget(Start)));
    Window.BindLayer(PELLWINDOW_LAYER_MAIN, Cast<UPellUIAnimPanel>(Window.FindChildWidget(Main)));
    Window.BindLayer(PELLWINDOW_LAYER_END, Cast<UPellUIAnimPanel>(Window.FindChildWidget(End)));
}

// True only for an image whose component overrides its colour; a null widget or one of another
// type gives false.
bool _IsTinted(const UUIObject* Widget)
{
    const auto* Image = Cast<UUIImage>(Widget);
    return Image && Image->ImageComponent && Image->ImageComponent->IsColorOverridden();
}
} // namespace

// ---------------------------------------------------------------------------
// Name plate

void UPellNegotiationsCharaName::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellGeneralWindow::AddReferencedObjects(Out);
    // Reported so that garbage collection keeps the borrowed texture alive for as long as the
    // plate may draw it.
    if (m_FaceTexture)
        Out.push_back(m_FaceTexture);
}

void UPellNegotiationsCharaName::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    _InitTalkWindow(*this, W_PLATE_START, W_PLATE_MAIN, W_PLATE_END);
}

void UPellNegotiationsCharaName::SetName(const FPellCodes& Name, UTexture2D* Face)
{
    m_CharaName = Name;
    m_FaceTexture = Face;
    // The name and face are stored before the state changes, so the opening plate already belongs
    // to the new speaker.
    SetState(PELLWINDOW_OPENING);
}

void UPellNegotiationsCharaName::OnRemove()
{
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    // Swapping with an empty temporary gives the storage back as well; clearing alone could keep
    // it reserved.
    FPellCodes().swap(m_CharaName);
    m_FaceTexture = nullptr;
    PellWindow_CloseScene(UIScene);
}

void UPellNegotiationsCharaName::Tick(float DeltaSeconds)
{
    // The base tick goes first because it may change State; a close that completes in it is then
    // cleaned up in the same tick.
    UPellGeneralWindow::Tick(DeltaSeconds);
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

void UPellNegotiationsCharaName::Draw(FCanvas* Canvas)
{
    // The base draws first, so the face and the name lie on top of the frame.
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive())
        return;
    UUIObject* Main = FindChildWidget(W_PLATE_MAIN);
    if (auto* Face = Cast<UPellUIImage>(FindChildWidget(W_FACE)))
    {
        Face->SetImage(m_FaceTexture);
        // The sum is relative to the main panel, so the window's own position is added: a window
        // at (100, 50) with the face at (20, 10) in the panel draws it at (120, 60).
        const FVector2D P = FVector2D(X, Y) + Face->GetPositionSumTo(Main);
        PellBattle_DrawWidgetTile(Canvas, Face, P.X, P.Y, Color, nullptr, _IsTinted(Face));
    }
    if (UUIObject* Name = FindChildWidget(W_NAME))
    {
        const FVector2D P = FVector2D(X, Y) + Name->GetPositionSumTo(Main);
        PellBattle_DrawTextBox(Canvas, Name, P.X, P.Y, m_CharaName, Color);
    }
}

// ---------------------------------------------------------------------------
// Talk window

void UPellNegotiationsTalk::FinishDestroy()
{
    if (m_TextHandle != -1)
        PellMessageManager::Get().ReleaseText(m_TextHandle);
    UPellGeneralWindow::FinishDestroy();
}

void UPellNegotiationsTalk::AddReferencedObjects(TArray<UObject*>& Out)
{
    UPellGeneralWindow::AddReferencedObjects(Out);
    if (m_PlayerInput)
        Out.push_back(m_PlayerInput);
}

void UPellNegotiationsTalk::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellGeneralWindow::Init();
    _InitTalkWindow(*this, W_TALK_START, W_TALK_MAIN, W_TALK_END);
    // Only the plate's id is kept. GetNamePlate asks the manager again at each use, and its
    // callers check for null; without a manager the id stays -1 and the talk runs without a plate.
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        m_NamePlate = Windows->CreateWindow<UPellNegotiationsCharaName>();
    m_TalkState = 0;
}

UPellNegotiationsCharaName* UPellNegotiationsTalk::GetNamePlate() const
{
    const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    return Windows && m_NamePlate != -1 ? Windows->FindWindow<UPellNegotiationsCharaName>(m_NamePlate) : nullptr;
}

FVector2D UPellNegotiationsTalk::TextPosition()
{
    UUIObject* Box = FindChildWidget(W_TALK_TEXT);
    // Without the box the text position falls back to the window's corner.
    return Box ? FVector2D(X, Y) + Box->GetPositionSumTo(FindChildWidget(W_TALK_MAIN)) : FVector2D(X, Y);
}

void UPellNegotiationsTalk::StartTalk(const FPellCodes& Text, const FPellCodes& Name, UTexture2D* Face)
{
    PellWindow_PlaySound(PELLTALK_OPEN_SOUND);
    m_TalkText = Text;
    if (UPellNegotiationsCharaName* Plate = GetNamePlate())
        Plate->SetName(Name, Face);
    m_TalkState = -1;
    m_TutorialWindow = -1;
    // The seconds of an earlier talk must not count here, or the new one could end as soon as its
    // text is done.
    m_TalkTime = 0.0f;
    m_TutorialPage = 0;

    PellMessageManager& Messages = PellMessageManager::Get();
    if (m_TextHandle != -1)
        Messages.ReleaseText(m_TextHandle);
    if (auto* Box = Cast<UPellUITextBox>(FindChildWidget(W_TALK_TEXT)))
    {
        const FVector2D At = TextPosition();
        const FLinearColor C = Box->GetColor();
        // Font, colour, scale, spacing and size come from the scene's text box. The position is
        // only a starting value, since Draw sets it again each time to follow the window.
        m_TextHandle = Messages.CreateText(m_TalkText, At.X, At.Y, PellFontManager::GetFont(Box->m_FontNo), C.R, C.G,
                                           C.B, C.A, Box->m_FontScale[0], Box->m_FontScale[1],
                                           float(Box->m_CharSpacing), float(Box->m_LineSpacing), 0, 0, Box->Size.X,
                                           Box->Size.Y);
        Messages.SetTextBox(m_TextHandle, Box->Size.X, Box->Size.Y);
        // The confirm keys skip the typewriter.
        if (FPellTextEntry* Entry = Messages.FindText(m_TextHandle))
            Entry->Skippable = 1;
    }
    else
        GLog->Logf(NAME_Warning, TEXT("Negotiation talk: UI scene %d has no text box %d; the talk shows no text"),
                   PELLTALK_SCENE, W_TALK_TEXT);
    if (!m_PlayerInput)
        m_PlayerInput = PellWindow_FindInput();
    SetState(PELLWINDOW_OPENING);
}

bool UPellNegotiationsTalk::IsTextDone() const
{
    // Without a text there is nothing to wait for.
    return m_TextHandle == -1 || PellMessageManager::Get().GetTextMode(m_TextHandle) == PTM_Ended;
}

bool UPellNegotiationsTalk::IsEndKeyPressed() const
{
    // A repeat counts as well as a fresh press, so a key that is held down also ends the talk.
    for (uint8 Key : {PELLKEY_DECIDE, PELLKEY_CANCEL})
        if (PellWindow_IsVKeyTrg(m_PlayerInput, Key) || PellWindow_IsVKeyRpt(m_PlayerInput, Key))
            return true;
    return false;
}

void UPellNegotiationsTalk::Tick(float DeltaSeconds)
{
    UPellGeneralWindow::Tick(DeltaSeconds);
    // Time and text advance only in the fully open state, so the opening animation takes nothing
    // off the wait time.
    if (IsOpen() && State == PELLWINDOW_OPEN)
    {
        m_TalkTime += DeltaSeconds;
        if (m_TextHandle != -1)
            PellMessageManager::Get().UpdateText(DeltaSeconds, m_TextHandle);
        const UPellMenuManager* Menus = UPellMenuManager::GetInstance();
        const float WaitTime = Menus ? Menus->Resources.GetConstants().GetDefineMenuFloat(PELLTALK_WAIT_DEFINE) : 0.0f;
        // The order matters: the tutorial is stepped only once the text is done, and while it
        // answers 1 neither time nor keys can end the talk. With a wait of 3 seconds and no
        // tutorial left, a text done at 2 s stays until just past 3 s or a key, while one done at
        // 5 s closes on that tick.
        if (IsTextDone() && RunShareTutorial() == 0 && (m_TalkTime > WaitTime || IsEndKeyPressed()))
        {
            Hide();
            // Set as the hiding starts, so GetTalkState reports the end while the window may still
            // be closing.
            m_TalkState = 0;
        }
    }
    if (State == PELLWINDOW_CLOSED)
        OnRemove();
}

// Called once per tick, it moves one step each time: make a box, show the page, wait while it is
// open, then count it as read once it has closed. Page 0 leads to page 1, and reading page 1 sets
// the flag that makes later calls return 0.
int32 UPellNegotiationsTalk::RunShareTutorial()
{
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Menus || !Windows || (Menus->m_TutorialFlags & PELLTUTORIAL_PARTY_SHARE))
        return 0;
    // SharePages has two entries, so no other page may reach the lookup below.
    if (m_TutorialPage != 0 && m_TutorialPage != 1)
        return 1;
    // The page has been read: the next one, or the tutorial is done.
    auto PageRead = [&]
    {
        // Clearing the id makes the next call create a fresh box for the next page.
        m_TutorialWindow = -1;
        if (m_TutorialPage == 0)
            m_TutorialPage = 1;
        else
        {
            Menus->m_TutorialFlags |= PELLTUTORIAL_PARTY_SHARE;
            m_TutorialPage = 0;
        }
        // The last page answers 1 as well, so the talk can end on the next tick at the earliest.
        return 1;
    };
    if (m_TutorialWindow == -1)
        m_TutorialWindow = Windows->CreateWindow<UPellSystemMessageWindow>();
    auto* Box = Windows->FindWindow<UPellSystemMessageWindow>(m_TutorialWindow);
    // A box that cannot be found counts as read like a closed one, so a failed creation does not
    // stall the talk. A new box must not report closed before it is shown, or its page would be
    // passed over unseen.
    if (!Box || Box->GetState() == PELLWINDOW_CLOSED)
    {
        if (Box)
            Windows->DestroyWindow(m_TutorialWindow);
        return PageRead();
    }
    if (Box->IsOpen())
        return 1;
    if (!Box->ShowMessageByLabel(SharePages[m_TutorialPage], TUTORIAL_WAIT, TUTORIAL_KIND))
    {
        // A page that cannot show would hold the talk for ever: it counts as read.
        GLog->Logf(NAME_Warning, TEXT("Negotiation talk: the tutorial page \"%s\" cannot be shown"),
                   SharePages[m_TutorialPage]);
        Windows->DestroyWindow(m_TutorialWindow);
        return PageRead();
    }
    Box->SetLateDraw(true);
    return 1;
}

void UPellNegotiationsTalk::Hide()
{
    UPellWindow::Hide();
    if (UPellNegotiationsCharaName* Plate = GetNamePlate())
        Plate->Hide();
}

void UPellNegotiationsTalk::OnRemove()
{
    if (!HasFlag(PELLWINDOW_INITIALISED))
        return;
    if (m_NamePlate != -1)
        if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
            Windows->DestroyWindow(m_NamePlate);
    // Cleared even without a manager, so GetNamePlate answers null from here on.
    m_NamePlate = -1;
    if (m_TextHandle != -1)
        PellMessageManager::Get().ReleaseText(m_TextHandle);
    FPellCodes().swap(m_TalkText);
    PellWindow_CloseScene(UIScene);
}

void UPellNegotiationsTalk::Draw(FCanvas* Canvas)
{
    UPellGeneralWindow::Draw(Canvas);
    if (!IsActive() || m_TextHandle == -1)
        return;
    // The typewriter text once, where the box stands in the window.
    PellMessageManager& Messages = PellMessageManager::Get();
    const FVector2D At = TextPosition();
    FLinearColor C = Color;
    // Multiplying by the window's colour lets the text fade with it: a box alpha of 0.8 in a
    // window at 0.5 draws at 0.4.
    if (auto* Box = Cast<UPellUITextBox>(FindChildWidget(W_TALK_TEXT)))
        C = Box->GetColor() * Color;
    Messages.SetTextPosition(m_TextHandle, At.X, At.Y);
    Messages.SetTextColor(m_TextHandle, C.R, C.G, C.B, C.A);
    Messages.DrawText(Canvas, m_TextHandle);
}
