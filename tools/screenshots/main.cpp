// Takes the README's screenshots: opens every window of Lexicant on the example Visual Basic 4
// project, as a user reaches it (a run answered word by word, a listing, the log, the help), waits
// for the window manager to frame it, and saves the screen under its frame into the folder given.
// "--only NAME,..." saves only the pictures named (some are taken only when asked for, such as
// main-window-maximized), "--suffix TEXT" adds TEXT to their names: the same windows on another
// screen or in other colours.

#include "check/own_words.h"
#include "common/app_folder.h"
#include "common/ui/help.h"
#include "common/ui/main_window.h"
#include "common/ui/modal.h"
#include "common/ui/msgbox.h"
#include "common/ui/msgbox_window.h"
#include "common/paths.h"
#include "common/state.h"
#include "project/ui/frm_project.h"
#include "project/ui/open_vb_project.h"
#include "reports/ui/file_listing.h"
#include "reports/ui/frm_preview.h"
#include "reports/ui/frm_print.h"
#include "reports/ui/frm_print_progress.h"
#include "settings/project_words.h"
#include "settings/ui/frm_add_string.h"
#include "settings/ui/frm_dictionary.h"
#include "settings/ui/frm_options.h"
#include "shell/colour_scheme.h"
#include "shell/frm_about.h"
#include "shell/frm_main.h"
#include "shell/help_viewer.h"
#include "spellrun/ui/frm_correct_word.h"
#include "spellrun/ui/frm_project_words.h"
#include "spellrun/ui/frm_run_results.h"
#include "spellrun/ui/frm_word_not_found.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <map>
#include <memory>

namespace {

QString g_out;
QStringList g_only;
QString g_suffix;

// Pictures taken only when asked for by name.
const QStringList kOnAsking{QStringLiteral("main-window-maximized")};

bool Wanted(const QString& sName) {
    return g_only.isEmpty() ? !kOnAsking.contains(sName) : g_only.contains(sName);
}

void Save(const QPixmap& picture, const QString& sName) {
    const QString path = g_out + QLatin1Char('/') + sName + g_suffix + QStringLiteral(".png");
    std::printf("%s %dx%d %s\n", qPrintable(path), picture.width(), picture.height(),
                picture.save(path) ? "saved" : "NOT SAVED");
    std::fflush(stdout);
}

// Lets the window manager map and frame what was shown, and the window paint.
void Settle(int ms = 600) {
    for (int waited = 0; waited < ms; waited += 20) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
}

// Saves the screen under a window and its frame (a child window of the main window: its own
// frame, inside the main window).
void Shot(QWidget* window, const QString& sName) {
    if (!Wanted(sName))
        return;
    Settle();
    QRect area = window->frameGeometry();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        area = QRect(sub->mapToGlobal(QPoint(0, 0)), sub->size());
    else if (!window->isWindow())
        area = QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    Save(window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()), sName);
}

// The union of two windows' frames, for a window shown over another.
void ShotOver(QWidget* under, QWidget* over, const QString& sName) {
    if (!Wanted(sName))
        return;
    Settle();
    const QRect area = under->frameGeometry().united(over->frameGeometry());
    Save(under->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()), sName);
}

// A project's files that share names of its own (a product, a place, a code), as the words of a
// run's "Words Found in This Project" come from.
QStringList WriteOwnWordsFiles(const QString& sFolder) {
    const char* const files[][2] = {
        {"Orders.bas", "Attribute VB_Name = \"Orders\"\r\n"
                       "Const TITLE = \"Zorblax Order Desk\"\r\n"
                       "MsgBox \"Send the order to the Wexmoor warehouse?\"\r\n"
                       "MsgBox \"Frobnitz codes must be unique.\"\r\n"},
        {"Stock.bas", "Attribute VB_Name = \"Stock\"\r\n"
                      "Const TITLE = \"Zorblax Stock\"\r\n"
                      "MsgBox \"The Wexmoor warehouse has none of this item.\"\r\n"},
        {"Reports.bas", "Attribute VB_Name = \"Reports\"\r\n"
                        "Const TITLE = \"Zorblax Reports\"\r\n"
                        "Print \"Frobnitz totals\"\r\n"},
    };
    QDir().mkpath(sFolder);
    QStringList paths;
    for (const auto& file : files) {
        QFile out(sFolder + QLatin1Char('/') + QLatin1String(file[0]));
        if (out.open(QIODevice::WriteOnly))
            out.write(file[1]);
        paths << out.fileName();
    }
    return paths;
}

void CopyFolder(const QString& sFrom, const QString& sTo) {
    QDir().mkpath(sTo);
    for (QDirIterator it(sFrom, QDir::Files); it.hasNext();) {
        it.next();
        QFile::copy(it.filePath(), sTo + QLatin1Char('/') + it.fileName());
        QFile::setPermissions(sTo + QLatin1Char('/') + it.fileName(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

// The run's answers: a change for most words, the manual correction and the accelerator window
// on their words, and a picture of each kind of window the first time it comes.
// The hook is copied for every dialog: what it has done lives apart from it.
class RunAnswers {
public:
    explicit RunAnswers(QWidget* main) : m_main(main), m_shotPopup(std::make_shared<bool>(false)) {}

    void operator()(QDialog& dialog) {
        if (auto* popup = qobject_cast<frmWordNotFound*>(&dialog))
            answerPopup(*popup);
        else if (auto* form = qobject_cast<frmCorrectWord*>(&dialog))
            answerCorrection(*form);
    }

private:
    void answerPopup(frmWordNotFound& popup) {
        const QString word = popup.lblNotFound->text()
                                 .section(QStringLiteral("<b>"), 1)
                                 .section(QStringLiteral("</b>"), 0, 0);
        if (!*m_shotPopup) {
            *m_shotPopup = true;
            Shot(&popup, QStringLiteral("spell_popup"));
            ShotOver(m_main, &popup, QStringLiteral("run_in_progress"));
        }
        if (word == QLatin1String("unkown")) {
            popup.cmdCancel->click();
            return;
        }
        static const std::map<QString, QString> changes = {{"inventroy", "inventory"},
                                                           {"stok", "stock"},
                                                           {"negitive", "negative"},
                                                           {"deleteed", "deleted"},
                                                           {"stcok", "stock"},
                                                           {"Runing", "Running"},
                                                           {"pakage", "package"},
                                                           {"Detials", "Details"},
                                                           {"Revmoe", "Remove"},
                                                           {"Quntity", "Quantity"},
                                                           {"Descripton", "Description"},
                                                           {"Plese", "Please"},
                                                           {"nummber", "number"},
                                                           {"Inventroy", "Inventory"},
                                                           {"Saev", "Save"},
                                                           {"Itme", "Item"},
                                                           {"Nmuber", "Number"},
                                                           {"entr", "enter"},
                                                           {"sucessfully", "successfully"},
                                                           {"emtpy", "empty"}};
        const auto change = changes.find(word);
        if (change == changes.end()) {
            popup.cmdIgnore->click();
            return;
        }
        popup.txtChangeTo->setText(change->second);
        popup.cmdChange->click();
    }

    void answerCorrection(frmCorrectWord& form) {
        const bool accelerator = form.cmdIgnore->isHidden();
        Shot(&form,
             accelerator ? QStringLiteral("accelerator_window") : QStringLiteral("correct_word"));
        QString text = form.txtCorrect->toPlainText();
        if (accelerator)
            text = QStringLiteral("Re&move");
        else
            text.replace(QStringLiteral("unkown"), QStringLiteral("unknown"));
        form.txtCorrect->setPlainText(text);
        form.cmdUpdate->click();
    }

    QWidget* m_main;
    std::shared_ptr<bool> m_shotPopup;
};

// The next message box is pictured under this name once it is up, and answered with `button`.
// Message boxes nobody expects are answered with their default button.
struct ExpectedBox {
    QString name;
    QMessageBox::StandardButton button = QMessageBox::NoButton;
};
ExpectedBox g_nextBox;

void AnswerNextBox(const QString& sName, QMessageBox::StandardButton button) {
    g_nextBox = {sName, button};
}

int ShowAndAnswer(const MsgBoxCall& call) {
    const ExpectedBox expected = g_nextBox;
    g_nextBox = {};
    QTimer::singleShot(50, [expected] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (!expected.name.isEmpty())
            Shot(box, expected.name);
        if (QAbstractButton* press = box->button(expected.button))
            press->click();
        else if (QAbstractButton* press = box->defaultButton())
            press->click();
        else
            box->reject();
    });
    return ShowMessageBox(call);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: lexicant_screenshots FOLDER [--only NAME,...] [--suffix TEXT]\n");
        return 2;
    }
    for (qsizetype i = 2; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--only"))
            g_only = args[i + 1].split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (args[i] == QLatin1String("--suffix"))
            g_suffix = args[i + 1];
    }
    // The colours a user gets: LEXICANT_COLOR_SCHEME chooses them, as for the program.
    ApplyColourScheme();
    g_out = QDir(args[1]).absolutePath();
    QDir().mkpath(g_out);
    QCoreApplication::setApplicationName(QStringLiteral("Lexicant"));
    const QString source = QStringLiteral(LEXICANT_SOURCE_DIR);
    QTemporaryDir home, work;
    SetAppPath(home.path());
    SetHelpFolder(QString());
    QFile::copy(source + QStringLiteral("/data/LEXICANT.HLP"), home.filePath("LEXICANT.HLP"));
    CopyFolder(source + QStringLiteral("/examples/vb4"), work.filePath("vb4"));

    frmMainWindow main;
    SetMsgBoxResponder(ShowAndAnswer);
    main.show();
    Settle();
    OpenVBProject(work.filePath("vb4/Inventory.vbp"));
    Shot(&main, QStringLiteral("main-window"));
    Shot(ProjectWindow(), QStringLiteral("project_window"));
    if (Wanted(QStringLiteral("main-window-maximized"))) {
        // The whole screen, as on a large one: the project window grows with the main window.
        main.showMaximized();
        Settle(1200);
        Save(main.screen()->grabWindow(0), QStringLiteral("main-window-maximized"));
        main.showNormal();
        Settle();
    }

    {
        frmOptions options(DesktopProject()->settings, &main);
        options.show();
        const char* pages[] = {"options_spelling", "options_processing", "options_miscellaneous"};
        for (int i = 0; i < 3; ++i) {
            options.tabOptions->setCurrentIndex(i);
            Shot(&options, QLatin1String(pages[i]));
        }
        options.tabOptions->setCurrentIndex(0);
        frmAddString editor(&options);
        editor.lblInfo->setText(kAddStringMode);
        editor.txtString->setText(QStringLiteral("SELECT "));
        editor.show();
        Shot(&editor, QStringLiteral("add_string"));
    }
    {
        const QStringList ignored{QStringLiteral("frmItem"), QStringLiteral("Invetory")};
        frmDictionary lists(
            {QStringLiteral("befor"), QStringLiteral("dynaset"), QStringLiteral("twips")}, &ignored,
            &main);
        lists.show();
        lists.txtWord->setText(QStringLiteral("listbox"));
        Shot(&lists, QStringLiteral("custom_dictionary"));
    }
    {
        frmAbout about(&main);
        about.show();
        Shot(&about, QStringLiteral("about-box"));
    }
    {
        frmPrintDialog print(&main);
        print.show();
        Shot(&print, QStringLiteral("print_dialog"));
        frmPrintProgress progress(4, &print);
        progress.show();
        progress.FileStarted(2, DesktopProject()->files.value(2));
        progress.PagesBuilt(2);
        Shot(&progress, QStringLiteral("print_progress"));
    }

    // A larger main window, as a user makes it for reading reports.
    main.resize(980, 700);
    Settle();
    PrintFileListing(true);
    Shot(&main, QStringLiteral("preview_listing"));
    UnloadPreview();

    // A run of the project, answered word by word; the statistics, then the log.
    SetModalHook(RunAnswers(&main));
    AnswerNextBox(QStringLiteral("run_statistics"), QMessageBox::Yes);
    main.mnuStartCheck_Click();
    SetModalHook({});
    // Run Results comes up over the log after the closing messages; closed, the log is in front.
    if (frmRunResults* results = RunResultsWindow()) {
        Shot(results, QStringLiteral("run_results"));
        UnloadRunResults();
        if (frmPreviewWindow* log = LoadedPreview())
            frmMain.mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(log->parentWidget()));
    }
    Shot(&main, QStringLiteral("preview_activity_log"));
    UnloadPreview();

    {
        // The project's own words of a project of three modules, as a run lists them before it
        // asks about each word; the first ticked.
        ProjectWordsReview review;
        review.settings = DesktopProject()->settings;
        review.projectFiles = WriteOwnWordsFiles(work.filePath("own"));
        review.runFiles = review.projectFiles;
        // Where the example project can keep them: its ignore list; it has no word list.
        review.whyNoWordList = WhyNoProjectWordList(review.settings);
        review.whyNoProjectIgnore = WhyNoProjectIgnore(review.settings);
        review.canAddToWordList = review.whyNoWordList.isEmpty();
        review.canIgnoreInProject = review.whyNoProjectIgnore.isEmpty();
        frmProjectWords words(ProjectWordsOf(review.settings, review.projectFiles), review, &main);
        words.show();
        if (QTreeWidgetItem* first = words.lstWords->topLevelItem(0))
            first->setCheckState(0, Qt::Checked);
        Shot(&words, QStringLiteral("project_words"));
    }
    {
        WordQuestion q;
        q.word = QStringLiteral("the");
        q.text = QStringLiteral("Shows the the number of items in stock.");
        q.wordPos = q.text.indexOf(QStringLiteral("the"), 7);
        q.repeated = true;
        frmWordNotFound repeated(q, &main);
        repeated.show();
        Shot(&repeated, QStringLiteral("repeated_word"));
    }

    AnswerNextBox(QStringLiteral("restore_backups"), QMessageBox::No);
    main.mnuRestoreBackups_Click();

    ShowHelpSection(AppHelpFile(), QStringLiteral("keys"));
    Shot(HelpViewerWindow(), QStringLiteral("help"));
    HelpViewerWindow()->close();
    return 0;
}
