// SPDX-License-Identifier: GPL-3.0-or-later
// Modification tracking and the project commands New, Open, Save and Save As with the question
// before unsaved changes are lost.
#include "WindowFixture.h"
#include "app/ColorButton.h"
#include "common/Files.h"
#include "project/ProjectFile.h"
#include "support/TempFolder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace leafsmith;
using namespace leafsmith::test;
using Answer = Dialogs::Answer;

namespace {

// Converts the UTF-8 std::string values that ProjectSettings and the file helpers use into
// QString, so they can be compared with what widgets and dialogs hold.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Builds a project whose fields are all non-empty, so that a save and load round trip, or a reset
// by New, shows up in every field it touches.
ProjectSettings SampleProject(const TempFolder& folder) {
    ProjectSettings s;
    s.TemplateIndex = 1;
    s.Title = "My site";
    s.MetaKeywords = "one\r\ntwo";
    s.MetaDescription = "about";
    s.DocumentPath = folder.file("book.txt");
    s.AdClientId = "123";
    s.AdChannel = "ch";
    s.AdLinkColor = MakeColor(1, 2, 3);
    // The hex text agrees with the colour above, 1, 2, 3 written as two hex digits each, so
    // Settings() comparisons after loading do not differ on this pair.
    s.AdLinkColorHex = "010203";
    s.OutputFolder = folder.path();
    s.MainKeyword = "my page";
    s.SiteAddress = "https://www.example.com/herbs/";
    return s;
}

} // namespace

// Each test builds its own WindowFixture and scripts the replies to the window's dialogs (answers,
// file names, colours) before calling the command under test.
class ProjectCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // Every real change of a value that the project file holds marks the project modified; the hex texts,
    // which the file does not hold, and values set to what they already are do not.
    void tracking() {
        // The file must exist so that picking it through the document dialog is a real change of
        // DocumentPath.
        TempFolder folder;
        WriteWholeFile(folder.file("doc.txt"), "text");
        // One edit per row, with whether it must leave the window marked modified; what is the
        // row's name in a failure message.
        struct Row {
            const char* what;
            std::function<void(WindowFixture&)> edit;
            bool modified;
        };
        const std::vector<Row> rows = {
            {"typing a title",
             [](auto& f) { QTest::keyClicks(f.template Child<QLineEdit>("edtTitle"), "a"); }, true},
            {"typing keywords",
             [](auto& f) { QTest::keyClicks(f.template Child<QPlainTextEdit>("memoMetaKeywords"), "a"); },
             true},
            {"typing a description",
             [](auto& f) { QTest::keyClicks(f.template Child<QPlainTextEdit>("memoMetaDescription"), "a"); },
             true},
            {"typing the AdSense number",
             [](auto& f) { QTest::keyClicks(f.template Child<QLineEdit>("edtGoogleID"), "1"); }, true},
            {"typing the channel",
             [](auto& f) { QTest::keyClicks(f.template Child<QLineEdit>("edtGoogleChannel"), "c"); }, true},
            {"clicking a template", [](auto& f) { f.template Child<QRadioButton>("rbB")->click(); }, true},
            {"clicking a thumbnail",
             [](auto& f) { QTest::mouseClick(f.template Child<QLabel>("imgTemplate1"), Qt::LeftButton); },
             true},
            {"picking a document",
             [&](auto& f) {
                 // The scripted name is consumed by the dialog that spdBtnLocateDocumentClick
                 // opens.
                 f.dialogs.fileNames.push_back(Q(folder.file("doc.txt")));
                 f.window.spdBtnLocateDocumentClick();
             },
             true},
            {"clicking the thumbnail of the template already selected",
             [](auto& f) {
                 // Setting the index marks the project modified, so New asks its question first;
                 // No lets New go on without saving.
                 f.window.SetTemplateIndex(1);
                 f.dialogs.answers = {Answer::No};
                 f.window.btnNewClick(); // keeps the template, clears the flag
                 // By now template 1 is selected and the flag is clear, so this click must not set
                 // it again.
                 QTest::mouseClick(f.template Child<QLabel>("imgTemplate1"), Qt::LeftButton);
             },
             false},
            {"selecting a template by a number out of range", [](auto& f) { f.window.SetTemplateIndex(3); },
             false},
            {"typing the main keyword",
             [](auto& f) { QTest::keyClicks(f.template Child<QLineEdit>("edtMainKeyword"), "x"); }, true},
            {"typing a hex text of another colour",
             [](auto& f) {
                 // Cleared first so the typed text replaces the colour's hex text instead of being
                 // appended to it.
                 f.template Child<QLineEdit>("edtTextColor")->clear();
                 QTest::keyClicks(f.template Child<QLineEdit>("edtTextColor"), "00ff00");
             },
             true},
            {"typing a hex text that is no colour",
             [](auto& f) {
                 // Text that does not parse as a colour leaves the colour as it was, and the hex
                 // text alone is not stored in the project file.
                 f.template Child<QLineEdit>("edtTextColor")->clear();
                 QTest::keyClicks(f.template Child<QLineEdit>("edtTextColor"), "ZZ12");
             },
             false},
            {"typing the hex text of the colour shown",
             [](auto& f) {
                 // The text colour a new window shows must be the one this hex text names, or this
                 // row would mark a change.
                 f.template Child<QLineEdit>("edtTextColor")->clear();
                 QTest::keyClicks(f.template Child<QLineEdit>("edtTextColor"), "000000");
             },
             false},
            {"typing the site address",
             [](auto& f) { QTest::keyClicks(f.template Child<QLineEdit>("edtSiteAddress"), "h"); }, true},
            {"typing an output folder",
             [](auto& f) { QTest::keyClicks(f.template Child<QLineEdit>("edtDataFolder"), "/s"); }, true},
            {"typing a document",
             [](auto& f) { QTest::keyClicks(f.template Child<QLineEdit>("edtLocateDocument"), "/d"); }, true},
            {"picking a header picture",
             [](auto& f) {
                 f.dialogs.fileNames.push_back(QStringLiteral("/pictures/head.png"));
                 f.window.spdBtnHeaderPathClick();
             },
             true},
            {"picking a footer and a background picture",
             [](auto& f) {
                 // Two names are queued in the order the two dialogs are opened: footer first,
                 // then background.
                 f.dialogs.fileNames.push_back(QStringLiteral("/pictures/foot.png"));
                 f.dialogs.fileNames.push_back(QStringLiteral("/pictures/back.png"));
                 f.window.spdBtnFooterPathClick();
                 f.window.SpeedButton1Click();
             },
             true},
            {"picking an output folder",
             [](auto& f) {
                 f.dialogs.fileNames.push_back(QStringLiteral("/sites/one"));
                 f.window.SpeedButton2Click();
             },
             true},
            {"cancelling the folder dialog",
             [](auto& f) {
                 // An empty name is how a cancelled dialog is scripted, the same as "-" in
                 // closeQuestion.
                 f.dialogs.fileNames.push_back(QString());
                 f.window.SpeedButton2Click();
             },
             false},
            {"picking the page colour",
             [](auto& f) {
                 f.dialogs.colors.push_back(QColor(1, 2, 3));
                 f.window.spdBtnBackColorClick();
             },
             true},
            {"picking the page colour it already has",
             [](auto& f) {
                 // The page colour of a new window must already be this one for the row to count
                 // as no change.
                 f.dialogs.colors.push_back(QColor(255, 255, 255));
                 f.window.spdBtnBackColorClick();
             },
             false},
            {"picking an ad colour",
             [](auto& f) { f.template Child<ColorButton>("cbLinkColor")->PickFromPalette(0); }, true},
            {"picking the ad colour the button shows",
             [](auto& f) { f.template Child<ColorButton>("cbLinkColor")->PickFromPalette(17); }, false},
            {"applying the values the window holds",
             [](auto& f) { f.window.ApplySettings(f.window.Settings()); }, false},
        };
        // A fresh fixture for every row, so neither the flag nor leftover dialog replies carry
        // from one row to the next.
        for (const Row& row : rows) {
            WindowFixture f;
            row.edit(f);
            QVERIFY2(f.window.ModifiedFlag() == row.modified, row.what);
            // Each row must also leave the scripted dialog replies reporting Finished.
            QVERIFY2(f.dialogs.Finished(), row.what);
        }
    }

    // Each value of the project file, changed on its own through the window, marks the project modified
    // and comes back from the window as it was set.
    void everyProjectValueIsTracked() {
        // The member pointers of each field let one loop change exactly one value per fixture; the
        // switch picks the pointer that the field's kind fills.
        for (const ProjectField& field : ProjectFields()) {
            WindowFixture f;
            ProjectSettings changed = f.window.Settings();
            switch (field.kind) {
            case FieldKind::Template:
                changed.TemplateIndex = 2;
                break;
            case FieldKind::Text:
            case FieldKind::Memo:
                changed.*field.text = "/changed"; // a path value is shown whole
                break;
            case FieldKind::Color:
                changed.*field.color = MakeColor(1, 2, 3);
                break;
            case FieldKind::AdColor:
                // An ad colour is set through SetAdColor, which takes both the colour member and
                // its text member, so the two agree as SampleProject keeps them.
                SetAdColor(changed.*field.color, changed.*field.text, MakeColor(1, 2, 3));
                break;
            }
            f.window.ApplySettings(changed);
            QVERIFY2(f.window.ModifiedFlag(), field.name);
            // The whole settings must come back equal, which proves the other fields were
            // untouched and the changed one survived the widgets unaltered.
            QVERIFY2(f.window.Settings() == changed, field.name);
            QVERIFY2(f.dialogs.Finished(), field.name);
        }
        // The site address is checked once more on its own with a full address.
        WindowFixture f;
        ProjectSettings changed = f.window.Settings();
        changed.SiteAddress = "https://www.example.com/";
        f.window.ApplySettings(changed);
        QVERIFY(f.window.ModifiedFlag());
        QVERIFY(f.window.Settings() == changed);
    }

    void choosingTheSameDocumentIsNoChange() {
        TempFolder folder;
        WriteWholeFile(folder.file("doc.txt"), "text");
        WriteWholeFile(folder.file("other.txt"), "text");
        WindowFixture f;
        ProjectSettings s = f.window.Settings();
        s.DocumentPath = folder.file("doc.txt");
        f.window.ApplySettings(s);
        // The first name answers Save As, which clears the flag and fixes the project file; the
        // second answers the document dialog with the document already set.
        f.dialogs.fileNames = {Q(folder.file("site.lfp")), Q(folder.file("doc.txt"))};
        f.window.mnuSaveAsClick();
        f.window.spdBtnLocateDocumentClick();
        QVERIFY(!f.window.ModifiedFlag());
        // A different file, which must mark the project modified.
        f.dialogs.fileNames = {Q(folder.file("other.txt"))};
        f.window.spdBtnLocateDocumentClick();
        QVERIFY(f.window.ModifiedFlag());
        QVERIFY(f.dialogs.Finished());
    }

    // Closing asks only about unsaved changes; each answer to the question.
    void closeQuestion_data() {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("hasFile");
        // For example "yes new" answers Yes, then gives folder/new to the save dialog, which lands
        // as new.lfp.
        QTest::addColumn<QString>("script"); // answer, then the save dialog's name ("-" cancels)
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("written"); // the file written, if any
        QTest::newRow("nothing unsaved") << false << false << "" << true << "";
        QTest::newRow("cancel") << true << true << "cancel" << false << "";
        QTest::newRow("no") << true << true << "no" << true << "";
        QTest::newRow("yes with a file") << true << true << "yes" << true << "opened.lfp";
        // No project file is open, so Yes must open the save dialog, and the ".lfp" ending is
        // added to the name given.
        QTest::newRow("yes without a file") << true << false << "yes new" << true << "new.lfp";
        QTest::newRow("yes, save dialog cancelled") << true << false << "yes -" << false << "";
    }

    void closeQuestion() {
        QFETCH(bool, modified);
        QFETCH(bool, hasFile);
        QFETCH(QString, script);
        QFETCH(bool, closed);
        QFETCH(QString, written);
        TempFolder folder;
        WindowFixture f;
        // Opening a saved project gives the window a file, so Yes can save there without a dialog.
        if (hasFile) {
            SaveProject(ProjectSettings{}, folder.file("opened.lfp"));
            f.dialogs.fileNames.push_back(Q(folder.file("opened.lfp")));
            f.window.mnuOpenClick();
        }
        if (modified)
            QTest::keyClicks(f.Child<QLineEdit>("edtTitle"), "changed");
        // The first word becomes the answer to the question, anything other than yes or no meaning
        // Cancel; a second word queues the save dialog's name.
        const QStringList words = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!words.isEmpty())
            f.dialogs.answers.push_back(words[0] == QLatin1String("yes")  ? Answer::Yes
                                        : words[0] == QLatin1String("no") ? Answer::No
                                                                          : Answer::Cancel);
        if (words.size() > 1)
            f.dialogs.fileNames.push_back(words[1] == QLatin1String("-") ? QString() : Q(folder.file("new")));
        f.window.show();
        // close() returns whether the window accepted the close, which the scripted answer
        // decides.
        QCOMPARE(f.window.close(), closed);
        QVERIFY(f.dialogs.Finished());
        // A window that stayed open still holds the unsaved title; one that closed no longer
        // counts as modified, even after No.
        QCOMPARE(f.window.ModifiedFlag(), !closed);
        // Only the file named in the row may hold the typed title; for example "no" writes
        // neither, so both checks must see no "changed".
        for (const char* name : {"opened.lfp", "new.lfp"}) {
            const bool titleSaved = FileExists(folder.file(name)) &&
                                    ReadWholeFile(folder.file(name)).find("changed") != std::string::npos;
            QCOMPARE(titleSaved, written == QLatin1String(name));
        }
    }

    // Yes, then a cancelled save dialog, abandons the command that asked.
    void cancelledSaveAbandonsNewAndOpen() {
        WindowFixture f;
        QTest::keyClicks(f.Child<QLineEdit>("edtTitle"), "kept");
        // New and Open each ask once; both answers are Yes and both save dialogs are cancelled.
        f.dialogs.answers = {Answer::Yes, Answer::Yes};
        f.dialogs.fileNames = {QString(), QString()};
        f.window.btnNewClick();
        f.window.mnuOpenClick();
        QVERIFY(f.dialogs.Finished());
        // The open dialog must never have been opened, since Open stopped at the cancelled save.
        QCOMPARE(f.dialogs.calls.filter(QStringLiteral("open ")).size(), 0);
        QCOMPARE(f.Child<QLineEdit>("edtTitle")->text(), QStringLiteral("kept"));
        QVERIFY(f.window.ModifiedFlag());
    }

    // No, then a cancelled open dialog: the values stay and count as saved.
    void noThenCancelledOpenKeepsValues() {
        WindowFixture f;
        QTest::keyClicks(f.Child<QLineEdit>("edtTitle"), "kept");
        // No discards the changes; the empty name then cancels the open dialog.
        f.dialogs.answers = {Answer::No};
        f.dialogs.fileNames = {QString()};
        f.window.mnuOpenClick();
        QVERIFY(f.dialogs.Finished());
        QCOMPARE(f.Child<QLineEdit>("edtTitle")->text(), QStringLiteral("kept"));
        QVERIFY(!f.window.ModifiedFlag());
        // The flag is clear, so closing asks nothing and succeeds.
        QVERIFY(f.window.close());
    }

    // New empties the texts of the site (the site address with them) and keeps the rest.
    void newClearsTheProjectTextsOnly() {
        TempFolder folder;
        WindowFixture f;
        ProjectSettings s = SampleProject(folder);
        s.HeaderImagePath = "/h.png";
        s.FooterImagePath = "/f.png";
        s.BackgroundImagePath = "/b.png";
        s.PageBackColor = MakeColor(9, 9, 9);
        f.window.ApplySettings(s);
        f.window.ShowStep(3);
        // The sample values mark the project modified, so New asks first; No discards them.
        f.dialogs.answers = {Answer::No};
        f.window.btnNewClick();
        ProjectSettings expected = s;
        // Only these text fields are emptied; the template, the colours, the ad link colour and
        // the background picture keep the values set above.
        for (std::string* text :
             {&expected.Title, &expected.MetaKeywords, &expected.MetaDescription, &expected.AdClientId,
              &expected.DocumentPath, &expected.HeaderImagePath, &expected.FooterImagePath,
              &expected.AdChannel, &expected.OutputFolder, &expected.SiteAddress})
            text->clear();
        QVERIFY(f.window.Settings() == expected);
        QVERIFY(!f.window.ModifiedFlag());
        QVERIFY(f.window.ProjectFileName().isEmpty());
        QCOMPARE(ShownCaption(f.window), QStringLiteral("Leafsmith Version 2.0"));
        // New also returns to the first step, though step 3 was shown.
        QCOMPARE(f.window.CurrentStep(), 1);
    }

    void openLoadsTheProject() {
        TempFolder folder;
        const ProjectSettings s = SampleProject(folder);
        SaveProject(s, folder.file("site.lfp"));
        WindowFixture f;
        f.window.ShowStep(3);
        f.dialogs.fileNames = {Q(folder.file("site.lfp"))};
        f.window.mnuOpenClick();
        QVERIFY(f.dialogs.Finished());
        QVERIFY(f.window.Settings() == s);
        QCOMPARE(ShownCaption(f.window), QStringLiteral("Leafsmith - ") + Q(folder.file("site.lfp")));
        QCOMPARE(f.window.ProjectFileName(), Q(folder.file("site.lfp")));
        QVERIFY(!f.window.ModifiedFlag());
        // Opening also returns to step 1, where Previous is disabled and Next enabled.
        QCOMPARE(f.window.CurrentStep(), 1);
        QVERIFY(!f.Child<QToolButton>("spdBtnTopPrev")->isEnabled());
        QVERIFY(f.Child<QToolButton>("spdBtnTopNext")->isEnabled());
        // Saved again, every value comes back, the site address among them.
        f.dialogs.fileNames = {Q(folder.file("copy.lfp"))};
        f.window.mnuSaveAsClick();
        ProjectSettings copy;
        QVERIFY(LoadProject(folder.file("copy.lfp"), copy));
        QVERIFY(copy == s);
        // An opened project closes without a question.
        QVERIFY(f.window.close());
    }

    // The caption keeps the project's file when the window is hidden and shown again (minimised and
    // restored), and marks unsaved changes the way Qt does.
    void captionKeepsTheFileAndMarksChanges() {
        TempFolder folder;
        SaveProject(SampleProject(folder), folder.file("site.lfp"));
        WindowFixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.dialogs.fileNames = {Q(folder.file("site.lfp"))};
        f.window.mnuOpenClick();
        const QString caption = QStringLiteral("Leafsmith - ") + Q(folder.file("site.lfp"));
        QCOMPARE(ShownCaption(f.window), caption);
        // Minimising, hiding and showing again must not put the plain caption back in place of the
        // file's.
        f.window.showMinimized();
        f.window.hide();
        f.window.showNormal();
        QCOMPARE(ShownCaption(f.window), caption);
        QTest::keyClicks(f.Child<QLineEdit>("edtTitle"), "x");
        QCOMPARE(ShownCaption(f.window), caption + QLatin1Char('*'));
        f.window.mnuSaveClick();
        QCOMPARE(ShownCaption(f.window), caption);
        // The save just made cleared the flag, so New asks no question; none is scripted.
        f.window.btnNewClick();
        QTest::keyClicks(f.Child<QLineEdit>("edtTitle"), "y");
        QCOMPARE(ShownCaption(f.window), QStringLiteral("Leafsmith Version 2.0*"));
        QVERIFY(f.dialogs.Finished());
    }

    // A path read as relative, or typed relative to the project's folder, is written back relative to the
    // folder of the file written; a path read or typed whole stays whole.
    void relativePathsAreWrittenBackRelative() {
        TempFolder folder;
        CreateFolders(folder.file("project/sub"));
        WriteWholeFile(
            folder.file("project/site.lfp"),
            "Leafsmith project version 2.0\r\n0\r\nTitle\r\n\r\n\r\nheader.png\r\n/abs/footer.png\r\n"
            "\r\nclWhite\r\nbook.odt\r\n\r\n\r\nclWhite\r\nclWhite\r\nclBlue\r\n$00424242\r\n"
            "clBlack\r\nsite\r\npage\r\n");
        WindowFixture f;
        f.dialogs.fileNames = {Q(folder.file("project/site.lfp"))};
        f.window.mnuOpenClick();
        // A relative path read from the file is made whole against the project file's folder.
        QCOMPARE(Q(f.window.Settings().HeaderImagePath), Q(folder.file("project/header.png")));
        // Typed or pasted: made whole when the box is left, written relative like the paths read so.
        auto* background = f.Child<QLineEdit>("edtbackImage");
        QTest::keyClicks(background, "pictures/back.png");
        // keyClicks does not leave the box, so the signal that ends editing is raised by hand to
        // make the typed path whole.
        emit background->editingFinished();
        QCOMPARE(background->text(), Q(folder.file("project/pictures/back.png")));
        f.window.mnuSaveClick();
        const auto lines = [&](const std::string& file) {
            return Q(ReadWholeFile(file)).split(QStringLiteral("\r\n"));
        };
        QStringList written = lines(folder.file("project/site.lfp"));
        QCOMPARE(written[5], QStringLiteral("header.png"));
        QCOMPARE(written[6], QStringLiteral("/abs/footer.png"));
        // The typed path was made whole above, yet it is written relative again because it lies
        // under the project's folder.
        QCOMPARE(written[7], QStringLiteral("pictures/back.png"));
        QCOMPARE(written[9], QStringLiteral("book.odt"));
        QCOMPARE(written[17], QStringLiteral("site"));
        // Save As elsewhere: relative to the new file's folder, so the copy finds the same files.
        f.dialogs.fileNames = {Q(folder.file("project/sub/copy.lfp"))};
        f.window.mnuSaveAsClick();
        written = lines(folder.file("project/sub/copy.lfp"));
        // Relative now to project/sub, so the same header is reached one folder up.
        QCOMPARE(written[5], QStringLiteral("../header.png"));
        QCOMPARE(written[17], QStringLiteral("../site"));
        // A whole path typed over a relative one is written whole.
        auto* document = f.Child<QLineEdit>("edtLocateDocument");
        document->clear();
        QTest::keyClicks(document, "/books/other.odt");
        f.window.mnuSaveClick();
        // Save writes to project/site.lfp, the project's file, which Save As did not replace.
        QCOMPARE(lines(folder.file("project/site.lfp"))[9], QStringLiteral("/books/other.odt"));
        QVERIFY(f.dialogs.Finished());
    }

    void openTakesRelativePathsFromTheProjectFolder() {
        TempFolder folder;
        ProjectSettings s;
        s.DocumentPath = "doc.odt";
        s.OutputFolder = "site";
        SaveProject(s, folder.file("site.lfp"));
        WindowFixture f;
        f.dialogs.fileNames = {Q(folder.file("site.lfp"))};
        f.window.mnuOpenClick();
        // Both relative paths become whole against the folder of site.lfp.
        QCOMPARE(Q(f.window.Settings().DocumentPath), Q(folder.file("doc.odt")));
        QCOMPARE(Q(f.window.Settings().OutputFolder), Q(folder.file("site")));
    }

    // A file that cannot be opened or is no project changes nothing and is reported.
    void openFailureChangesNothing_data() {
        QTest::addColumn<QString>("content"); // empty: no file at all
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << ""
                                      << "Cannot open file";
        QTest::newRow("not a project") << "hello\r\n"
                                       << "is not a Leafsmith project file.";
        QTest::newRow("cut short") << "Leafsmith project version 2.0\r\n1\r\nnew title\r\n"
                                   << "List index out of bounds";
    }

    void openFailureChangesNothing() {
        QFETCH(QString, content);
        QFETCH(QString, message);
        TempFolder folder;
        // An empty content writes no file at all, so Open meets a missing file.
        if (!content.isEmpty())
            WriteWholeFile(folder.file("bad.lfp"), content.toStdString());
        WindowFixture f;
        const ProjectSettings s = SampleProject(folder);
        f.window.ApplySettings(s);
        // The applied sample marks the project modified, so Open asks first; No lets it go on to
        // the failing load.
        f.dialogs.answers = {Answer::No};
        f.dialogs.fileNames = {Q(folder.file("bad.lfp"))};
        f.window.mnuOpenClick();
        QVERIFY(f.dialogs.Finished());
        QVERIFY(f.window.Settings() == s);
        QCOMPARE(ShownCaption(f.window), QStringLiteral("Leafsmith Version 2.0"));
        QVERIFY(f.window.ProjectFileName().isEmpty());
        // Exactly one critical message, with the plain caption, and text containing the row's
        // message.
        QCOMPARE(f.dialogs.shown.size(), std::size_t(1));
        QCOMPARE(f.dialogs.shown[0].kind, Dialogs::Kind::Critical);
        QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Leafsmith Version 2.0"));
        QVERIFY2(f.dialogs.shown[0].text.contains(message), qPrintable(f.dialogs.shown[0].text));
    }

    void saveAsNames_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "site"
                                      << "site.lfp";
        QTest::newRow("upper-case extension") << "site.LFP"
                                              << "site.LFP";
        QTest::newRow("other extension") << "site.old"
                                         << "site.old.lfp";
        // Only a whole ".lfp" ending, in any case, counts as the extension; for example "site."
        // keeps its dot and becomes "site..lfp".
        QTest::newRow("trailing dot") << "site."
                                      << "site..lfp";
    }

    void saveAsNames() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        TempFolder folder;
        WindowFixture f;
        QTest::keyClicks(f.Child<QLineEdit>("edtTitle"), "t");
        f.dialogs.fileNames = {Q(folder.file(typed.toStdString()))};
        f.window.mnuSaveAsClick();
        QVERIFY(FileExists(folder.file(written.toStdString())));
        QVERIFY(!f.window.ModifiedFlag());
        // Save As does not make the file the project's: the caption stays and Save asks again.
        QCOMPARE(ShownCaption(f.window), QStringLiteral("Leafsmith Version 2.0"));
        QVERIFY(f.window.ProjectFileName().isEmpty());
        // The window has no project file after Save As, so Save opens the dialog again; cancelling
        // it leaves the project marked modified.
        f.dialogs.fileNames = {QString()};
        f.window.mnuSaveClick();
        QVERIFY(f.dialogs.Finished());
        QVERIFY(f.window.ModifiedFlag());
    }

    // The name may grow by ".lfp" after the dialog, so the window asks before replacing a file.
    void saveAsAsksBeforeReplacing_data() {
        QTest::addColumn<bool>("replace");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void saveAsAsksBeforeReplacing() {
        QFETCH(bool, replace);
        TempFolder folder;
        WriteWholeFile(folder.file("site.lfp"), "old");
        WindowFixture f;
        // The name given has no extension, so the window adds ".lfp" and meets the existing
        // site.lfp, which the dialog itself never saw.
        f.dialogs.fileNames = {Q(folder.file("site"))};
        f.dialogs.answers = {replace ? Answer::Yes : Answer::No};
        f.window.mnuSaveAsClick();
        QVERIFY(f.dialogs.Finished());
        // The last dialog the window called must name the grown file name.
        QVERIFY(f.dialogs.calls.last().contains(QStringLiteral("site.lfp")));
        QCOMPARE(ReadWholeFile(folder.file("site.lfp")) != "old", replace);
        // Declining leaves the old file and keeps the project marked modified.
        QCOMPARE(f.window.ModifiedFlag(), !replace);
    }

    void saveWritesTheOpenedFileWithoutADialog() {
        TempFolder folder;
        SaveProject(ProjectSettings{}, folder.file("site.lfp"));
        WindowFixture f;
        f.dialogs.fileNames = {Q(folder.file("site.lfp"))};
        f.window.mnuOpenClick();
        QTest::keyClicks(f.Child<QLineEdit>("edtTitle"), "new title");
        // The opened file is written directly; no file name is scripted, and Finished confirms no
        // dialog asked for one.
        f.Child<QToolButton>("spdBtnSave")->click();
        QVERIFY(f.dialogs.Finished());
        QVERIFY(!f.window.ModifiedFlag());
        ProjectSettings loaded;
        QVERIFY(LoadProject(folder.file("site.lfp"), loaded));
        QCOMPARE(Q(loaded.Title), QStringLiteral("new title"));
    }

    void cancelledSaveAsMarksModified() {
        WindowFixture f;
        // Cancelling Save As on an unchanged window still marks it modified, so closing asks, and
        // Cancel keeps the window open.
        f.dialogs.fileNames = {QString()};
        f.window.mnuSaveAsClick();
        QVERIFY(f.window.ModifiedFlag());
        f.dialogs.answers = {Answer::Cancel};
        QVERIFY(!f.window.close());
        QVERIFY(f.dialogs.Finished());
    }

    void failedSaveKeepsTheChanges() {
        WindowFixture f;
        QTest::keyClicks(f.Child<QLineEdit>("edtTitle"), "t");
        f.dialogs.answers = {Answer::Yes};
        // The folder does not exist, so the save that Yes starts fails and close() must refuse.
        f.dialogs.fileNames = {QStringLiteral("/no/such/folder/site.lfp")};
        f.window.show();
        QVERIFY(!f.window.close());
        // The one message shown is the failure report, with the plain caption.
        QCOMPARE(f.dialogs.shown.size(), std::size_t(1));
        QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Leafsmith Version 2.0"));
        QVERIFY(f.window.ModifiedFlag());
    }
};

// QTEST_MAIN supplies main() for this suite; the .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(ProjectCommandsTest)
#include "ProjectCommandsTest.moc"
