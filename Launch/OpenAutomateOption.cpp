#include "Launch/OpenAutomateOption.h"

namespace
{
FString& OptionText()
{
    static FString Text;
    return Text;
}
} // namespace

void OpenAutomate_ScanCommandLine(const TArray<FString>& Tokens)
{
    for (size_t I = 0; I < Tokens.size(); ++I)
    {
        if (Tokens[I].Equals(FString(TEXT("-openautomate"))))
        {
            if (I + 1 < Tokens.size())
            {
                OptionText() = Tokens[I + 1];
            }
            return;
        }
    }
}

const FString& OpenAutomate_GetOptionText()
{
    return OptionText();
}
