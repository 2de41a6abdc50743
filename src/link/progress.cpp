#include "link/progress.h"

#include "platform/numfmt.h"
#include "platform/ui.h"

namespace Mod_Progress {

std::array<int32_t, kMaxPhases> ProgressPhaseItems{};
int32_t ProgressPhaseCount = 0;
int32_t ProgressPhase = 0;
int32_t ProgressItem = 0;
bool ProgressShown = false;
std::string ProgressCaption;
std::array<int32_t, 2> ProgressBarValue{};
std::chrono::milliseconds MinRepaintInterval{50};

namespace {

ProgressView* g_view = nullptr;
std::chrono::steady_clock::time_point g_lastRepaint{};

// Lets the window repaint unless it did so less than MinRepaintInterval ago.
void Repaint() {
  const auto now = std::chrono::steady_clock::now();
  if (now - g_lastRepaint < MinRepaintInterval) return;
  g_lastRepaint = now;
  UI::Yield();
}

bool InDeclaredPhase() { return ProgressPhase >= 0 && ProgressPhase < ProgressPhaseCount; }

// Sets a bar when its value changes; true when it changed.
bool SetBar(int bar, int32_t value) {
  if (ProgressBarValue[bar] == value) return false;
  ProgressBarValue[bar] = value;
  if (ProgressShown && g_view) g_view->SetBar(bar, value);
  return true;
}

}  // namespace

ProgressView* InstallView(ProgressView* view) {
  ProgressView* old = g_view;
  g_view = view;
  return old;
}

int32_t ClampValue(int32_t value, int32_t low, int32_t high) {
  if (value < low) return low;
  if (value <= high) return value;
  return high;
}

int32_t Percent(double value, double total) {
  if (!(total > 0)) return 0;
  const double p = NumFmt::RoundHalfEven(value * 100.0 / total);
  if (p < 0) return 0;
  if (p > 100) return 100;
  return static_cast<int32_t>(p);
}

void InitShow_Progress() {
  ProgressPhase = 0;
  ProgressPhaseCount = 0;
  ProgressItem = 0;
}

bool AddShow_Progress(int32_t count) {
  if (count <= 0) return true;
  // The table holds 101 phases; a further phase is refused rather than written past it.
  if (ProgressPhaseCount < 0 || ProgressPhaseCount >= kMaxPhases) return false;
  ProgressPhaseItems[ProgressPhaseCount] = count;
  ++ProgressPhaseCount;
  return true;
}

void BeginShow_Progress(const std::string& caption) {
  ProgressBarValue = {0, 0};
  ProgressCaption = caption;
  ProgressShown = true;
  // The window has just been drawn: the first repaint may come at once all the same.
  g_lastRepaint = std::chrono::steady_clock::now() - MinRepaintInterval;
  if (g_view) g_view->Show(caption);
}

void ProgressUpdate(int level) {
  if (level == 0) {
    if (ProgressPhaseCount > 0) SetBar(0, ClampValue(Percent(ProgressPhase, ProgressPhaseCount), 0, 100));
    ProgressItem = 0;
    ProgressUpdate(1);
  } else if (level == 1) {
    if (!InDeclaredPhase()) return;
    const int32_t items = ProgressPhaseItems[ProgressPhase];
    // At most one repaint per change of the lower bar keeps hundreds of thousands of items cheap.
    if (SetBar(1, ClampValue(Percent(ProgressItem, items), 0, 100)) && ProgressShown) Repaint();
  }
}

void Next_Show_Progress_Item() {
  ++ProgressItem;
  // Past the last phase only the count moves: nothing is left to show.
  if (!InDeclaredPhase()) return;
  if (ProgressItem < ProgressPhaseItems[ProgressPhase]) {
    ProgressUpdate(1);
  } else {
    Next_Show_Progress_Index();
  }
}

void Next_Show_Progress_Index() {
  if (ProgressPhase < ProgressPhaseCount) ++ProgressPhase;
  if (ProgressPhase < ProgressPhaseCount) {
    ProgressUpdate(0);
  } else {
    EndShow_Progress();
  }
}

void SetPhaseItems(int32_t count) {
  if (count <= 0 || !InDeclaredPhase()) return;
  ProgressPhaseItems[ProgressPhase] = count;
  if (ProgressItem >= count) {
    Next_Show_Progress_Index();
    return;
  }
  ProgressUpdate(1);
}

void EndShow_Progress() {
  if (!ProgressShown) return;
  ProgressShown = false;
  if (g_view) g_view->Close();
}

}  // namespace Mod_Progress
