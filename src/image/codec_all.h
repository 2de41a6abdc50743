#pragma once
// The whole codeplug into the image and back, record kind by record kind, in the radio's
// fixed order, and the adoption of the band the radio reported.

#include <cstdint>
#include <string>

namespace ModComm {

// Encode-all: every encoder runs even after one has failed; CommEncodeOK tells the result.
void SetCommDataByAll();
// Decode-all: each decoder does nothing once CommDecodeOK is false.
void GetAllFromCommData();
// Adopts the band of the radio just identified (RadioBandStr / RadioBandCode).
void GetModel();

// The band code and band text of the last identity reply.
extern int16_t RadioBandCode;
extern std::string RadioBandStr;

// Decode-all for a read: on any decoder failure the live data, model, version and band are
// put back as they were before, and false is returned (the message has been shown).
bool DecodeAllOrRestore();

}  // namespace ModComm
