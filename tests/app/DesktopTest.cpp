// SPDX-License-Identifier: GPL-3.0-or-later
// What the window asks of the desktop: opening files through xdg-open with its failures reported, the
// program's icon and desktop file name, and a list box that fits the screen however long the list.
#include "WindowFixture.h"
#include "app/DesktopIdentity.h"
#include "app/DesktopOpener.h"
#include "app/ListDialog.h"
#include "common/Files.h"
#include "support/TempFolder.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>

#include <sys/stat.h>

using namespace leafsmith;
using namespace leafsmith::test;

namespace {

// An xdg-open of our own in folder, which the test puts first on PATH.
void WriteOpener(const TempFolder& folder, const std::string& body) {
    const std::string opener = folder.file("xdg-open");
    WriteWholeFile(opener, "#!/bin/sh\n" + body);
    QVERIFY(::chmod(opener.c_str(), 0755) == 0);
}

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT
private slots:
    // xdg-open's exit status decides: a failure is reported once it has ended, success never is; a
    // local file goes to it as its path.
    void openerReportsWhatXdgOpenSays_data() {
        QTest::addColumn<int>("exitStatus");
        QTest::addColumn<bool>("failed");
        QTest::newRow("opened") << 0 << false;
        QTest::newRow("no program for the file type") << 3 << true;
        QTest::newRow("the program failed") << 4 << true;
    }

    void openerReportsWhatXdgOpenSays() {
        QFETCH(int, exitStatus);
        QFETCH(bool, failed);
        TempFolder folder;
        WriteOpener(folder, "printf '%s' \"$1\" > \"$(dirname \"$0\")/given\"\nexit " +
                                std::to_string(exitStatus) + "\n");
        const EnvironmentOverride path("PATH", folder.path() + ":" + qgetenv("PATH").toStdString());
        QObject context;
        int failures = 0;
        OpenWithDesktop(QUrl::fromLocalFile(QStringLiteral("/sites/my site/index.htm")), &context,
                        [&failures] { ++failures; });
        QTRY_VERIFY(FileExists(folder.file("given")));
        QTest::qWait(300); // xdg-open has ended; its status has been read
        QCOMPARE(failures, failed ? 1 : 0);
        QCOMPARE(QString::fromStdString(ReadWholeFile(folder.file("given"))),
                 QStringLiteral("/sites/my site/index.htm"));
    }

    // Once the window that asked is gone, a late failure reports nothing.
    void openerForgetsAContextThatIsGone() {
        TempFolder folder;
        WriteOpener(folder, "sleep 0.3\nexit 3\n");
        const EnvironmentOverride path("PATH", folder.path() + ":" + qgetenv("PATH").toStdString());
        int failures = 0;
        {
            QObject context;
            OpenWithDesktop(QUrl(QStringLiteral("https://leafsmith.example/")), &context,
                            [&failures] { ++failures; });
        }
        QTest::qWait(600);
        QCOMPARE(failures, 0);
    }

    void programIconAndDesktopFileName() {
        QIcon::setThemeName(QStringLiteral("no-such-theme"));
        const QIcon icon = ProgramIcon();
        QVERIFY(!icon.isNull());
        QVERIFY(!icon.pixmap(64, 64).isNull()); // the drawing carried inside renders
        SetDesktopIdentity();
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("example.leafsmith.Leafsmith"));
        QVERIFY(!QGuiApplication::windowIcon().isNull());
    }

    // Eighty lines: the box stays within the screen and its list scrolls.
    void listBoxFitsTheScreen() {
        QStringList lines;
        for (int i = 1; i <= 80; ++i)
            lines
                << QStringLiteral("Skipped the picture \"pictures/missing%1.png\": it does not exist").arg(i);
        ListDialog box(QStringLiteral("Warnings of the build"), QStringLiteral("Skipped:"), lines);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QRect free = box.screen()->availableGeometry();
        QVERIFY(box.frameGeometry().height() <= free.height());
        QVERIFY(box.frameGeometry().width() <= free.width());
        auto* list = box.findChild<QListWidget*>(QStringLiteral("lstLines"));
        QCOMPARE(list->count(), 80);
        QVERIFY(list->verticalScrollBar()->maximum() > 0);
        // A few lines: no larger than they need.
        ListDialog small(QStringLiteral("Warnings of the build"), QStringLiteral("Skipped:"),
                         lines.mid(0, 2));
        small.show();
        QVERIFY(QTest::qWaitForWindowExposed(&small));
        QVERIFY(small.height() < box.height());
    }
};

QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
