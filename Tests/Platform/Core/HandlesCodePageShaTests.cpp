/*
 * Covers three small independent modules: a table that turns pointers into numeric handles,
 * conversion to and from code page 932, and SHA-1. The handle test follows one sequence of
 * registering, resolving and releasing, because the point is what an old handle does after its
 * slot is used again. The other two run tables, and each row is checked by two routes: text to
 * bytes and back, or a hash made in one call and again in pieces.
 */
#include "Platform/Core/CodePage.h"
#include "Platform/Core/Handles.h"
#include "Platform/Core/Sha1.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(HandlesTest, ResolveReleaseAndStaleness)
{
    int A = 1, B = 2;
    EXPECT_EQ(appRegisterHandle(nullptr), 0u);
    EXPECT_EQ(appResolveHandle(0), nullptr);
    const uint32 HA = appRegisterHandle(&A);
    const uint32 HB = appRegisterHandle(&B);
    // The same pointer registered twice gets two handles, and releasing one must not end the
    // other.
    const uint32 HA2 = appRegisterHandle(&A);
    EXPECT_NE(HA, 0u);
    EXPECT_NE(HA, HB);
    EXPECT_NE(HA, HA2);
    EXPECT_EQ(appResolveHandle(HA), &A);
    EXPECT_EQ(appResolveHandle(HB), &B);

    appReleaseHandle(HA);
    EXPECT_EQ(appResolveHandle(HA), nullptr);
    EXPECT_EQ(appResolveHandle(HA2), &A);
    appReleaseHandle(HA); // twice is harmless
    EXPECT_EQ(appResolveHandle(HB), &B);

    // Reuse the released slot many times: the old handle never comes back to life.
    for (int I = 0; I < 100; ++I)
    {
        const uint32 H = appRegisterHandle(&B);
        // A reused slot must give a different number, or the old handle would resolve to the new
        // object.
        EXPECT_NE(H, HA);
        EXPECT_EQ(appResolveHandle(HA), nullptr);
        appReleaseHandle(H);
    }
    EXPECT_EQ(appResolveHandle(0xFFFFFFFFu), nullptr);
    // The slot number fills the low HANDLE_SLOT_BITS bits, so flipping the next bit keeps the slot
    // and changes only the generation.
    EXPECT_EQ(appResolveHandle(HB ^ (1u << HANDLE_SLOT_BITS)), nullptr); // wrong generation
    // The table is shared by the whole process, so the handles still held are given back.
    appReleaseHandle(HB);
    appReleaseHandle(HA2);
}

TEST(CodePageTest, RoundTripAndReplacement)
{
    const struct
    {
        const TCHAR* Text;
        std::string Bytes;
    } Cases[] = {
        {u"同意する", "\x93\xaf\x88\xd3\x82\xb7\x82\xe9"},
        {u"ABC", "ABC"},
        {u"ｱ", "\xb1"},      // half-width katakana is one byte
        {u"～", "\x81\x60"}, // full-width tilde: CP932 differs from Shift-JIS here
        {u"", ""},
    };
    for (const auto& C : Cases)
    {
        EXPECT_EQ(appToCP932(C.Text), C.Bytes) << FString(C.Text).ToUtf8();
        EXPECT_EQ(appFromCP932(C.Bytes).Str(), std::u16string(C.Text)) << FString(C.Text).ToUtf8();
    }
    // Characters CP932 cannot hold, lone surrogates and pairs become one '?' each.
    EXPECT_EQ(appToCP932(u"a\x00e9"
                         "b"),
              "a?b");
    EXPECT_EQ(appToCP932(std::u16string(u"x\xD800y")), "x?y");
    // The pair is two UTF-16 units but one character, so it gives one '?' and not two.
    EXPECT_EQ(appToCP932(u"\U0001F600z"), "?z");
    // Bad bytes and a cut-off lead byte.
    EXPECT_EQ(appFromCP932("a\xA0"
                           "b")
                  .Str(),
              u"a?b");
    // 0x93 is the first half of a two-byte character, as in 93 AF, and here the second half never
    // comes.
    EXPECT_EQ(appFromCP932("a\x93").Str(), u"a?");
    // Longer than one conversion buffer.
    const std::u16string Long(3000, u'意');
    // 3000 characters at two bytes each make 6000 bytes, so a conversion done in chunks must not
    // split a character between two of them.
    EXPECT_EQ(appFromCP932(appToCP932(Long)).Str(), Long);
}

// Writes a digest as lower-case hex, high half of each byte first: 0xA9 becomes "a9". The array
// reference accepts exactly 20 bytes, so a buffer of another size does not compile.
std::string Hex(const uint8 (&D)[20])
{
    static const char* Digits = "0123456789abcdef";
    std::string S;
    for (uint8 B : D)
    {
        S += Digits[B >> 4];
        S += Digits[B & 15];
    }
    return S;
}

TEST(Sha1Test, StandardVectors)
{
    // The lengths matter: 56 bytes leave no room in a 64-byte block for the padding byte and the
    // 8-byte length, since 56 + 1 + 8 = 65, so a second block is needed.
    const struct
    {
        std::string Message;
        const char* Digest;
    } Cases[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmno"
         "pqrstnopqrstu",
         "a49b2446a02c645bf419f995b67091253a04a259"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const auto& C : Cases)
    {
        uint8 Out[20];
        FSHA1::HashBuffer(C.Message.data(), C.Message.size(), Out);
        EXPECT_EQ(Hex(Out), C.Digest) << C.Message.size() << " bytes";

        // The same in uneven pieces.
        FSHA1 Sha;
        size_t Pos = 0;
        // Pieces of 1, 4, 13, 40, 121 bytes and so on, the last one cut to what remains. For the
        // 112-byte message the fourth piece ends at 58, so the fifth crosses the block boundary at
        // 64. The empty message skips the loop, and Final alone must give its digest.
        for (size_t Piece = 1; Pos < C.Message.size(); Piece = Piece * 3 + 1)
        {
            const size_t N = std::min(Piece, C.Message.size() - Pos);
            Sha.Update(C.Message.data() + Pos, N);
            Pos += N;
        }
        uint8 Incremental[20];
        Sha.Final(Incremental);
        EXPECT_EQ(Hex(Incremental), C.Digest) << C.Message.size() << " bytes, incremental";
    }
}
} // namespace
