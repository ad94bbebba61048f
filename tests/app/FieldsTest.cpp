// SPDX-License-Identifier: GPL-3.0-or-later
// Pickers and colour fields: colour buttons with their hex boxes, the page colour, the file filters,
// the shared open dialog, the folder picker and the check made when leaving the document box.
#include "WindowFixture.h"
#include "app/ColorButton.h"
#include "app/ColorPalette.h"
#include "app/FileFilters.h"
#include "common/Files.h"
#include "support/TempFolder.h"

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

    // A hex text typed by hand stays until its button takes a different colour.
    void hexBoxFollowsRealColourChanges_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("hexBox");
        QTest::newRow("border") << "cbBorderColor"
                                << "edtBorderColor";
        QTest::newRow("back") << "cbBackground"
                              << "edtBackColor";
        QTest::newRow("link") << "cbLinkColor"
                              << "edtLinkColor";
        QTest::newRow("url") << "cbURLColor"
                             << "edtURLColor";
        QTest::newRow("text") << "cbTextColor"
                              << "edtTextColor";
    }

    void hexBoxFollowsRealColourChanges() {
        QFETCH(QString, button);
        QFETCH(QString, hexBox);
        WindowFixture f;
        auto* colors = f.Child<ColorButton>(qPrintable(button));
        auto* hex = f.Child<QLineEdit>(qPrintable(hexBox));
        hex->clear();
        QTest::keyClicks(hex, "zz12345678");
        QCOMPARE(hex->text(), QStringLiteral("zz1234"));
        colors->setColor(colors->color());
        QCOMPARE(hex->text(), QStringLiteral("zz1234"));
        // Loading values whose colour equals the button's keeps the typed text too.
        ProjectSettings s = f.window.Settings();
        f.window.ApplySettings(s);
        QCOMPARE(hex->text(), QStringLiteral("zz1234"));
        f.dialogs.colors = {QColor(0x0f, 0xa0, 0x01)};
        QVERIFY(!f.window.ModifiedFlag());
        colors->PickOther();
        QCOMPARE(hex->text(), QStringLiteral("0FA001"));
        QVERIFY(f.window.ModifiedFlag());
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

    // Every file picker lends the shared open dialog its own filter; the dialog starts at the last choice.
    void pickersShareTheOpenDialog() {
        WindowFixture f;
        f.dialogs.fileNames = {QStringLiteral("/p/head.png"), QString(), QString()};
        f.dialogs.answers = {Dialogs::Answer::No}; // the picture changed the project
        f.window.spdBtnHeaderPathClick();
        f.window.spdBtnFooterPathClick(); // cancelled: the box stays
        f.window.mnuOpenClick();          // cancelled
        QVERIFY(f.dialogs.Finished());
        QCOMPARE(f.window.Settings().HeaderImagePath, std::string("/p/head.png"));
        QCOMPARE(f.window.Settings().FooterImagePath, std::string());
        QCOMPARE(f.dialogs.calls[1], QStringLiteral("open ") + QtFileFilter(QLatin1String(kPictureFilter)) +
                                         QStringLiteral(" at /p/head.png"));
        QVERIFY(f.dialogs.calls[2].startsWith(QStringLiteral("ask ")));
        QCOMPARE(f.dialogs.calls[3], QStringLiteral("open ") +
                                         QtFileFilter(QLatin1String(kProjectOpenFilter)) +
                                         QStringLiteral(" at /p/head.png"));
    }

    // Cancelling the folder dialog keeps the folder chosen before.
    void cancelledFolderPickerKeepsTheFolder() {
        WindowFixture f;
        f.dialogs.fileNames = {QStringLiteral("/sites/one"), QString()};
        f.window.SpeedButton2Click();
        QCOMPARE(f.window.Settings().OutputFolder, std::string("/sites/one"));
        f.window.SpeedButton2Click();
        QCOMPARE(f.window.Settings().OutputFolder, std::string("/sites/one"));
        QVERIFY(f.dialogs.calls[0].endsWith(QStringLiteral("Browse for folder")));
    }

    // Leaving the document box when it names a missing file reports it and keeps the focus there.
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
        box->setFocus();
        QVERIFY(box->hasFocus());
        f.Child<QLineEdit>("edtMainKeyword")->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.dialogs.shown.size(), std::size_t(reported ? 1 : 0));
        QCOMPARE(box->hasFocus(), reported);
        if (reported) {
            QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Error"));
            QCOMPARE(f.dialogs.shown[0].text, QStringLiteral("The file - '") + Q(folder.file("missing")) +
                                                  QStringLiteral("' does not exist"));
            // A step change away from the convert step is refused while the box names a missing file.
            // The step menu and the tool bar go on showing step 4.
            f.window.lblSelectTemplateClick();
            QCOMPARE(f.window.CurrentStep(), 4);
            QCOMPARE(f.dialogs.shown.size(), std::size_t(2));
            QCOMPARE(f.Child<QLabel>("lblConvert")->palette().color(QPalette::WindowText),
                     QColor(128, 128, 128));
            QCOMPARE(f.Child<QLabel>("lblSelectTemplate")->palette().color(QPalette::WindowText),
                     f.window.palette().color(QPalette::Text));
            QVERIFY(!f.Child<QToolButton>("spdBtnTopNext")->isEnabled());
            QVERIFY(f.Child<QToolButton>("spdBtnTopPrev")->isEnabled());
        }
    }
};

QTEST_MAIN(FieldsTest)
#include "FieldsTest.moc"
