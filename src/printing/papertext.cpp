/*
 * Lays out and draws text in millimetres by working in hundredths of a millimetre, where a font's
 * whole pixel size can still give fractional heights. Drawing, measuring and wrapping all build
 * their font through paperFont, so they agree on the same letters and the same elision.
 */
#include "printing/papertext.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace delvora {

namespace {
// Text is drawn in hundredths of a millimetre, so that fonts can have pixel sizes.
constexpr qreal kUnits = 100;
// The letters' share of a line's height.
constexpr qreal kLetters = 0.8;
} // namespace

QFont paperFont(qreal heightMm, bool bold) {
    QFont font(QStringLiteral("宋体"));
    // Heights become whole hundredths, so letters 4 mm high get pixel size 400; a height that
    // rounds to 0 is lifted to 1, because a pixel size must be positive.
    font.setPixelSize(std::max(1, int(std::lround(heightMm * kUnits))));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

void drawPaperLine(QPainter &painter, const QRectF &lineMm, const QString &text,
                   const QColor &color, Qt::Alignment align, bool bold) {
    painter.save();
    // After this scale, a painter that measures in millimetres measures in hundredths, so the line
    // rectangle is multiplied by kUnits to stay in place; restore undoes the scale.
    painter.scale(1 / kUnits, 1 / kUnits);
    const QRectF line(lineMm.topLeft() * kUnits, lineMm.size() * kUnits);
    painter.setFont(paperFont(lineMm.height() * kLetters, bold));
    painter.setPen(color);
    const QString shown =
        QFontMetricsF(painter.font()).elidedText(text, Qt::ElideRight, line.width());
    painter.drawText(line, align | Qt::AlignVCenter, shown);
    painter.restore();
}

qreal paperTextWidth(const QString &text, qreal lineMm, bool bold) {
    return QFontMetricsF(paperFont(lineMm * kLetters, bold)).horizontalAdvance(text) / kUnits;
}

QStringList paperLines(const QString &text, qreal heightMm, qreal widthMm, int maxLines,
                       bool bold) {
    if (text.isEmpty() || maxLines < 1)
        return {};
    const QFont font = paperFont(heightMm * kLetters, bold);
    const qreal width = widthMm * kUnits;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With maxLines 3, the first two lines are taken as the layout broke them. The third line
        // gets all the rest of the text, its line breaks and runs of spaces collapsed, and is
        // elided to the width.
        if (lines.size() + 1 == maxLines) {
            // The rest of the text on the last line, cut where it no longer fits.
            lines << QFontMetricsF(font).elidedText(text.mid(line.textStart()).simplified(),
                                                    Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace delvora
