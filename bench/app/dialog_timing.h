#pragma once
// Times a dialog of the desktop program: created on the live data, shown and painted
// offscreen, ten times; prints the best and the slowest in milliseconds.
#include <QPixmap>
#include <algorithm>
#include <chrono>
#include <cstdio>

template <typename Dialog>
void TimeDialog(const char* what) {
  double best = 1e9, worst = 0;
  for (int k = 0; k < 10; ++k) {
    const auto t0 = std::chrono::steady_clock::now();
    {
      Dialog dlg;
      dlg.show();
      QPixmap p = dlg.grab();
      dlg.hide();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    best = std::min(best, ms);
    worst = std::max(worst, ms);
  }
  std::printf("%s created and painted: best %.1f ms, slowest %.1f ms\n", what, best, worst);
}
