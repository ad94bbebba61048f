// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a small screen: CTest runs this suite on a 1366x768 screen at scales 1, 1.5 and 2. The
// window and its frame fit the screen, the tool bar and the buttons below the steps are always in view,
// and every control of every step can be scrolled into view.
#include "WindowFixture.h"
#include "app/TAboutFrm.h"
#include "common/Files.h"
#include "support/TempFolder.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

using namespace leafsmith;
using namespace leafsmith::test;

namespace {

QRect InWindow(QWidget* widget, QWidget* window) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

QString Describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    void windowFitsTheScreen() {
        WindowFixture f;
        QScreen* screen = QGuiApplication::primaryScreen();
        f.window.PlaceOnScreen(screen);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        const QRect free = screen->availableGeometry();
        QVERIFY2(free.contains(f.window.frameGeometry()),
                 qPrintable(Describe(f.window.frameGeometry()) + QStringLiteral(" on ") + Describe(free)));
        // Where the screen has room, the window opens at its default size, with nothing to scroll.
        auto* scroll = f.Child<QScrollArea>("scrSteps");
        if (free.height() >= f.window.DefaultSize().height() + 60 &&
            free.width() >= f.window.DefaultSize().width() + 20) {
            QCOMPARE(f.window.size(), f.window.DefaultSize());
            QVERIFY(!scroll->verticalScrollBar()->isVisible() && !scroll->horizontalScrollBar()->isVisible());
        }
    }

    // The About window too: where the screen is low its picture shrinks, and OK stays on the screen.
    void aboutFitsTheScreen() {
        WindowFixture f;
        f.window.PlaceOnScreen(QGuiApplication::primaryScreen());
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        TAboutFrm& about = f.window.AboutFrm();
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        const QRect free = about.screen()->availableGeometry();
        QVERIFY2(free.contains(about.frameGeometry()),
                 qPrintable(Describe(about.frameGeometry()) + QStringLiteral(" on ") + Describe(free)));
        auto* ok = about.findChild<QWidget*>(QStringLiteral("btnOk"));
        QVERIFY(about.rect().contains(InWindow(ok, &about)));
        if (free.height() >= 454 + 60)
            QCOMPARE(about.size(), QSize(361, 454));
        about.close();
    }

    void everyControlCanBeReached_data() {
        QTest::addColumn<int>("step");
        for (int step = 1; step <= 4; ++step)
            QTest::addRow("step %d", step) << step;
    }

    void everyControlCanBeReached() {
        QFETCH(int, step);
        WindowFixture f;
        f.window.PlaceOnScreen(QGuiApplication::primaryScreen());
        f.window.ShowStep(step);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        auto* scroll = f.Child<QScrollArea>("scrSteps");
        const QRect window = f.window.rect();
        // The tool bar and the buttons below the steps, without scrolling.
        for (const char* name : {"spdBtnTopNew", "spdBtnTopOpen", "spdBtnSave", "spdBtnTopPrev",
                                 "spdBtnTopNext", "spdBtnExit", "spdBtnPrev", "spdBtnNext", "spdBtnClose"}) {
            const QRect place = InWindow(f.Child<QWidget>(name), &f.window);
            QVERIFY2(window.contains(place),
                     qPrintable(QLatin1String(name) + QLatin1Char(' ') + Describe(place)));
        }
        // Every control of the step shown and of the step menu, once scrolled to.
        int checked = 0;
        for (QWidget* control : scroll->widget()->findChildren<QWidget*>()) {
            const bool wanted = qobject_cast<QAbstractButton*>(control) ||
                                qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control) ||
                                control->focusPolicy() != Qt::NoFocus;
            if (!wanted || !control->isVisibleTo(&f.window) || control->objectName().isEmpty() ||
                control->objectName().startsWith(QLatin1String("qt_")))
                continue;
            // The whole control (for a box, ensureWidgetVisible shows only its text cursor).
            const QPoint centre = control->mapTo(scroll->widget(), control->rect().center());
            scroll->ensureVisible(centre.x(), centre.y(), control->width() / 2 + 1,
                                  control->height() / 2 + 1);
            QApplication::processEvents();
            const QRect place = InWindow(control, &f.window);
            const QRect view =
                QRect(scroll->viewport()->mapTo(&f.window, QPoint(0, 0)), scroll->viewport()->size());
            QVERIFY2(view.contains(place) && window.contains(place),
                     qPrintable(control->objectName() + QLatin1Char(' ') + Describe(place) +
                                QStringLiteral(" in ") + Describe(view)));
            ++checked;
        }
        QVERIFY(checked >= 6);
    }

    // A control that takes the focus by a mnemonic is scrolled into view, and so is the line that says
    // what a build made.
    void focusAndResultScrollIntoView_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("control");
        QTest::newRow("background picture") << 2 << "Alt+B"
                                            << "edtbackImage";
        QTest::newRow("title after the background") << 2 << "Alt+B Alt+W"
                                                    << "edtTitle";
        QTest::newRow("channel") << 3 << "Alt+C"
                                 << "edtGoogleChannel";
        QTest::newRow("site address") << 4 << "Alt+A"
                                      << "edtSiteAddress";
        QTest::newRow("end of a build") << 4 << "build"
                                        << "lblStatus";
    }

    void focusAndResultScrollIntoView() {
        QFETCH(int, step);
        QFETCH(QString, keys);
        QFETCH(QString, control);
        TempFolder folder;
        WriteWholeFile(folder.file("book.txt"), FakeDocumentText({"one", "two"}));
        ProjectSettings s;
        s.TemplateIndex = 0;
        s.DocumentPath = folder.file("book.txt");
        s.OutputFolder = folder.path();
        WindowFixture f;
        f.window.ApplySettings(s);
        f.window.PlaceOnScreen(QGuiApplication::primaryScreen());
        f.window.ShowStep(step);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        auto* widget = f.Child<QWidget>(qPrintable(control));
        if (keys == QLatin1String("build")) {
            QSignalSpy finished(&f.window, &TMainFrm::buildFinished);
            f.window.btnBuildClick();
            QVERIFY(finished.wait(60000));
        } else {
            for (const QString& key : keys.split(QLatin1Char(' ')))
                QTest::keySequence(&f.window, QKeySequence(key));
            QTRY_VERIFY(widget->hasFocus());
        }
        auto* scroll = f.Child<QScrollArea>("scrSteps");
        const QRect place = InWindow(widget, &f.window);
        const QRect view =
            QRect(scroll->viewport()->mapTo(&f.window, QPoint(0, 0)), scroll->viewport()->size());
        QVERIFY2(place.top() >= view.top() && place.bottom() <= view.bottom(),
                 qPrintable(Describe(place) + QStringLiteral(" in ") + Describe(view)));
    }
};

QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
