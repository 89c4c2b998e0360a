/*
 * Runs files through UFactory::StaticImportObject and checks what reaches a factory, then checks
 * extension parsing and the editor message sink. The test factory stores the text, type string or
 * bytes it was handed in the object it makes, so a test reads back from that object what the
 * import passed on. The factory's bText flag decides which of its two create methods gets the
 * file. Tests that construct objects call UObject::StaticInitClasses first.
 */
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/Factory.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
class UEditorTestThing : public UObject
{
    DECLARE_CLASS(UEditorTestThing, UObject, CLASS_None, EditorTests)

public:
    FString Text;
    TArray<uint8> Bytes;
    FString Type;
};

// Makes a thing from a text or binary file; "fail" in the text makes nothing.
class UEditorTestThingFactory : public UFactory
{
    DECLARE_CLASS(UEditorTestThingFactory, UFactory, CLASS_None, EditorTests)

public:
    UEditorTestThingFactory()
    {
        SupportedClass = UEditorTestThing::StaticClass();
        // The part before the semicolon is what HandlesExtension compares; the rest is a label.
        Formats = {FString(u"thg;Thing"), FString(u"tx;Text thing")};
        bEditorImport = true;
        bText = true;
    }
    UObject* CreateFromText(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags, UObject*,
                            const TCHAR* InType, const TCHAR* Buffer, const TCHAR* BufferEnd) override
    {
        // Buffer and BufferEnd are a half-open range, so the length comes from the pointers and
        // not from a terminator.
        const FString Text(std::u16string(Buffer, BufferEnd));
        if (Text.InStr(FString(u"fail")) >= 0)
            return nullptr;
        UEditorTestThing* Thing = ConstructObject<UEditorTestThing>(Class, InParent, Name, Flags);
        Thing->Text = Text;
        Thing->Type = FString(InType);
        return Thing;
    }
    UObject* CreateFromBinary(UClass* Class, UObject* InParent, FName Name, EObjectFlags Flags, UObject*,
                              const TCHAR*, const uint8* Buffer, const uint8* BufferEnd) override
    {
        UEditorTestThing* Thing = ConstructObject<UEditorTestThing>(Class, InParent, Name, Flags);
        // A range copy keeps zero bytes, which the 01 00 FF file relies on.
        Thing->Bytes.assign(Buffer, BufferEnd);
        return Thing;
    }
};
} // namespace

IMPLEMENT_CLASS(UEditorTestThing)
IMPLEMENT_CLASS(UEditorTestThingFactory)

namespace
{
TEST(EditorFactory, FormatsMatchAnExtensionByItsFirstCharacters)
{
    UObject::StaticInitClasses();
    UEditorTestThingFactory* F = ConstructObject<UEditorTestThingFactory>();
    // An extension matches when it is a prefix of a listed one, ignoring case: "t" begins both
    // "thg" and "tx", and the empty string begins anything. "txt" is longer than "tx" and "btx"
    // holds it only at the end, so both fail.
    for (const char16_t* Yes : {u"thg", u"THG", u"t", u"th", u"tx", u""})
        EXPECT_TRUE(F->HandlesExtension(FString(Yes))) << FString(Yes).ToUtf8();
    for (const char16_t* No : {u"thgx", u"txt", u"btx"})
        EXPECT_FALSE(F->HandlesExtension(FString(No))) << FString(No).ToUtf8();
}

TEST(EditorFactory, ExtensionIsTheTextAfterTheLastDotOfTheName)
{
    const std::pair<const char16_t*, const char16_t*> Cases[] = {
        {u"a\\b\\c.btx", u"btx"}, {u"c.tar.gz", u"gz"}, {u"noext", u""},
        {u"dir.d\\file", u""},    {u"dir.d/file", u""}, {u"x.", u""}};
    for (const auto& [Name, Extension] : Cases)
        EXPECT_EQ(appGetFileExtension(FString(Name)).Str(), Extension) << FString(Name).ToUtf8();
}

TEST(EditorFactory, ImportReadsTheFileAsTextOrBytes)
{
    UObject::StaticInitClasses();
    const FTestScratchDir Scratch;
    const std::filesystem::path& Dir = Scratch.Path;
    // The literal is split because a hex escape swallows the hex digits after it, and c, a and f
    // are all hex digits. The three-byte mark must vanish and C3 A9 become one character.
    std::ofstream(Dir / "one.thg", std::ios::binary) << "\xEF\xBB\xBF"
                                                        "caf\xC3\xA9";
    std::ofstream(Dir / "two.thg", std::ios::binary) << "fail";
    // The explicit length of 3 is needed: without it the string would end at the zero byte.
    std::ofstream(Dir / "three.thg", std::ios::binary) << std::string("\x01\x00\xFF", 3);
    const auto PathOf = [&](const char* Name) { return FString::FromUtf8((Dir / Name).string()); };

    UEditorTestThingFactory* F = ConstructObject<UEditorTestThingFactory>();
    UObject* Outer = GetTransientPackage();
    auto* One = Cast<UEditorTestThing>(UFactory::StaticImportObject(
        UEditorTestThing::StaticClass(), Outer, FName(u"One"), RF_Public, PathOf("one.thg"), nullptr, F));
    ASSERT_NE(One, nullptr);
    EXPECT_EQ(One->Text.Str(), u"caf\u00E9");
    EXPECT_EQ(One->Type.Str(), u"thg");
    EXPECT_EQ(One->GetName(), FString(u"One"));
    EXPECT_EQ(UFactory::StaticImportObject(UEditorTestThing::StaticClass(), Outer, FName(u"Two"), RF_Public,
                                           PathOf("two.thg"), nullptr, F),
              nullptr);
    EXPECT_EQ(UFactory::StaticImportObject(UEditorTestThing::StaticClass(), Outer, FName(u"Gone"), RF_Public,
                                           PathOf("missing.thg"), nullptr, F),
              nullptr);
    // The file imported a moment ago; only the factory is left out here.
    EXPECT_EQ(UFactory::StaticImportObject(UEditorTestThing::StaticClass(), Outer, FName(u"None"), RF_Public,
                                           PathOf("one.thg"), nullptr, nullptr),
              nullptr);

    // The same factory now gets its data through CreateFromBinary.
    F->bText = false;
    auto* Three = Cast<UEditorTestThing>(UFactory::StaticImportObject(
        UEditorTestThing::StaticClass(), Outer, FName(u"Three"), RF_Public, PathOf("three.thg"), nullptr, F));
    ASSERT_NE(Three, nullptr);
    EXPECT_EQ(Three->Bytes, (TArray<uint8>{1, 0, 0xFF}));
}

TEST(EditorMessage, GoesToTheSinkWithoutTrailingLineEnds)
{
    TArray<FString> Got;
    appSetEditorMessageSink([&](const FString& Text) { Got.push_back(Text); });
    appEditorMessage(FString(u"cannot open x\n"));
    // The sink holds a reference to the local Got, so it must be removed before the test returns.
    appSetEditorMessageSink(nullptr);
    EXPECT_EQ(Got, (TArray<FString>{FString(u"cannot open x")}));
}
} // namespace
