/*
 * Computes MD5 in plain code: of packs each UTF-16 unit as one byte into little-endian 32-bit
 * words, adds the MD5 end marker and the bit length, runs compress over each 64-byte block and
 * writes the four state words as hex.
 */
#include "Digest.h"

#include <QList>

#include <array>
#include <cstdint>

namespace {

constexpr std::array<std::uint32_t, 64> sines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr std::array<int, 16> shifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

constexpr std::uint32_t rotateLeft(std::uint32_t value, int bits)
{
    // Every entry of shifts lies between 4 and 23, so neither shift here reaches 32.
    return (value << bits) | (value >> (32 - bits));
}

// One MD5 compression step over sixteen words.
void compress(std::array<std::uint32_t, 4> &state, const std::uint32_t *block)
{
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int word;
        switch (i / 16) {
        case 0:
            f = (b & c) | (~b & d);
            word = i;
            break;
        case 1:
            f = (b & d) | (c & ~d);
            word = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            word = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            word = (7 * i) % 16;
            break;
        }
        const std::uint32_t sum = a + f + sines[i] + block[word];
        a = d;
        d = c;
        c = b;
        // The rotation comes from the round's row of four shifts, cycling with i % 4.
        b += rotateLeft(sum, shifts[(i / 16) * 4 + i % 4]);
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

namespace Digest {

QString of(QStringView text)
{
    const qsizetype n = text.size();
    // Room for the text, one marker byte and the eight-byte length: 55 characters fit one block,
    // 56 need two.
    const qsizetype blocks = (n + 8) / 64 + 1;
    QList<std::uint32_t> words(16 * blocks, 0);
    for (qsizetype i = 0; i < n; ++i)
        words[i / 4] |= std::uint32_t(text[i].unicode()) << (8 * (i % 4));
    words[n / 4] |= std::uint32_t(128) << (8 * (n % 4));
    // Only the low 32 bits of the bit length are written; the word after it, the high half, stays
    // zero.
    words[16 * blocks - 2] = std::uint32_t(8 * n);

    // MD5's standard starting state.
    std::array<std::uint32_t, 4> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    for (qsizetype block = 0; block < blocks; ++block)
        compress(state, words.constData() + 16 * block);

    QString hex;
    hex.reserve(32);
    for (std::uint32_t word : state) {
        // Each state word is written low byte first, as MD5 output is.
        for (int byte = 0; byte < 4; ++byte)
            hex += QStringLiteral("%1").arg((word >> (8 * byte)) & 0xff, 2, 16, QLatin1Char('0'));
    }
    return hex;
}

} // namespace Digest
