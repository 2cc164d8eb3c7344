/*
 * Fills the About dialog with the name of the running edition and the version, each supplied by a
 * bound function, and runs it over the owner.
 */
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "windows/shell/dialog.h"
#include "windows/shell/frame_texts.h"
#include "windows/shell/help.h"

namespace qv {

void AppShowAboutBox(HWND owner) {
    Dialog box(IDD_ABOUT);
    box.BindText(IDC_ABOUT_NAME,
                 [] { return std::string((SysIsKfEdition() ? text::kEditionName : text::kProgramName).wording); });
    box.BindText(IDC_ABOUT_VERSION, [] { return StrCat("Version ", text::kProgramVersion.wording); });
    box.Run(owner);
}

}  // namespace qv
