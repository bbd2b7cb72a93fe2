/*
 * Connects the main window's layout controls to the meeting's plate design. Each command copies
 * the selected row's style or a design value, changes the copy, writes the change to the layout
 * files, then passes it to Meeting::editDesign as a named history step. When a step is undone or
 * redone, PlateDesign::restored calls followHistory, which rewrites the files and refreshes the
 * controls. The four indent edits mirror four integer members, and exchangeIndents moves values
 * between them with the edits' signals held back. Mouse input of the client area is filtered:
 * hovering finds the row under the pointer, a left press starts a drag, moves change that row, and
 * the release ends the drag.
 */
#include "gui/layouteditor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QWidget>

#include "common/integertext.h"
#include "gui/prompt.h"
#include "layout/dragmath.h"
#include "layout/layoutfiles.h"
#include "layout/logfont.h"
#include "layout/platedesign.h"
#include "layout/platepreview.h"
#include "layout/platesize.h"
#include "meeting/meeting.h"

namespace delvora {

namespace {
// Larger picture files are not kept in memory; a meeting embeds their plate-size picture.
constexpr qint64 kMaxKeptPicture = 64ll << 20;
} // namespace

LayoutEditor::LayoutEditor(Meeting &meeting, const PlatePreview &preview,
                           const LayoutControls &controls, QWidget *owner)
    : QObject(owner), m_meeting(meeting), m_design(meeting.design()), m_preview(preview),
      m_controls(controls), m_owner(owner) {
    // The combo boxes have no choices until showDesign fills them, and it blocks their signals
    // while doing so.
    connect(m_controls.row, &QComboBox::currentIndexChanged, this, &LayoutEditor::selectRow);
    connect(m_controls.alignH, &QComboBox::currentIndexChanged, this,
            &LayoutEditor::alignHorizontally);
    connect(m_controls.alignV, &QComboBox::currentIndexChanged, this,
            &LayoutEditor::alignVertically);
    // The second argument binds to the member that exchangeIndents fills. Because onIndentEdited
    // reads every edit before using it, it sees the number just typed.
    connect(m_controls.left, &QLineEdit::textChanged, this,
            [this] { onIndentEdited(&RowStyle::indentLeft, m_editLeft); });
    connect(m_controls.right, &QLineEdit::textChanged, this,
            [this] { onIndentEdited(&RowStyle::indentRight, m_editRight); });
    connect(m_controls.top, &QLineEdit::textChanged, this,
            [this] { onIndentEdited(&RowStyle::indentTop, m_editTop); });
    connect(m_controls.bottom, &QLineEdit::textChanged, this,
            [this] { onIndentEdited(&RowStyle::indentBottom, m_editBottom); });
    connect(m_controls.res800, &QAction::triggered, this, &LayoutEditor::useSmallPlate);
    connect(m_controls.res1024, &QAction::triggered, this, &LayoutEditor::useLargePlate);
    // Undo and redo change the design without passing through any command here, so this connection
    // is what keeps the files and controls in step with it.
    connect(&m_design, &PlateDesign::restored, this, &LayoutEditor::followHistory);
    // Mouse tracking delivers moves even with no button pressed, which hovering needs. The filter
    // sends the client's events to eventFilter.
    m_controls.client->setMouseTracking(true);
    m_controls.client->installEventFilter(this);
}

void LayoutEditor::showDesign() {
    {
        // Without these blockers, clear() would set the index to -1 and call alignHorizontally,
        // which would add a history step and zero the row's indents.
        const QSignalBlocker blockRow(m_controls.row);
        const QSignalBlocker blockH(m_controls.alignH);
        const QSignalBlocker blockV(m_controls.alignV);
        m_controls.row->clear();
        m_controls.alignH->clear();
        m_controls.alignV->clear();
        m_controls.row->addItems({tr("第1行"), tr("第2行"), tr("第3行")});
        m_controls.row->setCurrentIndex(0);
        m_controls.alignH->addItems({tr("左对齐"), tr("居中"), tr("右对齐")});
        m_controls.alignV->addItems({tr("靠上"), tr("居中"), tr("靠下")});
    }
    // Set directly because the blocked row combo does not call selectRow.
    m_selectedRow = 0;
    placePreview();
    // Only the exact small size checks res800; any other size checks res1024.
    const bool small = m_design.plateSize() == kSmallPlate;
    m_controls.res800->setChecked(small);
    m_controls.res1024->setChecked(!small);
    showRowStyle();
    exchangeIndents(false);
}

const RowStyle &LayoutEditor::selected() const {
    return m_design.row(m_selectedRow);
}

void LayoutEditor::setSelected(const RowStyle &row, const QString &text, const QString &run) {
    // The lambda captures by reference and runs inside editDesign. Calls that pass the same
    // non-empty `run` are the ones the callers mean as one step.
    m_meeting.editDesign(
        text, [&] { m_design.setRow(m_selectedRow, row); }, run);
}

void LayoutEditor::followHistory() {
    // Writes the whole restored layout and plate size, since the step may have changed any row or
    // the background. The selected row stays as it was.
    writeLayout(m_design.layout(), m_design.plateSize());
    const bool small = m_design.plateSize() == kSmallPlate;
    m_controls.res800->setChecked(small);
    m_controls.res1024->setChecked(!small);
    placePreview();
    showRowStyle();
    exchangeIndents(false);
}

void LayoutEditor::placePreview() {
    const QSize size = m_design.plateSize();
    // The preview's geometry is derived from the plate size, so it must be placed again whenever
    // the size changes.
    m_controls.preview->setGeometry(previewGeometry(size.width(), size.height()));
}

void LayoutEditor::showRowStyle() {
    const RowStyle &row = selected();
    // Alignments outside the choices (a hand-edited file) show no selection.
    const QSignalBlocker blockH(m_controls.alignH);
    const QSignalBlocker blockV(m_controls.alignV);
    // For example, an alignH of 3 sets index -1, which shows no choice. The blockers keep this
    // from calling alignHorizontally and clearing the indents.
    m_controls.alignH->setCurrentIndex(row.alignH >= 0 && row.alignH <= 2 ? row.alignH : -1);
    m_controls.alignV->setCurrentIndex(row.alignV >= 0 && row.alignV <= 2 ? row.alignV : -1);
    const QSignalBlocker blockFit(m_controls.autoFit);
    m_controls.autoFit->setChecked(row.autoFit);
    // Only the members are set here; every caller then shows them with exchangeIndents(false).
    m_editLeft = row.indentLeft;
    m_editTop = row.indentTop;
    m_editRight = row.indentRight;
    m_editBottom = row.indentBottom;
}

// When reading, edits earlier in the order keep their new values even if a later edit fails. For
// example, with "abc" in the left edit, the bottom value is taken, the read stops at left, and
// right and top keep their old values.
bool LayoutEditor::exchangeIndents(bool read) {
    // The edits are exchanged in this order; an edit's own notifications are held back while
    // the program changes it.
    const std::pair<QLineEdit *, int *> edits[] = {{m_controls.bottom, &m_editBottom},
                                                   {m_controls.left, &m_editLeft},
                                                   {m_controls.right, &m_editRight},
                                                   {m_controls.top, &m_editTop}};
    for (const auto &[edit, value] : edits) {
        if (!read) {
            // The blocker keeps setText from firing textChanged, which would call onIndentEdited
            // and make a new step.
            const QSignalBlocker block(edit);
            edit->setText(QString::number(*value));
            continue;
        }
        const std::optional<int> number = parseDialogInt(edit->text());
        if (!number) {
            Prompt::plain(m_owner, notAnIntegerText());
            return false;
        }
        *value = *number;
    }
    return true;
}

void LayoutEditor::selectRow() {
    const int index = m_controls.row->currentIndex();
    // The index is -1 while the combo is being cleared; out-of-range indexes are ignored.
    if (index < 0 || index >= PlateLayout::kRows)
        return;
    m_selectedRow = index;
    showRowStyle();
    exchangeIndents(false);
}

void LayoutEditor::alignHorizontally() {
    RowStyle row = selected();
    row.alignH = m_controls.alignH->currentIndex();
    // A new alignment starts without indents; they are written when the window closes.
    row.indentLeft = row.indentTop = row.indentRight = row.indentBottom = 0;
    // The zeros are shown in the edits but not written to the file here.
    m_editLeft = m_editTop = m_editRight = m_editBottom = 0;
    exchangeIndents(false);
    writeRowAlign(row.alignH, row.alignV, m_selectedRow);
    setSelected(row, tr("水平对齐"));
}

void LayoutEditor::alignVertically() {
    RowStyle row = selected();
    row.alignV = m_controls.alignV->currentIndex();
    // Unlike the horizontal choice, this keeps the row's indents.
    writeRowAlign(row.alignH, row.alignV, m_selectedRow);
    setSelected(row, tr("垂直对齐"));
}

void LayoutEditor::onIndentEdited(int RowStyle::*indent, const int &value) {
    // An edit without a number is reported; the numbers read before it still count.
    exchangeIndents(true);
    RowStyle row = selected();
    row.*indent = value;
    // All four edit values go to the file, although the style copy takes only the edited field.
    writeRowIndents(m_editLeft, m_editTop, m_editRight, m_editBottom, m_selectedRow);
    // The digits typed into one edit make one step.
    const int field = indent == &RowStyle::indentLeft    ? 0
                      : indent == &RowStyle::indentTop   ? 1
                      : indent == &RowStyle::indentRight ? 2
                                                         : 3;
    // For example, typing in row 1's right edit gives the run "indent 1 2", so every keystroke in
    // that edit joins one step.
    setSelected(row, tr("缩进"), QStringLiteral("indent %1 %2").arg(m_selectedRow).arg(field));
}

void LayoutEditor::chooseFont() {
    RowStyle row = selected();
    // The dialog starts from the row's current font and colour; a cancelled dialog returns nothing
    // and leaves the row unchanged.
    const std::optional<FontPick> pick =
        Prompt::instance().chooseFont(m_owner, {row.font, row.color});
    if (!pick)
        return;
    // The row takes the font as the font file keeps it, so it looks the same after a restart.
    const LogFont record = qFontToLogFont(pick->font);
    row.font = logFontToQFont(record);
    writeRowFont(m_selectedRow, record); // nothing is written without a font file
    // Rebuilt from red, green and blue only, so the row's colour is opaque.
    row.color = QColor(pick->color.red(), pick->color.green(), pick->color.blue());
    writeRowColor(row.color, m_selectedRow);
    setSelected(row, tr("修改字体"));
}

void LayoutEditor::setAutoFit(bool on) {
    RowStyle row = selected();
    // An unchanged state adds no step and writes nothing.
    if (row.autoFit == on)
        return;
    row.autoFit = on;
    writeRowAutoFit(on, m_selectedRow);
    setSelected(row, tr("自动缩小"));
}

void LayoutEditor::chooseSolidBackground() {
    const std::optional<QColor> color =
        Prompt::instance().chooseColor(m_owner, m_design.layout().backColor);
    if (!color)
        return;
    // As with fonts, only the RGB parts are kept, so the background is opaque.
    const QColor solid(color->red(), color->green(), color->blue());
    writeBackColor(solid);
    m_meeting.editDesign(tr("单色背景"), [&] { m_design.setBackColor(solid); });
}

void LayoutEditor::choosePictureBackground() {
    const QString path =
        Prompt::instance().openFileName(m_owner, tr("图像文件t(*.jpg;*.jpeg)|*.jpg;*.jpeg||"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // An unreadable file leaves no background: the preview stays blank until a resolution
    // command builds a new one. The file's content is kept for a meeting to embed; a file too
    // large to embed is read from disk.
    QFile file(path);
    QImage picture;
    QByteArray bytes;
    // Over 64 MiB, or when the file will not open, `bytes` stays empty and the picture is decoded
    // from the path instead.
    if (file.size() > kMaxKeptPicture || !file.open(QIODevice::ReadOnly)) {
        picture = QImageReader(path).read();
    } else {
        bytes = file.readAll();
        picture = readPicture(bytes);
    }
    m_meeting.editDesign(tr("图片背景"), [&] { m_design.setBackgroundPicture(picture, bytes); });
}

void LayoutEditor::setResolution(int width, int height, bool fromTemplate) {
    // The actions are checked before the step so that they agree with the size being set.
    m_controls.res800->setChecked(QSize(width, height) == kSmallPlate);
    m_controls.res1024->setChecked(QSize(width, height) != kSmallPlate);
    writeResolution(width, height);
    m_meeting.editDesign(tr("分辨率"), [&] { m_design.setPlateSize(width, height, fromTemplate); });
    // Runs after the step so that the geometry uses the new plate size.
    placePreview();
}

void LayoutEditor::useSmallPlate() {
    setResolution(kSmallPlate.width(), kSmallPlate.height(), false);
}
void LayoutEditor::useLargePlate() {
    setResolution(kLargePlate.width(), kLargePlate.height(), true);
}

void LayoutEditor::setCursor(bool move) {
    m_controls.client->setCursor(move ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

bool LayoutEditor::eventFilter(QObject *watched, QEvent *event) {
    // Events for any other watched object go straight to the base handler.
    if (watched != m_controls.client)
        return QObject::eventFilter(watched, event);
    // Only mouse events are looked at as mouse events: the client also
    // sees paint, resize and destruction events.
    switch (event->type()) {
    case QEvent::MouseMove:
        moveMouse(static_cast<QMouseEvent *>(event)->position().toPoint());
        break;
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            startDrag(mouse->position().toPoint());
        break;
    }
    case QEvent::MouseButtonRelease:
        // Once the button is released, the next move goes back to hovering.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_dragging = false;
        break;
    default:
        break;
    }
    // The filter never consumes an event, so the client still receives every event, including
    // mouse events.
    return QObject::eventFilter(watched, event);
}

void LayoutEditor::moveMouse(QPoint point) {
    if (!m_dragging) {
        // The point is taken relative to the preview's position. An index of kRows or more from
        // hitRow means the pointer is over no row.
        const QPointF p = canvasPointAt(point, m_controls.preview->pos());
        m_hoverRow = hitRow(m_preview.rowBoxes(), p);
        m_hover = m_hoverRow < PlateLayout::kRows;
        setCursor(m_hover);
        return;
    }
    setCursor(true);
    // For example, with a last point of (100,50) and a new point of (103,48), the delta is (3,-2).
    // m_hoverRow is frozen during a drag because it is updated only while not dragging.
    const QPoint delta = point - m_last;
    m_last = point;
    RowStyle row = m_design.row(m_hoverRow);
    dragRow(row, delta.x(), delta.y());
    // A whole drag, from pressing the button to letting go, is one step.
    m_meeting.editDesign(
        tr("移动行"), [&] { m_design.setRow(m_hoverRow, row); },
        QStringLiteral("drag %1").arg(m_drags));
    // startDrag made the dragged row the selected one, so the controls show the row being moved.
    showRowStyle();
    exchangeIndents(false);
}

void LayoutEditor::startDrag(QPoint point) {
    if (!m_hover)
        return;
    m_dragging = true;
    // A new count per press gives each drag its own run text, so two drags of the same row remain
    // separate steps.
    ++m_drags;
    m_last = point;
    setCursor(true);
    // The dragged row becomes the selected row.
    {
        // The combo's signal is blocked and selectRow is then called directly, so it runs exactly
        // once.
        const QSignalBlocker block(m_controls.row);
        m_controls.row->setCurrentIndex(m_hoverRow);
    }
    selectRow();
}

} // namespace delvora
