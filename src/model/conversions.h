#pragma once
// Value conversions shared by the codec, the grids and the editors: radio texts and BCD
// frequencies in their byte forms, the frequency rules of the editors, list references in
// their radio forms, hexadecimal texts, DTMF and 5-tone code forms.
//
// The image functions work on a byte span that the caller cuts out of the radio memory
// image (or any other buffer); every access is kept inside the span.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/notice.h"
#include "platform/fixed_text.h"
#include "platform/utf.h"

namespace ModShowFreFun {

// ---- code pages ----------------------------------------------------------------------

// The ANSI code page of the system locale (ModMain::SysLCID).
int SystemCodePage();
// The code page of texts in the radio memory image: 936 unless the system is German or
// Russian, or of the older generation (major version below 6) and not Chinese; then the
// system's own ANSI code page.
int ImageCodePage();

// ---- cleaning of fixed-width text fields ---------------------------------------------

// Removes trailing spaces, then cuts before the first zero character. The views point into
// the argument (no copy).
std::string_view RTrimNulView(std::string_view text);
std::u16string_view RTrimNulView(std::u16string_view text);
std::string RTrimNul(std::string_view text);
std::u16string RTrimNul(std::u16string_view text);
template <std::size_t N>
std::string RTrimNul(const FixedText<N>& field) {
  return Utf::ToU8(RTrimNulView(field.raw()));
}

// Whether the first `num` characters of a number (at most its cleaned length) are decimal
// digits: what the radio's encoders take of a call ID or a DTMF ID, and what a file holds.
bool DecimalDigits(std::u16string_view text, int num);

// The same with leading and trailing spaces removed before the cut.
std::string_view TrimNulView(std::string_view text);
std::u16string_view TrimNulView(std::u16string_view text);
std::string TrimNul(std::string_view text);
std::u16string TrimNul(std::u16string_view text);
template <std::size_t N>
std::string TrimNul(const FixedText<N>& field) {
  return Utf::ToU8(TrimNulView(field.raw()));
}

// ---- image texts ---------------------------------------------------------------------

// Text of a fixed-width field of `width` bytes: the bytes up to the first 0x00 or 0xFF,
// converted by the image code page, cleaned, followed by one zero character (the end mark
// the record fields keep). Bytes beyond the span read as 0x00.
std::string GetStrFromBytes(std::span<const uint8_t> field, int width);
// Writes exactly `width` bytes (at most the span's size): the text in the image code page,
// cut at the last whole character that fits, then 0x00 bytes.
void SetBytesByStr(std::span<uint8_t> field, std::string_view text, int width);
void SetBytesByStr(std::span<uint8_t> field, std::u16string_view text, int width);

// Variable-length text: reads at most `maxWidth` bytes up to the first 0x00 or 0xFF; `text`
// receives the cleaned text followed by one zero character. Returns the number of bytes
// consumed: the end mark's position + 1, or maxWidth (or the span's size, when smaller)
// when there is no end mark.
int GetVarStrFromBytes(std::string& text, std::span<const uint8_t> bytes, int maxWidth);
// Writes the text's bytes in the image code page, at most maxWidth of them (cut at a whole
// character, never beyond the span), with no fill and no end mark. Returns the count written.
int SetBytesByVarStr(std::span<uint8_t> dest, std::string_view text, int maxWidth);

// ---- BCD frequencies -----------------------------------------------------------------

// A frequency in MHz as eight decimal digits in units of 10 Hz ("14501250").
std::string FreToBcdStr(double fre);
std::string AmFreToBcdStr(double fre);
// An FM broadcast frequency in MHz as six decimal digits in units of 10 kHz ("008810").
std::string FmFreToBcdStr(double fre);

// Stores a digit text as packed BCD: byte i = digits 2i and 2i+1 read as a hexadecimal byte.
// Writes digits.size() / 2 bytes, at most the span's size; a character that is not a
// hexadecimal digit counts as 0.
void SetBcdBytes(std::span<uint8_t> dest, std::string_view digits);
// The bytes as hexadecimal text, two uppercase digits per byte, lowest address first.
std::string GetBcdText(std::span<const uint8_t> bytes);
// Channel/AM frequency from 4 BCD bytes (nullopt when a nibble is above 9 or the span is short).
std::optional<double> BcdBytesToFre(std::span<const uint8_t> bytes);
// FM frequency from 3 BCD bytes.
std::optional<double> FmBcdBytesToFre(std::span<const uint8_t> bytes);
// The encoders' shorthands: FreToBcdStr / FmFreToBcdStr stored with SetBcdBytes. A value
// outside what the digits can hold is clamped to 0 .. all nines.
void SetBcdByFre(std::span<uint8_t> dest, double fre);
void SetBcdByFmFre(std::span<uint8_t> dest, double fre);

// 16-bit value from two image bytes, high * 256 + low; the default when bit 7 of high is set.
int GetIntFromBytes(uint8_t low, uint8_t high, int def);

// ---- frequency rules -----------------------------------------------------------------

bool IsFreInRange(double low, double high, double fre);
// The element nearest to fre (the first of equally near ones; element 0 when none is within
// 999 MHz). 0 for an empty list.
double GetNearestFre(std::span<const double> values, double fre);
// Snaps to the 50 Hz grid (moves by at most 20 Hz).
double RoundFre50Hz(double fre);
// Checks a channel frequency against the receive (rxFlag != 0) or transmit limits; see .cpp.
// A frequency outside them adds the range warning (text 2001, the accepted ranges on its
// second line) to `notes`, for the editor to show.
double CheckChFre(double fre, double old, int rxFlag, Notices& notes);
std::string CheckChFreText(std::string_view text, double old, int rxFlag, Notices& notes);
// FM and AM air-band ranges; a value outside adds the warning to `notes` and gives the nearer
// limit.
double LimitFmFre(double fre, Notices& notes);
double LimitAmFre(double fre, Notices& notes);
std::string GetFmFreText(std::string_view text, Notices& notes);
std::string GetAmFreText(std::string_view text, Notices& notes);
// n made a multiple of 10 toward zero.
int Floor10(int n);
// The text of the frequency-correction box: -1270..1270 in steps of 10.
std::string GetCorrectFreText(std::string_view text, double old);
// True when the text takes more than `limit` bytes in the system's ANSI code page.
bool IsStrTooLong(std::string_view text, int limit);

}  // namespace ModShowFreFun

namespace ModPubFun {

// The first n bytes of the text in the system's ANSI code page, as text; a double-byte
// character that does not fit whole is left out.
std::string LeftByteStr(std::string_view text, int n);

// ---- list references -----------------------------------------------------------------

// Writes a 1-based reference as 4 bytes little-endian (0-based, bit 7 of the top byte
// clear); FF FF FF FF when the index is not above 0 or above count. Writes nothing when the
// span holds fewer than 4 bytes.
void SetBytesByIndex32(std::span<uint8_t> dest, int32_t index, int32_t count);
int32_t IndexToDataWord(int index, int32_t noneValue);
int DataWordToIndex(int32_t value, int highest);
uint8_t IndexToDataByte(int index, int count);
int DataByteToIndex(uint8_t value, int highest);
int DataLongToIndex(int32_t value, int32_t highest);

uint8_t GetLowByte(int value);
int ByteToSigned(uint8_t b);

// ---- hexadecimal ---------------------------------------------------------------------

// Uppercase hexadecimal (eight digits two's complement for a negative value), left-filled
// with "0" to the width, or its last `width` digits.
std::string HexPad(int32_t value, int width);
std::string HexPadDbl(double value, int width);
std::string ByteHex2(uint8_t b);

// ---- flags and codes -----------------------------------------------------------------

uint8_t CheckToData(int value);
bool DataToCheck(int flag);
// Stored DTMF codes write "*" as "E" and "#" as "F".
std::string DtmfDataToShow(std::string_view data);
std::string DtmfShowToData(std::string_view shown);
// 5-tone codes: "E" repeats the tone before it.
std::string Compress5Tone(std::string_view code);
std::string Compress5ToneCode(std::string_view code);
std::string Expand5Tone(std::string_view code, int n);
bool IsSelfIDCode(std::string_view code, std::string_view ownId);

// The text after the last folder separator ("\" or "/"); the whole path when it holds none.
std::string GetFileName(std::string_view path);
// The text's value rounded half to even; the default for the empty text, a text that is not
// a number, or a value outside 32 bits.
int32_t StrToLongDef(std::string_view text, int32_t def);

}  // namespace ModPubFun
