// The critical trigger's window: the prompts of the five trigger buttons with
// the captions of the keys bound to them, a timing ring over the expected
// button, a glow while the input window is open, and the verdict with its
// flashes and sound. It judges nothing: the battle effect actor's judge
// decides and reports through the battle menu. After a verdict the window
// stays 1 s and then hides; the verdict of an automatic trigger shows its
// effects with the window hidden.
#pragma once

#include "Development/Src/QuorGame/Window/PellMenuResources.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

class UPellMsgData;
class UMaterialInstanceConstant;
class UParticleSystemComponent;

inline constexpr int32 PELLCT_SCENE = 67;
inline constexpr int32 PELLCT_BUTTONS = 5;
inline constexpr int32 PELLCT_EFFECTS = 9;
inline constexpr int32 PELLCT_SOUND_SUCCESS = 73;
inline constexpr int32 PELLCT_SOUND_FAILURE = 74;
inline constexpr float PELLCT_HOLD_SECONDS = 1.0f;
// After a verdict the prompts not pressed stay this long.
inline constexpr float PELLCT_PROMPT_FADE_SECONDS = 1.0f / 3.0f;
// The keyboard key cap: caps of 12 layout units at both ends.
inline constexpr float PELLCT_KEY_CAP_WIDTH = 12.0f;

// Effect indexes of m_Effects.
inline constexpr int32 PELLCT_EFFECT_RING = 0;
inline constexpr int32 PELLCT_EFFECT_GLOW = 1;
inline constexpr int32 PELLCT_EFFECT_PRESSED = 2; // on the expected button after a pressed success
inline constexpr int32 PELLCT_EFFECT_SUCCESS = 3; // on the expected button's highlight
inline constexpr int32 PELLCT_EFFECT_WRONG = 4;   // on a wrongly pressed button's highlight
inline constexpr int32 PELLCT_EFFECT_VERDICT = 5; // 5..8 by verdict 0..3

// m_TriggerFlags bits.
inline constexpr uint32 PELLCT_INPUT_WINDOW = 0x1;
inline constexpr uint32 PELLCT_VERDICT_SHOWN = 0x4;

// Verdicts, as the judge reports them.
inline constexpr int32 PELLCT_TOO_EARLY = 0;
inline constexpr int32 PELLCT_SUCCESS = 1;
inline constexpr int32 PELLCT_TOO_LATE = 2;
inline constexpr int32 PELLCT_MISS = 3;

// Row 0 of the work sheet the battle logic fills before each trigger.
struct FPellCriticalTriggerRecord
{
    int32 Button = 0; // 1..5; 0 an automatic judgement
    int32 StartFrame = 0;
    int32 EndFrame = 0;
    int32 Unit = 0;
};

class UPellBattleCriticalTrigger : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellBattleCriticalTrigger, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Once: scene 67, the nine effects, the key prompt tables, the layers;
    // then it waits hidden.
    void Init() override;
    // The effects and the key prompt tables released (also when the window
    // is destroyed).
    void OnRemove() override;
    // The prompts only.
    void Draw(FCanvas* Canvas) override;
    // The window's tick, then the verdict's hold.
    void Tick(float DeltaSeconds) override;

    // Opens for the trigger of the record and starts the ring.
    virtual void Start();
    // The input window has opened: the glow, and the expected prompt lit.
    virtual void StartJT();
    // The input window closed without a verdict.
    virtual void EndJT();
    // Hides at once.
    virtual void End();
    // Shows a verdict: the button the judge saw pressed (0 none), the verdict
    // (0 too early, 1 success, 2 too late, 3 miss) and the defence flag.
    virtual void SetResult(int32 Button, int32 Verdict, int32 Defence);

    // The prompts a draw shows now, in drawing order: button and look.
    std::vector<std::pair<int32, EPellCriticalTriggerLook>> GetPromptsToDraw() const;

    // The trigger record of the work sheet; false (and a zero record) when the
    // sheet has no row 0.
    static bool ReadTriggerRecord(FPellCriticalTriggerRecord& Out);

    // The class-wide key prompt tables: for buttons 1..5 the caption record
    // of the bound key (none when the caption list is empty), its key type's
    // frame skin, and the captions as encoded texts 0..4.
    static void BuildKeyPromptTables();
    static void ReleaseKeyPromptTables();
    // The command looked up in the bindings for each button.
    static constexpr std::array<int32, PELLCT_BUTTONS> ButtonCommands = {66, 68, 67, 65, 69};

    static std::vector<std::optional<FPellKeyCaptionRecord>> s_KeyCaptions;
    static std::vector<const FPellKeyFrameSkin*> s_KeySkins;
    static UPellMsgData* s_KeyLabels;

    // Fields, in their order.
    int32 m_Button = 0;
    int32 m_PressedButton = -1;
    int32 m_Result = -1;
    int32 m_StartFrame = 0;
    uint32 m_TriggerFlags = 0; // PELLCT_* bits
    float m_ResultTime = 0.0f;
    TArray<UParticleSystemComponent*> m_Effects;
    // The frames' own instances, one for each look's shared instance (made on
    // first use, released with the effects): the shared ones keep their own
    // "Color", which the frames take times the window colour.
    TArray<UMaterialInstanceConstant*> m_LookMaterials;

private:
    UParticleSystemComponent* Effect(int32 Index) const;
    void StopEffect(int32 Index);
    // Effect Index over widget Id (its centre, colour white, the widget's
    // scale), then started; a missing widget leaves it where it was.
    void PlayEffectOver(int32 Index, int32 WidgetId);
    // Where a widget lies: the window's position plus its position below the
    // main panel.
    FVector2D WidgetPoint(UUIObject* Widget);
    void DrawPrompt(FCanvas* Canvas, int32 Button, EPellCriticalTriggerLook Look, int32 DeviceClass);
    void ReleaseEffects();
    // The window's own instance over a look's shared instance (made on first use).
    UMaterialInstanceConstant* LookMaterial(UMaterialInstanceConstant* Shared);
    void LoadRecord(bool bReport);
};
