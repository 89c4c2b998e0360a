// The settings keyboard page drawn headless by the OpenGL backend at half
// the layout's size with the JA font of the built game tree, opened through
// the info menu over the content's scene 45 and command words: the cursor
// on the keyboard type at the page's top, then on the reset row with the
// list scrolled to its end.
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/SettingPageImageTestKit.h"

namespace
{
using DaxMenuInfoSettingPageKeyboardImageTest = FSettingPageImageTest;

TEST_F(DaxMenuInfoSettingPageKeyboardImageTest, TheKeyboardPageAtItsTopThenScrolledToItsEnd)
{
    FImageTestContext Context(ShotWidth, ShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UDaxMenuInfoSettingCtrl* Ctrl = OpenSettingScreen();
    if (!Ctrl)
        return;
    Ctrl->KeyboardTypeNames = {TEXT("日本語 106/109"), TEXT("英語 101/104")};
    // A first key for every action, a second for a few, three of the four
    // extra keys; each with a caption, "None" too, so that the boxes show
    // their keys.
    static constexpr const TCHAR* FirstKeys[45] = {
        TEXT("Up"),     TEXT("Down"),   TEXT("Left"),     TEXT("Right"),    TEXT("Enter"),  TEXT("Escape"),
        TEXT("Tab"),    TEXT("PageUp"), TEXT("PageDown"), TEXT("I"),        TEXT("M"),      TEXT("K"),
        TEXT("Delete"), TEXT("S"),      TEXT("Q"),        TEXT("E"),        TEXT("W"),      TEXT("S"),
        TEXT("A"),      TEXT("D"),      TEXT("Up"),       TEXT("Down"),     TEXT("Left"),   TEXT("Right"),
        TEXT("Home"),   TEXT("Z"),      TEXT("X"),        TEXT("Q"),        TEXT("E"),      TEXT("C"),
        TEXT("F"),      TEXT("Enter"),  TEXT("SpaceBar"), TEXT("R"),        TEXT("Tab"),    TEXT("M"),
        TEXT("T"),      TEXT("Up"),     TEXT("Down"),     TEXT("Left"),     TEXT("Right"),  TEXT("Enter"),
        TEXT("LeftShift"), TEXT("Escape"), TEXT("End")};
    for (int32 A = 0; A < 45; ++A)
    {
        Ctrl->Working.Keys[A][0] = FName(FirstKeys[A]);
        Ctrl->Working.Keys[A][1] = A % 4 == 1 ? FName(TEXT("NumPadEight")) : FName();
    }
    Ctrl->Working.KeySoftReset[0] = FName(TEXT("LeftControl"));
    Ctrl->Working.KeySoftReset[1] = FName(TEXT("LeftAlt"));
    Ctrl->Working.KeySoftReset[2] = FName(TEXT("Delete"));
    TArray<FPellKeyCaptionRecord> Captions;
    const auto AddCaption = [&Captions](FName Key)
    {
        if (Key == FName())
            return;
        for (const FPellKeyCaptionRecord& R : Captions)
            if (R.KeyName.Equals(Key.ToString()))
                return;
        FPellKeyCaptionRecord Record;
        Record.KeyName = Key.ToString();
        Record.Caption = Key.ToString();
        Record.Kind1Width = 24 + 10 * int32(Record.Caption.Len());
        Record.Kind1Height = 24;
        Captions.push_back(Record);
    };
    for (const auto& Pair : Ctrl->Working.Keys)
        for (FName Key : Pair)
            AddCaption(Key);
    for (FName Key : Ctrl->Working.KeySoftReset)
        AddCaption(Key);
    FPellKeyCaptionRecord Unassigned;
    Unassigned.KeyName = TEXT("None");
    Unassigned.Caption = TEXT("---");
    Unassigned.Kind1Width = 54;
    Unassigned.Kind1Height = 24;
    Captions.push_back(Unassigned);
    PellMessageManager::Get().KeyCaptions = std::move(Captions);
    ShootPage(Context, Ctrl, DAXSETTING_CATEGORY_KEYBOARD, DAXSETTING_STATE_KEYBOARD, Ctrl->KeyCursor, 21, 68,
              -1000.0f, "SettingKeyboardPageTop.png", "SettingKeyboardPageEnd.png");
}
} // namespace
