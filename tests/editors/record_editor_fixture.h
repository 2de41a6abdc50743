#pragma once
// The row editors of the lists of one record, headless: the editor fixture with the texts of
// these editors numbered as well, and an editor opened as a grid double click opens it.
#include <memory>

#include "editor_fixture.h"
#include "editors/core/record_editors.h"
#include "lists/grid_labels.h"

namespace editors_test {

class RecordEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    std::ofstream f(root_ / "language" / "english.ini", std::ios::binary | std::ios::app);
    for (auto [a, b] : {std::pair{20400, 20411}, {20900, 20911}, {21300, 21351}, {21600, 21611}, {21700, 21700},
                        {21800, 21801}})
      for (int n = a; n <= b; ++n) f << n << "=" << n << "\n";
    f.close();
    Ini::ClearCache();
    Mod_Edit::ClearTextCache();
  }

  // The editor of a list kind on record `row`, its redraws recorded in `redrawn`.
  std::unique_ptr<ListEditorFrame> OpenEditor(int kind, int row) {
    Mod_Edit::CurRow[static_cast<std::size_t>(kind)] = row;
    auto e = RecordEditors::Make(kind);
    e->RedrawRow = [this](int k, int r) { redrawn.push_back(r + 10000 * k); };
    e->Form_Load();
    return e;
  }
  template <class Core>
  Core& As(std::unique_ptr<ListEditorFrame>& e) {
    return static_cast<Core&>(*e);
  }
  static const std::string& Box(const ListEditorFrame& e, int i) { return e.Text1[static_cast<std::size_t>(i)].text; }
};

}  // namespace editors_test
