// The input actor: what menus, maps and the battle menu read while they own
// the input. The player input forwards raw key and axis events to it
// ("UpdateKeyData", "UpdateAxisData") while one of its modes is on.
#pragma once

#include "Platform/Engine/Actor.h"

// Mode bits.
inline constexpr uint32 QUORINPUT_MENU_MODE = 1u << 0;
inline constexpr uint32 QUORINPUT_WORLD_MAP_MODE = 1u << 1;
inline constexpr uint32 QUORINPUT_CITY_MAP_MODE = 1u << 2;
inline constexpr uint32 QUORINPUT_BATTLE_MODE = 1u << 3;

// The parameter blocks of the two forwarded events.
struct FQuorUpdateKeyDataParams
{
    int32 ControllerId = 0;
    FName Key;
    uint8 Event = 0;
};
struct FQuorUpdateAxisDataParams
{
    int32 ControllerId = 0;
    FName Axis;
    float Delta = 0.0f;
};

class AQuorInput : public AActor
{
    DECLARE_CLASS(AQuorInput, AActor, CLASS_None, QuorGame)

public:
    // Registers the events "UpdateKeyData" and "UpdateAxisData".
    static void StaticRegisterProperties(UClass* Class);

    // Menu mode := whether a window owns the input (see the .cpp).
    virtual void Polling();
    virtual FName GetNewKey() const { return NewKey; }
    virtual void SetNewKey(FName Key) { NewKey = Key; }
    // The menu keys: the stored new key (and, for directions, the left stick).
    virtual bool IsPressDecideKey() const;
    virtual bool IsPressCancelKey() const;
    virtual bool IsPressUpKey() const;
    virtual bool IsPressDownKey() const;
    virtual bool IsPressLeftKey() const;
    virtual bool IsPressRightKey() const;
    virtual bool IsPressBigKey() const;
    virtual bool IsPressSmallKey() const;

    bool IsMenuMode() const { return (ModeFlags & QUORINPUT_MENU_MODE) != 0; }
    // The map modes count only while the world and its game info are live.
    bool IsWorldMapMode() const;
    bool IsCityMapMode() const;
    bool IsBattleMode() const { return (ModeFlags & QUORINPUT_BATTLE_MODE) != 0; }
    void SetBattleMode(bool bOn);
    // Whether key and axis events go to this actor instead of the player.
    bool OwnsKeyInput() const { return IsMenuMode() || IsWorldMapMode() || IsCityMapMode(); }

    // A stick value by pad axis name, or the mouse delta of "MouseX"/"MouseY"
    // (the stored position stays within +-100); 0 with a log for any other.
    float GetAxisValue(FName AxisName);

    // What the forwarded events leave: the key of "UpdateKeyData" and the
    // stick and mouse values of "UpdateAxisData".
    void UpdateKeyData(const FQuorUpdateKeyDataParams& Params);
    void UpdateAxisData(const FQuorUpdateAxisDataParams& Params);

    uint32 ModeFlags = 0;
    FName NewKey;
    float LeftX = 0.0f;
    float LeftY = 0.0f;
    float RightX = 0.0f;
    float RightY = 0.0f;
    float PrevMouseX = 0.0f;
    float PrevMouseY = 0.0f;
    float MouseX = 0.0f;
    float MouseY = 0.0f;
    float MouseDeltaX = 0.0f;
    float MouseDeltaY = 0.0f;

private:
    bool IsWorldLive() const;
    bool IsNewKeyOneOf(std::initializer_list<const TCHAR*> Keys) const;
};
