#pragma once
// The option lists of the optional-settings dialog, one row each: where the list sits, the
// field of the working copies it edits, the items it offers and the rule that follows a
// choice. The rows stand in the order in which the dialog shows the working copies, so a
// rule that depends on an earlier list finds it settled.
//
// Every item carries the value it stores. Showing a field selects the first item with the
// field's value, item 0 when none has it, nothing in an empty list (the field then keeps its
// value); storing writes the chosen item's value. Fixed items are worth their position plus
// the row's base; the lists filled from the data carry the index they name.
#include <cstdint>
#include <string>
#include <vector>

#include "model/records/settings.h"

class OptEditor;

namespace OptTable {

inline constexpr int kListCount = 209;   // ComboBox1(0) .. ComboBox1(208)
inline constexpr int kTabCount = 16;
inline constexpr int kOuterFrame = -1;   // the tab of a list outside the tab control

// The frame inside a tab page that holds a list (the page itself for most lists).
enum class Container : uint8_t { Page, Frame2, BluetoothHandset, AM };

// The field of the working copies a list edits.
struct Field {
  // OptBit: one bit of an Option byte; a store changes that bit alone. ExFlag: one bit of an
  // Optional_Ex byte that the list shows, while its row's rule stores the whole byte.
  enum class Kind : uint8_t { None, OptI16, OptU8, OptPf, ExU8, OptBit, ExFlag, TaU8 };
  Kind kind = Kind::None;
  int16_t Option::*i16 = nullptr;
  uint8_t Option::*u8 = nullptr;
  uint8_t Optional_Ex::*ex = nullptr;
  uint8_t Talk_Alias::*ta = nullptr;
  int slot = 0;   // the pf slot, or the bit of OptBit and ExFlag

  int32_t Get(const Option& o, const Optional_Ex& x, const Talk_Alias& t) const;
  // Stores the value as the field's type holds it (a byte field keeps the low 8 bits, a bit
  // field the lowest bit).
  void Set(Option& o, Optional_Ex& x, Talk_Alias& t, int32_t v) const;
};
Field F(int16_t Option::*m);
Field F(uint8_t Option::*m);
Field F(uint8_t Optional_Ex::*m);
Field F(uint8_t Talk_Alias::*m);
Field Pf(int slot);   // programmable-key slot 0..19 of Option.pf
Field Bit(uint8_t Option::*m, int bit);
Field Flag(uint8_t Optional_Ex::*m, int bit);

// One fixed item, or a run of numbered items.
struct Item {
  enum class Kind : uint8_t { Text, Literal, Steps, Tenths };
  Kind kind = Kind::Text;
  int32_t text = 0;              // Text: the text number; Steps, Tenths: the suffix's (0: none)
  const char* literal = nullptr; // Literal: the text; Steps, Tenths: a suffix of its own
  int16_t from = 0, to = 0, step = 1;
};
Item T(int32_t n);                // language text n of section OTHER
Item L(const char* text);         // a text of its own, not translated
// k·step followed by text `suffix`, for k = from..to.
Item Steps(int16_t from, int16_t to, int16_t step, int32_t suffix);
// The same followed by a suffix of its own ("s", "min").
Item Steps(int16_t from, int16_t to, int16_t step, const char* suffix);
// k·step tenths with one decimal ("0.5", "1.0"), followed by `suffix`, for k = from..to.
Item Tenths(int16_t from, int16_t to, int16_t step, const char* suffix = nullptr);
Item Tenths(int16_t from, int16_t to, int16_t step, int32_t suffix);
// Literals "from" .. "to".
std::vector<Item> Digits(int from, int to);

// Where a list's items come from.
enum class Source : uint8_t {
  Fixed,           // the row's items
  Zones,           // the zones in use, each worth its index
  ZoneSelector,    // text 39006 (0), then the zones in use, each worth its number (index + 1)
  StartChannels,   // "VFO" (0), then the member channels of the zone chosen in the list
                   // before, each worth its member position; built by the show step and
                   // by a zone choice
  RoamZones,       // the roaming zones in use, each worth its index
  AutoRepOffsets,  // text 39006 (0), then the auto-repeater offsets set, each worth its
                   // number; a stored value is shown by its offset text
  AmChannels,      // the numbers of the air-band channels in use, each worth its index
  FmChannels,      // the numbers of the FM broadcast channels in use, each worth its index
  FmFunction,      // off/on, or the four AM/FM choices with feature switch 10 at 1
  Language,        // by the edition
  KeyShort,        // the key function lists
  KeyExtended,
  KeyReduced,
  KeyLong,
};

// A rule run after a list stored its choice (and after the show step showed it).
using Hook = void (*)(OptEditor& e, int index);

struct Row {
  int16_t index = 0;
  const char* tag = nullptr;     // quick-help key; nullptr: none
  int8_t tab = kOuterFrame;
  bool hidden = false;           // never visible (the list is still filled, shown, stored)
  Container container = Container::Page;
  Field field;                   // Kind::None: a list that binds nothing
  Source source = Source::Fixed;
  std::vector<Item> items;
  int32_t valueBase = 0;         // value of fixed item 0
  Hook rule = nullptr;           // after the store
  Hook afterShow = nullptr;      // once, in the show step, after this list was shown
  int32_t label = 0;             // the caption's text number; 0: LabelText(index)
  bool typed = false;            // a combo whose text can be typed
};

// All rows, in show order.
const std::vector<Row>& Rows();
// The row of list `index`; nullptr when the dialog has no such list.
const Row* Find(int index);
// The caption number of Label8(i): 30120 + i up to 79, 39020 + i up to 176, then
// 391000 + (i − 177).
int32_t LabelText(int index);
// The lists the tab step leaves to their own rules.
bool TabStepExempt(int index);

}  // namespace OptTable
