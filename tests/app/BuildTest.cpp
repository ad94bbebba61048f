// SPDX-License-Identifier: GPL-3.0-or-later
// "Create pages": its checks, the controls locked while the build runs on its own thread, the status line
// and the gauge, Stop, the end of a build, the error after a failed one; Preview, Open folder, Help, About.
#include "WindowFixture.h"
#include "app/BuildStatus.h"
#include "app/TAboutFrm.h"
#include "common/Error.h"
#include "common/Files.h"
#include "project/ProjectFile.h"
#include "site/BuildSite.h"
#include "support/TempFolder.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace leafsmith;
using namespace leafsmith::test;

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// "+" or "-" for each control that a build locks, in this order.
const char* const kLocked[] = {"SpeedButton2", "spdBtnPrev", "spdBtnNext",
                               "btnBuild",     "btnPreview", "spdBtnLocateDocument"};

// One character per control of kLocked, in that order. "+-++-+" reads: SpeedButton2 enabled, Prev
// disabled, Next enabled, Create pages enabled, Preview disabled, Locate document enabled.
QString LockState(WindowFixture& f) {
    QString state;
    for (const char* name : kLocked)
        state += f.Child<QWidget>(name)->isEnabled() ? QLatin1Char('+') : QLatin1Char('-');
    return state;
}

// A project ready to build from a three-page fake document into folder/site.
ProjectSettings Buildable(const TempFolder& folder) {
    // The fake word processor gets a document with three texts; the tests expect three pages from
    // it.
    WriteWholeFile(folder.file("book.txt"), FakeDocumentText({"one", "two", "three"}));
    // The output folder exists beforehand, so "Create pages" does not first offer to create it
    // (see missingOutputFolderIsOfferedToBeCreated).
    CreateFolders(folder.file("site"));
    ProjectSettings s;
    // Template 0 has no ads, so CheckSiteValues skips the ad checks, which run only for templates
    // 1 and 2.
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
        // "template document" changes both, and exactly one warning is expected, the template's:
        // the template is checked before the document.
        QTest::newRow("no template and no document") << "template document"
                                                     << "Please select a template at page 1!";
        // %1: the test's folder
        QTest::newRow("no document")
            << "document"
            << "Please locate a document! \"%1/none.txt\": No such file or directory.";
        QTest::newRow("document is a folder") << "document-folder"
                                              << "Please locate a document! \"%1\": Is a directory.";
        QTest::newRow("empty folder") << "folder-empty"
                                      << "The syntax of the folder is invalid. Please re-enter it.";
    }

    // Each row's change words are matched by contains, so one row can change several settings at
    // once.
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
        // An exact match, so only the "folder-empty" row clears the output folder.
        if (change == QLatin1String("folder-empty"))
            s.OutputFolder.clear();
        WindowFixture f;
        f.window.ApplySettings(s);
        auto* gauge = f.Child<QProgressBar>("ProgressBar");
        // The gauge is set away from 0 so that the check below shows a refused build resets it.
        gauge->setValue(20);
        f.window.btnBuildClick();
        // A refused build shows exactly one dialog, a warning with the caption "Warning".
        QCOMPARE(f.dialogs.shown.size(), std::size_t(1));
        QCOMPARE(f.dialogs.shown[0].kind, Dialogs::Kind::Warning);
        QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Warning"));
        QCOMPARE(f.dialogs.shown[0].text,
                 warning.replace(QLatin1String("%1"), QString::fromStdString(folder.path())));
        QCOMPARE(gauge->value(), 0);
        QCOMPARE(LockState(f), QStringLiteral("+-++-+")); // as at start: nothing locked
        QVERIFY(!f.window.IsBuilding());
    }

    void buildLocksAndUnlocks() {
        TempFolder folder;
        WindowFixture f;
        f.window.ApplySettings(Buildable(folder));
        // Step 4 is shown so that, at the end, Next is disabled while Preview is enabled.
        f.window.ShowStep(4);
        QSignalSpy finished(&f.window, &TMainFrm::buildFinished);
        f.window.btnBuildClick();
        // The end comes back through the event loop, so the controls are locked until it runs.
        QVERIFY(f.window.IsBuilding());
        QCOMPARE(LockState(f), QStringLiteral("---+--")); // "Create pages" is Stop now
        QCOMPARE(f.Child<QPushButton>("btnBuild")->text(), QStringLiteral("&Stop"));
        // The top Prev button is not among the locked controls and stays usable during a build.
        QVERIFY(f.Child<QToolButton>("spdBtnTopPrev")->isEnabled());
        // A step change during the build keeps the bottom buttons locked.
        f.window.ShowStep(2);
        QCOMPARE(LockState(f), QStringLiteral("---+--"));
        f.window.ShowStep(4);
        // Closing while the build runs asks first; No lets it go on.
        f.window.show();
        // The first question, whether to close while the build runs, is answered No, so close()
        // returns false and the build goes on.
        f.dialogs.answers = {Dialogs::Answer::No};
        QVERIFY(!f.window.close());
        QVERIFY(f.window.IsBuilding());
        // Waits up to 60 seconds for buildFinished.
        QVERIFY(finished.wait(60000));
        // At the end the buttons follow the step shown (4: Next disabled) and Preview has a site.
        QCOMPARE(LockState(f), QStringLiteral("++-+++"));
        QCOMPARE(f.Child<QPushButton>("btnBuild")->text(), QStringLiteral("&Create pages"));
        auto* gauge = f.Child<QProgressBar>("ProgressBar");
        // A finished build leaves the gauge full.
        QCOMPARE(gauge->value(), gauge->maximum());
        QVERIFY(FileExists(folder.file("site/index.htm")));
        QVERIFY(FileExists(folder.file("site/page2.htm")));
        QVERIFY(f.dialogs.shown.empty());
        // After the build, close asks only the usual question, which is answered No; the window
        // then closes.
        f.dialogs.answers = {Dialogs::Answer::No};
        QVERIFY(f.window.close());
        QVERIFY(f.dialogs.Finished());
    }

    // The status line follows the phases; the gauge is busy while no count is known. At the end the line
    // says what was built where, Preview has the focus and Open folder opens the folder.
    void statusLineAndTheEnd() {
        TempFolder folder;
        WindowFixture f;
        f.window.ApplySettings(Buildable(folder));
        f.window.ShowStep(4);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        auto* status = f.Child<QLabel>("lblStatus");
        auto* gauge = f.Child<QProgressBar>("ProgressBar");
        // At each report the window has shown every earlier one: the queue runs in order.
        QStringList reports;
        QStringList shown;
        // The observer runs on the build's thread. The blocking queued call makes that thread wait
        // until the window's thread has read the status line and the gauge's maximum, so `seen` is
        // what the window showed when this report came.
        f.window.SetBuildObserver([&](BuildPhase phase, int done, int total) {
            QString seen;
            QMetaObject::invokeMethod(
                &f.window,
                [&] { seen = status->text() + QStringLiteral(" | ") + QString::number(gauge->maximum()); },
                Qt::BlockingQueuedConnection);
            shown << seen;
            reports << Q(PhaseText(phase, done, total));
        });
        QSignalSpy finished(&f.window, &TMainFrm::buildFinished);
        f.window.btnBuildClick();
        QVERIFY(finished.wait(60000));
        QVERIFY(reports.size() >= 3);
        QCOMPARE(reports[0], QStringLiteral("Starting LibreOffice..."));
        for (int i = 0; i + 1 < reports.size(); ++i) {
            const bool counted = reports[i].contains(QLatin1String(" of "));
            // shown[i + 1] is taken when report i + 1 arrives, so it must already show report i:
            // the window handles the reports in order.
            QCOMPARE(shown[i + 1].section(QStringLiteral(" | "), 0, 0), reports[i]);
            // A counted report ("Converting page 1 of 3") sets a positive maximum; an uncounted
            // one ("Starting LibreOffice...") leaves maximum 0, the busy gauge.
            QCOMPARE(shown[i + 1].section(QStringLiteral(" | "), 1).toInt() > 0, counted);
        }
        QVERIFY(reports.contains(QStringLiteral("Converting page 1 of 3")));
        QVERIFY(reports.contains(QStringLiteral("Writing page 3 of 3")));
        // The tooltip repeats the status text, so a line too long to show stays readable in full.
        QCOMPARE(status->text(), QStringLiteral("Built 3 pages in ") + Q(folder.file("site")));
        QCOMPARE(status->toolTip(), status->text());
        QVERIFY(gauge->maximum() > 0);
        QCOMPARE(gauge->value(), gauge->maximum());
        QVERIFY(f.Child<QPushButton>("btnPreview")->hasFocus());
        // A build without warnings keeps the Warnings button hidden.
        QVERIFY(!f.Child<QPushButton>("btnWarnings")->isVisible());
        f.Child<QPushButton>("btnOpenFolder")->click();
        QCOMPARE(f.dialogs.opened.size(), std::size_t(1));
        // Open folder opens the output folder as a local file URL.
        QCOMPARE(f.dialogs.opened[0], QUrl::fromLocalFile(Q(folder.file("site"))));

        // New returns the gauge and the line to their start; Preview follows the emptied folder.
        f.dialogs.answers = {Dialogs::Answer::No};
        f.window.btnNewClick();
        QCOMPARE(gauge->value(), 0);
        QVERIFY(status->text().isEmpty());
        QVERIFY(!f.Child<QPushButton>("btnPreview")->isEnabled());
        QVERIFY(!f.Child<QPushButton>("btnOpenFolder")->isEnabled());
        QVERIFY(f.dialogs.Finished());
    }

    void finishedBuildText_data() {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("warnings");
        QTest::addColumn<QString>("text");
        // The word follows the count: 1 gives "page", 12 gives "pages". A warning clause is added
        // only for a count above 0, with "warning" or "warnings" by the same rule.
        QTest::newRow("one page") << 1 << 0 << "Built 1 page in /s/My site";
        QTest::newRow("pages") << 12 << 0 << "Built 12 pages in /s/My site";
        QTest::newRow("one warning") << 3 << 1 << "Built 3 pages in /s/My site, with 1 warning";
        QTest::newRow("warnings") << 3 << 2 << "Built 3 pages in /s/My site, with 2 warnings";
    }

    void finishedBuildText() {
        QFETCH(int, pages);
        QFETCH(int, warnings);
        QFETCH(QString, text);
        QCOMPARE(FinishedBuildText(pages, QStringLiteral("/s/My site"), warnings), text);
    }

    // Stop during conversion and during writing: no error box, "Stopped.", the controls unlocked only
    // when the build has ended, and nothing but finished pages left in the folder.
    void stop_data() {
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("how");
        // Each row names the exact report at which the stop is made and whether it comes from the
        // Stop button or from Esc.
        QTest::newRow("button during conversion") << "Converting page 1 of 3"
                                                  << "button";
        QTest::newRow("button during writing") << "Writing page 1 of 3"
                                               << "button";
        QTest::newRow("Esc during conversion") << "Converting page 2 of 3"
                                               << "esc";
        QTest::newRow("Esc during writing") << "Writing page 2 of 3"
                                            << "esc";
    }

    void stop() {
        QFETCH(QString, at);
        QFETCH(QString, how);
        TempFolder folder;
        WindowFixture f;
        const ProjectSettings settings = Buildable(folder);
        f.window.ApplySettings(settings);
        f.window.ShowStep(4);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // The focus is in a line edit, so Esc still stops the build while the user is typing in a
        // field.
        f.Child<QLineEdit>("edtMainKeyword")->setFocus();
        QString lockWhileStopping;
        // Ignores every report but the chosen one. At that report the build's thread waits while
        // the window's thread makes the stop and records the controls' state right after it.
        f.window.SetBuildObserver([&](BuildPhase phase, int done, int total) {
            if (Q(PhaseText(phase, done, total)) != at)
                return;
            QMetaObject::invokeMethod(
                &f.window,
                [&] {
                    if (how == QLatin1String("esc"))
                        QTest::keyClick(f.Child<QLineEdit>("edtMainKeyword"), Qt::Key_Escape);
                    else
                        f.Child<QPushButton>("btnBuild")->click();
                    lockWhileStopping = LockState(f);
                },
                Qt::BlockingQueuedConnection);
        });
        QSignalSpy finished(&f.window, &TMainFrm::buildFinished);
        f.window.btnBuildClick();
        QVERIFY(finished.wait(60000));
        // While the build is stopping, every control of kLocked is disabled, Create pages
        // included, until the build has ended.
        QCOMPARE(lockWhileStopping, QStringLiteral("------"));
        QVERIFY(f.dialogs.shown.empty());
        QCOMPARE(f.Child<QLabel>("lblStatus")->text(), QStringLiteral("Stopped."));
        // A stopped build leaves no error box, the line "Stopped." and the gauge at 0.
        QCOMPARE(f.Child<QProgressBar>("ProgressBar")->value(), 0);
        // A stop while pages are written may or may not leave a site, so the expected Preview
        // state follows whether index.htm exists.
        const bool site = FileExists(folder.file("site/index.htm"));
        QCOMPARE(LockState(f), site ? QStringLiteral("++-+++") : QStringLiteral("++-+-+"));
        QCOMPARE(f.Child<QPushButton>("btnBuild")->text(), QStringLiteral("&Create pages"));
        // Nothing but .htm files and the images folder may remain: no staging folder and no
        // half-written files.
        for (const auto& entry : std::filesystem::directory_iterator(folder.file("site")))
            QVERIFY2(entry.path().filename() == "images" || entry.path().extension() == ".htm",
                     entry.path().c_str()); // nothing but finished pages and pictures
        // A stop during conversion happens before anything is written to the site, so no page
        // reaches the folder.
        if (at.startsWith(QLatin1String("Converting")))
            QVERIFY(!FileExists(folder.file("site/index.htm")));
    }

    // Closing during a build asks; Yes stops the build, and the window closes once it has ended.
    void closingDuringABuildStopsIt() {
        TempFolder folder;
        WindowFixture f;
        f.window.ApplySettings(Buildable(folder));
        f.window.show();
        bool closedDuringBuild = true;
        // Acts once, at the report for the first page being converted, when the build is sure to
        // be running.
        f.window.SetBuildObserver([&](BuildPhase phase, int done, int) {
            if (phase != BuildPhase::Converting || done != 1)
                return;
            QMetaObject::invokeMethod(
                &f.window,
                [&] {
                    // Yes answers "Stop the build", and No answers the unsaved-changes question
                    // that follows once the build has ended.
                    f.dialogs.answers = {Dialogs::Answer::Yes, Dialogs::Answer::No};
                    // The close is refused while the build still runs; the window closes later,
                    // once the build has ended.
                    closedDuringBuild = f.window.close();
                },
                Qt::BlockingQueuedConnection);
        });
        QSignalSpy finished(&f.window, &TMainFrm::buildFinished);
        f.window.btnBuildClick();
        QVERIFY(finished.wait(60000));
        QVERIFY(!closedDuringBuild);
        // The stop question comes first and the unsaved-changes question last.
        QVERIFY(f.dialogs.calls.first().contains(QLatin1String("Stop the build")));
        QVERIFY(f.dialogs.calls.last().contains(QLatin1String("was modified"))); // then the usual question
        QVERIFY(!f.window.isVisible());
        QVERIFY(f.dialogs.shown.empty());
        QVERIFY(f.dialogs.Finished());
    }

    // A close answered with "Yes" after the build has already ended closes at once; a close that did not
    // happen (the unsaved-changes question cancelled) is never carried over to a later build.
    void closeAnsweredAfterTheBuildEnded_data() {
        // Rows: the build ends on its own while the stop question is open, or it is stopped by the
        // answer. The save question is answered No or Cancel, and `closed` says whether the window
        // should end up closed.
        QTest::addColumn<bool>("endsWhileAsked"); // the build ends while the question is open
        QTest::addColumn<bool>("saveQuestionCancelled");
        QTest::addColumn<bool>("closed");
        QTest::newRow("ended before the answer") << true << false << true;
        QTest::newRow("ended before the answer, then Cancel") << true << true << false;
        QTest::newRow("stopped by the answer, then Cancel") << false << true << false;
    }

    void closeAnsweredAfterTheBuildEnded() {
        QFETCH(bool, endsWhileAsked);
        QFETCH(bool, saveQuestionCancelled);
        QFETCH(bool, closed);
        TempFolder folder;
        WindowFixture f;
        f.window.ApplySettings(Buildable(folder));
        f.window.show();
        QSignalSpy finished(&f.window, &TMainFrm::buildFinished);
        f.window.btnBuildClick();
        QVERIFY(f.window.IsBuilding());
        // Yes answers the stop question; the save question is then cancelled or answered No.
        f.dialogs.answers = {Dialogs::Answer::Yes,
                             saveQuestionCancelled ? Dialogs::Answer::Cancel : Dialogs::Answer::No};
        if (endsWhileAsked)
            f.dialogs.onAsk = [&] {
                f.dialogs.onAsk = nullptr;
                QVERIFY(finished.wait(60000)); // the window goes on while its question is open
            };
        f.window.close();
        if (!endsWhileAsked)
            QVERIFY(finished.wait(60000));
        // The build ended exactly once in every row.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(f.window.isVisible(), !closed);
        QVERIFY(f.dialogs.Finished());
        if (closed)
            return;
        // The next build ends with the window still open.
        f.dialogs.onAsk = nullptr;
        // A second build after a close that did not happen. The short wait gives any close carried
        // over a chance to act, and the window must still be shown.
        f.window.btnBuildClick();
        QVERIFY(finished.wait(60000));
        QTest::qWait(50);
        QVERIFY(f.window.isVisible());
        QVERIFY(f.dialogs.Finished());
    }

    // A hex text that is no colour never reaches a page: the build refuses it and names the field.
    void hexTextThatIsNoColourIsRefused() {
        TempFolder folder;
        ProjectSettings s = Buildable(folder);
        // Template 1 has ads, so the ad colours are checked before the build starts.
        s.TemplateIndex = 1; // a template with ads
        WindowFixture f;
        f.window.ApplySettings(s);
        auto* hex = f.Child<QLineEdit>("edtLinkColor");
        hex->clear();
        // "ZZ12" fails on both counts: not six digits, and not hexadecimal.
        QTest::keyClicks(hex, "ZZ12");
        f.window.btnBuildClick();
        QVERIFY(!f.window.IsBuilding());
        QCOMPARE(f.dialogs.shown.size(), std::size_t(1));
        QCOMPARE(f.dialogs.shown[0].kind, Dialogs::Kind::Warning);
        // The message names the Link colour field in quotes; the build never starts, so no page is
        // written.
        QVERIFY2(f.dialogs.shown[0].text.contains(QLatin1String("\"Link\"")),
                 qPrintable(f.dialogs.shown[0].text));
        QVERIFY(!FileExists(folder.file("site/index.htm")));
    }

    // "Create pages" with an output folder that does not exist offers to create it, before the build's
    // own checks; No builds nothing and says nothing more.
    void missingOutputFolderIsOfferedToBeCreated_data() {
        QTest::addColumn<bool>("create");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void missingOutputFolderIsOfferedToBeCreated() {
        QFETCH(bool, create);
        TempFolder folder;
        ProjectSettings s = Buildable(folder);
        // Two levels are missing; the offer names the whole path, and Yes creates both.
        s.OutputFolder = folder.file("new/site");
        WindowFixture f;
        f.window.ApplySettings(s);
        f.dialogs.answers = {create ? Dialogs::Answer::Yes : Dialogs::Answer::No};
        QSignalSpy finished(&f.window, &TMainFrm::buildFinished);
        f.window.btnBuildClick();
        // Only that one question is asked: the build's own checks come after the answer, and No
        // ends everything there.
        QCOMPARE(f.dialogs.calls.size(), 1);
        QCOMPARE(f.dialogs.calls[0], QStringLiteral("ask Warning: The output folder \"") +
                                         Q(folder.file("new/site")) +
                                         QStringLiteral("\" does not exist. Do you want to create it?"));
        QCOMPARE(f.window.IsBuilding(), create);
        if (create)
            QVERIFY(finished.wait(60000));
        QCOMPARE(FolderExists(folder.file("new/site")), create);
        QCOMPARE(FileExists(folder.file("new/site/index.htm")), create);
        QVERIFY(f.dialogs.shown.empty());
        QVERIFY(f.dialogs.Finished());
    }

    // The line "Built N pages in FOLDER" and the gauge clear when the document or the folder changes.
    void resultClearsWhenWhatItDescribesChanges_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("cleared");
        // Typing into the output folder or the document field clears the result and the gauge; the
        // title does not.
        QTest::newRow("folder typed") << "edtDataFolder" << true;
        QTest::newRow("document typed") << "edtLocateDocument" << true;
        QTest::newRow("title typed") << "edtTitle" << false;
    }

    void resultClearsWhenWhatItDescribesChanges() {
        QFETCH(QString, change);
        QFETCH(bool, cleared);
        TempFolder folder;
        WindowFixture f;
        f.window.ApplySettings(Buildable(folder));
        QSignalSpy finished(&f.window, &TMainFrm::buildFinished);
        f.window.btnBuildClick();
        QVERIFY(finished.wait(60000));
        auto* status = f.Child<QLabel>("lblStatus");
        auto* gauge = f.Child<QProgressBar>("ProgressBar");
        QVERIFY(status->text().startsWith(QLatin1String("Built 3 pages")));
        QTest::keyClicks(f.Child<QLineEdit>(qPrintable(change)), "x");
        QCOMPARE(status->text().isEmpty(), cleared);
        QCOMPARE(gauge->value() == 0, cleared);
    }

    // The Warnings button lists every skipped picture, one line each, in a scrollable list.
    void warningsAreListedOneLineEach() {
        TempFolder folder;
        std::string page = "text";
        // The one page names 80 pictures that do not exist, each of which is expected to give one
        // warning.
        for (int i = 1; i <= 80; ++i)
            page += "\nlink:missing" + std::to_string(i) + ".png";
        ProjectSettings s = Buildable(folder);
        WriteWholeFile(folder.file("book.txt"), FakeDocumentText({page}));
        WindowFixture f;
        f.window.ApplySettings(s);
        f.window.ShowStep(4);
        f.window.show();
        QSignalSpy finished(&f.window, &TMainFrm::buildFinished);
        f.window.btnBuildClick();
        QVERIFY(finished.wait(60000));
        auto* warnings = f.Child<QPushButton>("btnWarnings");
        QVERIFY(warnings->isVisible());
        warnings->click();
        QCOMPARE(f.dialogs.lists.size(), std::size_t(1));
        const QStringList& lines = f.dialogs.lists[0].lines;
        QCOMPARE(lines.size(), 80);
        // Each name is matched once: "missing1.png" is no substring of "missing10.png", so the
        // filter counts its own line only.
        for (const char* name : {"missing1.png", "missing80.png"})
            QCOMPARE(lines.filter(QLatin1String(name)).size(), 1);
    }

    // The build works on the values shown when it started; edits made meanwhile wait for the next one.
    void buildUsesTheValuesShownAtThePress() {
        TempFolder folder;
        WindowFixture f;
        f.window.ApplySettings(Buildable(folder));
        QSignalSpy finished(&f.window, &TMainFrm::buildFinished);
        f.window.btnBuildClick();
        // The settings are changed right after the press; the build must still write into site/
        // and not into the test's folder.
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
        // The factory throws, so the build fails at the start of the word processor.
        WindowFixture f([]() -> std::unique_ptr<WordProcessor> { throw Error("The office did not start"); });
        f.window.ApplySettings(Buildable(folder));
        QString lockWhileShown;
        // Records the controls' state while the error box shows, to prove they were unlocked
        // before it.
        f.dialogs.onShow = [&](const ScriptedDialogs::Shown&) { lockWhileShown = LockState(f); };
        QSignalSpy finished(&f.window, &TMainFrm::buildFinished);
        f.window.btnBuildClick();
        QVERIFY(finished.wait(60000));
        QCOMPARE(f.dialogs.shown.size(), std::size_t(1));
        QCOMPARE(f.dialogs.shown[0].kind, Dialogs::Kind::Critical);
        QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Leafsmith Version 2.0"));
        // The shown text ends with a full stop that the thrown message lacks.
        QCOMPARE(f.dialogs.shown[0].text, QStringLiteral("The office did not start."));
        QCOMPARE(lockWhileShown, QStringLiteral("+-++-+")); // step 1, no site for Preview
        QCOMPARE(f.Child<QLabel>("lblStatus")->text(), QStringLiteral("The build failed."));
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
        // Preview only needs an index.htm in the output folder.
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

    // Preview needs a site in the output folder, Open folder the folder, whichever way the folder came.
    void siteButtonsFollowTheFolder() {
        TempFolder folder;
        CreateFolders(folder.file("empty"));
        CreateFolders(folder.file("site"));
        WriteWholeFile(folder.file("site/index.htm"), "<html></html>");
        ProjectSettings s;
        s.OutputFolder = folder.file("site");
        SaveProject(s, folder.file("p.lfp"));
        WindowFixture f;
        auto* preview = f.Child<QPushButton>("btnPreview");
        auto* open = f.Child<QPushButton>("btnOpenFolder");
        // Answers three file dialogs in turn: the project to open, then the empty folder, then the
        // site folder, for the two presses of SpeedButton2.
        f.dialogs.fileNames = {Q(folder.file("p.lfp")), Q(folder.file("empty")), Q(folder.file("site"))};
        f.window.mnuOpenClick();
        QVERIFY(preview->isEnabled() && open->isEnabled());
        f.window.SpeedButton2Click();
        // In the empty folder Preview is off but Open folder stays on, since the folder exists.
        QVERIFY(!preview->isEnabled() && open->isEnabled());
        f.window.SpeedButton2Click();
        QVERIFY(preview->isEnabled() && open->isEnabled());
        QVERIFY(f.dialogs.Finished());
    }

    // When the desktop has no program for it, the user is told which file or folder did not open.
    void openingFailsWithThePath_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Preview") << "preview";
        QTest::newRow("Open folder") << "folder";
        QTest::newRow("Help") << "help";
        QTest::newRow("About picture") << "about";
    }

    void openingFailsWithThePath() {
        QFETCH(QString, command);
        TempFolder folder;
        // The runtime folder points into the test's folder, so Help writes its manual under it.
        const EnvironmentOverride runtime("XDG_RUNTIME_DIR", folder.path());
        WriteWholeFile(folder.file("index.htm"), "<html></html>");
        WindowFixture f;
        ProjectSettings s = f.window.Settings();
        s.OutputFolder = folder.path();
        f.window.ApplySettings(s);
        // The desktop reports that nothing could open the path; each command must name its own
        // path in the error.
        f.dialogs.openSucceeds = false;
        QString path = Q(folder.path());
        if (command == QLatin1String("preview")) {
            f.Child<QPushButton>("btnPreview")->click();
            path = Q(folder.file("index.htm"));
        } else if (command == QLatin1String("folder")) {
            f.Child<QPushButton>("btnOpenFolder")->click();
        } else if (command == QLatin1String("help")) {
            f.window.mnuLeafsmithHelpClick();
            path = Q(folder.file("leafsmith/hlp.pdf"));
        } else {
            f.window.AboutFrm().imgAboutClick();
            // The About picture opens the product's web site, whose address the message names.
            path = QLatin1String(kProductWebSite);
        }
        QCOMPARE(f.dialogs.opened.size(), std::size_t(1));
        QCOMPARE(f.dialogs.shown.size(), std::size_t(1));
        QCOMPARE(f.dialogs.shown[0].kind, Dialogs::Kind::Error);
        QCOMPARE(f.dialogs.shown[0].text,
                 QStringLiteral("Cannot open \"%1\".\nNo program could open it.").arg(path));
    }

    // The manual goes to the user's own private folder in the runtime folder, written whole at every
    // request: a link planted there is replaced, never followed, and a folder that is a link or another
    // user's is refused with its name.
    void helpWritesTheManualPrivately_data() {
        QTest::addColumn<QString>("planted"); // what stands in the runtime folder before Help
        QTest::addColumn<bool>("opened");
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("an earlier manual") << "stale" << true;
        QTest::newRow("a link where the manual goes") << "file link" << true;
        QTest::newRow("a world-readable folder of ours") << "open folder" << true;
        QTest::newRow("a link in place of the folder") << "folder link" << false;
        QTest::newRow("another user's folder") << "foreign folder" << false;
    }

    void helpWritesTheManualPrivately() {
        QFETCH(QString, planted);
        QFETCH(bool, opened);
        TempFolder folder;
        TempFolder elsewhere;
        const EnvironmentOverride runtime("XDG_RUNTIME_DIR", folder.path());
        const std::string own = folder.file("leafsmith");
        // A file outside the runtime folder, to show that nothing follows a planted link to it.
        const std::string victim = elsewhere.file("victim.txt");
        WriteWholeFile(victim, "precious");
        if (planted == QLatin1String("stale") || planted == QLatin1String("file link") ||
            planted == QLatin1String("open folder") || planted == QLatin1String("foreign folder"))
            CreateFolders(own);
        if (planted == QLatin1String("stale"))
            WriteWholeFile(own + "/hlp.pdf", "stale");
        if (planted == QLatin1String("file link"))
            QVERIFY(::symlink(victim.c_str(), (own + "/hlp.pdf").c_str()) == 0);
        if (planted == QLatin1String("open folder"))
            QVERIFY(::chmod(own.c_str(), 0755) == 0);
        if (planted == QLatin1String("folder link"))
            QVERIFY(::symlink(elsewhere.path().c_str(), own.c_str()) == 0);
        // Giving the folder to another user needs the superuser; without that the row is skipped.
        if (planted == QLatin1String("foreign folder") && ::chown(own.c_str(), 65534, 65534) != 0)
            QSKIP("only the superuser can give a folder to another user");
        WindowFixture f;
        f.window.mnuLeafsmithHelpClick();
        // In every row the file behind a planted link keeps its bytes.
        QCOMPARE(ReadWholeFile(victim), std::string("precious"));
        QCOMPARE(f.dialogs.opened.size(), std::size_t(opened ? 1 : 0));
        if (!opened) {
            QCOMPARE(f.dialogs.shown.size(), std::size_t(1));
            QVERIFY2(f.dialogs.shown[0].text.contains(Q(own)), qPrintable(f.dialogs.shown[0].text));
            // When the folder is refused, no manual is written through a link either.
            QVERIFY(!FileExists(elsewhere.file("hlp.pdf")));
            return;
        }
        QVERIFY2(f.dialogs.shown.empty(), f.dialogs.shown.empty() ? "" : qPrintable(f.dialogs.shown[0].text));
        QCOMPARE(f.dialogs.opened[0], QUrl::fromLocalFile(Q(own + "/hlp.pdf")));
        // A real manual is written, starting with the PDF signature, even over a stale one.
        QCOMPARE(ReadWholeFile(own + "/hlp.pdf").substr(0, 5), std::string("%PDF-"));
        struct stat info {};
        QVERIFY(::lstat(own.c_str(), &info) == 0);
        // The folder ends with mode 0700, also where it was made 0755 first.
        QCOMPARE(int(info.st_mode & 0777), 0700);
        // lstat shows a regular file: a planted link was replaced, not followed.
        QVERIFY(::lstat((own + "/hlp.pdf").c_str(), &info) == 0 && S_ISREG(info.st_mode));
    }

    void aboutPictureOpensTheWebSite() {
        WindowFixture f;
        TAboutFrm& about = f.window.AboutFrm();
        QCOMPARE(about.windowTitle(), QStringLiteral("About Leafsmith"));
        QTest::mouseClick(about.findChild<QLabel*>(QStringLiteral("imgAbout")), Qt::LeftButton);
        QCOMPARE(f.dialogs.opened.size(), std::size_t(1));
        // The web site opens as the plain address, not as a local file URL.
        QCOMPARE(f.dialogs.opened[0], QUrl(QLatin1String(kProductWebSite)));
    }
};

// QTEST_MAIN supplies main(); the moc include below is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(BuildTest)
#include "BuildTest.moc"
