// Every message box of the program is answered in the help's Troubleshooting section. The
// messages are collected from the program's sources, so that a message added later is held to
// the same rule: every call of MsgBox, of a prompt's Ask (and the run's `ask`), with the string
// literals of its arguments and of the texts it names that its file builds.

#include "tests/support/test_app.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

struct Message {
    QString file;
    QString fragment;
};

QString ReadAll(const QString& sPath) {
    QFile file(sPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The string literals of a piece of C++ code, in order; literals that stand next to each other
// (written over two lines) are one.
QStringList Literals(const QString& code) {
    QStringList literals;
    bool joinNext = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('\'')) { // a character literal: '"' is no string
            i = code.indexOf(QLatin1Char('\''), i + (code[i + 1] == QLatin1Char('\\') ? 3 : 2));
            if (i < 0)
                break;
            joinNext = false;
            continue;
        }
        if (c != QLatin1Char('"')) {
            if (!c.isSpace())
                joinNext = false;
            continue;
        }
        QString text;
        for (++i; i < code.size() && code[i] != QLatin1Char('"'); ++i) {
            if (code[i] == QLatin1Char('\\') && i + 1 < code.size()) {
                const QChar e = code[++i];
                text += e == QLatin1Char('r') || e == QLatin1Char('n') ? QChar(' ') : e;
            } else {
                text += code[i];
            }
        }
        if (joinNext && !literals.isEmpty())
            literals.back() += text;
        else
            literals << text;
        joinNext = true;
    }
    return literals;
}

// The text from `open` (an opening parenthesis) to its closing one.
QString Arguments(const QString& code, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('"')) {
            for (++i; i < code.size() && code[i] != QLatin1Char('"'); ++i)
                if (code[i] == QLatin1Char('\\'))
                    ++i;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && --depth == 0) {
            return code.mid(open, i - open + 1);
        }
    }
    return code.mid(open);
}

// The statements of the file that build a text of that name: its definition and what is added.
QString Builders(const QString& code, const QString& name) {
    QString found;
    const QRegularExpression builder(QStringLiteral("(QString\\s+%1\\s*=|\\b%1\\s*\\+=)[^;]*;")
                                         .arg(QRegularExpression::escape(name)));
    for (auto it = builder.globalMatch(code); it.hasNext();)
        found += it.next().captured(0);
    return found;
}

std::vector<Message> ProgramMessages() {
    std::vector<Message> messages;
    const QRegularExpression call(QStringLiteral("\\b(MsgBox|Ask|ask)\\s*\\("));
    const QRegularExpression name(QStringLiteral("\\b([a-zA-Z_]\\w*)\\b"));
    for (const char* folder :
         {"common", "settings", "project", "safety", "spellrun", "check", "reports", "shell"}) {
        QDirIterator files(SourceDir() + QLatin1Char('/') + QLatin1String(folder),
                           {QStringLiteral("*.cpp")}, QDir::Files);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString code = ReadAll(path);
            for (auto it = call.globalMatch(code); it.hasNext();) {
                const auto match = it.next();
                const QString arguments = Arguments(code, match.capturedEnd() - 1);
                QString texts = arguments;
                for (auto n = name.globalMatch(arguments); n.hasNext();)
                    texts += Builders(code, n.next().captured(1));
                for (const QString& literal : Literals(texts))
                    for (const QString& part : literal.split(QRegularExpression("%\\d")))
                        messages.push_back({QFileInfo(path).fileName(), part.simplified()});
            }
        }
    }
    return messages;
}

QString TroubleshootingText() {
    const QString html = ReadAll(SourceDir() + QStringLiteral("/data/LEXICANT.HLP"));
    const qsizetype start = html.indexOf(QStringLiteral("<a name=\"troubleshooting\">"));
    const qsizetype end = html.indexOf(QStringLiteral("<h2>"), start);
    QTextDocument document;
    document.setHtml(html.mid(start, end < 0 ? -1 : end - start));
    return document.toPlainText().simplified();
}

TEST(HelpMessages, EveryMessageOfTheProgramIsInTheTroubleshootingSection) {
    const QString help = TroubleshootingText();
    ASSERT_GT(help.size(), 1000);
    const std::vector<Message> messages = ProgramMessages();
    int words = 0;
    for (const Message& m : messages) {
        // Pieces of punctuation between the parts of a message are no text of their own.
        if (m.fragment.count(QRegularExpression(QStringLiteral("[A-Za-z]"))) < 2)
            continue;
        ++words;
        EXPECT_TRUE(help.contains(m.fragment))
            << m.file.toStdString() << ": \"" << m.fragment.toStdString() << "\"";
    }
    // The collection finds the program's messages (some fifty of them), not nothing.
    EXPECT_GT(words, 40);
}

TEST(HelpMessages, TheCollectionJoinsLiteralsAndFollowsNamedTexts) {
    const QString code =
        QStringLiteral("const QString outcome = done ? QStringLiteral(\"It is done.\") : "
                       "QStringLiteral(\"It was \" \"cut.\");\n"
                       "QString s = QStringLiteral(\"a\");  s += QStringLiteral(\"More.\");\n");
    EXPECT_EQ(Literals(Builders(code, QStringLiteral("outcome"))),
              (QStringList{QStringLiteral("It is done."), QStringLiteral("It was cut.")}));
    EXPECT_EQ(Literals(Builders(code, QStringLiteral("s"))),
              (QStringList{QStringLiteral("a"), QStringLiteral("More.")}));
    EXPECT_EQ(Arguments(QStringLiteral("f(g(\")\"), 1) + 2"), 1), QStringLiteral("(g(\")\"), 1)"));
    EXPECT_EQ(Literals(QStringLiteral("x == '\"' ? \"q\" : \"\\\"r\\\"\"")),
              (QStringList{QStringLiteral("q"), QStringLiteral("\"r\"")}));
}

} // namespace
