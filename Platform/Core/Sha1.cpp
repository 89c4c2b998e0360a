/*
 * Computes a SHA-1 digest over input that may arrive in pieces of any size. Update hands whole
 * 64-byte blocks to Transform and keeps the remainder in Buffer, so Buffered is below 64 between
 * calls. Final sends its padding and length through Update as well, then writes out State and
 * resets the object.
 */
#include "Platform/Core/Sha1.h"

#include <cstring>

namespace
{
// N must be 1 to 31, since a shift by 32 is undefined; the callers pass 1, 5 and 30.
constexpr uint32 Rol(uint32 V, int N)
{
    return (V << N) | (V >> (32 - N));
}
} // namespace

void FSHA1::Reset()
{
    State[0] = 0x67452301;
    State[1] = 0xEFCDAB89;
    State[2] = 0x98BADCFE;
    State[3] = 0x10325476;
    State[4] = 0xC3D2E1F0;
    Length = 0;
    Buffered = 0;
}

void FSHA1::Transform(const uint8 Block[64])
{
    uint32 W[80];
    for (int I = 0; I < 16; ++I)
        W[I] = uint32(Block[4 * I]) << 24 | uint32(Block[4 * I + 1]) << 16 | uint32(Block[4 * I + 2]) << 8 |
               uint32(Block[4 * I + 3]);
    for (int I = 16; I < 80; ++I)
        W[I] = Rol(W[I - 3] ^ W[I - 8] ^ W[I - 14] ^ W[I - 16], 1);
    uint32 A = State[0], B = State[1], C = State[2], D = State[3], E = State[4];
    for (int I = 0; I < 80; ++I)
    {
        uint32 F, K;
        if (I < 20)
        {
            F = (B & C) | (~B & D);
            K = 0x5A827999;
        }
        else if (I < 40)
        {
            F = B ^ C ^ D;
            K = 0x6ED9EBA1;
        }
        else if (I < 60)
        {
            F = (B & C) | (B & D) | (C & D);
            K = 0x8F1BBCDC;
        }
        else
        {
            F = B ^ C ^ D;
            K = 0xCA62C1D6;
        }
        const uint32 T = Rol(A, 5) + F + E + K + W[I];
        E = D;
        D = C;
        C = Rol(B, 30);
        B = A;
        A = T;
    }
    State[0] += A;
    State[1] += B;
    State[2] += C;
    State[3] += D;
    State[4] += E;
}

void FSHA1::Update(const void* Data, size_t Size)
{
    const uint8* P = static_cast<const uint8*>(Data);
    Length += Size;
    if (Buffered > 0)
    {
        // Tops up the partial block first, because its bytes come before the new ones: with 60
        // held and 10 given, 4 complete the block and 6 are left.
        const size_t Take = Size < 64 - Buffered ? Size : 64 - Buffered;
        std::memcpy(Buffer + Buffered, P, Take);
        Buffered += Take;
        P += Take;
        Size -= Take;
        if (Buffered < 64)
            return;
        Transform(Buffer);
        Buffered = 0;
    }
    for (; Size >= 64; P += 64, Size -= 64)
        Transform(P);
    if (Size > 0)
        std::memcpy(Buffer, P, Size);
    Buffered = Size;
}

void FSHA1::Final(uint8 Out[20])
{
    // Taken before the padding, since Update adds the padding bytes to Length too.
    const uint64 Bits = Length * 8;
    const uint8 Pad = 0x80;
    const uint8 Zero = 0;
    Update(&Pad, 1);
    // Leaves exactly 8 bytes for the length. A 3-byte message gets 52 zeros; with 60 bytes
    // buffered the zeros run over into a further block.
    while (Buffered != 56)
        Update(&Zero, 1);
    uint8 LengthBytes[8];
    for (int I = 0; I < 8; ++I)
        LengthBytes[I] = uint8(Bits >> (56 - 8 * I));
    Update(LengthBytes, 8);
    for (int I = 0; I < 5; ++I)
    {
        Out[4 * I] = uint8(State[I] >> 24);
        Out[4 * I + 1] = uint8(State[I] >> 16);
        Out[4 * I + 2] = uint8(State[I] >> 8);
        Out[4 * I + 3] = uint8(State[I]);
    }
    Reset();
}

void FSHA1::HashBuffer(const void* Data, size_t Size, uint8 Out[20])
{
    FSHA1 Sha;
    Sha.Update(Data, Size);
    Sha.Final(Out);
}
