#include "project/fill_list_box.h"

#include "common/do_events.h"
#include "common/msgbox.h"
#include "common/vb_error.h"
#include "project/project_reader.h"

namespace {
const QString kLoadTitle = QStringLiteral("Load");
} // namespace

bool FillListBox(Project& project, const std::function<void()>& yield) {
    try {
        ReadProjectMembers(project, yield ? yield : std::function<void()>(DoEvents));
    } catch (const VbError& e) {
        if (e.number() == ErrDialogCancelled)
            throw;
        MsgBox(LoadStyleErrorText(e), vbExclamation | vbOKOnly, QStringLiteral("FillListBox"));
        return false;
    }
    if (project.members.empty()) {
        MsgBox(QStringLiteral("No files found in this project file."), vbExclamation | vbOKOnly,
               kLoadTitle);
        return false;
    }
    if (project.errors > 0)
        MsgBox(QStringLiteral("There were ") + QString::number(project.errors) +
                   QStringLiteral(" error(s) found while loading this project (or file)!  See "
                                  "the project window for error description(s).  These files "
                                  "will not be processed."),
               vbExclamation | vbOKOnly, kLoadTitle);
    return true;
}
