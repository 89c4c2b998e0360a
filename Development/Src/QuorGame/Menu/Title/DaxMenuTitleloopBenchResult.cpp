// The benchmark result screen: the controller's fade-in and result states
// and the background panel that draws the score.
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchResult.h"

#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchtitle.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopGameWindow.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/UIScene.h"
#include "Platform/Engine/World.h"

#include <cmath>

// Shows the score of a finished benchmark run and waits for a key or for the next run. The
// controller starts on a black screen, stops the measurement before its panel is created, and
// fades in. Once the background panel is fully open it moves to the result state, which records
// keys and reads them each tick. The panel takes the measured values once in its Init and draws
// the score from them. The score and key helpers are free functions; the run overlay uses the key
// helpers too.
IMPLEMENT_CLASS(UDaxMenuTitleloopBenchResultCtrl)
IMPLEMENT_CLASS(UDaxMenuTitleloopBenchResultPanelBg)

namespace
{
constexpr int32 Anchor = 71;
constexpr int32 ArtBefore[] = {0, 1, 6, 2, 14, 24};
constexpr int32 WholeNumber = 30;
constexpr int32 Separator = 28;
constexpr int32 TenthsNumber = 29;
constexpr int32 HundredthsNumber = 79;
constexpr int32 ArtAfter = 17;
// The digits are tinted towards red.
const FLinearColor DigitTint(1.0f, 0.3f, 0.3f, 1.0f);

// The link may be unset, which counts as no request.
bool IsNextRunRequested()
{
    const FDaxBenchtitleLinks& Links = DaxBenchtitle_GetLinks();
    return Links.IsRunRequested && Links.IsRunRequested();
}
} // namespace

// ---- Score and keys ----

float DaxBenchResult_Score(double Seconds, int32 Frames)
{
    // Times up to 0.01 s or a frame count of zero give 0 instead of a division by almost nothing;
    // 3600 frames in 60 s give 60.
    const float Time = float(Seconds);
    return Time > 0.01f && Frames > 0 ? float(Frames) / Time : 0.0f;
}

// Digits are cut off, not rounded: 61.375 gives 61, then 613 % 10 = 3 and 6137 % 10 = 7.
FDaxScoreDigits DaxBenchResult_Digits(float Score)
{
    FDaxScoreDigits Out;
    Out.Whole = int32(std::trunc(Score));
    Out.Tenths = int32(std::trunc(Score * 10.0f)) % 10;
    Out.Hundredths = int32(std::trunc(Score * 100.0f)) % 10;
    return Out;
}

// Null without a world, without a first player, or when that player's input is of another class;
// callers have to test it.
UQuorPlayerInput* DaxBenchResult_FirstGameInput()
{
    APlayerController* First = GWorld ? GWorld->GetPlayerController(0) : nullptr;
    return First ? Cast<UQuorPlayerInput>(First->PlayerInput) : nullptr;
}

// Returns the first recorded key and empties the history, so each press is reported once. The
// keyboard comes first, then the mouse and the two pad lists, and the name None stands for no key
// or no game input. Escape is looked for in the whole keyboard list: with F1 and Escape recorded,
// F1 is returned and bOutEscape is still set.
FName DaxBenchResult_TakeCapturedKey(UObject* Input, bool* bOutEscape)
{
    if (bOutEscape)
        *bOutEscape = false;
    auto* Game = Cast<UQuorPlayerInput>(Input);
    if (!Game)
        return FName(TEXT("None"));
    const TArray<FName> Keyboard = Game->GetHistKeyOther();
    FName Key(TEXT("None"));
    if (!Keyboard.empty())
    {
        Key = Keyboard.front();
        if (bOutEscape)
            for (const FName& Name : Keyboard)
                if (Name == FName(TEXT("Escape")))
                    *bOutEscape = true;
    }
    else
        for (const TArray<FName>& List :
             {Game->GetHistKeyMouse(), Game->GetHistKey360(), Game->GetHistKeyPad()})
            if (!List.empty())
            {
                Key = List.front();
                break;
            }
    Game->ClearHistKey();
    return Key;
}

// ---- Background ----

void UDaxMenuTitleloopBenchResultPanelBg::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenPanel::Init();
    double MeasuredSeconds = 0.0;
    // Read once, so the score stays fixed while the panel lives. Without an info menu the seconds
    // stay 0 and the score is 0.
    if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
        Info->GetBenchmarkResult(MeasuredSeconds, Frames);
    Seconds = float(MeasuredSeconds);
    Score = DaxBenchResult_Score(MeasuredSeconds, Frames);
}

UPellUIAnimPanel* UDaxMenuTitleloopBenchResultPanelBg::FindAnimation(int32 Type) const
{
    (void)Type;
    // One animation serves every type, and there is none until the scene is attached.
    return UIScene ? Cast<UPellUIAnimPanel>(UIScene->FindChildByName(FName(TEXT("bench_and_result"))))
                   : nullptr;
}

void UDaxMenuTitleloopBenchResultPanelBg::DrawWidgets(FCanvas* Canvas)
{
    for (int32 Id : ArtBefore)
        DrawWidget(Canvas, Id, Anchor);
    const FDaxScoreDigits Digits = DaxBenchResult_Digits(Score);
    DrawWidgetNumber(Canvas, WholeNumber, Anchor, Digits.Whole, DigitTint);
    DrawWidget(Canvas, Separator, Anchor);
    DrawWidgetNumber(Canvas, TenthsNumber, Anchor, Digits.Tenths, DigitTint);
    DrawWidgetNumber(Canvas, HundredthsNumber, Anchor, Digits.Hundredths, DigitTint);
    DrawWidget(Canvas, ArtAfter, Anchor);
}

// ---- Controller ----

void UDaxMenuTitleloopBenchResultCtrl::Init()
{
    if (HasFlag(PELLWINDOW_INITIALISED))
        return;
    UPellMenuScreenCtrl::Init();
    // No state yet: the first tick enters the fade-in.
    CurrentState = 0xFF;
    SetRemoveOnCloseAll(false);
    // Black at once, with no fade time; entering the fade-in state lifts it again.
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        Windows->FadeOut(PELLFADE_BLACK, 0.0f);
}

bool UDaxMenuTitleloopBenchResultCtrl::GetMusicName(FString& OutPackage, FString& OutObject) const
{
    OutPackage = TEXT("MUSIC_BNC_00");
    OutObject = TEXT("btl_009");
    return true;
}

void UDaxMenuTitleloopBenchResultCtrl::CreatePanels()
{
    // The measured values stay readable: the panel's score takes them.
    if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
        Info->StopBenchmarkMeasure();
    DaxMenuTitleloop_ResizeGameWindow(1280, 720, false); // the result always shows at 1280 x 720
    UPellMenuScreenCtrl::CreatePanels();
}

void UDaxMenuTitleloopBenchResultCtrl::Close()
{
    // Closed while still in the result state, the leave step that ends the key recording may not
    // have run, so the recording is ended here.
    if (IsRunning() && CurrentState == DAXBENCHRESULT_STATE_RESULT)
        if (UQuorPlayerInput* Input = DaxBenchResult_FirstGameInput())
            Input->StopHistKey();
    UPellMenuScreenCtrl::Close();
}

UClass* UDaxMenuTitleloopBenchResultCtrl::GetPanelClass(int32 Slot) const
{
    return Slot == DAXBENCHRESULT_PANEL_BG ? UDaxMenuTitleloopBenchResultPanelBg::StaticClass() : nullptr;
}

bool UDaxMenuTitleloopBenchResultCtrl::IsPanelShown(int32 Slot, uint8 S) const
{
    // Shown in both states, so the panel stays up when the fade-in passes to the result; any other
    // state, the closing one included, does not show it.
    return Slot == DAXBENCHRESULT_PANEL_BG &&
           (S == DAXBENCHRESULT_STATE_FADE_IN || S == DAXBENCHRESULT_STATE_RESULT);
}

UDaxMenuTitleloopBenchResultPanelBg* UDaxMenuTitleloopBenchResultCtrl::GetBackground() const
{
    return Cast<UDaxMenuTitleloopBenchResultPanelBg>(FindPanelWindow(DAXBENCHRESULT_PANEL_BG));
}

bool UDaxMenuTitleloopBenchResultCtrl::IsBackgroundOpen() const
{
    const UPellWindow* Background = FindPanelWindow(DAXBENCHRESULT_PANEL_BG);
    return Background && Background->GetState() == PELLWINDOW_OPEN;
}

bool UDaxMenuTitleloopBenchResultCtrl::UpdateState(uint8 S, bool bEnter, bool bLeave, float DeltaSeconds)
{
    // The result state handles its own enter and leave, so it has to branch off before the leave
    // test below.
    if (S == DAXBENCHRESULT_STATE_RESULT)
        return OnStateResult(bEnter, bLeave, DeltaSeconds);
    if (bLeave || S != DAXBENCHRESULT_STATE_FADE_IN)
        return true;
    // The entering tick only starts the fade and ends the movie; the background is first checked
    // on a later tick.
    if (bEnter)
    {
        if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        {
            Windows->FadeIn(PELLFADE_BLACK, 0.5f);
            Windows->StopFade(0);
        }
        if (UDaxMenuInfo* Info = PellMenu_GetMenuInfo())
            Info->SetBlackScreenVisible(false);
        GetFullScreenMovie().GameThreadStopMovie(0.0f, true, false);
        return true;
    }
    // Keys and music wait for the result state, so neither starts before the panel has finished
    // opening.
    if (IsBackgroundOpen())
        RequestState(DAXBENCHRESULT_STATE_RESULT);
    return true;
}

bool UDaxMenuTitleloopBenchResultCtrl::OnStateResult(bool bEnter, bool bLeave, float DeltaSeconds)
{
    (void)DeltaSeconds;
    if (bLeave)
    {
        if (UQuorPlayerInput* Input = DaxBenchResult_FirstGameInput())
            Input->StopHistKey();
        return true;
    }
    if (bEnter)
    {
        StartMusic();
        // Every key from now on is recorded; keys before it are dropped.
        if (UQuorPlayerInput* Input = DaxBenchResult_FirstGameInput())
            Input->StartHistKey();
        return true;
    }
    // Until then keys stay in the history and are not lost; the first tick with an open background
    // takes them.
    if (!IsBackgroundOpen())
        return true;
    // Comes before the key check, so a key pressed while a run is requested cannot close the
    // screen.
    if (IsNextRunRequested())
    {
        // Once for the standing request: the jump is under way.
        if (!bNextRunSent && GEngine)
            GEngine->Exec(DAXBENCHRESULT_NEXT_RUN);
        bNextRunSent = true;
        return true;
    }
    // Armed again once the request is gone, so a later request sends its command too.
    bNextRunSent = false;
    const FName Key = DaxBenchResult_TakeCapturedKey(DaxBenchResult_FirstGameInput());
    if (Key.ToString().Equals(TEXT("None"), ESearchCase::IgnoreCase))
        return true;
    PlaySystemSound(2);
    // Black before the screen closes, so that the picture behind it does not show through.
    if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
        Windows->FadeOut(PELLFADE_BLACK, 0.0f);
    RequestState(DAXBENCHRESULT_STATE_CLOSING);
    // Closing goes through the title loop, which owns the handle and also takes the field out of
    // menu mode.
    if (UPellMenuManager* Menus = UPellMenuManager::GetInstance())
        Menus->GetMenuTitleloop()->SetBenchResult(0);
    return true;
}
