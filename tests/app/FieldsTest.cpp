// SPDX-License-Identifier: GPL-3.0-or-later
// Pickers and colour fields: colour buttons with their hex boxes, the page colour, the file filters,
// the shared open dialog, the folder picker and the check made when leaving the document box.
#include "WindowFixture.h"
#include "app/ColorButton.h"
#include "app/ColorPalette.h"
#include "app/FileFilters.h"
#include "common/Files.h"
#include "project/ProjectFile.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>

#include <map>

using namespace leafsmith;
using namespace leafsmith::test;

namespace {
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
} // namespace

class FieldsTest : public QObject {
    Q_OBJECT
private slots:
    void colorButtonSignalsRealChangesOnly() {
        ScriptedDialogs dialogs;
        ColorButton button(dialogs);
        QSignalSpy changes(&button, &ColorButton::colorChanged);
        button.setColor(MakeColor(255, 255, 255)); // its start colour
        QCOMPARE(changes.count(), 0);
        button.PickFromPalette(0);
        button.PickFromPalette(0);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(button.color(), ColorButton::Palette()[0]);
        dialogs.colors = {QColor(0x12, 0x34, 0x56), std::nullopt};
        button.PickOther();
        QCOMPARE(button.color(), MakeColor(0x12, 0x34, 0x56));
        button.PickOther(); // cancelled
        QCOMPARE(button.color(), MakeColor(0x12, 0x34, 0x56));
        QCOMPARE(changes.count(), 2);
        QVERIFY(dialogs.Finished());
    }

    // A hex text typed by hand: six hex digits set its button's colour (swatch, project value, modified
    // flag) and show in upper case; anything else is shown as invalid and changes no colour.
    void hexTextTypedByHand_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("hexBox");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("modified");
        QTest::newRow("border, lower case") << "cbBorderColor"
                                            << "edtBorderColor"
                                            << "0fa001"
                                            << "0FA001" << true << true;
        QTest::newRow("back") << "cbBackground"
                              << "edtBackColor"
                              << "123456"
                              << "123456" << true << true;
        QTest::newRow("link, letters") << "cbLinkColor"
                                       << "edtLinkColor"
                                       << "ZZ12"
                                       << "ZZ12" << false << false;
        QTest::newRow("url, too short") << "cbURLColor"
                                        << "edtURLColor"
                                        << "12345"
                                        << "12345" << false << false;
        QTest::newRow("text, its own colour") << "cbTextColor"
                                              << "edtTextColor"
                                              << "000000"
                                              << "000000" << true << false;
        QTest::newRow("text, a sign") << "cbTextColor"
                                      << "edtTextColor"
                                      << "+12345"
                                      << "+12345" << false << false;
        QTest::newRow("text, empty") << "cbTextColor"
                                     << "edtTextColor"
                                     << ""
                                     << "" << false << false;
    }

    void hexTextTypedByHand() {
        QFETCH(QString, button);
        QFETCH(QString, hexBox);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, valid);
        QFETCH(bool, modified);
        WindowFixture f;
        auto* colors = f.Child<ColorButton>(qPrintable(button));
        auto* hex = f.Child<QLineEdit>(qPrintable(hexBox));
        const ColorValue before = colors->color();
        hex->clear();
        QTest::keyClicks(hex, typed);
        QCOMPARE(hex->text(), shown);
        QCOMPARE(colors->color(), valid ? *HexTextColor(shown) : before);
        QCOMPARE(f.window.ModifiedFlag(), modified);
        QCOMPARE(hex->toolTip().isEmpty(), valid);
        QCOMPARE(hex->palette().color(QPalette::Text) == f.window.palette().color(QPalette::Text), valid);
        // Picking a colour shows it and makes the box valid again.
        f.dialogs.colors = {QColor(0x0f, 0xa0, 0x02)};
        colors->PickOther();
        QCOMPARE(hex->text(), QStringLiteral("0FA002"));
        QVERIFY(hex->toolTip().isEmpty());
    }

    // A colour typed by hand is saved with the project and comes back with it; New and Open show the
    // colours they set, not text typed over them.
    void typedColourIsSavedAndNewAndOpenShowTheirColours() {
        TempFolder folder;
        WindowFixture f;
        auto* hex = f.Child<QLineEdit>("edtLinkColor");
        hex->clear();
        QTest::keyClicks(hex, "00aa00");
        f.dialogs.fileNames = {Q(folder.file("site.lfp"))};
        f.window.mnuSaveAsClick();
        ProjectSettings saved;
        QVERIFY(LoadProject(folder.file("site.lfp"), saved));
        QCOMPARE(saved.AdLinkColor, MakeColor(0, 0xaa, 0));

        hex->clear();
        QTest::keyClicks(hex, "ZZ12"); // no colour: nothing unsaved
        f.window.btnNewClick();
        QCOMPARE(hex->text(), QStringLiteral("00AA00"));
        QVERIFY(hex->toolTip().isEmpty());

        hex->clear();
        QTest::keyClicks(hex, "ZZ12"); // the colour held stays 00AA00, the one the file has
        f.dialogs.fileNames = {Q(folder.file("site.lfp"))};
        f.window.mnuOpenClick();
        QCOMPARE(hex->text(), QStringLiteral("00AA00"));
        QCOMPARE(f.window.Settings().AdLinkColorHex, std::string("00AA00"));
        QVERIFY(f.dialogs.Finished());
    }

    // The drop-down opens on the button's colour; the arrow keys move in rows of four and stop at the
    // edges, Enter picks and closes.
    void paletteByKeyboard_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("picked"); // index in the palette; the link colour is entry 17
        QTest::newRow("Enter on the current colour") << "" << 17;
        QTest::newRow("right") << "Right" << 18;
        QTest::newRow("up a row") << "Up" << 13;
        QTest::newRow("down from the last row stays") << "Down" << 17;
        QTest::newRow("left twice") << "Left Left" << 15;
        QTest::newRow("to the top left and beyond") << "Up Up Up Up Up Left Left Left" << 0;
        QTest::newRow("right stops at the last") << "Right Right Right Right" << 19;
    }

    void paletteByKeyboard() {
        QFETCH(QString, keys);
        QFETCH(int, picked);
        WindowFixture f;
        auto* button = f.Child<ColorButton>("cbLinkColor");
        auto* palette = button->findChild<ColorPalette*>(QStringLiteral("palColors"));
        QVERIFY(palette != nullptr);
        button->menu()->popup(QPoint(0, 0));
        QVERIFY(palette->isVisible());
        QTRY_VERIFY(palette->hasFocus()); // ready for the arrow keys
        const std::map<QString, Qt::Key> named = {{QStringLiteral("Left"), Qt::Key_Left},
                                                  {QStringLiteral("Right"), Qt::Key_Right},
                                                  {QStringLiteral("Up"), Qt::Key_Up},
                                                  {QStringLiteral("Down"), Qt::Key_Down}};
        for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            QTest::keyClick(palette, named.at(key));
        QTest::keyClick(palette, Qt::Key_Return);
        QCOMPARE(button->color(), ColorButton::Palette()[std::size_t(picked)]);
        QCOMPARE(f.Child<QLineEdit>("edtLinkColor")->text(),
                 QString::fromStdString(ColorToHex(ColorButton::Palette()[std::size_t(picked)])));
        QVERIFY(!button->menu()->isVisible());
    }

    void pageColour() {
        WindowFixture f;
        f.dialogs.colors = {QColor(1, 2, 3), std::nullopt};
        f.window.spdBtnBackColorClick();
        QCOMPARE(f.window.Settings().PageBackColor, MakeColor(1, 2, 3));
        f.window.spdBtnBackColorClick();
        QCOMPARE(f.window.Settings().PageBackColor, MakeColor(1, 2, 3));
        QVERIFY(f.dialogs.calls.last().contains(QStringLiteral("#010203")));
        QVERIFY(f.dialogs.Finished());
    }

    void fileFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qt");
        QTest::newRow("project") << kProjectOpenFilter << "Leafsmith Project (*.lfp *.LFP);;All files (*)";
        QTest::newRow("picture, blanks around entries") << " Pics |*.GIF; *.jpg| All files (*.*) | *.*"
                                                        << "Pics (*.GIF *.gif *.jpg *.JPG);;All files (*)";
        QTest::newRow("trailing separator") << "DOC files (*.DOC)|*.doc|"
                                            << "DOC files (*.doc *.DOC)";
    }

    void fileFilters() {
        QFETCH(QString, filter);
        QFETCH(QString, qt);
        QCOMPARE(QtFileFilter(filter), qt);
    }

    void documentFilterOffersEveryFormat() {
        const QStringList entries = QtFileFilter(QLatin1String(kDocumentFilter)).split(QStringLiteral(";;"));
        QCOMPARE(entries.size(), 10);
        for (const char* pattern :
             {"*.txt", "*.doc", "*.docx", "*.odt", "*.rtf", "*.html", "*.htm", "*.shtml"})
            QVERIFY2(entries[0].contains(QLatin1String(pattern) + QLatin1Char(' ')), pattern);
        QCOMPARE(entries.last(), QStringLiteral("All files (*)"));
    }

    // Every picker starts from its own field's value, with its own filter; Open from the project's file.
    void eachPickerStartsFromItsOwnField() {
        TempFolder folder;
        SaveProject(ProjectSettings{}, folder.file("site.lfp"));
        WindowFixture f;
        ProjectSettings s = f.window.Settings();
        s.HeaderImagePath = "/p/head.png";
        s.DocumentPath = "/d/book.odt";
        s.OutputFolder = "/sites/one";
        f.window.ApplySettings(s);
        f.dialogs.fileNames = {QString(), QString(), QString(), QString(), QString()};
        f.window.spdBtnHeaderPathClick();
        f.window.spdBtnLocateDocumentClick();
        f.window.SpeedButton2Click();
        f.window.spdBtnFooterPathClick(); // an empty field, no project file: the dialog's own start
        f.dialogs.answers = {Dialogs::Answer::No};
        f.window.mnuOpenClick();
        QVERIFY(f.dialogs.Finished());
        const QString picture = QtFileFilter(QLatin1String(kPictureFilter));
        QCOMPARE(f.dialogs.calls[0], QStringLiteral("open ") + picture + QStringLiteral(" at /p/head.png"));
        QCOMPARE(f.dialogs.calls[1], QStringLiteral("open ") + QtFileFilter(QLatin1String(kDocumentFilter)) +
                                         QStringLiteral(" at /d/book.odt"));
        QCOMPARE(f.dialogs.calls[2], QStringLiteral("folder Browse for folder at /sites/one"));
        QCOMPARE(f.dialogs.calls[3], QStringLiteral("open ") + picture + QStringLiteral(" at "));
        QCOMPARE(f.dialogs.calls[5], QStringLiteral("open ") +
                                         QtFileFilter(QLatin1String(kProjectOpenFilter)) +
                                         QStringLiteral(" at "));
        // With a project file: Open starts at it, an empty field's picker in its folder.
        f.dialogs.fileNames = {Q(folder.file("site.lfp")), QString(), QString()};
        f.window.mnuOpenClick();
        f.window.mnuOpenClick();
        f.window.spdBtnFooterPathClick();
        QVERIFY(f.dialogs.Finished());
        QVERIFY(f.dialogs.calls[7].endsWith(QStringLiteral(" at ") + Q(folder.file("site.lfp"))));
        QVERIFY(f.dialogs.calls[8].endsWith(QStringLiteral(" at ") + Q(folder.path())));
    }

    // Cancelling the folder dialog keeps the folder chosen before.
    void cancelledFolderPickerKeepsTheFolder() {
        WindowFixture f;
        f.dialogs.fileNames = {QStringLiteral("/sites/one"), QString()};
        f.window.SpeedButton2Click();
        QCOMPARE(f.window.Settings().OutputFolder, std::string("/sites/one"));
        f.window.SpeedButton2Click();
        QCOMPARE(f.window.Settings().OutputFolder, std::string("/sites/one"));
        QCOMPARE(f.dialogs.calls[0], QStringLiteral("folder Browse for folder at "));
    }

    // Leaving the document box when it names a missing file reports it once, naming the path; the focus
    // goes where it was sent, and the picker beside the box is reached by Tab without a word.
    void leavingTheDocumentBox_data() {
        QTest::addColumn<QString>("document"); // "missing", "present" or "empty"
        QTest::addColumn<bool>("reported");
        QTest::newRow("missing file") << "missing" << true;
        QTest::newRow("existing file") << "present" << false;
        QTest::newRow("empty box") << "empty" << false;
    }

    void leavingTheDocumentBox() {
        QFETCH(QString, document);
        QFETCH(bool, reported);
        TempFolder folder;
        WriteWholeFile(folder.file("present"), "text");
        WindowFixture f;
        ProjectSettings s = f.window.Settings();
        s.DocumentPath =
            document == QLatin1String("empty") ? std::string() : folder.file(document.toStdString());
        s.OutputFolder = folder.path();
        f.window.ApplySettings(s);
        f.window.ShowStep(4);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        auto* box = f.Child<QLineEdit>("edtLocateDocument");
        auto* keyword = f.Child<QLineEdit>("edtMainKeyword");
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Tab); // to the picker: no message
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("spdBtnLocateDocument"));
        QTest::qWait(20);
        QVERIFY(f.dialogs.shown.empty());
        // Back and on to the next box: the message once, and every key goes on working.
        for (int round = 0; round < 3; ++round) {
            box->setFocus(Qt::BacktabFocusReason);
            keyword->setFocus(Qt::TabFocusReason);
            QTest::qWait(20);
            QVERIFY(keyword->hasFocus());
        }
        QTest::keySequence(&f.window, QKeySequence(QStringLiteral("Alt+O")));
        QTRY_VERIFY(f.Child<QLineEdit>("edtDataFolder")->hasFocus());
        QCOMPARE(f.dialogs.shown.size(), std::size_t(reported ? 1 : 0));
        if (reported) {
            QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Error"));
            QCOMPARE(f.dialogs.shown[0].text, QStringLiteral("The file - '") + Q(folder.file("missing")) +
                                                  QStringLiteral("' does not exist"));
        }
        // A step change from the box is never refused.
        box->setFocus(Qt::TabFocusReason);
        f.window.lblSelectTemplateClick();
        QCOMPARE(f.window.CurrentStep(), 1);
        QTest::qWait(20);
        QCOMPARE(f.dialogs.shown.size(), std::size_t(reported ? 1 : 0));
    }

    // The output folder and document boxes take what is typed or pasted: a "file:" address as its path,
    // "~" as the home folder, a relative path from the project's folder; blanks around it dropped.
    void pathsCanBeTypedOrPasted_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("whole"); // {home}, {project} and {current} stand for those folders
        QTest::newRow("document, whole path") << "edtLocateDocument"
                                              << "/books/herbs.odt"
                                              << "/books/herbs.odt";
        QTest::newRow("document, file address") << "edtLocateDocument"
                                                << "file:///books/my%20herbs.odt"
                                                << "/books/my herbs.odt";
        QTest::newRow("folder, home") << "edtDataFolder"
                                      << "~/site"
                                      << "{home}/site";
        QTest::newRow("folder, relative to the project") << "edtDataFolder"
                                                         << "site/"
                                                         << "{project}/site";
        QTest::newRow("header, relative without a project") << "edtHeaderPath"
                                                            << "h.png"
                                                            << "{current}/h.png";
        QTest::newRow("folder, blanks around it") << "edtDataFolder"
                                                  << "  /sites/one  "
                                                  << "/sites/one";
    }

    void pathsCanBeTypedOrPasted() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, whole);
        TempFolder folder;
        SaveProject(ProjectSettings{}, folder.file("site.lfp"));
        WindowFixture f;
        if (whole.contains(QLatin1String("{project}"))) {
            f.dialogs.fileNames = {Q(folder.file("site.lfp"))};
            f.window.mnuOpenClick();
        }
        whole.replace(QLatin1String("{home}"), QDir::homePath())
            .replace(QLatin1String("{project}"), Q(folder.path()))
            .replace(QLatin1String("{current}"), QDir::currentPath());
        auto* edit = f.Child<QLineEdit>(qPrintable(box));
        QVERIFY(!edit->isReadOnly());
        QTest::keyClicks(edit, typed);
        QVERIFY(f.window.ModifiedFlag());
        ProjectSettings s = f.window.Settings(); // whole already, before the box is left
        const QStringList values = {Q(s.DocumentPath), Q(s.OutputFolder), Q(s.HeaderImagePath)};
        QVERIFY2(values.contains(whole), qPrintable(values.join(QLatin1Char('|'))));
        emit edit->editingFinished();
        QCOMPARE(edit->text(), whole);
    }
};

QTEST_MAIN(FieldsTest)
#include "FieldsTest.moc"
