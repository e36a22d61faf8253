// The project-file reader: a project file (and, after its first NUL byte, the text of the form
// and user-control files it may name as Form1.frm and UserControl1.ctl) read as opening reads it.
#include "fuzz_support.h"

#include "common/vb_error.h"
#include "project/project_reader.h"

#include <QFile>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = InputBytes(data, size);
    const qsizetype split = input.indexOf('\0');
    const QByteArray projectBytes = split < 0 ? input : input.left(split);
    const QByteArray memberBytes = split < 0 ? QByteArray() : input.mid(split + 1);
    // The member file is written only when it differs from the last input's: most inputs change
    // the project file alone. The user control is a link to it, made once.
    static QByteArray lastMember;
    static bool started = false;
    if (!started || memberBytes != lastMember) {
        ScratchFile(QStringLiteral("Form1.frm"), memberBytes);
        lastMember = memberBytes;
    }
    if (!started) {
        QFile::link(ScratchFolder() + QStringLiteral("Form1.frm"),
                    ScratchFolder() + QStringLiteral("UserControl1.ctl"));
        started = true;
    }
    // The older format reads bare file names; the first byte chooses which kind is opened.
    const char* const names[] = {"Fuzz.vbp", "FUZZ.MAK", "Fuzz.txt"};
    const QString path =
        ScratchFile(QLatin1String(names[size > 0 ? data[0] % 3 : 0]), projectBytes);
    Project project = ProjectAt(path);
    try {
        ReadProjectMembers(project);
    } catch (const VbError&) {
        return 0; // a faulty project file is reported to the user: nothing more to see
    }
    if (project.errors < 0 || project.readOnly < 0 ||
        std::size_t(project.errors) > project.members.size())
        PropertyFailed("member counts out of range");
    for (const ProjectMember& member : project.members) {
        if (ProjectListLine(member).size() != 45)
            PropertyFailed("a list line is not 45 characters");
        QString folder = member.path;
        RemoveDotsFromPath(folder, project.ProjectPath);
    }
    (void)project.Files();
    return 0;
}
