/*
 * Feeds token lists to the command-line scan and compares the option text it leaves behind. That
 * text outlives a scan, so a list without a switch and a following token must leave the previous
 * case's text in place.
 */
#include "Development/Src/QuorGame/Core/QuorOpenAutomate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(OpenAutomateOptionTest, TokenAfterTheSwitchIsKept)
{
    struct FCase
    {
        std::vector<const TCHAR*> Tokens;
        const char* Expected; // nullptr: the text stays as it was
    };
    // The second list shows that letter case is ignored and the first switch wins: "second" is
    // kept, not "third".
    const std::vector<FCase> Cases = {
        {{TEXT("-openautomate"), TEXT("first")}, "first"},
        {{TEXT("x"), TEXT("-OPENAUTOMATE"), TEXT("second"), TEXT("-openautomate"), TEXT("third")}, "second"},
        {{TEXT("-openautomate")}, nullptr},
        {{TEXT("openautomate"), TEXT("ignored")}, nullptr},
        {{}, nullptr},
    };
    for (const FCase& C : Cases)
    {
        TArray<FString> Tokens;
        for (const TCHAR* T : C.Tokens)
        {
            Tokens.emplace_back(T);
        }
        const std::string Before = OpenAutomate_GetOptionText().ToUtf8();
        OpenAutomate_ScanCommandLine(Tokens);
        EXPECT_EQ(OpenAutomate_GetOptionText().ToUtf8(), C.Expected ? C.Expected : Before);
    }
}
