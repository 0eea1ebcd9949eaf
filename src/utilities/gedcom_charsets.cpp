/*
 * Converts GEDCOM text to Windows-1252 bytes, character by character where the set calls for it.
 * GedcomCharSetOf turns the header's value into a set, which ToWindows1252 uses to pick a decoder;
 * the decoders append to one output string, with "?" in place of what cannot be kept. A UTF-16
 * file has to pass through Utf16AsUtf8 first, since no decoder here reads UTF-16. Nothing here
 * clears the `lost` flag, so it can gather losses over many calls.
 */
#include "utilities/gedcom_charsets.h"

#include <cstdint>

#include "common/fixed_text.h"
#include "platform/ansi.h"

namespace zodada {

namespace {

// Code page 437, bytes 128 to 255.
constexpr char16_t kIbmPc[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// ANSEL spacing characters from 0xA1 to 0xC8 (0 where the set has none).
constexpr char16_t kAnselSpacing[0xC9 - 0xA1] = {
    0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9, 0x00B7, 0x266D, 0x00AE, 0x00B1, 0x01A0,
    0x01AF, 0x02BC, 0,      0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA, 0x0131,
    0x00A3, 0x00F0, 0,      0x01A1, 0x01B0, 0,      0,      0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F,
    0x00BF, 0x00A1, 0x00DF, 0x20AC,
};

// ANSEL's combining marks stand before their letter; the letters Windows-1252 has with them.
struct Composition {
  // A row is searched by position: the index of the letter in `bases` is the index of the result
  // in `composed`, so both strings must keep the same length and order.
  unsigned char mark;
  const char* bases;
  const char* composed;  // Windows-1252 bytes, one per base
};
// Mark 0xE2 before "e" finds index 7 of its bases and so gives 0xE9, the e with an acute accent.
constexpr Composition kCompositions[] = {
    {0xE1, "AEIOUaeiou", "\xC0\xC8\xCC\xD2\xD9\xE0\xE8\xEC\xF2\xF9"},
    {0xE2, "AEIOUYaeiouy", "\xC1\xC9\xCD\xD3\xDA\xDD\xE1\xE9\xED\xF3\xFA\xFD"},
    {0xE3, "AEIOUaeiou", "\xC2\xCA\xCE\xD4\xDB\xE2\xEA\xEE\xF4\xFB"},
    {0xE4, "ANOano", "\xC3\xD1\xD5\xE3\xF1\xF5"},
    {0xE8, "AEIOUYaeiouy", "\xC4\xCB\xCF\xD6\xDC\x9F\xE4\xEB\xEF\xF6\xFC\xFF"},
    {0xE9, "SZsz", "\x8A\x8E\x9A\x9E"},
    {0xEA, "Aa", "\xC5\xE5"},
    {0xF0, "Cc", "\xC7\xE7"},
};

void PutCodePoint(std::string& out, char32_t cp, bool& lost) {
  const unsigned char b = UnicodeToAnsi(cp);
  // A "?" that stood in the text is no loss; one that replaces another character is.
  if (b == '?' && cp != U'?') lost = true;
  out += static_cast<char>(b);
}

void FromUtf8(std::string_view s, std::string& out, bool& lost) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // The lead byte gives the number of bytes that follow. 0x80 to 0xC1 begin no character: they
    // are continuation bytes, or leads that could only spell ASCII in two bytes.
    const int extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : -1;
    // Keeps the lead's payload bits; each following byte adds six. C3 A9 gives 3, then 3 * 64 +
    // 0x29 = 0xE9.
    char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : c & 0x1F;
    bool valid = extra > 0 && i + static_cast<size_t>(extra) < s.size() + 1 && extra <= 3;
    for (int k = 1; valid && k <= extra; ++k) {
      // The test above lets through a sequence that is one byte short, so this one keeps the read
      // inside the text.
      if (i + static_cast<size_t>(k) >= s.size()) {
        valid = false;
        break;
      }
      const unsigned char d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((d & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if (!valid) {
      // A byte that begins no character: it is lost, and reading goes on at the next byte.
      out += '?';
      lost = true;
      // Only the lead is skipped, so E2 41 gives "?" and then "A".
      ++i;
      continue;
    }
    PutCodePoint(out, cp, lost);
    i += static_cast<size_t>(extra) + 1;
  }
}

void FromAnsel(std::string_view s, std::string& out, bool& lost) {
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c >= 0xE0) {
      // A combining mark and the letter after it make one character.
      const unsigned char base = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : ' ';
      // "?" doubles as the sign for "not found", which works because no row composes to it.
      char composed = '?';
      for (const Composition& k : kCompositions) {
        if (k.mark != c) continue;
        for (size_t j = 0; k.bases[j] != '\0'; ++j)
          if (static_cast<unsigned char>(k.bases[j]) == base) composed = k.composed[j];
      }
      if (composed == '?') lost = true;
      out += composed;
      // The letter is consumed even when no composed form exists, so one "?" stands for the pair.
      // A second mark is not consumed: E2 E8 61 gives "?" and then 0xE4, the a with a diaeresis.
      if (i + 1 < s.size() && base < 0xE0) ++i;
    } else if (c >= 0xA1 && c <= 0xC8 && kAnselSpacing[c - 0xA1] != 0) {
      PutCodePoint(out, kAnselSpacing[c - 0xA1], lost);
    } else {
      out += '?';
      lost = true;
    }
  }
}

}  // namespace

// Case and surrounding blanks do not matter. UNICODE counts as UTF-8 because that is the form
// Utf16AsUtf8 leaves a UTF-16 file in.
GedcomCharSet GedcomCharSetOf(std::string_view value) {
  const std::string v = AsciiUpper(Trim(value));
  if (v == "UTF-8" || v == "UTF8" || v == "UNICODE") return GedcomCharSet::Utf8;
  if (v == "ANSEL") return GedcomCharSet::Ansel;
  if (v == "IBMPC" || v == "IBM PC" || v == "CP437") return GedcomCharSet::IbmPc;
  return GedcomCharSet::Bytes;
}

std::string ToWindows1252(std::string_view text, GedcomCharSet set, bool& lost) {
  std::string out;
  // Enough for each set, as no branch writes more bytes than it reads.
  out.reserve(text.size());
  switch (set) {
    case GedcomCharSet::Bytes: out.assign(text); break;
    case GedcomCharSet::Utf8: FromUtf8(text, out, lost); break;
    case GedcomCharSet::Ansel: FromAnsel(text, out, lost); break;
    case GedcomCharSet::IbmPc:
      for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) out += ch;
        else PutCodePoint(out, kIbmPc[c - 0x80], lost);
      }
      break;
  }
  return out;
}

bool Utf16AsUtf8(std::string_view bytes, std::string& utf8) {
  if (bytes.size() < 2) return false;
  const unsigned char b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
  const bool little = b0 == 0xFF && b1 == 0xFE, big = b0 == 0xFE && b1 == 0xFF;
  if (!little && !big) return false;
  // Reads the unit at byte `i` in the order the mark gave; callers must make sure that `i + 1` is
  // inside the bytes.
  auto unit = [&](size_t i) -> char32_t {
    const unsigned char lo = static_cast<unsigned char>(bytes[little ? i : i + 1]);
    const unsigned char hi = static_cast<unsigned char>(bytes[little ? i + 1 : i]);
    return static_cast<char32_t>(hi << 8 | lo);
  };
  std::string out = "\xEF\xBB\xBF";
  out.reserve(bytes.size());
  // Starts behind the byte-order mark; an odd byte at the end is dropped.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    char32_t cp = unit(i);
    if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of 2 keeps the
      // low half from being read again as a lone surrogate.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
      i += 2;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;
    }
    // The shortest form that holds the code point is written: U+20AC takes three bytes, E2 82 AC.
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | cp >> 6);
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | cp >> 12);
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | cp >> 18);
      out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  // The result is handed over only when complete, so `bytes` may even be a view of `utf8` itself.
  utf8.swap(out);
  return true;
}

}  // namespace zodada
