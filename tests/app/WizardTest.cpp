// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard: steps, the navigation buttons of each step, the left menu's marks, and the start state.
#include "Screenshots.h"
#include "WindowFixture.h"
#include "app/TAboutFrm.h"
#include "common/Files.h"
#include "project/ProjectFile.h"
#include "support/TempFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

using namespace leafsmith;
using namespace leafsmith::test;

namespace {

// Converts the std::string paths from TempFolder into the QString that the dialog script holds.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The step menu's label colours: black when idle, grey for the current step and red under the
// mouse, as hoverLeavesTheCurrentStepGrey checks.
const QColor kBlack(0, 0, 0);
const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);
// Listed in step order, so index i names the label of step i + 1; MarkedStep and the "menu N"
// action both depend on that.
const char* const kStepLabels[] = {"lblSelectTemplate", "lblPageSettings", "lblGoogleAdsense", "lblConvert"};

// Reads the text colour from the label's own palette, where the window sets its step marks.
QColor ColorOf(QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

// "PPNN": bottom Prev, tool-bar Prev, bottom Next, tool-bar Next; "+" enabled, "-" disabled.
QString Buttons(WindowFixture& f) {
    // On step 1, for example, the result is "--++": both Prev buttons are disabled and both Next
    // buttons are enabled.
    QString state;
    for (const char* name : {"spdBtnPrev", "spdBtnTopPrev", "spdBtnNext", "spdBtnTopNext"})
        state += f.Child<QToolButton>(name)->isEnabled() ? QLatin1Char('+') : QLatin1Char('-');
    return state;
}

// The step whose label is grey, 0 when none is, -1 when more than one is.
int MarkedStep(WindowFixture& f) {
    // If only step 3 is grey, marked becomes 3. If steps 2 and 3 are both grey, it becomes 2 and
    // then -1, and any later grey label leaves it at -1.
    int marked = 0;
    for (int i = 0; i < 4; ++i)
        if (ColorOf(f.Child<QLabel>(kStepLabels[i])) == kGrey)
            marked = marked == 0 ? i + 1 : -1;
    return marked;
}

} // namespace

// Checks the wizard through the main window, with scripted dialogs and the fake word processor
// from WindowFixture.
class WizardTest : public QObject {
    Q_OBJECT
private slots:
    void startState() {
        WindowFixture f;
        // ShownCaption goes through the native window, so a "[*]" left unreplaced, or an unsaved
        // mark on a fresh window, would make this fail.
        QCOMPARE(ShownCaption(f.window), QStringLiteral("Leafsmith Version 2.0"));
        QCOMPARE(f.window.CurrentStep(), 1);
        QCOMPARE(MarkedStep(f), 1);
        QCOMPARE(Buttons(f), QStringLiteral("--++"));
        QVERIFY(!f.Child<QPushButton>("btnPreview")->isEnabled());
        // -1 means that no template has been chosen yet.
        QCOMPARE(f.window.TemplateIndex(), -1);
        QVERIFY(!f.window.ModifiedFlag());
        QVERIFY(f.window.ProjectFileName().isEmpty());
        // The five colour boxes hold hex without '#', in the order border, page, link, URL and
        // text.
        QStringList hex;
        for (const char* name :
             {"edtBorderColor", "edtBackColor", "edtLinkColor", "edtURLColor", "edtTextColor"})
            hex << f.Child<QLineEdit>(name)->text();
        QCOMPARE(hex.join(QLatin1Char(' ')), QStringLiteral("FFFFFF FFFFFF 0000FF 424242 000000"));
        // A fresh window's settings must equal a default-constructed ProjectSettings.
        QVERIFY(f.window.Settings() == ProjectSettings{});
    }

    // Each row gives the starting step, an action, the step expected afterwards and the expected
    // Buttons string.
    void steps_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("buttons");
        QTest::newRow("menu to step 1") << 3 << "menu 1" << 1 << "--++";
        QTest::newRow("menu to step 2") << 1 << "menu 2" << 2 << "++++";
        QTest::newRow("menu to step 3") << 1 << "menu 3" << 3 << "++++";
        QTest::newRow("menu to step 4") << 1 << "menu 4" << 4 << "++--";
        // Choosing the step already shown must leave both the page and the buttons as they were.
        QTest::newRow("menu to the current step") << 2 << "menu 2" << 2 << "++++";
        // The number in "hotspot 4" is not read; the action clicks imgConvertMenu, and the row
        // expects step 4 because that image acts as the Convert label.
        QTest::newRow("hot spot acts as its label") << 1 << "hotspot 4" << 4 << "++--";
        QTest::newRow("next from 1") << 1 << "next" << 2 << "++++";
        QTest::newRow("next from 3 disables next") << 3 << "next" << 4 << "++--";
        // Next on the last step goes back to step 1 rather than stopping.
        QTest::newRow("next from 4 wraps to 1") << 4 << "next" << 1 << "--++";
        QTest::newRow("prev from 2 disables prev") << 2 << "prev" << 1 << "--++";
        QTest::newRow("prev from 4") << 4 << "prev" << 3 << "++++";
        QTest::newRow("prev on 1 stays") << 1 << "prev" << 1 << "--++";
        QTest::newRow("tool-bar next") << 2 << "topnext" << 3 << "++++";
        QTest::newRow("tool-bar prev") << 3 << "topprev" << 2 << "++++";
    }

    void steps() {
        QFETCH(int, from);
        QFETCH(QString, action);
        QFETCH(int, step);
        QFETCH(QString, buttons);
        WindowFixture f;
        // ShowStep puts the window on the starting step directly, without going through any
        // button.
        f.window.ShowStep(from);
        // The handlers are called directly: a disabled button (next on step 4) is enabled by a build.
        const QStringList words = action.split(QLatin1Char(' '));
        // Only "menu" reads the second word: "menu N" clicks kStepLabels[N - 1].
        if (words[0] == QLatin1String("menu"))
            QTest::mouseClick(f.Child<QLabel>(kStepLabels[words[1].toInt() - 1]), Qt::LeftButton);
        else if (words[0] == QLatin1String("hotspot"))
            QTest::mouseClick(f.Child<QLabel>("imgConvertMenu"), Qt::LeftButton);
        else if (words[0] == QLatin1String("next"))
            f.window.spdBtnNextClick();
        else if (words[0] == QLatin1String("prev"))
            f.window.spdBtnPrevClick();
        else if (words[0] == QLatin1String("topnext"))
            f.Child<QToolButton>("spdBtnTopNext")->click();
        else if (words[0] == QLatin1String("topprev"))
            f.Child<QToolButton>("spdBtnTopPrev")->click();
        // Every route must move both the page and the grey mark, and none may mark the project as
        // modified.
        QCOMPARE(f.window.CurrentStep(), step);
        QCOMPARE(MarkedStep(f), step);
        QCOMPARE(Buttons(f), buttons);
        QVERIFY(!f.window.ModifiedFlag());
    }

    // Enters both labels and then leaves both. The other label turns red and then black again,
    // while the current step's label stays grey throughout.
    void hoverLeavesTheCurrentStepGrey() {
        WindowFixture f;
        f.window.ShowStep(2);
        QLabel* current = f.Child<QLabel>("lblPageSettings");
        QLabel* other = f.Child<QLabel>("lblConvert");
        f.window.lblConvertMouseEnter();
        f.window.lblPageSettingsMouseEnter();
        QCOMPARE(ColorOf(other), kRed);
        QCOMPARE(ColorOf(current), kGrey);
        f.window.lblConvertMouseLeave();
        f.window.lblPageSettingsMouseLeave();
        QCOMPARE(ColorOf(other), kBlack);
        QCOMPARE(ColorOf(current), kGrey);
    }

    // New, Open and a failed Open show step 1; the step menu's mark and all four Prev / Next buttons
    // follow the page shown.
    void newAndOpenShowStepOneTruly_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("command");
        // In every row the window starts away from step 1, so a page that did not move would fail.
        QTest::newRow("New on step 4") << 4 << "new";
        QTest::newRow("Open on step 3") << 3 << "open";
        QTest::newRow("failed Open on step 4") << 4 << "failed open";
    }

    void newAndOpenShowStepOneTruly() {
        QFETCH(int, from);
        QFETCH(QString, command);
        // The folder is created per row and holds one valid project and one file that is not a
        // project.
        TempFolder folder;
        WindowFixture f;
        ProjectSettings s;
        s.Title = "opened";
        SaveProject(s, folder.file("p.lfp"));
        // The text is not a project, so opening bad.lfp takes the failure path.
        WriteWholeFile(folder.file("bad.lfp"), "not a project\r\n");
        f.window.ShowStep(from);
        if (command == QLatin1String("new")) {
            f.window.btnNewClick();
        } else {
            // Scripts exactly one file name: p.lfp for Open and bad.lfp for the failed Open.
            f.dialogs.fileNames = {Q(folder.file(command == QLatin1String("open") ? "p.lfp" : "bad.lfp"))};
            f.window.mnuOpenClick();
            // A good Open shows no message, and the failed one shows exactly one.
            QCOMPARE(f.dialogs.shown.size(), std::size_t(command == QLatin1String("open") ? 0 : 1));
        }
        QCOMPARE(f.window.CurrentStep(), 1);
        QCOMPARE(MarkedStep(f), 1);
        QCOMPARE(Buttons(f), QStringLiteral("--++"));
        // Finished proves the one scripted name was used and that no unscripted dialog came up.
        QVERIFY(f.dialogs.Finished());
    }

    // Tab runs through the tool bar, the step menu, every control of the step shown and the buttons below
    // it, and comes round again: nothing needs the mouse.
    void tabReachesEveryControl_data() {
        QTest::addColumn<int>("step");
        // One row for each of the four steps.
        for (int step = 1; step <= 4; ++step)
            QTest::addRow("step %d", step) << step;
    }

    void tabReachesEveryControl() {
        QFETCH(int, step);
        WindowFixture f;
        f.window.ShowStep(step);
        // The window has to be shown and active before focus and Tab keys reach its controls.
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // The walk starts on the tool bar's New button, so a Tab order that wraps round must visit
        // it again.
        f.Child<QToolButton>("spdBtnTopNew")->setFocus(Qt::TabFocusReason);
        QStringList visited;
        // At most 60 presses, which bounds the loop, and the walk stops early if no widget has
        // focus.
        for (int i = 0; i < 60 && QApplication::focusWidget() != nullptr; ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QVERIFY2(f.dialogs.shown.empty(), "a message box came up while tabbing");
        // Seeing spdBtnTopNew at least twice shows the Tab order came back round. On failure, the
        // message lists every name visited.
        QVERIFY2(visited.count(QStringLiteral("spdBtnTopNew")) >= 2,
                 qPrintable(visited.join(QLatin1Char(' '))));
        // Only visible, enabled controls of the main window itself must be reachable; hidden pages
        // and other windows are skipped.
        for (QWidget* control : f.window.findChildren<QWidget*>()) {
            if (!control->isVisible() || !control->isEnabled() || control->window() != &f.window)
                continue;
            // Required stops are all buttons except radio buttons, all line edits and plain text
            // edits, and the four step labels.
            const bool wanted =
                (qobject_cast<QAbstractButton*>(control) && !qobject_cast<QRadioButton*>(control)) ||
                qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control) ||
                QStringList(std::begin(kStepLabels), std::end(kStepLabels)).contains(control->objectName());
            if (wanted)
                QVERIFY2(visited.contains(control->objectName()), qPrintable(control->objectName()));
        }
        // The templates' radio group is one stop on the way, not a trap.
        if (step == 1)
            QVERIFY(visited.contains(QStringLiteral("rb0")) || visited.contains(QStringLiteral("rbA")));
    }

    // Mnemonics move the focus to their box or run their button; the step menu answers Space and Enter.
    void keyboardCommands_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("keys");
        // Rows with keys starting "Alt+" send that sequence; in the others, the first word names
        // the step label to focus and the last word is the key to press.
        QTest::addColumn<QString>("effect"); // "focus NAME", "step N" or "template N"
        QTest::newRow("Alt+W: title") << 2 << "Alt+W"
                                      << "focus edtTitle";
        QTest::newRow("Alt+K: keywords") << 2 << "Alt+K"
                                         << "focus memoMetaKeywords";
        QTest::newRow("Alt+C: channel") << 3 << "Alt+C"
                                        << "focus edtGoogleChannel";
        QTest::newRow("Alt+K: main keyword") << 4 << "Alt+K"
                                             << "focus edtMainKeyword";
        QTest::newRow("Alt+N: next") << 2 << "Alt+N"
                                     << "step 3";
        QTest::newRow("Alt+P: prev") << 3 << "Alt+P"
                                     << "step 2";
        // Alt+2 expects TemplateIndex 1, the second template, since -1 means none is chosen.
        QTest::newRow("Alt+2: template 2") << 1 << "Alt+2"
                                           << "template 1";
        QTest::newRow("Space on a step entry") << 1 << "lblGoogleAdsense Space"
                                               << "step 3";
        QTest::newRow("Enter on a step entry") << 3 << "lblConvert Return"
                                               << "step 4";
    }

    void keyboardCommands() {
        QFETCH(int, step);
        QFETCH(QString, keys);
        QFETCH(QString, effect);
        WindowFixture f;
        f.window.ShowStep(step);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // Mnemonic rows send the sequence to the window, while the other rows focus the named
        // label and press Space or Return on it.
        if (keys.startsWith(QLatin1String("Alt+"))) {
            QTest::keySequence(&f.window, QKeySequence(keys));
        } else {
            auto* entry = f.Child<QLabel>(qPrintable(keys.section(QLatin1Char(' '), 0, 0)));
            entry->setFocus(Qt::TabFocusReason);
            // The label must accept keyboard focus, or the key would go to some other widget.
            QVERIFY(entry->hasFocus());
            QTest::keyClick(entry, keys.endsWith(QLatin1String("Space")) ? Qt::Key_Space : Qt::Key_Return);
        }
        // The effect splits into its first word and the rest, so "focus memoMetaKeywords" gives
        // what "focus" and value "memoMetaKeywords".
        const QString what = effect.section(QLatin1Char(' '), 0, 0);
        const QString value = effect.section(QLatin1Char(' '), 1);
        if (what == QLatin1String("focus")) {
            QVERIFY(QApplication::focusWidget() != nullptr);
            QCOMPARE(QApplication::focusWidget()->objectName(), value);
        } else if (what == QLatin1String("step")) {
            QTRY_COMPARE(f.window.CurrentStep(), value.toInt()); // a mnemonic clicks after a moment
            QCOMPARE(MarkedStep(f), value.toInt());
        } else {
            // The template rows also poll, as the template buttons are reached through a mnemonic
            // too.
            QTRY_COMPARE(f.window.TemplateIndex(), value.toInt());
        }
    }

    // F1 shows the About window, F2 the manual; Ctrl+N, Ctrl+O and Ctrl+S run New, Open and Save; Ctrl+Q
    // closes the window.
    void shortcuts_data() {
        // Each row sends one key sequence and names the effect expected from it.
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("effect");
        QTest::newRow("F1") << QKeySequence(Qt::Key_F1) << "about";
        QTest::newRow("F2") << QKeySequence(Qt::Key_F2) << "manual";
        QTest::newRow("Ctrl+N") << QKeySequence(Qt::CTRL | Qt::Key_N) << "new";
        QTest::newRow("Ctrl+O") << QKeySequence(Qt::CTRL | Qt::Key_O) << "open";
        QTest::newRow("Ctrl+S") << QKeySequence(Qt::CTRL | Qt::Key_S) << "save";
        QTest::newRow("Ctrl+Q") << QKeySequence(Qt::CTRL | Qt::Key_Q) << "exit";
    }

    void shortcuts() {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, effect);
        TempFolder folder;
        // EnvironmentOverride points XDG_RUNTIME_DIR at the temporary folder and puts back the old
        // value when the test ends.
        const EnvironmentOverride runtime("XDG_RUNTIME_DIR", folder.path());
        WindowFixture f;
        f.window.ShowStep(3);
        // One empty name is scripted, so the Open or Save dialog reached by Ctrl+O or Ctrl+S
        // cancels at once and is not counted as unexpected.
        f.dialogs.fileNames = {QString()};
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        bool aboutShown = false;
        // The zero-delay timer runs on the next pass of an event loop. It records whether About is
        // visible at that moment and clicks its OK button, so a shown About window is closed and
        // the test can go on.
        QTimer::singleShot(0, &f.window.AboutFrm(), [&] {
            aboutShown = f.window.AboutFrm().isVisible();
            f.window.AboutFrm().findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        QTest::keySequence(&f.window, keys);
        // Each check compares one effect with whether this row expects it, so every row also
        // proves that the other shortcuts did nothing.
        QCOMPARE(aboutShown, effect == QLatin1String("about"));
        // The manual counts as opened when exactly one URL was passed to OpenUrl and its path ends
        // in "/hlp.pdf".
        QCOMPARE(f.dialogs.opened.size() == 1 &&
                     f.dialogs.opened[0].path().endsWith(QLatin1String("/hlp.pdf")),
                 effect == QLatin1String("manual"));
        // The window starts on step 3, so only New should bring it back to step 1.
        QCOMPARE(f.window.CurrentStep() == 1, effect == QLatin1String("new"));
        // The first recorded dialog call shows whether Open or Save ran.
        QCOMPARE(f.dialogs.calls.join(QLatin1Char(' ')).startsWith(QLatin1String("open")),
                 effect == QLatin1String("open"));
        QCOMPARE(f.dialogs.calls.join(QLatin1Char(' ')).startsWith(QLatin1String("save")),
                 effect == QLatin1String("save"));
        // Only Ctrl+Q may hide the window.
        QCOMPARE(f.window.isVisible(), effect != QLatin1String("exit"));
    }

    // Every menu and every item in it has a mnemonic of its own within its menu.
    void menusHaveMnemonics() {
        WindowFixture f;
        // Returns the lower-cased character after the only '&'. It returns a null QChar when there
        // is no '&', when '&' is last, or when a second '&' follows. So "&File" gives 'f', "Save
        // &As" gives 'a', and "A&&B" gives null.
        const auto mnemonic = [](const QString& text) {
            const int at = text.indexOf(QLatin1Char('&'));
            return at >= 0 && at + 1 < text.size() && text.indexOf(QLatin1Char('&'), at + 1) < 0
                       ? text[at + 1].toLower()
                       : QChar();
        };
        QStringList seen;
        const QList<QAction*> menus = f.window.menuBar()->actions();
        // The menu bar must hold exactly two menus.
        QCOMPARE(menus.size(), 2);
        QString titles;
        for (QAction* menuAction : menus) {
            const QChar key = mnemonic(menuAction->text());
            // Menu keys must differ across the menu bar, while item keys only have to differ
            // within their own menu, because keys starts empty for each menu.
            QVERIFY2(!key.isNull() && !titles.contains(key), qPrintable(menuAction->text()));
            titles += key;
            QString keys;
            for (QAction* item : menuAction->menu()->actions()) {
                if (item->isSeparator())
                    continue;
                const QChar itemKey = mnemonic(item->text());
                QVERIFY2(!itemKey.isNull() && !keys.contains(itemKey), qPrintable(item->text()));
                keys += itemKey;
                // Item names are collected in order across both menus, skipping separators, for
                // the comparison below.
                seen << item->objectName();
            }
        }
        QCOMPARE(seen.join(QLatin1Char(' ')),
                 QStringLiteral("btnNew mnuOpen mnuSave mnuSaveAs mnuClose mnuAbout mnuLeafsmithHelp"));
        // Ctrl+Q belongs to mnuClose, the item that the shortcuts test uses to close the window.
        QCOMPARE(f.window.findChild<QAction*>(QStringLiteral("mnuClose"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_Q));
    }

    // In a dark palette every text keeps its contrast: the step menu, the gauge and the About title take
    // both colours from one palette or set both themselves.
    void legibleInADarkPalette() {
        // The application palette is saved and put back after the inner block, which destroys the
        // fixture first.
        const QPalette before = QApplication::palette();
        QApplication::setPalette(DarkPalette());
        {
            WindowFixture f;
            f.window.ShowStep(2);
            // Contrast is the difference in HSL lightness, from 0 to 255.
            const auto contrast = [](const QColor& a, const QColor& b) {
                return std::abs(a.lightness() - b.lightness());
            };
            // Gives the colour the widget's palette holds for its own foreground or background
            // role, which are the roles it paints with.
            const auto drawn = [](QWidget* w, bool foreground) {
                return w->palette().color(foreground ? w->foregroundRole() : w->backgroundRole());
            };
            QWidget* menu = f.Child<QWidget>("pnlLeftMenu");
            // A menu background with lightness under 100 rules out a light panel left in a dark
            // palette.
            QVERIFY(drawn(menu, false).lightness() < 100); // no white block
            for (const char* name : kStepLabels)
                QVERIFY2(contrast(drawn(f.Child<QLabel>(name), true), drawn(menu, false)) >= 60, name);
            auto* gauge = f.Child<QProgressBar>("ProgressBar");
            // The gauge needs at least 120 between its text and base, and at least 60 between its
            // highlighted text and highlight.
            QVERIFY(contrast(gauge->palette().color(QPalette::Text),
                             gauge->palette().color(QPalette::Base)) >= 120);
            QVERIFY(contrast(gauge->palette().color(QPalette::HighlightedText),
                             gauge->palette().color(QPalette::Highlight)) >= 60);
            TAboutFrm& about = f.window.AboutFrm();
            auto* title = about.findChild<QLabel*>(QStringLiteral("lblTop"));
            // The About title's text must differ from the About window's background by at least
            // 120.
            QVERIFY(contrast(drawn(title, true), drawn(&about, false)) >= 120);
        }
        QApplication::setPalette(before);
    }

    // At its default size the layouts put the controls where the step table has them (within a few
    // pixels, fonts differ); the window can be resized, and a larger one widens the boxes and the memos.
    void defaultSizeLooksAsTheStepTable_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("place"); // in the page, as the step table gives it
        // The rectangles are in PageControl coordinates, as the step table gives them.
        QTest::newRow("template group") << 1 << "gbTemplates" << QRect(6, 44, 509, 278);
        QTest::newRow("first thumbnail") << 1 << "imgTemplate0" << QRect(10, 87, 160, 210);
        QTest::newRow("third thumbnail") << 1 << "imgTemplate2" << QRect(349, 87, 160, 210);
        QTest::newRow("title") << 2 << "edtTitle" << QRect(5, 55, 507, 21);
        QTest::newRow("keywords") << 2 << "memoMetaKeywords" << QRect(15, 100, 240, 68);
        QTest::newRow("description") << 2 << "memoMetaDescription" << QRect(264, 100, 240, 68);
        QTest::newRow("footer") << 2 << "edtFooterPath" << QRect(13, 256, 463, 21);
        QTest::newRow("page colour") << 2 << "spdBtnBackColor" << QRect(488, 304, 24, 24);
        QTest::newRow("channel") << 3 << "edtGoogleChannel" << QRect(279, 77, 223, 21);
        QTest::newRow("text colour") << 3 << "cbTextColor" << QRect(370, 159, 52, 22);
        QTest::newRow("output folder") << 4 << "edtDataFolder" << QRect(22, 63, 440, 21);
        QTest::newRow("document picker") << 4 << "spdBtnLocateDocument" << QRect(473, 136, 23, 22);
        QTest::newRow("Create pages") << 4 << "btnBuild" << QRect(12, 236, 105, 25);
        QTest::newRow("gauge") << 4 << "ProgressBar" << QRect(12, 291, 497, 17);
    }

    void defaultSizeLooksAsTheStepTable() {
        QFETCH(int, step);
        QFETCH(QString, control);
        QFETCH(QRect, place);
        WindowFixture f;
        // The window is resized to its default size before it is shown, so the first layout is the
        // one that gets measured.
        f.window.resize(f.window.DefaultSize());
        f.window.ShowStep(step);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        auto* pages = f.Child<QWidget>("PageControl");
        // At the default size, the page control must be exactly 524 by 341.
        QCOMPARE(pages->geometry().size(), QSize(524, 341));
        auto* widget = f.Child<QWidget>(qPrintable(control));
        // The control's top-left corner is mapped into page coordinates, so the nesting of its
        // group boxes does not matter.
        const QRect shown(widget->mapTo(pages, QPoint(0, 0)), widget->size());
        constexpr int tolerance = 4;
        const auto near = [](int a, int b) { return std::abs(a - b) <= tolerance; };
        // Each of x, y, width and height may be off by up to 4 pixels, and a failure reports the
        // measured "x,y wxh".
        QVERIFY2(near(shown.x(), place.x()) && near(shown.y(), place.y()) &&
                     near(shown.width(), place.width()) && near(shown.height(), place.height()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(shown.width())
                                .arg(shown.height())));
    }

    void windowIsResizable() {
        WindowFixture f;
        f.window.resize(f.window.DefaultSize());
        f.window.ShowStep(2);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // The minimum width is below the default and the maximum width above it, so the window can
        // both shrink and grow.
        QVERIFY(f.window.minimumSize().width() < f.window.DefaultSize().width());
        QVERIFY(f.window.maximumSize().width() > f.window.DefaultSize().width());
        auto* title = f.Child<QLineEdit>("edtTitle");
        auto* memo = f.Child<QPlainTextEdit>("memoMetaKeywords");
        const QSize titleBefore = title->size();
        const QSize memoBefore = memo->size();
        // Makes the window 200 wider and 100 taller. The title must gain at least 190 in width,
        // and the memo must grow wider and gain at least 90 in height. QTRY_VERIFY waits for the
        // layout to catch up.
        f.window.resize(f.window.DefaultSize() + QSize(200, 100));
        QTRY_VERIFY(title->width() >= titleBefore.width() + 190);
        QVERIFY(memo->width() > memoBefore.width() && memo->height() >= memoBefore.height() + 90);
    }
};

// QTEST_MAIN creates the application and runs every private slot, with each _data slot feeding the
// rows of its test.
QTEST_MAIN(WizardTest)
#include "WizardTest.moc"
