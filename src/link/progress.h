#pragma once
// The two-level progress of long operations on the UI thread (loading an older file layout,
// redrawing the big grids, list imports, contact unpacking): an upper bar counting phases and
// a lower bar counting the items of the current phase, both 0..100. The caller declares the
// phases, opens the window, and reports each finished item; the window closes itself after
// the last item of the last phase.
//
// Calling order: InitShow_Progress, one AddShow_Progress per phase, BeginShow_Progress, then
// Next_Show_Progress_Item per finished item; Next_Show_Progress_Index leaves a phase early,
// EndShow_Progress closes early.
//
// The window itself (Frm_ShowProgress) belongs to the desktop program: it installs a
// ProgressView, and everything a window shows is also kept here (ProgressCaption,
// ProgressBarValue) so that a window can be drawn from this state alone.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace Mod_Progress {

inline constexpr int kMaxPhases = 101;

// Item count of each declared phase (entries beyond ProgressPhaseCount are stale, as they
// are never cleared).
extern std::array<int32_t, kMaxPhases> ProgressPhaseItems;
extern int32_t ProgressPhaseCount;  // phases declared
extern int32_t ProgressPhase;       // current phase, from 0
extern int32_t ProgressItem;        // items reported in the current phase
extern bool ProgressShown;          // the window is on screen

// The shortest time between two repaints while items are counted: a bar still takes every
// whole-percent change, but the window is repainted at most this often, so a long run spends
// its time on the work rather than on drawing (20 repaints a second are smooth enough).
extern std::chrono::milliseconds MinRepaintInterval;

// What the window shows: the caption and the two bars (0 phases, 1 items).
extern std::string ProgressCaption;
extern std::array<int32_t, 2> ProgressBarValue;

// The window as the desktop program draws it.
class ProgressView {
 public:
  virtual ~ProgressView() = default;
  virtual void Show(const std::string& caption) = 0;  // load, both bars at 0, show modeless
  virtual void SetBar(int bar, int value) = 0;        // bar 0 phases, 1 items
  virtual void Close() = 0;
};
// Installs the window (nullptr: none; the state is kept all the same). Returns the previous.
ProgressView* InstallView(ProgressView* view);

// Phase, phase count and item back to 0. Does not touch the window.
void InitShow_Progress();
// Declares a phase of `count` items; a count of 0 or less is ignored. Returns false (and
// declares nothing) when all 101 phases are already declared.
bool AddShow_Progress(int32_t count);
// Shows the window with the caption, both bars at 0. The counters are not reset.
void BeginShow_Progress(const std::string& caption);
// One item of the current phase is done.
void Next_Show_Progress_Item();
// The current phase is done.
void Next_Show_Progress_Index();
// The current phase turns out to hold `count` items (a file's records, once the file was read,
// where the phase was declared with the most the list can hold): the lower bar then follows
// the items actually done. A count of 0 or less, or no current phase, changes nothing.
void SetPhaseItems(int32_t count);
// Closes the window when it is shown.
void EndShow_Progress();

// Internal steps, public for tests: level 0 a phase has begun, level 1 an item is done.
void ProgressUpdate(int level);
int32_t ClampValue(int32_t value, int32_t low, int32_t high);
// value * 100 / total rounded to the nearest integer (halves to even), clamped to 0..100.
int32_t Percent(double value, double total);

}  // namespace Mod_Progress
