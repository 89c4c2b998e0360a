#include "Platform/Core/FName.h"

#include "Platform/Core/Archive.h"
#include "Platform/Core/NoDestroy.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace
{
constexpr const TCHAR* FixedNames[] = {
    u"None",    u"Log",     u"Warning", u"Error",  u"Init", u"Exit",   u"Cmd",      u"Title",  u"Critical",
    u"DevLoad", u"DevSave", u"Game",    u"Engine", u"Core", u"Script", u"PlanData", u"Launch",
};
static_assert(ARRAY_COUNT(FixedNames) == NAME_FixedCount, "every fixed name needs its text");

// Entries never move (deque), so references to them stay valid while the table grows.
struct FNameTable
{
    std::mutex Mutex;
    std::deque<FString> Entries;
    std::unordered_map<FString, int32, FStringNoCaseHash, FStringNoCaseEqual> Lookup;

    // Slots 0..NAME_MaxHardcodedIndex are kept for hard-coded names; an
    // empty slot holds no name.
    FNameTable()
    {
        Entries.resize(size_t(NAME_MaxHardcodedIndex) + 1);
        for (int32 Index = 0; Index < NAME_FixedCount; ++Index)
            Set(Index, FixedNames[Index]);
    }

    void Set(int32 Index, const FString& Text)
    {
        Entries[size_t(Index)] = Text;
        Lookup.emplace(Entries[size_t(Index)], Index);
    }

    int32 Add(const FString& Text)
    {
        const int32 Index = int32(Entries.size());
        Entries.push_back(Text);
        Lookup.emplace(Entries.back(), Index);
        return Index;
    }

    int32 Find(const FString& Text, EFindName FindType)
    {
        std::lock_guard Lock(Mutex);
        auto It = Lookup.find(Text);
        if (It != Lookup.end())
            return It->second;
        return FindType == FNAME_Add ? Add(Text) : INDEX_NONE;
    }
};

// Never destroyed: names are used by other objects' destructors at exit.
FNameTable& Table()
{
    static TNoDestroy<FNameTable> T;
    return T.Get();
}

// "Base_N" with N a decimal without leading zeros that fits: Base and N+1.
bool SplitNumber(std::u16string_view Text, std::u16string_view& Base, int32& Number)
{
    const size_t Underscore = Text.rfind(u'_');
    if (Underscore == std::u16string_view::npos || Underscore == 0 || Underscore + 1 == Text.size())
        return false;
    const std::u16string_view Digits = Text.substr(Underscore + 1);
    if (Digits.size() > 1 && Digits[0] == u'0')
        return false;
    int64 V = 0;
    for (TCHAR C : Digits)
    {
        if (C < u'0' || C > u'9')
            return false;
        V = V * 10 + (C - u'0');
        if (V >= INT32_MAX)
            return false;
    }
    Base = Text.substr(0, Underscore);
    Number = int32(V + 1);
    return true;
}

FString DescribeHardcoded(int32 Index, const FString& Text)
{
    return FString::Printf(u"%d \"%s\"", Index, *Text);
}

const FString& EmptyText()
{
    static const FString Empty;
    return Empty;
}
} // namespace

FName::FName(const TCHAR* Text, EFindName Find)
{
    if (!Text || !*Text)
        return;
    std::u16string_view View(Text);
    std::u16string_view Base = View;
    int32 Num = 0;
    if (!SplitNumber(View, Base, Num))
        Base = View;
    const int32 Found = Table().Find(FString(Base), Find);
    if (Found != INDEX_NONE)
    {
        Index = Found;
        Number = Num;
    }
}

FName::FName(const TCHAR* Text, int32 InNumber, EFindName Find)
{
    if (!Text || !*Text)
        return;
    const int32 Found = Table().Find(FString(Text), Find);
    if (Found != INDEX_NONE)
    {
        Index = Found;
        Number = InNumber;
    }
}

const FString& FName::GetPlainName() const
{
    return GetEntry(Index);
}

FString FName::ToString() const
{
    if (Number == 0)
        return GetPlainName();
    return GetPlainName() + FString::Printf(u"_%d", Number - 1);
}

int32 FName::GetNameCount()
{
    FNameTable& T = Table();
    std::lock_guard Lock(T.Mutex);
    return int32(T.Entries.size());
}

bool FName::IsValidIndex(int32 InIndex)
{
    return InIndex >= 0 && InIndex < GetNameCount();
}

const FString& FName::GetEntry(int32 InIndex)
{
    FNameTable& T = Table();
    std::lock_guard Lock(T.Mutex);
    if (InIndex < 0 || size_t(InIndex) >= T.Entries.size())
        return EmptyText();
    return T.Entries[size_t(InIndex)];
}

bool FName::AddHardcodedNames(std::span<const FHardcodedName> Names, FString& OutError)
{
    FNameTable& T = Table();
    std::lock_guard Lock(T.Mutex);
    auto Clash =
        [&](const FHardcodedName& Name, const TCHAR* What, int32 OtherIndex, const FString& OtherText)
    {
        OutError = FString::Printf(u"hard-coded name %s repeats the %s of %s",
                                   *DescribeHardcoded(Name.Index, Name.Text ? Name.Text : u""), What,
                                   *DescribeHardcoded(OtherIndex, OtherText));
        return false;
    };
    std::unordered_map<FString, int32, FStringNoCaseHash, FStringNoCaseEqual> Texts;
    std::unordered_map<int32, const TCHAR*> Indices;
    for (const FHardcodedName& Name : Names)
    {
        const FString Text(Name.Text ? Name.Text : u"");
        if (Name.Index < 0 || Name.Index > NAME_MaxHardcodedIndex || Text.IsEmpty())
        {
            OutError = FString::Printf(u"hard-coded name %s: the index must be 0-%d and the text not empty",
                                       *DescribeHardcoded(Name.Index, Text), NAME_MaxHardcodedIndex);
            return false;
        }
        if (auto It = Indices.find(Name.Index); It != Indices.end())
            return Clash(Name, u"index", Name.Index, It->second);
        if (auto It = Texts.find(Text); It != Texts.end())
            return Clash(Name, u"text", It->second, Indices[It->second]);
        const FString& Present = T.Entries[size_t(Name.Index)];
        if (!Present.IsEmpty() && !Present.Equals(Text, ESearchCase::CaseSensitive))
            return Clash(Name, u"index", Name.Index, Present);
        if (auto It = T.Lookup.find(Text); It != T.Lookup.end() && It->second != Name.Index)
            return Clash(Name, u"text", It->second, T.Entries[size_t(It->second)]);
        Indices.emplace(Name.Index, Name.Text);
        Texts.emplace(Text, Name.Index);
    }
    for (const FHardcodedName& Name : Names)
        if (T.Entries[size_t(Name.Index)].IsEmpty())
            T.Set(Name.Index, Name.Text);
    return true;
}
