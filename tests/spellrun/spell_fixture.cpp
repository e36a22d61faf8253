#include "tests/spellrun/spell_fixture.h"

#include "common/state.h"
#include "spellrun/frm_correct_word.h"
#include "spellrun/frm_word_not_found.h"
#include "spellrun/spell_engine.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

void SpellTest::SetUp() {
    AppFolderTest::SetUp();
    ResetSpellCtl1();
    ProjectState.IsVBProject = VbTrue;
    ProjectState.QuotesOnly = VbTrue;
}

void SpellTest::TearDown() {
    ResetSpellCtl1();
    AppFolderTest::TearDown();
}

namespace {

std::function<void(QDialog&)> Popup(const QString& word, const QString& button,
                                    const QString& changeTo = QString()) {
    return [=](QDialog& d) {
        auto* popup = qobject_cast<frmWordNotFound*>(&d);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->lblNotFound->text().contains(">" + word + "<"))
            << "pop-up for " << popup->lblNotFound->text().toStdString() << ", expected "
            << word.toStdString();
        if (!changeTo.isNull())
            popup->txtChangeTo->setText(changeTo);
        d.findChild<QPushButton*>(button)->click();
    };
}

std::function<void(QDialog&)> Correct(const QString& shown, int button,
                                      const QString& edited = QString()) {
    return [=](QDialog& d) {
        auto* form = qobject_cast<frmCorrectWord*>(&d);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->txtCorrect->toPlainText().toStdString(), shown.toStdString());
        if (!edited.isNull())
            form->txtCorrect->setPlainText(edited);
        form->cmdCorrect[button]->click();
    };
}

} // namespace

std::function<void(QDialog&)> PopupIgnore(const QString& word) {
    return Popup(word, "cmdIgnore");
}
std::function<void(QDialog&)> PopupIgnoreAll(const QString& word) {
    return Popup(word, "cmdIgnoreAll");
}
std::function<void(QDialog&)> PopupChange(const QString& word, const QString& changeTo) {
    return Popup(word, "cmdChange", changeTo);
}
std::function<void(QDialog&)> PopupChangeAll(const QString& word, const QString& changeTo) {
    return Popup(word, "cmdChangeAll", changeTo);
}
std::function<void(QDialog&)> PopupAdd(const QString& word) {
    return Popup(word, "cmdAdd");
}
std::function<void(QDialog&)> PopupCancel(const QString& word) {
    return Popup(word, "cmdCancel");
}

std::function<void(QDialog&)> CorrectUpdate(const QString& shown, const QString& edited) {
    return Correct(shown, 0, edited);
}
std::function<void(QDialog&)> CorrectIgnore(const QString& shown) {
    return Correct(shown, 1);
}
std::function<void(QDialog&)> CorrectCancel(const QString& shown) {
    return Correct(shown, 2);
}
