// The platform kit: every operation the game calls below its own code.
//
// The game was written against a game-programming kit and three operating
// system calls; this header declares that surface and platform/ implements it
// over SDL2, SDL2_image, SDL2_mixer, SDL2_ttf and iconv.  Nothing in the game
// includes SDL: it talks to the machine only through these declarations.
//
// Conventions of the kit:
//   - Handles are small positive ints.  Creating a picture, font or sound
//     handle returns -1 on failure; drawing or playing handle -1 (or 0) does
//     nothing.  A handle that was deleted is refused from then on.
//   - Text is Shift-JIS (code page 932) byte strings; the kit converts to
//     UTF-8 only where it draws or measures.
//   - Colours are 0xRRGGBB values made with MakeColor.
//   - Every picture, sound and font file the kit loads by path is read through
//     the file layer's stream table (shell/stream_table.h), so that archives
//     can serve them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// ---------------------------------------------------------------------------
// Window, screen and frame
// ---------------------------------------------------------------------------

int EnableLogFile(int enabled);                 // 0: the kit writes no log file
int ChangeWindowMode(int windowed);             // 1: windowed
int SetScreenMode(int width, int height, int colorBits, int refreshRate);
int InitializeKit();                            // 0, or -1 on failure
int ShutdownKit();
int SelectDrawTarget(int target);               // -2: the back buffer
int SetWindowCaption(const char* shiftJisCaption);
int SetWindowIconResource(int resourceId);
int ClearBackBuffer();
int PresentBackBuffer();                        // 0, non-zero when the kit failed
int PumpWindowMessages();                       // 0, non-zero once the window is closed
int SnapshotKeyboard(char* keys256);            // 0, fills 256 bytes
int GetMillisecondCount();                      // milliseconds since start, wraps at 2^31

// Writes a line to the kit's log file when the log is switched on.
void WriteKitLog(const char* shiftJisText);

// ---------------------------------------------------------------------------
// The three operating-system calls the game makes
// ---------------------------------------------------------------------------

constexpr unsigned MB_OK = 0;
constexpr unsigned IDOK = 1;

void Sleep(unsigned milliseconds);
int MessageBoxA(void* owner, const char* shiftJisText, const char* shiftJisCaption, unsigned type);
// Registers a font file held in memory; the bytes are copied.  Returns a
// non-null registration, or null when the bytes are not a font.
void* AddFontMemResourceEx(const void* fontData, unsigned size, void* reserved, unsigned* fontCount);

// ---------------------------------------------------------------------------
// Pictures
// ---------------------------------------------------------------------------

constexpr int BLEND_NONE = 0;
constexpr int BLEND_ALPHA = 1;

int LoadPicture(const char* path, int notUse3D);
// Cuts one picture into columns x rows cells of cellWidth x cellHeight, left to
// right then top to bottom, and writes cellCount handles.  0, or -1.
int LoadPictureCells(const char* path, int cellCount, int columns, int rows, int cellWidth, int cellHeight,
                     int* handles, int notUse3D);
// transparent: 1 draws with the picture's alpha channel, 0 draws it opaque.
int DrawPicture(int x, int y, int handle, int transparent);
int GetPictureSize(int handle, int* width, int* height);
// BLEND_ALPHA with an alpha 0..255 stays in force for every later draw until
// BLEND_NONE is set again.
int SetBlendMode(int mode, int param);
// Multiplies every later picture and text draw, across frames, until set again.
int SetDrawTint(int red, int green, int blue);
unsigned MakeColor(int red, int green, int blue);
int DeleteKitHandle(int handle);                // pictures, fonts and sounds

// ---------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------

// size: the em height in pixels.  A face that no registered font carries
// falls back to the first registered font.  Returns a handle or -1.
int CreateFontToHandle(const char* faceName, int size, int thickness, int fontType, int charSet, int edgeSize,
                       int italic, int handle);
// printf-style format, then drawn.  Text that comes from data must not be
// passed as the format.
int DrawTextFormat(int x, int y, unsigned color, int fontHandle, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// Width in pixels of the first `length` bytes (-1: the whole string) exactly
// as DrawTextFormat draws them.
int MeasureTextWidth(const char* shiftJisText, int length, int fontHandle, int verticalFlag);

// ---------------------------------------------------------------------------
// Sound
// ---------------------------------------------------------------------------

constexpr int PLAY_ONCE = 1;     // plays once in the background
constexpr int PLAY_LOOPED = 3;

// bufferCount: how many times the sound may overlap itself.  -1 on failure.
int LoadSoundHandle(const char* path, int bufferCount, int unionHandle);
// fromTop 1 restarts the sound, 0 resumes it where it was stopped.
int PlaySoundHandle(int handle, int playType, int fromTop);
int StopSoundHandle(int handle);
int IsSoundHandlePlaying(int handle);           // 1 playing, 0 not, -1 bad handle
int SetSoundHandleVolume(int volume, int handle);   // 0 silent .. 255 full

// ---------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------

constexpr int MOUSE_LEFT = 1;
constexpr int MOUSE_RIGHT = 2;

int GetMouseButtons();                          // bit 0 left, bit 1 right
int GetMousePosition(int* x, int* y);           // 800 x 600 screen coordinates

// ---------------------------------------------------------------------------
// Handle manager (typed handles with a maximum count and a delete callback)
// ---------------------------------------------------------------------------

using KitHandleDeleter = int (*)(void* record);

// Returns a handle type (> 0), or -1.  Records are zeroed blocks of
// recordSize bytes, created with the handle and freed when it is deleted.
int KitHandle_CreateType(const char* name, int maxCount, std::size_t recordSize, KitHandleDeleter onDelete);
// Deletes every live handle of the type through its callback, then the type.
int KitHandle_ReleaseType(int type);
int KitHandle_Create(int type);                 // new handle, or -1 when the type is full
void* KitHandle_Get(int type, int handle);      // record, or null for a stale or foreign handle
int KitHandle_Delete(int handle);               // 0, or -1 for a stale handle
int KitHandle_Count(int type);

// ---------------------------------------------------------------------------
// Lock (a critical section)
// ---------------------------------------------------------------------------

struct KitLock;
KitLock* KitLock_Create();
void KitLock_Enter(KitLock* lock);
void KitLock_Leave(KitLock* lock);
void KitLock_Delete(KitLock* lock);

// ---------------------------------------------------------------------------
// Operating-system file access (read only)
//
// Paths are UTF-16 in the game's form: "\" or "/" separate components.  A
// component is found whatever its case when no exact match exists.
// ---------------------------------------------------------------------------

struct FileFindData;
struct KitFile;
struct KitFind;

KitFile* KitFile_OpenRead(const char16_t* path);
std::int64_t KitFile_Size(KitFile* file);
int KitFile_SetPosition(KitFile* file, std::int64_t position);     // 0, or -1
std::int64_t KitFile_Read(KitFile* file, void* buffer, std::int64_t bytes);   // bytes read
int KitFile_Close(KitFile* file);                                   // 0, or -1

KitFind* KitFile_FindFirst(const char16_t* pattern, FileFindData* out);     // null when nothing matches
int KitFile_FindNext(KitFind* find, FileFindData* out);            // 0, or -1 at the end
int KitFile_FindClose(KitFind* find);                              // 0, or -1

// The process's current directory in UTF-16 (cut to the buffer, terminated).
int KitGetCurrentDir(char16_t* buffer, std::size_t units);
int KitChangeDir(const char16_t* path);

// Seconds since 1970 as local year, month, day, hour, minute, second (the
// time fields of a listing); all zero when the time cannot be converted.
void KitToLocalTime(std::int64_t unixSeconds, int out[6]);

// ---------------------------------------------------------------------------
// Character codes
//
// Code pages use the kit's numbers: 932 Shift-JIS, 936 GB2312, 949 UHC,
// 950 Big5, 1200 UTF-16LE, 1201 UTF-16BE, 65001 UTF-8, 32766 UTF-32LE,
// 32767 UTF-32BE, 1252 Western.
// ---------------------------------------------------------------------------

constexpr int CODEPAGE_SHIFT_JIS = 932;
constexpr int CODEPAGE_UTF16LE = 1200;
constexpr int CODEPAGE_UTF16BE = 1201;
constexpr int CODEPAGE_UTF8 = 65001;
constexpr int CODEPAGE_UTF32LE = 32766;
constexpr int CODEPAGE_UTF32BE = 32767;

// Whole-string conversions; characters that cannot be converted are dropped.
std::string Kit_ConvertText(std::string_view bytes, int fromCodePage, int toCodePage);
std::string Kit_ShiftJisToUtf8(std::string_view shiftJis);
std::u16string Kit_ShiftJisToUtf16(std::string_view shiftJis);
std::string Kit_Utf16ToShiftJis(std::u16string_view text);
std::string Kit_Utf16ToUtf8(std::u16string_view text);
std::u16string Kit_Utf8ToUtf16(std::string_view text);

// The iconv name of a kit code page, or null for a code page the kit lacks.
const char* Kit_IconvName(int codePage);

// Character by character.  A character code is the code point in the UTF code
// pages and the character's bytes read as one big-endian number in the
// others (a Shift-JIS double-byte character is lead << 8 | trail).

// Bytes per code unit: 2 for UTF-16, 4 for UTF-32, else 1.
int Kit_CodePageUnitSize(int codePage);
// Bytes of the character whose first unit is at `firstUnit`, by the code
// page's lead-byte rules; never less than the unit size.
int Kit_CharByteLength(const unsigned char* firstUnit, int codePage);
// The code of the character held in `byteCount` bytes.  A malformed UTF-8
// sequence gives U+FFFD.
std::uint32_t Kit_DecodeChar(const unsigned char* bytes, int byteCount, int codePage);
// Writes the character's bytes (at most 8) and returns their count, or 0
// when the code has no form in the code page.
int Kit_EncodeChar(std::uint32_t code, int codePage, unsigned char* out);
// The code of the same character in another code page; 0 when it has none
// there.  Within one code page the code is returned unchanged.
std::uint32_t Kit_ConvertCharCode(std::uint32_t code, int fromCodePage, int toCodePage);
// Walks the bytes as the code page decodes them, up to the first zero unit
// or the last whole character, counting the characters and the known ones:
// for a multi-byte code page a character its table maps to Unicode, for a
// UTF code page a character below U+10000 that the Shift-JIS, GB2312, UHC or
// Big5 table holds.
void Kit_CountKnownChars(const unsigned char* bytes, std::size_t size, int codePage, std::size_t* characters,
                         std::size_t* known);

// ---------------------------------------------------------------------------
// The archive layer as the kit's start-up and the file layer reach it
// (implemented in archive/)
// ---------------------------------------------------------------------------

int ArchiveFs_Initialize();                     // 0, or -1 when already initialised
int ArchiveFs_Terminate();                      // 0, or -1 when not initialised
int ArchiveFs_UseKeyString(const char* keyString);   // null: the built-in default key
int StreamTable_Select();                       // fills the stream table with the archive-aware set
