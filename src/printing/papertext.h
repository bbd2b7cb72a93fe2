#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace delvora {

// Text on paper, measured in millimetres on a painter whose unit is one millimetre. A font
// with the Song face whose letters are `heightMm` high (its pixel size), unshaped, so that a
// PDF names every character and can be searched.
QFont paperFont(qreal heightMm, bool bold = false);

// Draws `text` on one line of `lineMm`, its letters 0.8 of the line high, cut with an ellipsis
// when wider than the line.
void drawPaperLine(QPainter &painter, const QRectF &lineMm, const QString &text,
                   const QColor &color, Qt::Alignment align = Qt::AlignLeft, bool bold = false);

// How wide `text` comes out on a line `lineMm` high, in millimetres.
qreal paperTextWidth(const QString &text, qreal lineMm, bool bold = false);

// `text` broken into at most `maxLines` lines as wide as `widthMm` with letters `heightMm` high;
// the last line ends in an ellipsis when the text goes on.
QStringList paperLines(const QString &text, qreal heightMm, qreal widthMm, int maxLines,
                       bool bold = false);

} // namespace delvora
