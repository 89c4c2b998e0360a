// The windows' font slots as the game global object hands them out.
#include "Development/Src/QuorGame/Core/QuorGlobal.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Platform/Engine/Font.h"

#include <gtest/gtest.h>

namespace
{
TEST(PellFontSlotTest, TheSlotsAreTheGlobalObjectsFirstFiveFonts)
{
    // The classes must be set up before the objects below can be constructed.
    UObject::StaticInitClasses();
    UQuorGlobal* const Saved = GQuorGlobal;
    GQuorGlobal = nullptr;
    for (uint32 Slot : {0u, 4u})
        EXPECT_EQ(PellFontManager::GetFont(Slot), nullptr) << "no global object yet, slot " << Slot;

    UQuorGlobal* Global = ConstructObject<UQuorGlobal>(GetTransientPackage());
    ASSERT_NE(Global, nullptr);
    // Six fonts, one more than there are slots: slot 5 must give null although Fonts[5] exists, so
    // the limit is the slot count and not the list's length.
    for (int32 I = 0; I < 6; ++I)
        Global->Fonts.push_back(ConstructObject<UFont>(GetTransientPackage()));
    GQuorGlobal = Global;
    struct FSlotCase
    {
        uint32 Slot;
        UFont* Expected;
    };
    // uint32(-1) is 4294967295, the largest slot number; the message prints it as -1.
    for (const FSlotCase& C : {FSlotCase{0, Global->Fonts[0]}, FSlotCase{4, Global->Fonts[4]},
                               FSlotCase{5, nullptr}, FSlotCase{uint32(-1), nullptr}})
        EXPECT_EQ(PellFontManager::GetFont(C.Slot), C.Expected) << "slot " << int32(C.Slot);

    // Put back before StaticExit, so the global does not go on pointing to this test's object.
    GQuorGlobal = Saved;
    UObject::StaticExit();
}
} // namespace
