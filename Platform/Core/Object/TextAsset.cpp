/*
 * Turns property values and whole object trees into readable text and reads that text back.
 * Writing recurses through ExportValue and ExportStruct, with ExportObject nesting child objects
 * inside their parent's block. Reading goes through FValueParser, which walks one value with a
 * cursor and asks a resolver callback for the objects it names. ImportObjectsText works in two
 * passes: it first constructs the objects and stores their lines, then applies the values and
 * calls PostLoad. Writer and reader have to change together, since they share the quoting rules,
 * the separators and the property flags that are skipped.
 */
#include "Platform/Core/Object/TextAsset.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Object/ObjectPrivate.h"
#include "Platform/Core/Object/Package.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace
{
using FResolver = std::function<UObject*(UClass* Class, const FString& Path)>;

// Names made up entirely of these ASCII characters are written without quotes. The set must stay
// clear of the separators where FValueParser::Token stops, or an unquoted name would be cut short
// when read.
bool IsBareNameChar(TCHAR C)
{
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') || C == u'_';
}

// Writes S so that ParseQuoted gives the same characters back: a"b becomes "a\"b".
FString Quote(const FString& S)
{
    FString Out(TEXT("\""));
    for (TCHAR C : S.Str())
    {
        // The backslash itself is escaped so that a backslash followed by the letter n is not read
        // back as a newline.
        if (C == u'"' || C == u'\\')
            Out += u'\\';
        // A real newline has to become an escape, because ImportObjectsText splits the text into
        // lines before it looks at the values.
        if (C == u'\n')
        {
            Out += TEXT("\\n");
            continue;
        }
        Out += C;
    }
    Out += u'"';
    return Out;
}

// Declared ahead because ExportStruct and ExportValue call each other. A null PathRoot writes
// object references by their full path.
FString ExportValue(const FProperty& P, const void* Value, const UObject* PathRoot = nullptr);

// Gives "(X=1,Y=2)"; a fixed array member gets one entry for each element, as in
// "(V(0)=1,V(1)=2)".
FString ExportStruct(UScriptStruct* Struct, const void* Data, const UObject* PathRoot)
{
    FString Out(TEXT("("));
    // Tracked apart from the loop counters, since skipped members and fixed arrays mean that
    // neither counter tells whether something has already been written.
    bool First = true;
    for (FProperty* P : Struct->GetProperties())
    {
        // ParseStruct refuses members with these same flags, so writing one here would make text
        // that cannot be read back.
        if (P->HasAnyFlags(CPF_Transient | CPF_Native))
            continue;
        for (int32 I = 0; I < P->ArrayDim; ++I)
        {
            if (!First)
                Out += u',';
            First = false;
            Out += P->Name.ToString();
            if (P->ArrayDim > 1)
                Out += FString::Printf(TEXT("(%d)"), I);
            Out += u'=';
            Out += ExportValue(*P, P->ContainerPtrToValuePtr(Data, I), PathRoot);
        }
    }
    Out += u')';
    return Out;
}

FString ExportValue(const FProperty& P, const void* Value, const UObject* PathRoot)
{
    switch (P.Type)
    {
        case EPropertyType::Byte:
            // Read as unsigned, so an int8 of -1 is written as 255; the parser accepts only 0 to
            // 255 and stores the same bits again.
            return FString::FromInt(*static_cast<const uint8*>(Value));
        case EPropertyType::Int:
            // Written as signed, so a uint32 of 4294967295 comes out as -1, which the parser turns
            // back into the same 32 bits.
            return FString::FromInt(*static_cast<const int32*>(Value));
        case EPropertyType::Bool:
            // A bit field has offset 0, so Value is then the address of the whole container, and
            // GetBool reads the bit through the property's own callback.
            return P.GetBool(Value) ? TEXT("True") : TEXT("False");
        case EPropertyType::Float:
            // Nine significant digits are enough to recover the exact value of a 32-bit float:
            // 0.1f is written as 0.100000001.
            return FString::Printf(TEXT("%.9g"), double(*static_cast<const float*>(Value)));
        case EPropertyType::Name:
        {
            const FString Text = static_cast<const FName*>(Value)->ToString();
            for (TCHAR C : Text.Str())
                if (!IsBareNameChar(C))
                    return Quote(Text);
            return Text;
        }
        case EPropertyType::Str:
            return Quote(*static_cast<const FString*>(Value));
        case EPropertyType::Object:
        {
            const UObject* Obj = P.GetObject(Value);
            if (!Obj)
                return TEXT("None");
            // Objects inside the root by their path below it, as the reader finds them from its outer.
            const bool bBelowRoot = PathRoot && Obj != PathRoot && Obj->IsIn(PathRoot);
            return Obj->GetClass()->GetName() + TEXT("'") + Obj->GetPathName(bBelowRoot ? PathRoot : nullptr) +
                   TEXT("'");
        }
        case EPropertyType::Struct:
            return ExportStruct(P.Struct, Value, PathRoot);
        case EPropertyType::Array:
        {
            // The list form, "(1,2,3)", with "()" for an empty array. ExportObject does not use it
            // for an array property of an object, which it writes one element to a line.
            FString Out(TEXT("("));
            const int32 Num = P.ArrayNum(Value);
            for (int32 I = 0; I < Num; ++I)
            {
                if (I)
                    Out += u',';
                Out += ExportValue(*P.Inner, P.ArrayElement(Value, I), PathRoot);
            }
            Out += u')';
            return Out;
        }
        case EPropertyType::None:
            break;
    }
    return FString();
}

// ---- Reading values ----

class FValueParser
{
public:
    // Keeps a view of the text and a reference to the resolver, copying neither, so both must
    // outlive the parser. Callers therefore hold them in named variables.
    FValueParser(std::u16string_view InText, const FResolver& InResolve) : Text(InText), Resolve(InResolve) {}

    // Reads one value and requires that nothing but blanks follow. The value is stored before the
    // rest is checked: "5 6" writes 5 and then fails on "6".
    bool ParseWhole(const FProperty& P, void* Value, FString& Error)
    {
        if (!Parse(P, Value, Error))
            return false;
        SkipSpace();
        if (Pos != Text.size())
        {
            Error = FString::Printf(TEXT("unexpected text after the value of %s: %s"), *P.Name.ToString(),
                                    *FString(Text.substr(Pos)));
            return false;
        }
        return true;
    }

    // Reads one value at the cursor and leaves the cursor just after it, so arrays and structs can
    // call it for their parts. When it fails, Value may already be partly changed; a caller that
    // needs the old value has to restore it, as appEditProperty does.
    bool Parse(const FProperty& P, void* Value, FString& Error)
    {
        SkipSpace();
        switch (P.Type)
        {
            case EPropertyType::Byte:
            case EPropertyType::Int:
            {
                int64 V = 0;
                if (!ParseInteger(V))
                    return Fail(P, TEXT("a whole number"), Error);
                if (P.Type == EPropertyType::Byte)
                {
                    if (V < 0 || V > 255)
                        return Fail(P, TEXT("a number from 0 to 255"), Error);
                    *static_cast<uint8*>(Value) = uint8(V);
                }
                else
                {
                    // The range covers both int32 and uint32, as the two share the Int type: -1
                    // and 4294967295 are both accepted and store the same bits.
                    if (V < INT32_MIN || V > int64(UINT32_MAX))
                        return Fail(P, TEXT("a 32-bit number"), Error);
                    *static_cast<int32*>(Value) = int32(uint32(V));
                }
                return true;
            }
            case EPropertyType::Bool:
            {
                const FString Word = Token();
                bool V;
                if (Word.Equals(TEXT("True")) || Word.Equals(TEXT("Yes")) || Word == TEXT("1"))
                    V = true;
                else if (Word.Equals(TEXT("False")) || Word.Equals(TEXT("No")) || Word == TEXT("0"))
                    V = false;
                else
                    return Fail(P, TEXT("True or False"), Error);
                // Goes through SetBool because Value may be the container of a bit field, where
                // writing a plain bool would overwrite other members.
                P.SetBool(Value, V);
                return true;
            }
            case EPropertyType::Float:
            {
                const std::string Number = Token().ToUtf8();
                char* End = nullptr;
                const double V = Number.empty() ? 0.0 : std::strtod(Number.c_str(), &End);
                // The number must use up the whole token, so "1.5x" is refused, and so are inf,
                // nan and values such as 1e999 that overflow a double.
                if (Number.empty() || End != Number.c_str() + Number.size() || !std::isfinite(V))
                    return Fail(P, TEXT("a number"), Error);
                *static_cast<float*>(Value) = float(V);
                return true;
            }
            case EPropertyType::Name:
            {
                FString S;
                if (Peek() == u'"')
                {
                    if (!ParseQuoted(S, Error))
                        return false;
                }
                else
                    S = Token();
                *static_cast<FName*>(Value) = S.Equals(TEXT("None")) ? FName() : FName(S);
                return true;
            }
            case EPropertyType::Str:
            {
                FString S;
                if (Peek() != u'"')
                    return Fail(P, TEXT("a quoted string"), Error);
                if (!ParseQuoted(S, Error))
                    return false;
                *static_cast<FString*>(Value) = S;
                return true;
            }
            case EPropertyType::Object:
                return ParseObject(P, Value, Error);
            case EPropertyType::Struct:
                return ParseStruct(P, Value, Error);
            case EPropertyType::Array:
            {
                if (!Eat(u'('))
                    return Fail(P, TEXT("(value,value,...)"), Error);
                // Emptied first, so that the elements are made anew and a struct element that
                // names only some members does not pick up the rest from an old element.
                P.ArrayResize(Value, 0);
                SkipSpace();
                if (Eat(u')'))
                    return true;
                for (int32 I = 0;; ++I)
                {
                    // Grows by one element at a time, as the count is not known ahead. Resizing
                    // may move the array's storage, so the element address is fetched again after
                    // each resize.
                    P.ArrayResize(Value, I + 1);
                    if (!Parse(*P.Inner, P.ArrayElement(Value, I), Error))
                        return false;
                    SkipSpace();
                    if (Eat(u')'))
                        return true;
                    if (!Eat(u','))
                        return Fail(P, TEXT("',' or ')' between elements"), Error);
                }
            }
            case EPropertyType::None:
                break;
        }
        return Fail(P, TEXT("a value"), Error);
    }

private:
    bool Fail(const FProperty& P, const TCHAR* Expected, FString& Error)
    {
        // The position is clamped because substr throws when it starts beyond the end of the text.
        Error = FString::Printf(TEXT("%s: expected %s at \"%s\""), *P.Name.ToString(), Expected,
                                *FString(Text.substr(std::min(Pos, Text.size()))));
        return false;
    }

    void SkipSpace()
    {
        while (Pos < Text.size() && (Text[Pos] == u' ' || Text[Pos] == u'\t'))
            ++Pos;
    }
    // Gives 0 at the end of the text, so callers can compare with a separator without checking the
    // length first.
    TCHAR Peek() const { return Pos < Text.size() ? Text[Pos] : 0; }
    // Skips blanks, then takes C if it comes next. On a mismatch C is not consumed, so a caller
    // can try another separator.
    bool Eat(TCHAR C)
    {
        SkipSpace();
        if (Peek() != C)
            return false;
        ++Pos;
        return true;
    }
    // Up to a separator of the value syntax.
    FString Token()
    {
        // The result is empty when a separator or the end of the text comes next. Dots do not end
        // a token, so a path such as A.B.C is read in one piece.
        SkipSpace();
        const size_t Start = Pos;
        while (Pos < Text.size() && Text[Pos] != u',' && Text[Pos] != u')' && Text[Pos] != u'(' &&
               Text[Pos] != u' ' && Text[Pos] != u'\t' && Text[Pos] != u'\'' && Text[Pos] != u'=')
            ++Pos;
        return FString(Text.substr(Start, Pos - Start));
    }
    // Takes an optional sign, then decimal digits or 0x and hex digits: "-0x10" gives -16. A bare
    // sign or a bare "0x" fails.
    bool ParseInteger(int64& V)
    {
        const FString Word = Token();
        const std::u16string& S = Word.Str();
        size_t I = 0;
        bool Negative = false;
        if (I < S.size() && (S[I] == u'-' || S[I] == u'+'))
            Negative = S[I++] == u'-';
        int Base = 10;
        if (I + 1 < S.size() && S[I] == u'0' && (S[I + 1] == u'x' || S[I + 1] == u'X'))
        {
            Base = 16;
            I += 2;
        }
        if (I >= S.size())
            return false;
        V = 0;
        for (; I < S.size(); ++I)
        {
            int D;
            const TCHAR C = S[I];
            if (C >= u'0' && C <= u'9')
                D = C - u'0';
            else if (Base == 16 && C >= u'a' && C <= u'f')
                D = C - u'a' + 10;
            else if (Base == 16 && C >= u'A' && C <= u'F')
                D = C - u'A' + 10;
            else
                return false;
            V = V * Base + D;
            // Checked after each digit, so V cannot overflow 64 bits however long the digits run.
            // The limit lies above the 32-bit range; narrower limits are left to the callers.
            if (V > (int64(1) << 33))
                return false;
        }
        if (Negative)
            V = -V;
        return true;
    }
    bool ParseQuoted(FString& Out, FString& Error)
    {
        // The caller must have seen the opening quote with Peek, since it is stepped over
        // unchecked.
        ++Pos; // the opening quote
        std::u16string S;
        while (Pos < Text.size() && Text[Pos] != u'"')
        {
            TCHAR C = Text[Pos++];
            if (C == u'\\' && Pos < Text.size())
            {
                // The character after a backslash is taken as it is, apart from n, so an escaped
                // quote does not end the string.
                C = Text[Pos++];
                if (C == u'n')
                    C = u'\n';
            }
            S += C;
        }
        if (Pos >= Text.size())
        {
            Error = TEXT("a string without its closing quote");
            return false;
        }
        ++Pos;
        Out = FString(std::move(S));
        return true;
    }
    // Accepts None, Class'Path' or a bare path. A bare path ends at the first separator, so a path
    // with a blank in it needs the quoted form.
    bool ParseObject(const FProperty& P, void* Value, FString& Error)
    {
        FString ClassName = Token();
        // The apostrophe check keeps None'Path' out of this branch; there None is looked up as a
        // class name.
        if (ClassName.Equals(TEXT("None")) && Peek() != u'\'')
        {
            P.SetObject(Value, nullptr);
            return true;
        }
        FString Path;
        if (Peek() == u'\'')
        {
            ++Pos;
            const size_t Start = Pos;
            while (Pos < Text.size() && Text[Pos] != u'\'')
                ++Pos;
            if (Pos >= Text.size())
                return Fail(P, TEXT("Class'Path'"), Error);
            Path = FString(Text.substr(Start, Pos - Start));
            ++Pos;
        }
        else
        {
            Path = ClassName; // a bare path
            ClassName.Empty();
        }
        // A bare path takes any class; the property's own check below reports a misfit.
        UClass* Class = nullptr;
        if (!ClassName.IsEmpty())
        {
            Class = FindClass(ClassName);
            if (!Class)
            {
                Error = FString::Printf(TEXT("%s: unknown class %s"), *P.Name.ToString(), *ClassName);
                return false;
            }
        }
        UObject* Obj = Resolve(Class, Path);
        if (!Obj)
        {
            Error = FString::Printf(TEXT("%s: no object %s"), *P.Name.ToString(), *Path);
            return false;
        }
        // SetObject stores nothing when the object does not fit the property's class, so a wrong
        // reference leaves the old one in place.
        if (!P.SetObject(Value, Obj))
        {
            Error = FString::Printf(TEXT("%s: %s is not a %s"), *P.Name.ToString(), *Obj->GetFullName(),
                                    *P.PropertyClass->GetName());
            return false;
        }
        return true;
    }
    // Sets just the members that are named, in any order; the others keep their values. "(X=1)" on
    // a vector leaves Y and Z alone, and "()" changes nothing.
    bool ParseStruct(const FProperty& P, void* Value, FString& Error)
    {
        if (!Eat(u'('))
            return Fail(P, TEXT("(Member=value,...)"), Error);
        SkipSpace();
        if (Eat(u')'))
            return true;
        for (;;)
        {
            // The token stops at "(" or "=", so for "V(1)=2" it gives V, and the index is read
            // next.
            const FString Member = Token();
            int32 Index = 0;
            if (Eat(u'('))
            {
                int64 V = 0;
                if (!ParseInteger(V) || !Eat(u')'))
                    return Fail(P, TEXT("Member(index)"), Error);
                Index = int32(V);
            }
            FProperty* Inner = P.Struct->FindProperty(Member);
            if (!Inner || Inner->HasAnyFlags(CPF_Transient | CPF_Native))
            {
                Error = FString::Printf(TEXT("%s: %s has no member %s"), *P.Name.ToString(),
                                        *P.Struct->GetName(), *Member);
                return false;
            }
            if (Index < 0 || Index >= Inner->ArrayDim)
            {
                Error = FString::Printf(TEXT("%s: index %d of %s out of range"), *P.Name.ToString(), Index,
                                        *Member);
                return false;
            }
            if (!Eat(u'='))
                return Fail(P, TEXT("'=' after a member name"), Error);
            if (!Parse(*Inner, Inner->ContainerPtrToValuePtr(Value, Index), Error))
                return false;
            SkipSpace();
            if (Eat(u')'))
                return true;
            if (!Eat(u','))
                return Fail(P, TEXT("',' or ')' between members"), Error);
        }
    }

    std::u16string_view Text;
    size_t Pos = 0;
    const FResolver& Resolve;
};

// Looks among the objects in memory before loading anything. The part before the first dot is
// taken as the package: "Pack.Group.Obj" loads Pack and then looks for Group.Obj inside it. A path
// without a dot never causes a load.
UObject* ResolveInMemoryOrLoad(UClass* Class, const FString& Path)
{
    if (UObject* Obj = StaticFindObject(Class, nullptr, Path))
        return Obj;
    const int32 Dot = Path.InStr(TEXT("."));
    if (Dot > 0)
    {
        // The reason a load failed is dropped; the null result makes ParseObject report the path
        // that was not found.
        FString Error;
        if (UPackage* Pkg = LoadPackage(Path.Left(Dot), &Error))
        {
            if (UObject* Obj = StaticFindObject(Class, Pkg, Path.Mid(Dot + 1)))
                return Obj;
            // The package can be loaded while the wanted object is no longer in it, so the search
            // is repeated after collected objects have been brought back.
            if (ReloadCollectedObjects(Pkg))
                return StaticFindObject(Class, Pkg, Path.Mid(Dot + 1));
        }
    }
    return nullptr;
}

// Appends one Begin Object block: the properties first, then the child objects one level deeper. A
// property may refer to a child written further down, because the reader constructs all the
// objects before it applies values.
void ExportObject(UObject* Obj, int32 Indent, FString& Out, const UObject* PathRoot)
{
    const FString Pad(std::u16string(size_t(Indent) * 4, u' '));
    const FString Inner(std::u16string(size_t(Indent + 1) * 4, u' '));
    Out += Pad + FString::Printf(TEXT("Begin Object Class=%s Name=%s\n"), *Obj->GetClass()->GetName(),
                                 *Obj->GetName());
    for (FProperty* P : Obj->GetClass()->GetProperties())
    {
        if (P->HasAnyFlags(CPF_Transient | CPF_Native))
            continue;
        // Offsets count from the object seen as the class that declared the property, so the
        // container is worked out separately for each property.
        const void* Container = FProperty::ContainerOf(*P, Obj);
        if (P->Type == EPropertyType::Array)
        {
            // One line for each element, as in "Points(0)=...", which ApplyLine puts back by
            // index. An empty array writes no line.
            const void* Arr = P->ContainerPtrToValuePtr(Container);
            for (int32 I = 0; I < P->ArrayNum(Arr); ++I)
                Out += Inner + FString::Printf(TEXT("%s(%d)="), *P->Name.ToString(), I) +
                       ExportValue(*P->Inner, P->ArrayElement(Arr, I), PathRoot) + TEXT("\n");
            continue;
        }
        for (int32 I = 0; I < P->ArrayDim; ++I)
        {
            const FString Key = P->ArrayDim > 1 ? FString::Printf(TEXT("%s(%d)"), *P->Name.ToString(), I)
                                                : P->Name.ToString();
            Out += Inner + Key + TEXT("=") + ExportValue(*P, P->ContainerPtrToValuePtr(Container, I), PathRoot) +
                   TEXT("\n");
        }
    }
    TArray<UObject*> Children;
    GetObjectsWithOuter(Obj, Children, false);
    // The flags are tested on children only, so the object the caller passes in is written
    // whatever its flags are.
    for (UObject* Child : Children)
        if (!Child->HasAnyFlags(RF_Transient | RF_PendingKill))
            ExportObject(Child, Indent + 1, Out, PathRoot);
    Out += Pad + TEXT("End Object\n");
}

// ---- Reading the text form ----

struct FPendingLine
{
    // Counted from 1 over the whole text, and kept so that an error found in the second pass can
    // still name its line.
    int32 Line;
    FString Text;
};

struct FTextObject
{
    UObject* Obj = nullptr;
    TArray<FPendingLine> Lines;
};

// "Key=Value Key2=Value2" after "Begin Object".
FString HeaderValue(const FString& Header, const TCHAR* Key)
{
    // The header is split at blanks, so a value cannot contain one. The first match wins, and a
    // missing key gives an empty string.
    for (const FString& Part : Header.Split(TEXT(" ")))
    {
        const int32 Eq = Part.InStr(TEXT("="));
        if (Eq > 0 && Part.Left(Eq).Equals(Key))
            return Part.Mid(Eq + 1);
    }
    return FString();
}

// Applies one "Name=Value" or "Name(Index)=Value" line to Obj. Errors carry the line number, and a
// failed value may be left half stored.
bool ApplyLine(UObject* Obj, const FPendingLine& L, const FResolver& Resolve, FString& Error)
{
    const FString& Line = L.Text;
    // Splits at the first equals sign, so the value can hold more of them: "Pos=(X=1,Y=2)" gives
    // the key Pos and the value (X=1,Y=2).
    const int32 Eq = Line.InStr(TEXT("="));
    if (Eq <= 0)
    {
        Error = FString::Printf(TEXT("line %d: expected Name=Value, found \"%s\""), L.Line, *Line);
        return false;
    }
    FString Key = Line.Left(Eq).Trim();
    const FString ValueText = Line.Mid(Eq + 1).Trim();
    // -1 means that no index was written. For an array property this decides between replacing the
    // whole list and setting a single element.
    int32 Index = -1;
    const int32 Paren = Key.InStr(TEXT("("));
    if (Paren > 0)
    {
        if (!Key.EndsWith(TEXT(")")))
        {
            Error = FString::Printf(TEXT("line %d: bad index in \"%s\""), L.Line, *Key);
            return false;
        }
        // For "Points(3)", Paren is 6 and the length 9, so this takes 9 - 6 - 2 = 1 character from
        // position 7, which is "3".
        const FString IndexText = Key.Mid(Paren + 1, Key.Len() - Paren - 2).Trim();
        bool Digits = !IndexText.IsEmpty();
        for (TCHAR C : IndexText.Str())
            Digits = Digits && C >= u'0' && C <= u'9';
        // Nine digits at most keep the number within int32, as 999999999 is below 2147483647.
        if (!Digits || IndexText.Len() > 9)
        {
            Error = FString::Printf(TEXT("line %d: bad index in \"%s\""), L.Line, *Key);
            return false;
        }
        Index = IndexText.ToInt();
        Key = Key.Left(Paren).Trim();
    }
    FProperty* P = Obj->GetClass()->FindProperty(Key);
    if (!P || P->HasAnyFlags(CPF_Transient | CPF_Native))
    {
        Error = FString::Printf(TEXT("line %d: %s has no property %s"), L.Line, *Obj->GetClass()->GetName(),
                                *Key);
        return false;
    }
    void* Container = FProperty::ContainerOf(*P, Obj);
    FValueParser Parser(ValueText.Str(), Resolve);
    FString Why;
    bool Ok;
    if (P->Type == EPropertyType::Array && Index >= 0)
    {
        void* Arr = P->ContainerPtrToValuePtr(Container);
        // Limits how far a single line can grow an array: 1048575 is the highest index accepted.
        if (Index >= (1 << 20))
        {
            Error = FString::Printf(TEXT("line %d: index %d of %s is too large"), L.Line, Index, *Key);
            return false;
        }
        // The array only grows here, so element lines may come in any order and a lower index does
        // not cut off elements already read.
        if (Index >= P->ArrayNum(Arr))
            P->ArrayResize(Arr, Index + 1);
        Ok = Parser.ParseWhole(*P->Inner, P->ArrayElement(Arr, Index), Why);
    }
    else
    {
        // Reached by single values, by fixed arrays and by an array property given as one list
        // without an index; with no index they all start at element 0.
        if (Index < 0)
            Index = 0;
        if (Index >= P->ArrayDim)
        {
            Error = FString::Printf(TEXT("line %d: index %d of %s out of range (%d elements)"), L.Line, Index,
                                    *Key, P->ArrayDim);
            return false;
        }
        Ok = Parser.ParseWhole(*P, P->ContainerPtrToValuePtr(Container, Index), Why);
    }
    if (!Ok)
        Error = FString::Printf(TEXT("line %d: %s"), L.Line, *Why);
    return Ok;
}
} // namespace

FString ExportPropertyValue(const FProperty& Prop, const void* Value)
{
    return ExportValue(Prop, Value);
}

bool ImportPropertyValue(const FProperty& Prop, void* Value, const FString& Text, FString& OutError)
{
    // Held in a local because the parser keeps only a reference to it.
    const FResolver Resolve = ResolveInMemoryOrLoad;
    FValueParser Parser(Text.Str(), Resolve);
    return Parser.ParseWhole(Prop, Value, OutError);
}

// Gives an empty string for a null object. PathRoot shortens references to objects below it, so
// the text can be read under another outer.
FString ExportObjectText(UObject* Obj, int32 Indent, const UObject* PathRoot)
{
    FString Out;
    if (Obj)
        ExportObject(Obj, Indent, Out, PathRoot);
    return Out;
}

// Creates the objects described by Text inside Outer, or in the transient package when Outer is
// null. OutObjects receives the top-level objects, and only when the whole text succeeds; on
// failure it is left as it was.
bool ImportObjectsText(const FString& Text, UObject* Outer, TArray<UObject*>& OutObjects, FString& OutError)
{
    if (!Outer)
        Outer = GetTransientPackage();
    TArray<FTextObject> Made;
    TArray<UObject*> TopLevel;
    // Indices, not pointers, because Made may move its elements as it grows.
    TArray<size_t> Stack;     // indices into Made
    TArray<int32> BeginLines; // line of each open Begin Object
    // Destroys the top-level objects made so far and returns false, so every error exit can be
    // written as return Fail(...).
    auto Fail = [&](const FString& Why)
    {
        OutError = Why;
        for (UObject* Obj : TopLevel)
            UObject::StaticDestroyObject(Obj);
        return false;
    };

    // First pass: the objects and which lines belong to each.
    const TArray<FString> Lines = Text.Replace(TEXT("\r"), TEXT("")).Split(TEXT("\n"), false);
    for (size_t I = 0; I < Lines.size(); ++I)
    {
        const int32 LineNo = int32(I) + 1;
        const FString Line = Lines[I].Trim();
        if (Line.IsEmpty() || Line.StartsWith(TEXT("//")) || Line.StartsWith(TEXT(";")))
            continue;
        if (Line.StartsWith(TEXT("Begin Object")))
        {
            // "Begin Object" is 12 characters long, so the header is everything after it.
            const FString Header = Line.Mid(12);
            const FString ClassName = HeaderValue(Header, TEXT("Class"));
            const FString ObjName = HeaderValue(Header, TEXT("Name"));
            UClass* Class = FindClass(ClassName);
            if (!Class)
                return Fail(FString::Printf(TEXT("line %d: unknown class \"%s\""), LineNo, *ClassName));
            // A nested block is created inside the innermost block still open, a top-level one in
            // Outer.
            UObject* ObjOuter = Stack.empty() ? Outer : Made[Stack.back()].Obj;
            if (!ObjName.IsEmpty() && FObjectTable::FindInOuter(ObjOuter, FName(ObjName)))
                return Fail(FString::Printf(TEXT("line %d: the name %s is taken in %s"), LineNo, *ObjName,
                                            *ObjOuter->GetPathName()));
            UObject* Obj =
                StaticConstructObject(Class, ObjOuter, ObjName.IsEmpty() ? FName() : FName(ObjName));
            if (!Obj)
                return Fail(FString::Printf(TEXT("line %d: cannot make a %s"), LineNo, *ClassName));
            if (Stack.empty())
                TopLevel.push_back(Obj);
            Made.push_back(FTextObject{Obj, {}});
            Stack.push_back(Made.size() - 1);
            BeginLines.push_back(LineNo);
            continue;
        }
        if (Line.Equals(TEXT("End Object")))
        {
            if (Stack.empty())
                return Fail(FString::Printf(TEXT("line %d: End Object without Begin Object"), LineNo));
            Stack.pop_back();
            BeginLines.pop_back();
            continue;
        }
        if (Stack.empty())
            return Fail(
                FString::Printf(TEXT("line %d: property line outside an object: \"%s\""), LineNo, *Line));
        // Only stored for now, since the value may name an object that appears further down in the
        // text.
        Made[Stack.back()].Lines.push_back(FPendingLine{LineNo, Line});
    }
    if (!Stack.empty())
        return Fail(FString::Printf(TEXT("line %d: Begin Object without End Object"), BeginLines.back()));

    // Second pass: the values, with every object of the text in place.
    const UObject* Scope = nullptr; // the object whose lines are being read
    const FResolver Resolve = [&](UClass* Class, const FString& Path) -> UObject*
    {
        // A bare name means an object of this text first: the nearest one,
        // inside the line's object or an object around it, then one at any
        // depth. A same-named object elsewhere in memory, or inside another
        // object of the text, must not take its place.
        const FName Wanted(*Path, FNAME_Find);
        if (!Wanted.IsNone())
        {
            // Walks from the line's own object outwards and stops before Outer. If A and B each
            // contain a Mesh, a line in B that names Mesh gets B's own.
            for (const UObject* Within = Scope; Within && Within != Outer; Within = Within->GetOuter())
                if (UObject* Obj = FObjectTable::FindInOuter(Within, Wanted); Obj && (!Class || Obj->IsA(Class)))
                    return Obj;
            for (const FTextObject& T : Made)
                if (T.Obj->GetFName() == Wanted && (!Class || T.Obj->IsA(Class)))
                    return T.Obj;
        }
        if (UObject* Obj = StaticFindObject(Class, Outer, Path))
            return Obj;
        return ResolveInMemoryOrLoad(Class, Path);
    };
    for (FTextObject& T : Made)
        for (const FPendingLine& L : T.Lines)
        {
            // Must be set before ApplyLine, because Resolve reads it by reference to know where
            // the search begins.
            Scope = T.Obj;
            FString Error;
            if (!ApplyLine(T.Obj, L, Resolve, Error))
                return Fail(Error);
        }
    // Run only once all lines are applied, so an object's PostLoad can rely on the values of the
    // other objects in the text.
    for (FTextObject& T : Made)
        T.Obj->PostLoad();
    OutObjects.insert(OutObjects.end(), TopLevel.begin(), TopLevel.end());
    return true;
}

// Sets one property from text and reports the change to the object with PostEditChange. When the
// text does not read, the old value is put back and PostEditChange is not called.
bool appEditProperty(UObject* Obj, const FString& PropertyName, const FString& ValueText, FString& OutError)
{
    if (!Obj)
    {
        OutError = TEXT("no object to edit");
        return false;
    }
    FProperty* Prop = Obj->GetClass()->FindProperty(PropertyName);
    if (!Prop)
    {
        OutError = FString::Printf(TEXT("%s has no property %s"), *Obj->GetFullName(), *PropertyName);
        return false;
    }
    void* Value = Prop->ContainerPtrToValuePtr(FProperty::ContainerOf(*Prop, Obj));
    // A text that does not read may have changed part of the value: put the old one back.
    const FString Old = ExportValue(*Prop, Value);
    if (!ImportPropertyValue(*Prop, Value, ValueText, OutError))
    {
        // A separate string, so that restoring the value cannot overwrite the reason for the
        // failure in OutError.
        FString Ignored;
        ImportPropertyValue(*Prop, Value, Old, Ignored);
        OutError = FString::Printf(TEXT("%s.%s: %s"), *Obj->GetName(), *PropertyName, *OutError);
        return false;
    }
    Obj->PostEditChange(Prop);
    return true;
}
