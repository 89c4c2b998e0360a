// Two small windows that level designers open from a sequence: a message of
// a message resource in a box sized to the text and, when the message offers
// a choice list, a choice window below it whose chosen value becomes the
// message window's result. Both are drawn from UI scene 74 with skin 3.
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

class UFont;
class UQuorMessageResource;

inline constexpr int32 PELLDEBUG_SCENE = 74;
inline constexpr int32 PELLDEBUG_SKIN = 3;
// The message window's result while it runs (the sequence action waits on it).
inline constexpr int32 PELLDEBUG_RUNNING = -2;

class UPellDebugSelectWindow : public UPellSelectWindow
{
    DECLARE_CLASS(UPellDebugSelectWindow, UPellSelectWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Once: skin 3, UI scene 74, the "debug_Selection" layers, the input.
    void Init() override;
    void Tick(float DeltaSeconds) override;
    void Draw(FCanvas* Canvas) override;

    // Opens at (X, Y) with the items; the frame, authored for three items,
    // grows or shrinks by an item height per item more or fewer. Cancel moves
    // the cursor to CancelItem (-1: cancel does nothing). Answers 1.
    virtual int32 OpenList(int32 InX, int32 InY, const TArray<int32>& InValues,
                           const TArray<FPellCodes>& InTexts, int32 InCancelItem, int32 StartCursor);

    // Fields, in their order.
    int32 CancelItem = -1;
    const UFont* Font = nullptr;
    UUIScene* DebugScene = nullptr; // scene 74 (also the general window's scene)
    UObject* Input = nullptr;

    // The encoded item texts.
    TArray<FPellCodes> ItemTexts;
};

class UPellDebugWindow : public UPellMessageWindow
{
    DECLARE_CLASS(UPellDebugWindow, UPellMessageWindow, CLASS_Transient, QuorGame)

public:
    // The result is -2 (running) until the window sets it.
    UPellDebugWindow();
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Once: skin 3, UI scene 74, the "debug_talk_window" layers, the input.
    void Init() override;
    void Tick(float DeltaSeconds) override;
    void Draw(FCanvas* Canvas) override;
    // Closes, releases the text and closes the scene.
    void Close() override;

    // Opens with the message of Label in Resource, the frame fitted to the
    // text. Answers 1.
    virtual int32 OpenMessage(UQuorMessageResource* Resource, const FString& Label);

    // Fields, in their order.
    int32 ChoiceWindow = -1;
    float ChoiceX = 0.0f;
    float ChoiceY = 0.0f;
    UUIScene* DebugScene = nullptr;
    UObject* Input = nullptr;
};
