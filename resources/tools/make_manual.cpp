// SPDX-License-Identifier: GPL-3.0-or-later
// Lays the manual (an HTML source) out as an A4 PDF with a running footer and page numbers.
//   QT_QPA_PLATFORM=offscreen leafsmith_make_manual MANUAL.html OUTPUT.pdf
// Pictures in the source are found relative to the source's folder. With SOURCE_DATE_EPOCH set, the PDF
// says it was made then; with QT_HASH_SEED=0 too, the same source gives the same bytes.

#include <QAbstractTextDocumentLayout>
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

namespace {

const char* const kFooterTitle = "Leafsmith 2.0 User Manual";

QFont FooterFont(const QTextDocument& doc) {
    QFont font = doc.defaultFont();
    font.setPointSizeF(8);
    return font;
}

// Puts SOURCE_DATE_EPOCH, when set, in place of the creation date the PDF writer took from the clock.
// The date keeps its length, so the offsets of the cross-reference table hold.
bool StampCreationDate(const QString& pdfPath) {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch == nullptr || *epoch == '\0')
        return true;
    QFile pdf(pdfPath);
    if (!pdf.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = pdf.readAll();
    const QByteArray key = "/CreationDate (D:";
    const qsizetype at = bytes.indexOf(key);
    const QByteArray date = QDateTime::fromSecsSinceEpoch(std::strtoll(epoch, nullptr, 10), Qt::UTC)
                                .toString(QStringLiteral("yyyyMMddHHmmss"))
                                .toLatin1();
    if (at < 0 || date.size() != 14)
        return false;
    bytes.replace(at + key.size(), date.size(), date);
    return pdf.seek(0) && pdf.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "Usage: leafsmith_make_manual MANUAL.html OUTPUT.pdf\n");
        return 2;
    }
    const QString sourcePath = QString::fromLocal8Bit(argv[1]);
    const QString pdfPath = QString::fromLocal8Bit(argv[2]);
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "leafsmith_make_manual: cannot read %s\n", argv[1]);
        return 1;
    }

    QPdfWriter writer(pdfPath);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(22, 20, 22, 16), QPageLayout::Millimeter);
    writer.setTitle(QString::fromLatin1(kFooterTitle));
    writer.setCreator(QStringLiteral("Leafsmith"));

    QTextDocument doc;
    doc.setBaseUrl(QUrl::fromLocalFile(QFileInfo(sourcePath).absolutePath() + QLatin1Char('/')));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10.5);
    doc.setDefaultFont(font);
    // Lay out in the printer's units, so that point sizes and picture sizes come out as on screen.
    doc.documentLayout()->setPaintDevice(&writer);
    doc.setHtml(QString::fromUtf8(source.readAll()));

    const QRectF area = writer.pageLayout().paintRectPixels(writer.resolution());
    const qreal footerHeight = writer.resolution() * 0.35;
    const QSizeF pageSize(area.width(), area.height() - footerHeight);
    doc.setPageSize(pageSize);
    const int pages = doc.pageCount();

    QPainter painter(&writer);
    if (!painter.isActive()) {
        std::fprintf(stderr, "leafsmith_make_manual: cannot write %s\n", argv[2]);
        return 1;
    }
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.save();
        painter.translate(0, -page * pageSize.height());
        doc.drawContents(&painter, QRectF(QPointF(0, page * pageSize.height()), pageSize));
        painter.restore();
        if (page == 0)
            continue; // the title page carries no footer
        const qreal top = area.height() - footerHeight * 0.55;
        painter.setPen(QPen(QColor(0x9A, 0xA7, 0xB4), writer.resolution() / 150.0));
        painter.drawLine(QPointF(0, top), QPointF(area.width(), top));
        painter.setPen(QColor(0x55, 0x60, 0x6B));
        painter.setFont(FooterFont(doc));
        const QRectF line(0, top, area.width(), area.height() - top);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignBottom, QString::fromLatin1(kFooterTitle));
        painter.drawText(line, Qt::AlignRight | Qt::AlignBottom,
                         QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages));
    }
    if (!painter.end() || !StampCreationDate(pdfPath)) {
        std::fprintf(stderr, "leafsmith_make_manual: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
