#include "platform/crc32.hpp"

#include <array>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZARVELLA_CRC_X86 1
#endif
#if defined(__ARM_FEATURE_CRC32)
#include <arm_acle.h>
#define ZARVELLA_CRC_ARM 1
#endif

namespace zarvella {

namespace {

using Tables = std::array<std::array<uint32_t, 256>, 8>;

constexpr Tables makeTables() {
  Tables tables{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    tables[0][i] = c;
  }
  for (size_t t = 1; t < 8; ++t) {
    for (uint32_t i = 0; i < 256; ++i) {
      tables[t][i] = (tables[t - 1][i] >> 8) ^ tables[0][tables[t - 1][i] & 0xff];
    }
  }
  return tables;
}

constexpr Tables kTables = makeTables();

uint32_t load32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Eight bytes a step (slicing by eight).
uint32_t tableUpdate(const unsigned char* p, size_t left, uint32_t crc) {
  const Tables& t = kTables;
  while (left >= 8) {
    uint32_t low = crc ^ load32(p);
    uint32_t high = load32(p + 4);
    crc = t[7][low & 0xff] ^ t[6][(low >> 8) & 0xff] ^ t[5][(low >> 16) & 0xff] ^ t[4][low >> 24] ^
          t[3][high & 0xff] ^ t[2][(high >> 8) & 0xff] ^ t[1][(high >> 16) & 0xff] ^
          t[0][high >> 24];
    p += 8;
    left -= 8;
  }
  while (left-- > 0) crc = t[0][(crc ^ *p++) & 0xffu] ^ (crc >> 8);
  return crc;
}

#if ZARVELLA_CRC_X86
#define ZARVELLA_FOLDING __attribute__((target("pclmul,sse4.1")))

ZARVELLA_FOLDING inline __m128i load(const unsigned char* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// One lane carried 128 bits (or more, by K) on and added to the next.
ZARVELLA_FOLDING inline __m128i fold(__m128i lane, __m128i k, __m128i next) {
  __m128i low = _mm_clmulepi64_si128(lane, k, 0x00);
  __m128i high = _mm_clmulepi64_si128(lane, k, 0x11);
  return _mm_xor_si128(_mm_xor_si128(high, low), next);
}

// Folding with carry-less multiplication (Gopal et al., "Fast CRC computation for generic
// polynomials using PCLMULQDQ", Intel, 2009), constants of the bit-reflected IEEE polynomial:
// four lanes of 16 bytes folded 64 bytes a step, then into one lane, then reduced to 32 bits by
// Barrett's method. Takes a whole number of 16-byte blocks, at least four.
ZARVELLA_FOLDING uint32_t foldBlocks(const unsigned char* p, size_t size, uint32_t crc) {
  const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
  const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
  const __m128i k5 = _mm_set_epi64x(0, 0x0163cd6124);
  const __m128i barrett = _mm_set_epi64x(0x01f7011641, 0x01db710641);
  const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
  __m128i x1 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(int(crc)));
  __m128i x2 = load(p + 16);
  __m128i x3 = load(p + 32);
  __m128i x4 = load(p + 48);
  p += 64;
  size -= 64;
  while (size >= 64) {
    x1 = fold(x1, k1k2, load(p));
    x2 = fold(x2, k1k2, load(p + 16));
    x3 = fold(x3, k1k2, load(p + 32));
    x4 = fold(x4, k1k2, load(p + 48));
    p += 64;
    size -= 64;
  }
  x1 = fold(x1, k3k4, x2);
  x1 = fold(x1, k3k4, x3);
  x1 = fold(x1, k3k4, x4);
  while (size >= 16) {
    x1 = fold(x1, k3k4, load(p));
    p += 16;
    size -= 16;
  }

  // 128 bits to 64, then to 32 bits and the Barrett reduction.
  __m128i x2b = _mm_clmulepi64_si128(x1, k3k4, 0x10);
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2b);
  __m128i shifted = _mm_srli_si128(x1, 4);
  x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), k5, 0x00), shifted);
  __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), barrett, 0x10);
  t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), barrett, 0x00);
  x1 = _mm_xor_si128(x1, t);
  return uint32_t(_mm_extract_epi32(x1, 1));
}

uint32_t foldedUpdate(const unsigned char* p, size_t size, uint32_t crc) {
  if (size < 64) return tableUpdate(p, size, crc);
  size_t blocks = size & ~size_t(15);
  crc = foldBlocks(p, blocks, crc);
  return tableUpdate(p + blocks, size - blocks, crc);
}

bool hasFolding() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
}
#endif

#if ZARVELLA_CRC_ARM
uint32_t armUpdate(const unsigned char* p, size_t size, uint32_t crc) {
  while (size >= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    crc = __crc32d(crc, word);
    p += 8;
    size -= 8;
  }
  while (size-- > 0) crc = __crc32b(crc, *p++);
  return crc;
}
#endif

// The processor's own instructions where it has them: on ARMv8 where the build targets them, on
// x86 where the processor reports them when the game starts.
Crc32::Kernel choose() {
#if ZARVELLA_CRC_ARM
  return {"armv8-crc32", armUpdate};
#elif ZARVELLA_CRC_X86
  if (hasFolding()) return {"pclmulqdq", foldedUpdate};
#endif
  return {"table", tableUpdate};
}

}  // namespace

std::vector<Crc32::Kernel> Crc32::available() {
  std::vector<Kernel> kernels{{"table", tableUpdate}};
#if ZARVELLA_CRC_X86
  if (hasFolding()) kernels.push_back({"pclmulqdq", foldedUpdate});
#endif
#if ZARVELLA_CRC_ARM
  kernels.push_back({"armv8-crc32", armUpdate});
#endif
  return kernels;
}

const Crc32::Kernel& Crc32::chosen() {
  static const Kernel kernel = choose();
  return kernel;
}

uint32_t Crc32::of(std::string_view bytes, uint32_t crc) {
  static const auto update = chosen().update;
  return ~update(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), ~crc);
}

}  // namespace zarvella
