#pragma once

#include "tests/support/test_app.h"

#include <QDialog>
#include <QString>

#include <functional>

// A test with a fresh application folder, a fresh spell engine and the options of a project in
// quotes mode with every filter option off.
class SpellTest : public AppFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Answers for the engine's pop-up (frmWordNotFound), each checking that it shows `word`.
std::function<void(QDialog&)> PopupIgnore(const QString& word);
std::function<void(QDialog&)> PopupIgnoreAll(const QString& word);
std::function<void(QDialog&)> PopupChange(const QString& word, const QString& changeTo);
std::function<void(QDialog&)> PopupChangeAll(const QString& word, const QString& changeTo);
std::function<void(QDialog&)> PopupAdd(const QString& word);
std::function<void(QDialog&)> PopupCancel(const QString& word);

// Answers for frmCorrectWord, each checking the text it was given.
std::function<void(QDialog&)> CorrectUpdate(const QString& shown, const QString& edited);
std::function<void(QDialog&)> CorrectIgnore(const QString& shown);
std::function<void(QDialog&)> CorrectCancel(const QString& shown);
