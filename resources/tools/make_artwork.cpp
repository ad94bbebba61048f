// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's icons, template thumbnails and About picture with QPainter. Run it by hand after
// changing a drawing; its output is committed, so the build needs no drawing tools.
//   QT_QPA_PLATFORM=offscreen leafsmith_make_artwork RESOURCES_FOLDER

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>
#include <QString>
#include <QTransform>
#include <QtMath>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Palette shared by the icons, the thumbnails and the About picture.
const QColor kBlue(0x2E, 0x6D, 0xB4);
const QColor kBlueDark(0x1F, 0x4E, 0x86);
const QColor kBlueLight(0xA9, 0xCB, 0xF2);
const QColor kGreen(0x3F, 0x9A, 0x3A);
const QColor kGreenDark(0x2A, 0x6B, 0x2A);
const QColor kAmber(0xF2, 0xB6, 0x3F);
const QColor kAmberDark(0xC9, 0x8A, 0x1B);
const QColor kRed(0xD6, 0x45, 0x41);
const QColor kInk(0x3F, 0x4A, 0x55);
const QColor kPaperEdge(0x7D, 0x8B, 0x99);

// Round caps and joins keep thin strokes smooth at 32 pixels.
QPen Stroke(const QColor& color, qreal width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Sizes are in pixels, not points, so text keeps the same size in the fixed-size images whatever
// the screen's resolution.
QFont Font(int pixels, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A sheet of paper with a folded upper-right corner.
void Page(QPainter& p, const QRectF& r, qreal fold) {
    QPainterPath sheet;
    sheet.moveTo(r.left(), r.top());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.right(), r.bottom());
    sheet.lineTo(r.left(), r.bottom());
    sheet.closeSubpath();
    p.setPen(Stroke(kPaperEdge, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    corner.closeSubpath();
    p.setBrush(QColor(0xDD, 0xE3, 0xEA));
    p.drawPath(corner);
}

// The last line stops at 60% of the width, like the end of a paragraph: with left 9 and right 19
// it ends at 15.
void TextLines(QPainter& p, qreal left, qreal right, qreal top, int count, qreal step) {
    p.setPen(Stroke(QColor(0x9A, 0xA7, 0xB4), 1.6));
    for (int i = 0; i < count; ++i) {
        const qreal end = (i == count - 1) ? left + (right - left) * 0.6 : right;
        p.drawLine(QPointF(left, top + i * step), QPointF(end, top + i * step));
    }
}

// The white outline keeps the badge apart from what lies beneath it.
void Badge(QPainter& p, const QPointF& centre, qreal radius, const QColor& color) {
    p.setPen(Stroke(Qt::white, 1.5));
    p.setBrush(color);
    p.drawEllipse(centre, radius, radius);
}

// The arrow is drawn pointing right inside the 32-by-32 icon. For the left-pointing arrow,
// QTransform(-1, 0, 0, 1, 32, 0) maps x to 32 - x, so the tip at (24, 16) moves to (8, 16).
void Arrow(QPainter& p, bool right) {
    p.setPen(Stroke(kBlueDark, 1.2));
    QRadialGradient fill(QPointF(13, 11), 16);
    fill.setColorAt(0, QColor(0x4F, 0x8F, 0xD6));
    fill.setColorAt(1, kBlue);
    p.setBrush(fill);
    p.drawEllipse(QPointF(16, 16), 13.5, 13.5);
    QPainterPath arrow;
    arrow.moveTo(8, 13.5);
    arrow.lineTo(16, 13.5);
    arrow.lineTo(16, 8.5);
    arrow.lineTo(24, 16);
    arrow.lineTo(16, 23.5);
    arrow.lineTo(16, 18.5);
    arrow.lineTo(8, 18.5);
    arrow.closeSubpath();
    if (!right)
        arrow = QTransform(-1, 0, 0, 1, 32, 0).map(arrow);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}

// Drawing order sets what covers what: the back, then (when open) a sheet rising from it, then the
// front flap tilted over the sheet's lower part.
void Folder(QPainter& p, bool open) {
    QPainterPath back;
    back.moveTo(3, 8);
    back.lineTo(12, 8);
    back.lineTo(14.5, 10.5);
    back.lineTo(28, 10.5);
    back.lineTo(28, 26);
    back.lineTo(3, 26);
    back.closeSubpath();
    p.setPen(Stroke(kAmberDark, 1.2));
    p.setBrush(kAmberDark.lighter(125));
    p.drawPath(back);
    if (open) {
        Page(p, QRectF(8, 5, 15, 17), 4);
        QPainterPath front;
        front.moveTo(3, 26);
        front.lineTo(7.5, 14.5);
        front.lineTo(31, 14.5);
        front.lineTo(26.5, 26);
        front.closeSubpath();
        p.setPen(Stroke(kAmberDark, 1.2));
        p.setBrush(kAmber);
        p.drawPath(front);
    } else {
        p.setPen(Stroke(kAmberDark, 1.2));
        p.setBrush(kAmber);
        p.drawRoundedRect(QRectF(3, 13, 25, 13), 1.5, 1.5);
    }
}

void Floppy(QPainter& p, qreal scale) {
    p.save();
    p.scale(scale, scale);
    QPainterPath body;
    body.moveTo(4, 4);
    body.lineTo(24, 4);
    body.lineTo(28, 8);
    body.lineTo(28, 28);
    body.lineTo(4, 28);
    body.closeSubpath();
    p.setPen(Stroke(kBlueDark, 1.3));
    p.setBrush(kBlue);
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD8, 0xE4, 0xF1));
    p.drawRect(QRectF(9, 4.7, 13, 8));
    p.setBrush(kBlueDark);
    p.drawRect(QRectF(17, 6, 3, 5.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(8, 16, 16, 11), 1, 1);
    p.setPen(Stroke(QColor(0x9A, 0xA7, 0xB4), 1.2));
    p.drawLine(QPointF(11, 19.5), QPointF(21, 19.5));
    p.drawLine(QPointF(11, 23), QPointF(21, 23));
    p.restore();
}

// A blank sheet with a green badge in the lower right corner, holding a white plus.
void IconNew(QPainter& p) {
    Page(p, QRectF(5, 2.5, 19, 25), 6);
    TextLines(p, 9, 19, 11, 3, 4);
    Badge(p, QPointF(23.5, 23.5), 7.5, kGreen);
    p.setPen(Stroke(Qt::white, 2.4));
    p.drawLine(QPointF(23.5, 19.5), QPointF(23.5, 27.5));
    p.drawLine(QPointF(19.5, 23.5), QPointF(27.5, 23.5));
}

void IconOpen(QPainter& p) {
    Folder(p, true);
}

void IconSave(QPainter& p) {
    Floppy(p, 1.0);
}

// The pencil is drawn in a frame moved to (24, 22) and turned 45 degrees. The body runs along x
// from -9 to 5, the red end from 5 to 8, and the point out to -14.
void IconSaveAs(QPainter& p) {
    Floppy(p, 0.9);
    // A pencil across the lower right corner.
    p.save();
    p.translate(24, 22);
    p.rotate(-45);
    p.setPen(Stroke(QColor(0x8A, 0x5A, 0x12), 1.0));
    p.setBrush(kAmber);
    p.drawRect(QRectF(-9, -2.8, 14, 5.6));
    p.setBrush(kRed);
    p.drawRect(QRectF(5, -2.8, 3, 5.6));
    QPainterPath tip;
    tip.moveTo(-9, -2.8);
    tip.lineTo(-14, 0);
    tip.lineTo(-9, 2.8);
    tip.closeSubpath();
    p.setBrush(QColor(0xF5, 0xDE, 0xB3));
    p.drawPath(tip);
    p.restore();
}

void IconPrev(QPainter& p) {
    Arrow(p, false);
}

void IconNext(QPainter& p) {
    Arrow(p, true);
}

// Qt gives arc angles in sixteenths of a degree. Starting at 120 degrees and spanning 300 leaves a
// gap from 60 to 120, at the top, where the vertical line is drawn.
void IconExit(QPainter& p) {
    p.setPen(Stroke(kRed.darker(130), 1.2));
    p.setBrush(kRed);
    p.drawEllipse(QPointF(16, 16), 13.5, 13.5);
    p.setPen(Stroke(Qt::white, 2.8));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(9, 9.5, 14, 14), 120 * 16, 300 * 16);
    p.drawLine(QPointF(16, 7.5), QPointF(16, 15.5));
}

// A white dot above a rounded bar on a foot.
void IconAbout(QPainter& p) {
    Badge(p, QPointF(16, 16), 13.5, kBlue);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 9.5), 2.3, 2.3);
    p.drawRoundedRect(QRectF(14, 13.5, 4, 11), 1, 1);
    p.drawRect(QRectF(12, 22.5, 8, 2));
}

// The text rectangle is moved down by half a pixel to centre the glyph.
void IconHelp(QPainter& p) {
    Badge(p, QPointF(16, 16), 13.5, kGreen);
    p.setPen(Qt::white);
    p.setFont(Font(21, true));
    p.drawText(QRectF(0, 0.5, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
}

void IconFolder(QPainter& p) {
    Folder(p, false);
}

void IconDocument(QPainter& p) {
    Page(p, QRectF(6, 2.5, 20, 27), 6);
    p.setPen(Stroke(kBlue, 2.2));
    p.drawLine(QPointF(10, 9), QPointF(17, 9));
    TextLines(p, 10, 22, 14, 4, 3.8);
}

void IconPicture(QPainter& p) {
    p.setPen(Stroke(kInk, 1.3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2.5, 5.5, 27, 21), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xCF, 0xE6, 0xFA));
    p.drawRect(QRectF(5, 8, 22, 16));
    p.setBrush(kAmber);
    p.drawEllipse(QPointF(21.5, 12.5), 2.6, 2.6);
    QPainterPath hills;
    hills.moveTo(5, 24);
    hills.lineTo(12, 14);
    hills.lineTo(17, 20);
    hills.lineTo(20, 17);
    hills.lineTo(27, 24);
    hills.closeSubpath();
    p.setBrush(kGreen);
    p.drawPath(hills);
}

// The palette is an ellipse minus a thumb hole and minus a larger ellipse that reaches past the
// right edge, which bites a notch out of the rim.
void IconColor(QPainter& p) {
    QPainterPath palette;
    palette.addEllipse(QRectF(2.5, 5, 27, 22));
    QPainterPath thumb;
    thumb.addEllipse(QRectF(17, 17.5, 6, 5.5));
    QPainterPath notch;
    notch.addEllipse(QRectF(24, 19, 10, 9));
    palette = palette.subtracted(thumb).subtracted(notch);
    p.setPen(Stroke(QColor(0x9C, 0x7A, 0x45), 1.2));
    p.setBrush(QColor(0xF4, 0xE2, 0xBF));
    p.drawPath(palette);
    p.setPen(Qt::NoPen);
    const std::pair<QPointF, QColor> dots[] = {{QPointF(9, 13), kRed},
                                               {QPointF(15, 10), kAmber},
                                               {QPointF(21.5, 11.5), kGreen},
                                               {QPointF(8.5, 20), kBlue}};
    for (const auto& dot : dots) {
        p.setBrush(dot.second);
        p.drawEllipse(dot.first, 2.8, 2.8);
    }
}

// 32 points, four per tooth: the first two of each group lie on radius 14 and the next two on
// 10.5. The angle is shifted back half a step, so point 0 lies at -π/32.
void IconBuild(QPainter& p) {
    // A gear: the pages are made by a machine.
    QPainterPath gear;
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        const qreal angle = (i - 0.5) * 2 * M_PI / (teeth * 4);
        const qreal radius = (i % 4 < 2) ? 14.0 : 10.5;
        const QPointF point(16 + radius * qCos(angle), 16 + radius * qSin(angle));
        if (i == 0)
            gear.moveTo(point);
        else
            gear.lineTo(point);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(QPointF(16, 16), 4.5, 4.5);
    p.setPen(Stroke(kGreenDark, 1.2));
    p.setBrush(kGreen);
    // The hole is subtracted from the path, so the centre stays transparent instead of being
    // painted over.
    p.drawPath(gear.subtracted(hole));
}

// The meridian ellipse and the four lines are drawn without a brush, so only their strokes lie
// over the gradient.
void IconPreview(QPainter& p) {
    // A globe: the preview opens the site in the web browser.
    p.setPen(Stroke(kBlueDark, 1.2));
    QRadialGradient sea(QPointF(12, 11), 18);
    sea.setColorAt(0, QColor(0x6F, 0xA8, 0xE6));
    sea.setColorAt(1, kBlue);
    p.setBrush(sea);
    p.drawEllipse(QPointF(16, 16), 13.5, 13.5);
    p.setPen(Stroke(QColor(255, 255, 255, 220), 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 16), 6, 13.5);
    p.drawLine(QPointF(16, 2.5), QPointF(16, 29.5));
    p.drawLine(QPointF(2.5, 16), QPointF(29.5, 16));
    p.drawLine(QPointF(5, 9.5), QPointF(27, 9.5));
    p.drawLine(QPointF(5, 22.5), QPointF(27, 22.5));
}

// Three rows 8 pixels apart, at y 8, 16 and 24, each a dot and a bar.
void IconMenu(QPainter& p) {
    for (int i = 0; i < 3; ++i) {
        const qreal y = 8 + i * 8;
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawEllipse(QPointF(6, y), 3, 3);
        p.setBrush(kInk);
        p.drawRoundedRect(QRectF(11, y - 2, 18, 4), 2, 2);
    }
}

// A 32-by-32 image cleared to transparent so the icon has no background. The painter is ended
// before the save, and the result is false when folder/icons/<name>.png cannot be written.
bool SaveIcon(const QString& folder, const QString& name, const std::function<void(QPainter&)>& draw) {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    draw(painter);
    painter.end();
    return image.save(folder + QStringLiteral("/icons/") + name + QStringLiteral(".png"), "PNG");
}

// A labelled rectangle of a template thumbnail.
struct Box {
    QRectF rect;
    QString label;
    bool strong; // ads and bars are solid blue, the content area is light
};

// Strong boxes get white 11-pixel labels; light ones get dark 13-pixel labels.
void DrawBox(QPainter& p, const Box& box) {
    p.setPen(Stroke(kBlueDark, 1.0));
    p.setBrush(box.strong ? kBlue : kBlueLight);
    p.drawRect(box.rect);
    p.setPen(box.strong ? Qt::white : kBlueDark);
    p.setFont(Font(box.strong ? 11 : 13, true));
    p.drawText(box.rect, Qt::AlignCenter, box.label);
}

// Sketch of one page template: blue boxes on white inside a yellow frame.
bool SaveThumbnail(const QString& folder, int index) {
    QImage image(160, 210, QImage::Format_RGB32);
    image.fill(QColor(0xF5, 0xC8, 0x2E));
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.fillRect(QRectF(6, 6, 148, 198), Qt::white);
    const qreal left = 13.5, width = 133;
    const Box header{QRectF(left, 13.5, width, 24), QStringLiteral("Header"), true};
    const Box footer{QRectF(left, 172.5, width, 24), QStringLiteral("Footer"), true};
    std::vector<Box> boxes{header, footer};
    QRectF content;
    if (index == 0) {
        content = QRectF(left, 43.5, width, 123);
    } else if (index == 1) {
        boxes.push_back({QRectF(left, 42.5, width, 19), QStringLiteral("Ad"), true});
        content = QRectF(left, 66.5, width, 77);
        boxes.push_back({QRectF(left, 148.5, width, 19), QStringLiteral("Ad"), true});
    } else {
        content = QRectF(left, 42.5, width, 101);
        boxes.push_back({QRectF(left, 148.5, width, 19), QStringLiteral("Ad"), true});
    }
    DrawBox(p, {content, QString(), false});
    // Faint text lines hint that the document's page goes here.
    p.setPen(Stroke(QColor(0xE4, 0xEE, 0xFA), 2.0));
    // For index 2 the upper lines stop 60 short of the right edge, clear of the inner ad (47 wide,
    // 52 in from the right). Lines lower than 60 below the top run to 8 short.
    const qreal textRight = index == 2 ? content.right() - 60 : content.right() - 8;
    for (qreal y = content.top() + 9; y < content.bottom() - 5; y += 8)
        p.drawLine(QPointF(content.left() + 8, y),
                   QPointF(y > content.top() + 60 ? content.right() - 8 : textRight, y));
    // The label sits on a patch of the box's colour so that the text lines do not run through it.
    const QRectF labelArea = index == 2 ? QRectF(content.left(), content.top() + 50, 80, 50) : content;
    p.setFont(Font(13, true));
    const QRectF label =
        p.boundingRect(labelArea, Qt::AlignCenter, QStringLiteral("Content")).adjusted(-4, -1, 4, 1);
    p.fillRect(label, kBlueLight);
    p.setPen(kBlueDark);
    p.drawText(labelArea, Qt::AlignCenter, QStringLiteral("Content"));
    // Drawn after the text lines and the label, so the ad covers them.
    if (index == 2)
        boxes.push_back(
            {QRectF(content.right() - 52, content.top() + 5, 47, 44), QStringLiteral("Ad"), true});
    // Header, footer and ads come last, over the content box.
    for (const Box& box : boxes)
        DrawBox(p, box);
    p.end();
    // Written as templates/template<index>.jpg with JPEG quality 92.
    return image.save(folder + QStringLiteral("/templates/template%1.jpg").arg(index), "JPEG", 92);
}

// Two cubic curves from (0, 100) to (100, 0) and back, bulging on opposite sides.
QPainterPath LeafShape() {
    // A leaf pointing up and to the right, in a 0..100 square; the stem starts at the origin.
    QPainterPath leaf;
    leaf.moveTo(0, 100);
    leaf.cubicTo(5, 55, 35, 15, 100, 0);
    leaf.cubicTo(90, 60, 50, 95, 0, 100);
    return leaf;
}

bool SaveAbout(const QString& folder) {
    QImage image(287, 350, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    QLinearGradient sky(0, 0, 0, 350);
    sky.setColorAt(0, QColor(0xE3, 0xF2, 0xDC));
    sky.setColorAt(1, Qt::white);
    p.fillRect(image.rect(), sky);

    // Two sheets, the back one turned a little: the document the site is made from.
    p.save();
    p.translate(150, 40);
    p.rotate(8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 30));
    p.drawRect(QRectF(4, 5, 110, 145));
    Page(p, QRectF(0, 0, 110, 145), 22);
    TextLines(p, 14, 94, 40, 9, 10);
    p.restore();
    p.save();
    p.translate(62, 52);
    p.rotate(-4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 35));
    p.drawRect(QRectF(4, 5, 120, 155));
    Page(p, QRectF(0, 0, 120, 155), 24);
    p.setPen(Stroke(kBlue, 5));
    p.drawLine(QPointF(14, 20), QPointF(70, 20));
    TextLines(p, 14, 104, 40, 11, 10);
    p.restore();

    // The leaf, lying across the lower corner of the front sheet.
    p.save();
    // Moved, then scaled by 1.25, then turned, so the leaf's coordinates below are in its own
    // 0..100 units.
    p.translate(38, 232);
    p.scale(1.25, 1.25);
    p.rotate(-8);
    // Moving the shape up by 100 puts its stem at the frame's origin, with the leaf growing into
    // negative y.
    QPainterPath leaf = QTransform().translate(0, -100).map(LeafShape());
    QLinearGradient green(0, 0, 100, -100);
    green.setColorAt(0, kGreenDark);
    green.setColorAt(0.55, kGreen);
    green.setColorAt(1, QColor(0x8C, 0xC8, 0x5A));
    p.setPen(Stroke(kGreenDark, 1.5));
    p.setBrush(green);
    p.drawPath(leaf);
    p.setPen(Stroke(kGreenDark, 2.5));
    // The stalk runs from (-9, 9) to the base of the rib at (1, -1).
    p.drawLine(QPointF(-9, 9), QPointF(1, -1));
    QPainterPath rib;
    rib.moveTo(1, -1);
    rib.quadTo(34, -38, 96, -96);
    p.setPen(Stroke(QColor(0xE9, 0xF5, 0xDD), 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rib);
    p.setPen(Stroke(QColor(0xE9, 0xF5, 0xDD, 170), 1.2));
    // Five pairs of veins at 15% to 75% along the rib, one to each side. Each pair gets shorter as
    // i grows.
    for (int i = 1; i <= 5; ++i) {
        const QPointF start = rib.pointAtPercent(i * 0.15);
        p.drawLine(start, start + QPointF(-4 - i, -18 + i * 1.5));
        p.drawLine(start, start + QPointF(18 - i * 1.5, 4 + i));
    }
    p.restore();

    p.setPen(kGreenDark);
    p.setFont(Font(30, true));
    p.drawText(QRectF(0, 262, 287, 40), Qt::AlignCenter, QStringLiteral("Leafsmith 2.0"));
    p.setPen(kInk);
    p.setFont(Font(13, false));
    p.drawText(QRectF(0, 300, 287, 24), Qt::AlignCenter, QStringLiteral("From one document to a website"));
    p.end();
    return image.save(folder + QStringLiteral("/about/about.png"), "PNG");
}

} // namespace

// The application object is created before the argument check; painting text with a font needs it.
int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: leafsmith_make_artwork RESOURCES_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // The result of mkpath is not checked; a folder that could not be made shows up as a failed
    // save below.
    for (const char* sub : {"icons", "templates", "about"})
        QDir(folder).mkpath(QString::fromLatin1(sub));

    const std::vector<std::pair<QString, std::function<void(QPainter&)>>> icons{
        {QStringLiteral("new"), IconNew},           {QStringLiteral("open"), IconOpen},
        {QStringLiteral("save"), IconSave},         {QStringLiteral("saveas"), IconSaveAs},
        {QStringLiteral("prev"), IconPrev},         {QStringLiteral("next"), IconNext},
        {QStringLiteral("exit"), IconExit},         {QStringLiteral("about"), IconAbout},
        {QStringLiteral("help"), IconHelp},         {QStringLiteral("folder"), IconFolder},
        {QStringLiteral("document"), IconDocument}, {QStringLiteral("picture"), IconPicture},
        {QStringLiteral("color"), IconColor},       {QStringLiteral("build"), IconBuild},
        {QStringLiteral("preview"), IconPreview},   {QStringLiteral("menu"), IconMenu}};
    bool ok = true;
    // Calling the save before "&& ok" means every picture is still written after an earlier one
    // fails.
    for (const auto& icon : icons)
        ok = SaveIcon(folder, icon.first, icon.second) && ok;
    for (int index = 0; index < 3; ++index)
        ok = SaveThumbnail(folder, index) && ok;
    ok = SaveAbout(folder) && ok;
    // One message covers any failure, without naming which picture could not be written.
    if (!ok) {
        std::fprintf(stderr, "leafsmith_make_artwork: a picture could not be written to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
