// The game's player input: the engine's key and axis events turned into 128
// numbered virtual keys (VKeys) with press, edge and repeat states, the four
// movement and look values, masks and the key histories of the assignment
// screens. Bindings come from the key setting.
#pragma once

#include "Development/Src/QuorGame/Field/Player/QuorKeySetting.h"
#include "Platform/Engine/PlayerInput.h"

#include <array>
#include <unordered_map>

class AQuorInput;
class AQuorPlayerController;

// Sets or clears Bit in Word (the player side's state words).
inline void SetBit(uint32& Word, uint32 Bit, bool bOn)
{
    Word = bOn ? (Word | Bit) : (Word & ~Bit);
}

inline constexpr int32 QUOR_VKEY_COUNT = 128;

// Fixed VKeys.
inline constexpr uint8 VKEY_MOUSE_LOOK_LEFT = 25;
inline constexpr uint8 VKEY_MOUSE_LOOK_RIGHT = 26;
inline constexpr uint8 VKEY_MOUSE_LOOK_MIDDLE = 27;
inline constexpr uint8 VKEY_STICK_UP = 28;
inline constexpr uint8 VKEY_STICK_DOWN = 29;
inline constexpr uint8 VKEY_STICK_LEFT = 30;
inline constexpr uint8 VKEY_STICK_RIGHT = 31;
inline constexpr uint8 VKEY_MOVE_UP = 44;
inline constexpr uint8 VKEY_MOVE_DOWN = 45;
inline constexpr uint8 VKEY_MOVE_LEFT = 46;
inline constexpr uint8 VKEY_MOVE_RIGHT = 47;
inline constexpr uint8 VKEY_LOOK_UP = 48;
inline constexpr uint8 VKEY_LOOK_DOWN = 49;
inline constexpr uint8 VKEY_LOOK_LEFT = 50;
inline constexpr uint8 VKEY_LOOK_RIGHT = 51;
inline constexpr uint8 VKEY_CAMERA_RESET = 52;
inline constexpr uint8 VKEY_CAMERA_NEAR = 53;
inline constexpr uint8 VKEY_CAMERA_FAR = 54;
inline constexpr uint8 VKEY_DASH = 61;
inline constexpr uint8 VKEY_PARTY_MENU = 62;
inline constexpr uint8 VKEY_LOCATION_MAP = 63;
inline constexpr uint8 VKEY_CITY_MAP = 64;
inline constexpr uint8 VKEY_PAUSE = 71;
inline constexpr uint8 VKEY_SOFT_RESET = 73;
inline constexpr uint8 VKEY_QUIT = 74;

// Status bits: pressed, edge (changed in the last update), repeat pulse.
inline constexpr uint32 VKS_PRESSED = 1u << 0;
inline constexpr uint32 VKS_EDGE = 1u << 1;
inline constexpr uint32 VKS_REPEAT = 1u << 2;
// Source bits: by a key, by an axis beyond its threshold.
inline constexpr uint32 VKSRC_KEY = 1u << 0;
inline constexpr uint32 VKSRC_AXIS = 1u << 1;
// Input bits: key held, axis beyond its threshold since the last update,
// masked, and a bound key held (what the stick directions keep when the
// stick is at rest).
inline constexpr uint32 VKI_KEY = 1u << 0;
inline constexpr uint32 VKI_AXIS = 1u << 1;
inline constexpr uint32 VKI_MASKED = 1u << 2;
inline constexpr uint32 VKI_BOUND_KEY = 1u << 3;

struct FVKeyStatus
{
    uint32 Status = 0;
    float Analog = 0.0f;
    float AccumAnalog = 0.0f;
    uint32 Source = 0;
    float RepeatTimer = -1.0f;
    uint32 PrevPressed = 0;
    float PrevAnalog = 0.0f;
};

struct FVKeyInput
{
    uint32 Bits = 0;
    float Analog = 0.0f;
};

// Key states: 0 pressed, 1 repeating, 2 released.
struct FQuorKeyState
{
    FName Key;
    uint8 State = 2;
    int32 Trigger = 1; // 0 after a press until IsKeyTrg takes it
};

struct FQuorAxisState
{
    FName Axis;
    float Value = 0.0f;
    uint32 Flags = 0; // bit 0: set absolutely in this frame
};

struct FQuorPendingKeyEvent
{
    float Delay = 0.0f;
    int32 ControllerId = 0;
    FName Key;
    EInputEvent Event{};
    float Amount = 0.0f;
    bool bGamepad = false;
};

// Flag word bits: key history on; stick direction states.
inline constexpr uint32 QPI_HISTORY = 1u << 0;
inline constexpr uint32 QPI_MOVE_UP = 1u << 5;
inline constexpr uint32 QPI_MOVE_DOWN = 1u << 6;
inline constexpr uint32 QPI_MOVE_RIGHT = 1u << 7;
inline constexpr uint32 QPI_MOVE_LEFT = 1u << 8;
inline constexpr uint32 QPI_LOOK_UP = 1u << 9;
inline constexpr uint32 QPI_LOOK_DOWN = 1u << 10;
inline constexpr uint32 QPI_LOOK_RIGHT = 1u << 11;
inline constexpr uint32 QPI_LOOK_LEFT = 1u << 12;

class UQuorPlayerInput : public UPlayerInput
{
    DECLARE_CLASS(UQuorPlayerInput, UPlayerInput, CLASS_Transient | CLASS_Config, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    virtual void MakeKeyMap();
    virtual void ResetKeySetting();
    virtual void LoadKeySetting();
    virtual void SaveKeySetting();
    virtual void ClearKeyStatus(uint8 VKey);
    // 0 unmasks all, 1 masks all, 2 keeps the masks.
    virtual void ClearKeyStatusAll(uint8 Mode);
    virtual void UpdateKeyStatus(float DeltaTime);
    virtual bool IsKeyTrg(FName Key);
    virtual bool IsKeyPrs(FName Key) const;
    // VKeys 128-255 are never pressed.
    virtual bool IsVKeyTrg(uint8 VKey) const;
    virtual bool IsVKeyTrgOff(uint8 VKey) const;
    virtual bool IsVKeyPrs(uint8 VKey) const;
    virtual bool IsVKeyRpt(uint8 VKey) const;
    // The previous mask; a VKey of 128 or more changes nothing and answers false.
    virtual bool SetVKeyMask(uint8 VKey, bool bMask);
    virtual bool GetVKeyMask(uint8 VKey) const;
    virtual bool IsMoveInputMasked() const;
    virtual bool IsLookInputMasked() const;
    virtual float GetKeyAxis(FName Axis) const;
    virtual float GetMousePerX() const;
    virtual void ClearHistKey();
    virtual void StartHistKey();
    virtual void StopHistKey();
    virtual TArray<FName> GetHistKeyPad() const { return HistPad; }
    virtual TArray<FName> GetHistKey360() const { return Hist360; }
    virtual TArray<FName> GetHistKeyMouse() const { return HistMouse; }
    virtual TArray<FName> GetHistKeyOther() const { return HistOther; }
    virtual bool ProcessKeyEvent(int32 ControllerId, FName Key, EInputEvent Event, float Amount,
                                 bool bGamepad);

    bool HandleKeyEvent(int32 ControllerId, FName Key, EInputEvent Event, float AmountDepressed,
                        bool bGamepad) override;
    bool HandleAxisEvent(int32 ControllerId, FName Key, float Delta, float DeltaTime, bool bGamepad) override;

    const FVKeyStatus& GetVKeyStatus(uint8 VKey) const { return Status[VKey % QUOR_VKEY_COUNT]; }
    const FVKeyInput& GetVKeyInput(uint8 VKey) const { return Input[VKey % QUOR_VKEY_COUNT]; }
    // The VKeys bound to a key name (empty when none).
    TArray<uint8> FindVKeys(FName Key) const;

    UQuorKeySetting* KeySetting = nullptr;
    uint32 InputFlags = 0;
    // The two look options of the current view and the look speed factor,
    // set by the controller every tick.
    uint32 LookOptions = 0;
    float LookSpeedFactor = 1.0f;
    // Pad sticks: left X, left Y, right X, right Y (the pad recorder reads them).
    std::array<float, 4> PadAxes{};

private:
    AQuorPlayerController* GetOwningQuorController() const;
    AQuorInput* GetInputActor() const;
    FQuorKeyState& FindOrAddKeyState(FName Key);
    FQuorAxisState& FindOrAddAxisState(FName Key);
    void UpdateStickDirections(float MV, float MH, float LV, float LH);
    void UpdateCombinations();
    void UpdateVKey(int32 VKey, float DeltaTime);

    std::array<FVKeyStatus, QUOR_VKEY_COUNT> Status{};
    std::array<FVKeyInput, QUOR_VKEY_COUNT> Input{};
    std::unordered_multimap<FName, uint8, FNameHash> KeyMap;
    TArray<FName> HistPad;
    TArray<FName> Hist360;
    TArray<FName> HistMouse;
    TArray<FName> HistOther;
    TArray<FQuorPendingKeyEvent> PendingKeyEvents;
    TArray<FQuorKeyState> KeyStates;
    TArray<FQuorAxisState> AxisStates;
};

// What the last update published: whether mouse look is on, and the look
// values the field camera reads.
extern bool GQuorMouseLookOn;
extern float GQuorFieldLookHorizontal;
extern float GQuorFieldLookVertical;
// Set while the timeline editor is attached (the editor side sets it).
extern bool GVorlEditorAttached;
