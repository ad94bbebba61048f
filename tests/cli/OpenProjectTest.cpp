// SPDX-License-Identifier: GPL-3.0-or-later
// "leafsmith PROJECT.lfp": the window opens the file as its Open command would have, with the same
// error box and an empty project when the file cannot be read.
#include "ScriptedDialogs.h"
#include "WindowFixture.h"
#include "app/TMainFrm.h"
#include "app/Window.h"
#include "common/Files.h"
#include "project/ProjectFile.h"
#include "support/FakeWordProcessor.h"
#include "support/TempFolder.h"

#include <QLineEdit>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace leafsmith;
using namespace leafsmith::test;

// Each check builds a main window with scripted dialogs. The path given on the command line must
// answer the window's first Open question.
class OpenProjectTest : public QObject {
    Q_OBJECT
private slots:
    void opensTheFileGivenOnTheCommandLine() {
        TempFolder folder;
        ProjectSettings project;
        project.TemplateIndex = 2;
        project.Title = "Herbs";
        project.OutputFolder = folder.path();
        SaveProject(project, folder.file("site.lfp"));
        WriteWholeFile(folder.file("other.txt"), "not a project\r\n");
        WriteWholeFile(folder.file("unreadable.lfp"), "Leafsmith project version 2.0\r\n");
        ::chmod(folder.file("unreadable.lfp").c_str(), 0);
        // Root can read a file of mode 0, and then the unreadable row is skipped.
        const bool permissionsHold =
            ::access(folder.file("unreadable.lfp").c_str(), R_OK) != 0; // not as root

        const struct {
            const char* name;
            std::string path;
            const char* error; // start of the error box's text; nullptr for none
        } rows[] = {
            {"a project", folder.file("site.lfp"), nullptr},
            {"a missing file", folder.file("missing.lfp"), "Cannot open file \""},
            {"a file without the version line", folder.file("other.txt"), "\""},
            {"an unreadable file", folder.file("unreadable.lfp"), "Cannot open file \""},
        };
        for (const auto& row : rows) {
            if (!permissionsHold && std::string(row.name) == "an unreadable file")
                continue;
            const QString path = QString::fromStdString(row.path);
            ScriptedDialogs scripted;
            // CommandLineFileDialogs answers the first open question with `path` and passes
            // everything else to `scripted`, which records dialogs shown and questions asked.
            CommandLineFileDialogs dialogs(scripted, path);
            TMainFrm window(MakeFakeFactory(std::make_shared<FakeLog>()), dialogs);
            window.mnuOpenClick();

            auto* title = window.findChild<QLineEdit*>(QStringLiteral("edtTitle"));
            QVERIFY(title != nullptr);
            // No question reached the scripted dialogs, so the file given was the answer.
            QVERIFY2(scripted.calls.isEmpty(), row.name); // no open dialog: the file was the answer
            if (row.error == nullptr) {
                QVERIFY2(scripted.shown.empty(), row.name);
                QCOMPARE(ShownCaption(window), QStringLiteral("Leafsmith - ") + path);
                QCOMPARE(window.ProjectFileName(), path);
                QCOMPARE(title->text(), QStringLiteral("Herbs"));
                QCOMPARE(window.TemplateIndex(), 2);
                QVERIFY(!window.ModifiedFlag());
            } else {
                // A failed open shows exactly one critical box under the application title. The
                // window is left as an empty, unmodified project without a file name.
                QCOMPARE(scripted.shown.size(), std::size_t(1));
                QCOMPARE(scripted.shown[0].kind, Dialogs::Kind::Critical);
                QCOMPARE(scripted.shown[0].caption, QLatin1String(kApplicationTitle));
                QVERIFY2(scripted.shown[0].text.startsWith(QLatin1String(row.error)),
                         qPrintable(scripted.shown[0].text));
                QVERIFY2(scripted.shown[0].text.contains(path), qPrintable(scripted.shown[0].text));
                QCOMPARE(ShownCaption(window), QLatin1String(kApplicationTitle));
                QVERIFY(window.ProjectFileName().isEmpty());
                QVERIFY(title->text().isEmpty());
                QCOMPARE(window.TemplateIndex(), -1);
                QVERIFY(!window.ModifiedFlag());
            }

            // Only the first question is answered: the next Open asks the user.
            scripted.fileNames.push_back(QString());
            window.mnuOpenClick();
            QCOMPARE(scripted.calls.size(), 1);
            QVERIFY(scripted.calls[0].startsWith(QLatin1String("open ")));
        }
    }
};

QTEST_MAIN(OpenProjectTest)
#include "OpenProjectTest.moc"
