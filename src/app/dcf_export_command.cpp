/*
 * Runs the .dcf export in two steps, preparing and then writing, and shows the notices of each;
 * the command asks for a path first.
 */
#include "app/dcf_export_command.h"

#include "import/r610hb/dcf_export.h"
#include "model/lang.h"
#include "model/notice.h"
#include "platform/ui.h"
#include "platform/ui_show.h"

namespace modexportdcf {

bool ExportDcfFile(const std::string& path) {
  const DcfExport e = PrepareDcfExport();
  UI::Show(e.notices);
  if (!e.built) return false;
  // An empty question skips the box; any answer but Yes returns before the write.
  if (!e.question.empty() && UI::MsgBox(e.question, UI::Buttons::YesNo, UI::Icon::Warning) != UI::Answer::Yes)
    return false;
  Notices written;
  const bool ok = WriteDcfExport(e, path, written);
  UI::Show(written);
  return ok;
}

bool ExportCommand() {
  UI::FileDialog d;
  d.save = true;
  d.filter = ModFunLang::GetLangText(99121, "OTHER") + " (*.dcf *.DCF)|*.dcf;*.DCF";
  const auto path = UI::Current().ChooseFile(d);
  if (!path || path->empty()) return false;
  return ExportDcfFile(*path);
}

}  // namespace modexportdcf
