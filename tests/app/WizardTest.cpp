// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard: steps, the navigation buttons of each step, the left menu's marks, and the start state.
#include "WindowFixture.h"
#include "app/Screenshots.h"
#include "app/TAboutFrm.h"
#include "common/Files.h"
#include "project/ProjectFile.h"
#include "support/TempFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

using namespace leafsmith;
using namespace leafsmith::test;

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

const QColor kBlack(0, 0, 0);
const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);
const char* const kStepLabels[] = {"lblSelectTemplate", "lblPageSettings", "lblGoogleAdsense", "lblConvert"};

QColor ColorOf(QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

// "PPNN": bottom Prev, tool-bar Prev, bottom Next, tool-bar Next; "+" enabled, "-" disabled.
QString Buttons(WindowFixture& f) {
    QString state;
    for (const char* name : {"spdBtnPrev", "spdBtnTopPrev", "spdBtnNext", "spdBtnTopNext"})
        state += f.Child<QToolButton>(name)->isEnabled() ? QLatin1Char('+') : QLatin1Char('-');
    return state;
}

// The step whose label is grey, 0 when none is, -1 when more than one is.
int MarkedStep(WindowFixture& f) {
    int marked = 0;
    for (int i = 0; i < 4; ++i)
        if (ColorOf(f.Child<QLabel>(kStepLabels[i])) == kGrey)
            marked = marked == 0 ? i + 1 : -1;
    return marked;
}

} // namespace

class WizardTest : public QObject {
    Q_OBJECT
private slots:
    void startState() {
        WindowFixture f;
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Leafsmith Version 2.0"));
        QCOMPARE(f.window.CurrentStep(), 1);
        QCOMPARE(MarkedStep(f), 1);
        QCOMPARE(Buttons(f), QStringLiteral("--++"));
        QVERIFY(!f.Child<QPushButton>("btnPreview")->isEnabled());
        QCOMPARE(f.window.TemplateIndex(), -1);
        QVERIFY(!f.window.ModifiedFlag());
        QVERIFY(f.window.ProjectFileName().isEmpty());
        QStringList hex;
        for (const char* name :
             {"edtBorderColor", "edtBackColor", "edtLinkColor", "edtURLColor", "edtTextColor"})
            hex << f.Child<QLineEdit>(name)->text();
        QCOMPARE(hex.join(QLatin1Char(' ')), QStringLiteral("FFFFFF FFFFFF 0000FF 424242 000000"));
        QVERIFY(f.window.Settings() == ProjectSettings{});
    }

    void steps_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("buttons");
        QTest::newRow("menu to step 1") << 3 << "menu 1" << 1 << "--++";
        QTest::newRow("menu to step 2") << 1 << "menu 2" << 2 << "++++";
        QTest::newRow("menu to step 3") << 1 << "menu 3" << 3 << "++++";
        QTest::newRow("menu to step 4") << 1 << "menu 4" << 4 << "++--";
        QTest::newRow("menu to the current step") << 2 << "menu 2" << 2 << "++++";
        QTest::newRow("hot spot acts as its label") << 1 << "hotspot 4" << 4 << "++--";
        QTest::newRow("next from 1") << 1 << "next" << 2 << "++++";
        QTest::newRow("next from 3 disables next") << 3 << "next" << 4 << "++--";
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
        f.window.ShowStep(from);
        // The handlers are called directly: a disabled button (next on step 4) is enabled by a build.
        const QStringList words = action.split(QLatin1Char(' '));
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
        QCOMPARE(f.window.CurrentStep(), step);
        QCOMPARE(MarkedStep(f), step);
        QCOMPARE(Buttons(f), buttons);
        QVERIFY(!f.window.ModifiedFlag());
    }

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
        QTest::newRow("New on step 4") << 4 << "new";
        QTest::newRow("Open on step 3") << 3 << "open";
        QTest::newRow("failed Open on step 4") << 4 << "failed open";
    }

    void newAndOpenShowStepOneTruly() {
        QFETCH(int, from);
        QFETCH(QString, command);
        TempFolder folder;
        WindowFixture f;
        ProjectSettings s;
        s.Title = "opened";
        SaveProject(s, folder.file("p.lfp"));
        WriteWholeFile(folder.file("bad.lfp"), "not a project\r\n");
        f.window.ShowStep(from);
        if (command == QLatin1String("new")) {
            f.window.btnNewClick();
        } else {
            f.dialogs.fileNames = {Q(folder.file(command == QLatin1String("open") ? "p.lfp" : "bad.lfp"))};
            f.window.mnuOpenClick();
            QCOMPARE(f.dialogs.shown.size(), std::size_t(command == QLatin1String("open") ? 0 : 1));
        }
        QCOMPARE(f.window.CurrentStep(), 1);
        QCOMPARE(MarkedStep(f), 1);
        QCOMPARE(Buttons(f), QStringLiteral("--++"));
        QVERIFY(f.dialogs.Finished());
    }

    // Tab runs through the tool bar, the step menu, every control of the step shown and the buttons below
    // it, and comes round again: nothing needs the mouse.
    void tabReachesEveryControl_data() {
        QTest::addColumn<int>("step");
        for (int step = 1; step <= 4; ++step)
            QTest::addRow("step %d", step) << step;
    }

    void tabReachesEveryControl() {
        QFETCH(int, step);
        WindowFixture f;
        f.window.ShowStep(step);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.Child<QToolButton>("spdBtnTopNew")->setFocus(Qt::TabFocusReason);
        QStringList visited;
        for (int i = 0; i < 60 && QApplication::focusWidget() != nullptr; ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QVERIFY2(f.dialogs.shown.empty(), "a message box came up while tabbing");
        QVERIFY2(visited.count(QStringLiteral("spdBtnTopNew")) >= 2,
                 qPrintable(visited.join(QLatin1Char(' '))));
        for (QWidget* control : f.window.findChildren<QWidget*>()) {
            if (!control->isVisible() || !control->isEnabled() || control->window() != &f.window)
                continue;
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
        if (keys.startsWith(QLatin1String("Alt+"))) {
            QTest::keySequence(&f.window, QKeySequence(keys));
        } else {
            auto* entry = f.Child<QLabel>(qPrintable(keys.section(QLatin1Char(' '), 0, 0)));
            entry->setFocus(Qt::TabFocusReason);
            QVERIFY(entry->hasFocus());
            QTest::keyClick(entry, keys.endsWith(QLatin1String("Space")) ? Qt::Key_Space : Qt::Key_Return);
        }
        const QString what = effect.section(QLatin1Char(' '), 0, 0);
        const QString value = effect.section(QLatin1Char(' '), 1);
        if (what == QLatin1String("focus")) {
            QVERIFY(QApplication::focusWidget() != nullptr);
            QCOMPARE(QApplication::focusWidget()->objectName(), value);
        } else if (what == QLatin1String("step")) {
            QTRY_COMPARE(f.window.CurrentStep(), value.toInt()); // a mnemonic clicks after a moment
            QCOMPARE(MarkedStep(f), value.toInt());
        } else {
            QTRY_COMPARE(f.window.TemplateIndex(), value.toInt());
        }
    }

    // F1 shows the About window, F2 the manual; Ctrl+N, Ctrl+O and Ctrl+S run New, Open and Save.
    void shortcuts_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("effect");
        QTest::newRow("F1") << QKeySequence(Qt::Key_F1) << "about";
        QTest::newRow("F2") << QKeySequence(Qt::Key_F2) << "manual";
        QTest::newRow("Ctrl+N") << QKeySequence(Qt::CTRL | Qt::Key_N) << "new";
        QTest::newRow("Ctrl+O") << QKeySequence(Qt::CTRL | Qt::Key_O) << "open";
        QTest::newRow("Ctrl+S") << QKeySequence(Qt::CTRL | Qt::Key_S) << "save";
    }

    void shortcuts() {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, effect);
        TempFolder folder;
        const TemporaryFolderOverride temporary(folder.path());
        WindowFixture f;
        f.window.ShowStep(3);
        f.dialogs.fileNames = {QString()};
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        bool aboutShown = false;
        QTimer::singleShot(0, &f.window.AboutFrm(), [&] {
            aboutShown = f.window.AboutFrm().isVisible();
            f.window.AboutFrm().findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        QTest::keySequence(&f.window, keys);
        QCOMPARE(aboutShown, effect == QLatin1String("about"));
        QCOMPARE(f.dialogs.opened.size() == 1 &&
                     f.dialogs.opened[0].path().endsWith(QLatin1String("/hlp.pdf")),
                 effect == QLatin1String("manual"));
        QCOMPARE(f.window.CurrentStep() == 1, effect == QLatin1String("new"));
        QCOMPARE(f.dialogs.calls.join(QLatin1Char(' ')).startsWith(QLatin1String("open")),
                 effect == QLatin1String("open"));
        QCOMPARE(f.dialogs.calls.join(QLatin1Char(' ')).startsWith(QLatin1String("save")),
                 effect == QLatin1String("save"));
    }

    // In a dark palette every text keeps its contrast: the step menu, the gauge and the About title take
    // both colours from one palette or set both themselves.
    void legibleInADarkPalette() {
        const QPalette before = QApplication::palette();
        QApplication::setPalette(DarkPalette());
        {
            WindowFixture f;
            f.window.ShowStep(2);
            const auto contrast = [](const QColor& a, const QColor& b) {
                return std::abs(a.lightness() - b.lightness());
            };
            const auto drawn = [](QWidget* w, bool foreground) {
                return w->palette().color(foreground ? w->foregroundRole() : w->backgroundRole());
            };
            QWidget* menu = f.Child<QWidget>("pnlLeftMenu");
            QVERIFY(drawn(menu, false).lightness() < 100); // no white block
            for (const char* name : kStepLabels)
                QVERIFY2(contrast(drawn(f.Child<QLabel>(name), true), drawn(menu, false)) >= 60, name);
            auto* gauge = f.Child<QProgressBar>("ProgressBar");
            QVERIFY(contrast(gauge->palette().color(QPalette::Text),
                             gauge->palette().color(QPalette::Base)) >= 120);
            QVERIFY(contrast(gauge->palette().color(QPalette::HighlightedText),
                             gauge->palette().color(QPalette::Highlight)) >= 60);
            TAboutFrm& about = f.window.AboutFrm();
            auto* title = about.findChild<QLabel*>(QStringLiteral("lblTop"));
            QVERIFY(contrast(drawn(title, true), drawn(&about, false)) >= 120);
        }
        QApplication::setPalette(before);
    }

    void windowHasAFixedSize() {
        WindowFixture f;
        f.window.show();
        QCOMPARE(f.window.minimumSize(), f.window.maximumSize());
    }
};

QTEST_MAIN(WizardTest)
#include "WizardTest.moc"
