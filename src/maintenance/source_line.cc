#include "maintenance/source_line.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zyl::maintenance {
namespace {

// No word holds a "/", so one that starts before the first "//" ends
// before it: the words can be looked for in the whole line.
bool StartsAt(std::string_view line, size_t at, std::string_view word) {
  if (line.size() - at < word.size()) return false;
  for (size_t k = 0; k < word.size(); ++k) {
    if (line[at + k] != word[k]) return false;
  }
  return true;
}

bool MayStartWord(char c) { return c == '/' || c == 'f' || c == 'p' || c == 'm'; }

// Looks at line[at]; false once the code has ended there.
bool Look(std::string_view line, size_t at, LineCode* out) {
  switch (line[at]) {
    case '/':
      if (StartsAt(line, at, kComment)) {
        out->code = line.substr(0, at);
        out->commented = true;
        return false;
      }
      break;
    case 'f':
      if (out->function == std::string_view::npos && StartsAt(line, at, kFunction)) {
        out->function = at;
      } else if (StartsAt(line, at, kByName)) {
        out->by_name = true;
      }
      break;
    case 'p':
      if (out->procedure == std::string_view::npos && StartsAt(line, at, kProcedure)) {
        out->procedure = at;
      }
      break;
    case 'm':
      if (StartsAt(line, at, kMethod)) out->method = true;
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

LineCode ReadCode(std::string_view line) {
  LineCode out;
  out.code = line;
  size_t at = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time: only the bytes a word can start with are
  // looked at, and most blocks hold none.
  const __m128i slash = _mm_set1_epi8('/');
  const __m128i f = _mm_set1_epi8('f');
  const __m128i p = _mm_set1_epi8('p');
  const __m128i m = _mm_set1_epi8('m');
  for (; line.size() - at >= 16; at += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at));
    const __m128i hits =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, slash), _mm_cmpeq_epi8(block, f)),
                     _mm_or_si128(_mm_cmpeq_epi8(block, p), _mm_cmpeq_epi8(block, m)));
    for (uint32_t mask = static_cast<uint32_t>(_mm_movemask_epi8(hits)); mask != 0;
         mask &= mask - 1) {
      if (!Look(line, at + static_cast<size_t>(__builtin_ctz(mask)), &out)) return out;
    }
  }
#endif
  for (; at < line.size(); ++at) {
    if (MayStartWord(line[at]) && !Look(line, at, &out)) return out;
  }
  return out;
}

size_t FindDefinitionWord(std::string_view text, size_t from) {
  auto starts_word = [&](size_t at) {
    return StartsAt(text, at, kFunction) || StartsAt(text, at, kProcedure);
  };
  size_t at = from;
#if defined(__SSE2__)
  // By the words' first two bytes, sixteen places at a time: "fu" and "pr"
  // are rare where "f" and "p" alone are not.
  const __m128i f = _mm_set1_epi8('f');
  const __m128i u = _mm_set1_epi8('u');
  const __m128i p = _mm_set1_epi8('p');
  const __m128i r = _mm_set1_epi8('r');
  for (; text.size() - at >= 17; at += 16) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at + 1));
    const __m128i hits =
        _mm_or_si128(_mm_and_si128(_mm_cmpeq_epi8(first, f), _mm_cmpeq_epi8(second, u)),
                     _mm_and_si128(_mm_cmpeq_epi8(first, p), _mm_cmpeq_epi8(second, r)));
    for (uint32_t mask = static_cast<uint32_t>(_mm_movemask_epi8(hits)); mask != 0;
         mask &= mask - 1) {
      const size_t hit = at + static_cast<size_t>(__builtin_ctz(mask));
      if (starts_word(hit)) return hit;
    }
  }
#endif
  for (; at < text.size(); ++at) {
    if (starts_word(at)) return at;
  }
  return std::string_view::npos;
}

}  // namespace zyl::maintenance
