#pragma once
// The words the sibling models' field streams are written in: the fields and their forms, the
// section framing of the data files (gated codes, members), the list rules of the sibling
// readers and the readers of fields. A stream says `using namespace Sibling::StreamWords;` in
// its own unnamed namespace instead of naming each of them again.
#include "file/data_stream.h"
#include "file/stream_sections.h"
#include "import/sibling/sibling_readers.h"
#include "import/sibling/sibling_sections.h"
#include "model/stored_form.h"

namespace Sibling::StreamWords {

using Mod_FileVersion::Sections::GatedCode;
using Mod_FileVersion::Sections::Members;
using Mod_FileVersion::Sections::ReadGated;
using Mod_FileVersionFun::ReadFields;
using Mod_FileVersionFun::StreamError;
using Mod_FileVersionFun::StreamReader;
using Sibling::After;
using Sibling::ListRule;
using Sibling::ListSpec;
using Sibling::ReadList;
using Sibling::Shared::Number;
using StoredForm::Describe;
using StoredForm::Each;
using StoredForm::Field;
using StoredForm::kB;
using StoredForm::kI2;
using StoredForm::kS2;
using StoredForm::ScaledDecimal;
using StoredForm::Stream;
using StoredForm::UnsignedLE;
using StoredForm::ZeroEndedText;
using StoredForm::ZeroPaddedText;

}  // namespace Sibling::StreamWords
