// The shop's number input: opened below the decided row of the goods list,
// it asks how many to buy or sell (ones or tens digit, arrows showing which
// way the count can move), shows the price, the stocks and the total, and
// makes the trade through the shop logic on decide. Equipment is traded one
// at a time; buying a piece the hero cannot wear asks first, buying one he
// can wear asks whether to equip it (the goods list takes that answer).
#pragma once

#include "Development/Src/QuorGame/Window/PellTextCodes.h"
#include "Development/Src/QuorGame/Window/PellWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopListWindow.h"

#include <array>

class FCanvas;
class UParticleSystemComponent;
class UPellShopMenu;

// Input flags.
inline constexpr uint32 PELLNUMINPUT_DECIDED = 1u << 0;        // traded or refused: no more input
inline constexpr uint32 PELLNUMINPUT_CANCELLED = 1u << 1;
inline constexpr uint32 PELLNUMINPUT_ASK_BUY_ANYWAY = 1u << 2; // the hero cannot wear it
inline constexpr uint32 PELLNUMINPUT_WAIT_ANSWER = 1u << 3;    // the buy-anyway question is asked
inline constexpr uint32 PELLNUMINPUT_ASK_EQUIP = 1u << 4;      // the hero can wear it
inline constexpr uint32 PELLNUMINPUT_ONES = 1u << 5;
inline constexpr uint32 PELLNUMINPUT_TENS = 1u << 6;
inline constexpr uint32 PELLNUMINPUT_EQUIPMENT = 1u << 8; // the count stays 1
inline constexpr uint32 PELLNUMINPUT_REFUSED = 1u << 9;   // the payment was refused

// Sounds.
inline constexpr int32 PELLNUMINPUT_SOUND_REFUSED = 15;
inline constexpr int32 PELLNUMINPUT_SOUND_STEP = 16;
inline constexpr int32 PELLNUMINPUT_SOUND_JUMP = 14;
inline constexpr int32 PELLNUMINPUT_SOUND_TRADE = 17;
inline constexpr int32 PELLNUMINPUT_SOUND_CANCEL = 18;

// Arrow effects, in their order.
enum EPellNumInputArrow : int32
{
    PELLNUMINPUT_ARROW_UP = 0,
    PELLNUMINPUT_ARROW_DOWN = 1,
    PELLNUMINPUT_ARROW_LEFT = 2,
    PELLNUMINPUT_ARROW_RIGHT = 3,
};

class UPellShopNumInputWindow : public UPellGeneralWindow
{
    DECLARE_CLASS(UPellShopNumInputWindow, UPellGeneralWindow, CLASS_Transient, QuorGame)

public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    // Once: skin, frame style 3, layer 6, scene 14, the four arrow effects,
    // the decide texts, colour (1, 1, 1, 0).
    void Init() override;
    // Closing without focus; unless the payment was refused the focus goes
    // back to the list and the tab and the keeper says the mode's line.
    void Close() override;
    // The arrows released, the scene closed, the input dropped.
    void OnRemove() override;
    void Draw(FCanvas* Canvas) override;
    void Tick(float DeltaSeconds) override;

    // Opens for the decided entry: count 1 on the ones digit.
    virtual void Begin(const FPellShopListEntry& InEntry);
    // The trade (or the buy-anyway question); Sound 0 keeps it silent.
    virtual void Decide(int32 Sound);
    virtual void Cancel(int32 Sound);

    // The most that can be traded now: buy mode the money's worth, the room
    // left below 100 and, for trade goods, their stock; sell mode the
    // party's stock. A price of 0 leaves the money out.
    int32 GetLimit() const;
    bool HasInputFlag(uint32 Bit) const { return (m_InputFlags & Bit) != 0; }
    // Whether an arrow effect shows (false without it).
    bool IsArrowShown(int32 Arrow) const;

    // Fields, in their order.
    uint32 m_InputFlags = 0;
    int32 m_Count = 1;
    FPellShopListEntry m_Entry{};
    FPellCodes m_BuyDecideText;
    FPellCodes m_SellDecideText;
    TArray<UParticleSystemComponent*> m_Arrows;
    UObject* PlayerInput = nullptr;

private:
    void SetInputFlag(uint32 Bit, bool bOn) { m_InputFlags = bOn ? (m_InputFlags | Bit) : (m_InputFlags & ~Bit); }
    void ShowArrow(int32 Arrow, bool bShown);
    // The yes/no question beside the list's pointer (cancel leads to no).
    void AskQuestion(UPellShopMenu& Shop, int32 Cursor);
    // One count key, before the arrows are set.
    void StepCount(int32 Limit);
    void PlaceArrow(int32 WidgetId, int32 Arrow);
};
