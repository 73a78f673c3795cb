/* The terminal font file header and the description of a font to build; shared by the font
 * generator, the designer, the device window and the terminal runtime. Plain C layout: both
 * records are packed and, on a little-endian host, byte-identical to what the files carry. */
#ifndef QV_FONTFILE_H
#define QV_FONTFILE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define QV_FONT_ZERO = {}
extern "C" {
#else
#define QV_FONT_ZERO
#endif

#pragma pack(push, 1)

/* What the generator is asked to build. Zero-initialised ({}) it is a small one-byte font. */
typedef struct FONTINFO {
    int32_t kind QV_FONT_ZERO;      /* 0 one-byte, 1 two-byte, 2 one-byte plus two-byte ("1B+2B") */
    int32_t style QV_FONT_ZERO;     /* 0 normal, 1 bold, 2 italic, 3 bold italic */
    int32_t sizeIndex QV_FONT_ZERO; /* 0 small (16-pixel glyphs), 1 large (32-pixel glyphs) */
    int32_t strikeOut QV_FONT_ZERO; /* 1 strike-out */
    int32_t underline QV_FONT_ZERO; /* 1 underline */
    uint8_t charSet QV_FONT_ZERO;   /* Windows character set number */
    char faceName[35] QV_FONT_ZERO; /* NUL-terminated; at most 31 characters reach a header */
} FONTINFO;

/* The first 100 bytes of every .lft file; the glyph body follows at offset 100. */
typedef struct FONTFILEHEAD {
    uint8_t signature QV_FONT_ZERO;   /* 0x46 'F' */
    uint8_t version QV_FONT_ZERO;     /* 12 */
    uint8_t kind QV_FONT_ZERO;        /* as FONTINFO.kind */
    uint8_t fontId QV_FONT_ZERO;      /* 16 to 255 */
    uint16_t charCount QV_FONT_ZERO;  /* kind 0: 224; kinds 1, 2: entries in the code index */
    uint8_t glyphHeight QV_FONT_ZERO; /* rows per glyph: 16 or 32 */
    uint8_t glyphWidth QV_FONT_ZERO;  /* columns per full glyph */
    uint16_t fileLength QV_FONT_ZERO; /* low 16 bits of the file length; nobody reads it */
    uint8_t indexFlag QV_FONT_ZERO;   /* 1 when a code index follows the header */
    char faceName[32] QV_FONT_ZERO;   /* face the glyphs were rendered from, NUL-padded */
    uint8_t charSet QV_FONT_ZERO;
    uint8_t style QV_FONT_ZERO;
    uint8_t sizeIndex QV_FONT_ZERO;
    uint8_t effects QV_FONT_ZERO;         /* 1 strike-out, 2 underline, 3 both */
    char description[20] QV_FONT_ZERO;    /* NUL-terminated when shorter than 20 */
    uint8_t reserved[33] QV_FONT_ZERO;    /* zero */
} FONTFILEHEAD;

#pragma pack(pop)

#define QV_FONT_SIGNATURE 0x46
#define QV_FONT_VERSION 12
#define QV_FONT_HEAD_SIZE 100

#ifdef __cplusplus
}
#define QV_FONT_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define QV_FONT_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

QV_FONT_ASSERT(sizeof(FONTINFO) == 56, "FONTINFO is 56 bytes");
QV_FONT_ASSERT(offsetof(FONTINFO, charSet) == 20, "FONTINFO.charSet at 20");
QV_FONT_ASSERT(offsetof(FONTINFO, faceName) == 21, "FONTINFO.faceName at 21");

QV_FONT_ASSERT(sizeof(FONTFILEHEAD) == QV_FONT_HEAD_SIZE, "FONTFILEHEAD is 100 bytes");
QV_FONT_ASSERT(offsetof(FONTFILEHEAD, kind) == 2, "kind at 2");
QV_FONT_ASSERT(offsetof(FONTFILEHEAD, fontId) == 3, "fontId at 3");
QV_FONT_ASSERT(offsetof(FONTFILEHEAD, charCount) == 4, "charCount at 4");
QV_FONT_ASSERT(offsetof(FONTFILEHEAD, glyphHeight) == 6, "glyphHeight at 6");
QV_FONT_ASSERT(offsetof(FONTFILEHEAD, glyphWidth) == 7, "glyphWidth at 7");
QV_FONT_ASSERT(offsetof(FONTFILEHEAD, fileLength) == 8, "fileLength at 8");
QV_FONT_ASSERT(offsetof(FONTFILEHEAD, indexFlag) == 10, "indexFlag at 10");
QV_FONT_ASSERT(offsetof(FONTFILEHEAD, faceName) == 11, "faceName at 11");
QV_FONT_ASSERT(offsetof(FONTFILEHEAD, charSet) == 43, "charSet at 43");
QV_FONT_ASSERT(offsetof(FONTFILEHEAD, style) == 44, "style at 44");
QV_FONT_ASSERT(offsetof(FONTFILEHEAD, sizeIndex) == 45, "sizeIndex at 45");
QV_FONT_ASSERT(offsetof(FONTFILEHEAD, effects) == 46, "effects at 46");
QV_FONT_ASSERT(offsetof(FONTFILEHEAD, description) == 47, "description at 47");
QV_FONT_ASSERT(offsetof(FONTFILEHEAD, reserved) == 67, "reserved at 67");

#undef QV_FONT_ASSERT
#undef QV_FONT_ZERO

#endif /* QV_FONTFILE_H */
