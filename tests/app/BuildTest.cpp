// "Create pages": its checks, the controls locked while the build runs on its own thread, the gauge,
// the error after a failed build; Preview, Help and About.
#include "WindowFixture.h"
#include "app/TAboutFrm.h"
#include "common/Files.h"
#include "support/TempFolder.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace leafsmith;
using namespace leafsmith::test;

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// "+" or "-" for each control that a build locks, in this order.
const char* const kLocked[] = {"SpeedButton2", "spdBtnPrev", "spdBtnNext",
                               "btnBuild",     "btnPreview", "spdBtnLocateDocument"};

QString LockState(WindowFixture& f) {
    QString state;
    for (const char* name : kLocked)
        state += f.Child<QWidget>(name)->isEnabled() ? QLatin1Char('+') : QLatin1Char('-');
    return state;
}

// A project ready to build from a three-page fake document into folder/site.
ProjectSettings Buildable(const TempFolder& folder) {
    WriteWholeFile(folder.file("book.txt"), FakeDocumentText({"one", "two", "three"}));
    CreateFolders(folder.file("site"));
    ProjectSettings s;
    s.TemplateIndex = 0;
    s.DocumentPath = folder.file("book.txt");
    s.OutputFolder = folder.file("site");
    return s;
}

} // namespace

class BuildTest : public QObject {
    Q_OBJECT
private slots:
    void checks_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("warning");
        QTest::newRow("no template and no document") << "template document"
                                                     << "Please select a template at page 1!";
        QTest::newRow("no document") << "document"
                                     << "Please locate a document!";
        QTest::newRow("document is a folder") << "document-folder"
                                              << "Please locate a document!";
        QTest::newRow("no such folder") << "folder"
                                        << "The syntax of the folder is invalid. Please re-enter it.";
        QTest::newRow("empty folder") << "folder-empty"
                                      << "The syntax of the folder is invalid. Please re-enter it.";
    }

    void checks() {
        QFETCH(QString, change);
        QFETCH(QString, warning);
        TempFolder folder;
        ProjectSettings s = Buildable(folder);
        if (change.contains(QLatin1String("template")))
            s.TemplateIndex = -1;
        if (change.contains(QLatin1String("document")))
            s.DocumentPath =
                change.contains(QLatin1String("folder")) ? folder.path() : folder.file("none.txt");
        if (change == QLatin1String("folder"))
            s.OutputFolder = folder.file("none");
        if (change == QLatin1String("folder-empty"))
            s.OutputFolder.clear();
        WindowFixture f;
        f.window.ApplySettings(s);
        auto* gauge = f.Child<QProgressBar>("ProgressBar");
        gauge->setValue(20);
        f.window.btnBuildClick();
        QCOMPARE(f.dialogs.shown.size(), std::size_t(1));
        QCOMPARE(f.dialogs.shown[0].kind, Dialogs::Kind::Warning);
        QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Warning"));
        QCOMPARE(f.dialogs.shown[0].text, warning);
        QCOMPARE(gauge->value(), 0);
        QCOMPARE(LockState(f), QStringLiteral("+-++-+")); // as at start: nothing locked
        QVERIFY(!f.window.IsBuilding());
    }

    void buildLocksAndUnlocks() {
        TempFolder folder;
        WindowFixture f;
        f.window.ApplySettings(Buildable(folder));
        f.window.ShowStep(4);
        QSignalSpy finished(&f.window, &TMainFrm::buildFinished);
        f.window.btnBuildClick();
        // The end comes back through the event loop, so the controls are locked until it runs.
        QVERIFY(f.window.IsBuilding());
        QCOMPARE(LockState(f), QStringLiteral("------"));
        QVERIFY(f.Child<QToolButton>("spdBtnTopPrev")->isEnabled());
        // Closing while the build runs is refused with a message.
        f.window.show();
        QVERIFY(!f.window.close());
        QCOMPARE(f.dialogs.shown.size(), std::size_t(1));
        QVERIFY(finished.wait(60000));
        QCOMPARE(LockState(f), QStringLiteral("++++++"));
        QVERIFY(f.Child<QToolButton>("spdBtnTopNext")->isEnabled());
        auto* gauge = f.Child<QProgressBar>("ProgressBar");
        QCOMPARE(gauge->value(), gauge->maximum());
        QVERIFY(FileExists(folder.file("site/index.htm")));
        QVERIFY(FileExists(folder.file("site/page2.htm")));
        QCOMPARE(f.dialogs.shown.size(), std::size_t(1));
        f.dialogs.answers = {Dialogs::Answer::No};
        QVERIFY(f.window.close());
        QVERIFY(f.dialogs.Finished());
    }

    // The build works on the values shown when it started; edits made meanwhile wait for the next one.
    void buildUsesTheValuesShownAtThePress() {
        TempFolder folder;
        WindowFixture f;
        f.window.ApplySettings(Buildable(folder));
        QSignalSpy finished(&f.window, &TMainFrm::buildFinished);
        f.window.btnBuildClick();
        ProjectSettings changed = f.window.Settings();
        changed.OutputFolder = folder.path();
        changed.MainKeyword = "other";
        f.window.ApplySettings(changed);
        QVERIFY(finished.wait(60000));
        QVERIFY(FileExists(folder.file("site/page1.htm")));
        QVERIFY(!FileExists(folder.file("index.htm")));
    }

    void failedBuildShowsTheErrorAfterUnlocking() {
        TempFolder folder;
        FakeFaults faults;
        faults.failOn = "Open";
        WindowFixture f(faults);
        f.window.ApplySettings(Buildable(folder));
        QString lockWhileShown;
        f.dialogs.onShow = [&](const ScriptedDialogs::Shown&) { lockWhileShown = LockState(f); };
        QSignalSpy finished(&f.window, &TMainFrm::buildFinished);
        f.window.btnBuildClick();
        QVERIFY(finished.wait(60000));
        QCOMPARE(f.dialogs.shown.size(), std::size_t(1));
        QCOMPARE(f.dialogs.shown[0].kind, Dialogs::Kind::Critical);
        QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Leafsmith Version 2.0"));
        QCOMPARE(f.dialogs.shown[0].text, QStringLiteral("Fake failure in Open."));
        QCOMPARE(lockWhileShown, QStringLiteral("++++++"));
        QVERIFY(!f.window.IsBuilding());
    }

    void preview_data() {
        QTest::addColumn<bool>("built");
        QTest::newRow("with a site") << true;
        QTest::newRow("without a site") << false;
    }

    void preview() {
        QFETCH(bool, built);
        TempFolder folder;
        if (built)
            WriteWholeFile(folder.file("index.htm"), "<html></html>");
        WindowFixture f;
        ProjectSettings s = f.window.Settings();
        s.OutputFolder = folder.path();
        f.window.ApplySettings(s);
        f.window.btnPreviewClick();
        if (built) {
            QCOMPARE(f.dialogs.opened.size(), std::size_t(1));
            QCOMPARE(f.dialogs.opened[0], QUrl::fromLocalFile(Q(folder.file("index.htm"))));
            QVERIFY(f.dialogs.shown.empty());
        } else {
            QVERIFY(f.dialogs.opened.empty());
            QCOMPARE(f.dialogs.shown.size(), std::size_t(1));
            QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Error"));
            QCOMPARE(f.dialogs.shown[0].text,
                     QStringLiteral("Cannot find the site 'index' file!\nPlease rebuild the site."));
        }
    }

    // The manual is written to the temporary folder, again at every request, and opened.
    void helpWritesAndOpensTheManual() {
        TempFolder folder;
        const TemporaryFolderOverride temporary(folder.path());
        WriteWholeFile(folder.file("hlp.pdf"), "stale");
        WindowFixture f;
        f.window.mnuLeafsmithHelpClick();
        QVERIFY2(f.dialogs.shown.empty(), f.dialogs.shown.empty() ? "" : qPrintable(f.dialogs.shown[0].text));
        QCOMPARE(f.dialogs.opened.size(), std::size_t(1));
        QCOMPARE(f.dialogs.opened[0], QUrl::fromLocalFile(Q(folder.file("hlp.pdf"))));
        QCOMPARE(ReadWholeFile(folder.file("hlp.pdf")).substr(0, 5), std::string("%PDF-"));
    }

    void aboutPictureOpensTheWebSite() {
        WindowFixture f;
        TAboutFrm& about = f.window.AboutFrm();
        QCOMPARE(about.windowTitle(), QStringLiteral("About Leafsmith"));
        QTest::mouseClick(about.findChild<QLabel*>(QStringLiteral("imgAbout")), Qt::LeftButton);
        QCOMPARE(f.dialogs.opened.size(), std::size_t(1));
        QCOMPARE(f.dialogs.opened[0], QUrl(QLatin1String(kProductWebSite)));
    }
};

QTEST_MAIN(BuildTest)
#include "BuildTest.moc"
