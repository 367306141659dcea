/*
 * Asks for the measures of a new label sheet and shows the sheet to scale while they are typed.
 * getNewLabel runs the whole course: setUp resets the form (building it the first time), the modal
 * dialog runs, and the accepted values are copied into the caller's label. values() is the common
 * source for the drawing, the check on OK and the final result, so the three see the same numbers.
 * MeasureBox ties the parts together, as it indexes the boxes, their number wrappers, the text
 * tables and the mark on the drawing.
 */
#include "printing/CNewLabel.h"

#include "core/ErrorGuard.h"
#include "core/GLocale.h"
#include "core/GMath.h"
#include "core/GString.h"
#include "widgets/common/GradientFrameX.h"
#include "printing/CLabel.h"
#include "printing/GPaperSize.h"
#include "services/GApp.h"
#include "services/GError.h"
#include "services/GPlainBox.h"
#include "wizard/CVNumericTextBox.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const char* const kCNewLabelModule = "CNewLabel";
constexpr int kTooWideAndTooLong = 49802;

// The boxes in the order the dialog keeps them.
enum MeasureBox { Columns, Rows, TopMargin, LeftMargin, RightMargin, VerticalGap, HorizontalGap, LabelLeftMargin,
           LabelTopMargin, LabelWidth, LabelHeight, BoxCount };
const char* const kBoxNames[BoxCount] = {"txtColumns",       "txtRows",          "txtTopMargin",
                                         "txtLeftMargin",    "txtRightMargin",   "txtVerticalGap",
                                         "txtHorizontalGap", "txtLabelLeftMargin", "txtLabelTopMargin",
                                         "txtLabelWidth",    "txtLabelHeight"};
const int kTooltips[BoxCount] = {6811, 6812, 6815, 6816, 6817, 6818, 6819, 6820, 6821, 6822, 6823};

// Each length box's caption (the counts use the table dialog's "Columnas:" and "Filas:").
const int kCaptions[BoxCount] = {8612, 8611, 49803, 49804, 49805, 49806, 49807, 49808, 49809, 49810, 49811};
// The order in which the form lists the boxes and the keyboard walks them.
const int kFormOrder[BoxCount] = {Columns,     Rows,        LabelWidth,    LabelHeight,    TopMargin,      LeftMargin,
                                  RightMargin, VerticalGap, HorizontalGap, LabelTopMargin, LabelLeftMargin};

} // namespace

// The sheet as the typed values make it, on the paper in force, drawn to scale:
// the labels of the grid, the inner margin as a dotted line, and the length of the
// box being typed in marked with its arrows.
class CNewLabelDrawing : public QWidget {
public:
    // Values and unit come as functions, not as copies, so each painting reads what the form holds
    // at that moment, also after setUp has switched the unit.
    CNewLabelDrawing(QWidget* parent, std::function<CNewLabel::Values()> values, std::function<bool()> metric)
        : QWidget(parent), m_values(std::move(values)), m_metric(std::move(metric))
    {
    }
    void mark(int box)
    {
        m_marked = box;
        update();
    }
    // The sheet's place and scale in the widget, for the tests.
    QRectF paperRect() const
    {
        const bool metric = m_metric();
        const double pw = metric ? 210 : 8.5, ph = metric ? 297 : 11;
        // The smaller of the two scales lets the whole sheet fit inside the rim. In the 310 × 420
        // widget an A4 sheet gets min(286 / 210, 396 / 297) = 1.333 pixels per millimetre, so it
        // is 280 × 396 pixels and starts at (15, 12).
        const double scale = std::min((width() - 2.0 * kRim) / pw, (height() - 2.0 * kRim) / ph);
        const QSizeF size(pw * scale, ph * scale);
        return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    }
    double scale() const { return paperRect().width() / (m_metric() ? 210 : 8.5); }
    // A label's rectangle (row and column from 0) in the widget.
    QRectF labelRect(const CNewLabel::Values& v, int row, int column) const
    {
        const QRectF paper = paperRect();
        const double k = scale();
        // From one label to the next it is a label's size plus the gap. With a left margin of
        // 4.65, a width of 99.1 and a gap of 2.5, column 1 starts 4.65 + 101.6 = 106.25 mm from
        // the paper's left edge. Row and column are not checked against the grid, which markLength
        // makes use of.
        return QRectF(paper.left() + k * (v.leftMargin + column * (double(v.labelWidth) + v.horizontalGap)),
                      paper.top() + k * (v.topMargin + row * (double(v.labelHeight) + v.verticalGap)),
                      k * v.labelWidth, k * v.labelHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        const QRectF paper = paperRect();
        p.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 40));
        p.setPen(QColor(120, 120, 120));
        p.setBrush(Qt::white);
        p.drawRect(paper);
        const CNewLabel::Values v = m_values();
        // A grid far too large to see is drawn as far as the paper goes.
        const int rows = std::clamp(int(std::lround(v.rows)), 0, 60);
        const int columns = std::clamp(int(std::lround(v.columns)), 0, 30);
        const double k = scale();
        p.save();
        // Labels that run over the edge are cut off at the paper, so a grid too large for it is
        // seen as such. The clip is lifted again before the arrow is drawn.
        p.setClipRect(paper.adjusted(-1, -1, 1, 1));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const QRectF label = labelRect(v, r, c);
                // Covers the start of the form, when width and height are still 0, and labels too
                // small to show.
                if (label.width() < 1 || label.height() < 1)
                    continue;
                p.setPen(QColor(150, 150, 150));
                p.setBrush(QColor(0xf4, 0xf7, 0xfc));
                p.drawRoundedRect(label, 2, 2);
                const QRectF inner = label.adjusted(k * v.labelLeftMargin, k * v.labelTopMargin,
                                                    -k * v.labelLeftMargin, -k * v.labelTopMargin);
                // Margins that use up the label turn the inner rectangle inside out; no dotted
                // line is drawn then.
                if (inner.width() > 0 && inner.height() > 0) {
                    p.setPen(QPen(QColor(190, 190, 190), 1, Qt::DotLine));
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(inner);
                }
            }
        p.restore();
        markLength(p, v);
    }

private:
    static constexpr int kRim = 12;

    void markLength(QPainter& p, const CNewLabel::Values& v) const
    {
        const QRectF paper = paperRect();
        const QRectF first = labelRect(v, 0, 0);
        // The diagonal neighbour supplies the far end of both gaps. It is computed even when the
        // grid has a single row or column, so a gap can be marked before there is a second label.
        const QRectF second = labelRect(v, 1, 1);
        const double k = scale();
        p.setPen(QPen(QColor(0xc0, 0x30, 0x30), 2));
        switch (m_marked) {
        case TopMargin: arrow(p, {first.center().x(), paper.top()}, {first.center().x(), first.top()}); break;
        case LeftMargin: arrow(p, {paper.left(), first.center().y()}, {first.left(), first.center().y()}); break;
        case RightMargin:
            // Measured inwards from the paper's edge and not from the last column, so the arrow
            // shows the margin as typed and not the space the grid happens to leave.
            arrow(p, {paper.right() - k * v.rightMargin, first.center().y()}, {paper.right(), first.center().y()});
            break;
        case VerticalGap: arrow(p, {first.center().x(), first.bottom()}, {first.center().x(), second.top()}); break;
        case HorizontalGap: arrow(p, {first.right(), first.center().y()}, {second.left(), first.center().y()}); break;
        case LabelWidth: arrow(p, {first.left(), first.center().y()}, {first.right(), first.center().y()}); break;
        case LabelHeight: arrow(p, {first.center().x(), first.top()}, {first.center().x(), first.bottom()}); break;
        case LabelLeftMargin:
            arrow(p, {first.left(), first.center().y()}, {first.left() + k * v.labelLeftMargin, first.center().y()});
            break;
        case LabelTopMargin:
            arrow(p, {first.center().x(), first.top()}, {first.center().x(), first.top() + k * v.labelTopMargin});
            break;
        // The two counts have no length to mark, nor has -1, the state before a box first gets the
        // focus.
        default: break;
        }
    }
    static void arrow(QPainter& p, QPointF from, QPointF to)
    {
        p.drawLine(from, to);
        const QPointF d = to - from;
        const double length = std::hypot(d.x(), d.y());
        // A length under one pixel keeps its bare line; this also avoids dividing by zero for a
        // measure of 0.
        if (length < 1)
            return;
        const QPointF u = d / length;
        // The unit vector turned by a right angle, which spreads the base of the heads. Each head
        // is 6 pixels long and 7 wide, and the loop draws one at either end, pointing outwards.
        const QPointF n(-u.y(), u.x());
        for (const auto& [tip, dir] : {std::pair{to, u}, std::pair{from, -u}}) {
            QPainterPath head;
            head.moveTo(tip);
            head.lineTo(tip - dir * 6 + n * 3.5);
            head.lineTo(tip - dir * 6 - n * 3.5);
            head.closeSubpath();
            p.fillPath(head, p.pen().color());
        }
    }

    std::function<CNewLabel::Values()> m_values;
    std::function<bool()> m_metric;
    int m_marked = -1;
};

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, int textId, QRect geometry)
{
    auto* b = new QPushButton(GString::rcString(textId), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    return b;
}

QLabel* makeCaption(QWidget* parent, const char* name, int textId, QRect geometry)
{
    auto* l = new QLabel(GString::rcString(textId), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

QString paperName(bool metric) { return GString::rcString(metric ? 8255 : 8254); }

} // namespace

CNewLabel::CNewLabel(QWidget* parent) : QDialog(parent) {}

CNewLabel::~CNewLabel() = default;

QLineEdit* CNewLabel::box(const char* name) const
{
    for (QLineEdit* b : m_boxes)
        if (b->objectName() == QLatin1String(name))
            return b;
    // The name's field is not in m_boxes, which holds measures only, so it is matched apart.
    return qstrcmp(name, "txtName") == 0 ? m_name : nullptr;
}

// Runs once in the dialog's life, when setUp finds no boxes yet. It makes the widgets and
// connections that last; starting values, limits and texts that depend on the unit belong in
// setUp.
void CNewLabel::build()
{
    setWindowTitle(GString::rcString(8550));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The form at the left, the sheet as typed at the right.
    setFixedSize(640, 480);
    auto* frame = new GradientFrameX(this);
    frame->setObjectName(QStringLiteral("fraContainer"));
    frame->setGeometry(rect());
    connect(frame, &GradientFrameX::OnError, this,
            [](const QString& text) {
                GError::reportError(0, text, 0, QString::fromLatin1(kCNewLabelModule), QStringLiteral("fraContainer_OnError"),
                                    GApp::copyDebugFiles({}));
            });

    makeCaption(frame, "lblName", 8551, QRect(14, 14, 200, 18));
    m_name = new QLineEdit(frame);
    m_name->setObjectName(QStringLiteral("txtName"));
    m_name->setGeometry(14, 34, 204, 24);
    m_name->setToolTip(GString::rcString(6810));
    makeCaption(frame, "lblPrinterType", 8557, QRect(14, 68, 200, 18));
    m_printerType = new QComboBox(frame);
    m_printerType->setObjectName(QStringLiteral("cboPrinterType"));
    m_printerType->setGeometry(14, 88, 204, 24);
    m_printerType->setToolTip(GString::rcString(6813));
    m_units = makeCaption(frame, "lblUnits", 8559, QRect(14, 122, 290, 22));
    QFont unitsFont(QStringLiteral("Verdana"));
    unitsFont.setPointSizeF(9.75);
    unitsFont.setBold(true);
    m_units->setFont(unitsFont);

    // Made before the boxes, because their textChanged connections take the drawing as the
    // receiver.
    m_drawing = new CNewLabelDrawing(frame, [this] { return values(); }, [this] { return m_metric; });
    m_drawing->setObjectName(QStringLiteral("picDimensions"));
    m_drawing->setGeometry(316, 10, 310, 420);
    // Created in MeasureBox order, so that a box's place in m_boxes is its enum value. The loop
    // after this one only places them on the form.
    for (int i = 0; i < BoxCount; ++i) {
        auto* b = new QLineEdit(frame);
        b->setObjectName(QString::fromLatin1(kBoxNames[i]));
        b->setToolTip(GString::rcString(kTooltips[i]));
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        b->installEventFilter(this);
        connect(b, &QLineEdit::textChanged, m_drawing, [this] { m_drawing->update(); });
        m_boxes.push_back(b);
    }
    // Each box with its caption, one row each, in the order a sheet is measured.
    QWidget* previous = m_printerType;
    for (int row = 0; row < BoxCount; ++row) {
        const int i = kFormOrder[row];
        // Eleven rows of 26 pixels from 150 on: the last box starts at 410 and ends at 432, just
        // above the buttons at 442. A further row needs a taller dialog.
        const int y = 150 + row * 26;
        auto* caption = new QLabel(GString::rcString(kCaptions[i]), frame);
        // Skips the "txt" of the box's name, so txtRows gets the caption lblRows.
        caption->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(kBoxNames[i] + 3));
        caption->setGeometry(14, y, 216, 22);
        caption->setAttribute(Qt::WA_TranslucentBackground);
        caption->setBuddy(m_boxes[size_t(i)]);
        m_boxes[size_t(i)]->setGeometry(234, y, 70, 22);
        // Chains the boxes from the printer type on in the order seen, since by default the
        // keyboard would follow the order of creation.
        setTabOrder(previous, m_boxes[size_t(i)]);
        previous = m_boxes[size_t(i)];
    }

    m_ok = makeButton(frame, "cmdOK", 5005, QRect(418, 442, 100, 28));
    m_ok->setDefault(true);
    m_cancel = makeButton(frame, "cmdCancel", 5002, QRect(526, 442, 100, 28));
    auto* help = makeButton(frame, "cmdHelp", 5001, QRect(310, 442, 100, 28));
    help->hide();
    connect(m_ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    // The right margin follows the left one; setUp disables its box, so the user cannot set it
    // apart.
    connect(m_boxes[LeftMargin], &QLineEdit::textChanged, this,
            [this](const QString& text) { m_boxes[RightMargin]->setText(text); });
}

bool CNewLabel::eventFilter(QObject* watched, QEvent* event)
{
    // The length of the box being typed in is marked on the drawing.
    if (event->type() == QEvent::FocusIn && m_drawing) {
        const auto at = std::find(m_boxes.cbegin(), m_boxes.cend(), watched);
        if (at != m_boxes.cend())
            m_drawing->mark(int(at - m_boxes.cbegin()));
    }
    return QDialog::eventFilter(watched, event);
}

QRectF CNewLabel::drawnLabel(int row, int column) const
{
    return m_drawing ? m_drawing->labelRect(values(), row, column) : QRectF();
}

QRectF CNewLabel::drawnPaper() const { return m_drawing ? m_drawing->paperRect() : QRectF(); }

// Called for every getNewLabel, so a dialog used twice starts afresh and follows a paper size
// changed in between. Label width and height start at 0, which check refuses, so the user has to
// fill in at least these and the name.
void CNewLabel::setUp()
{
    // Lengths are typed in the unit of the paper in force: millimetres for A4, inches for Letter.
    m_metric = GPaperSize::Current() == GPaperSize::A4;
    if (m_boxes.empty())
        build();
    m_units->setText(GString::rcString(m_metric ? 8552 : 8559));
    m_printerType->clear();
    // The item's place in this list is the printer type that getNewLabel stores, so the order of
    // the resource text matters. The second entry is preselected, or the first if there is just
    // one.
    for (const QString& item : GString::rcString(8558).split(QLatin1Char('#')))
        m_printerType->addItem(item);
    m_printerType->setCurrentIndex(std::min(1, m_printerType->count() - 1));
    // From here until the loop ends m_wrappers is shorter than m_boxes, and values() must not be
    // called. The setText calls below do reach the drawing, but update() only schedules a painting
    // for later.
    m_wrappers.clear();
    QLocale locale = GLocale::userLocale();
    for (int i = 0; i < BoxCount; ++i) {
        auto wrapper = std::make_unique<CVNumericTextBox>();
        const bool count = i <= Rows;
        m_boxes[size_t(i)]->setText(QStringLiteral("%1").arg(count ? 1 : 0));
        // Counts run from 1 to 100, lengths from 0 to 1000 mm or 100 inches. valueOf clamps to the
        // same limits, so change both together.
        wrapper->Create(m_boxes[size_t(i)], count ? 100.0f : (m_metric ? 1000.0f : 100.0f), count ? 1.0f : 0.0f);
        m_wrappers.push_back(std::move(wrapper));
    }
    // The inch value is written with the user's own decimal separator, as if typed.
    const QString innerMargin = m_metric ? QStringLiteral("4") : locale.toString(0.16, 'g', 7);
    m_boxes[LabelTopMargin]->setText(innerMargin);
    m_boxes[LabelLeftMargin]->setText(innerMargin);
    m_boxes[RightMargin]->setEnabled(false);
}

float CNewLabel::valueOf(const QLineEdit* b, const CVNumericTextBox* wrapper) const
{
    // The wrapper reads "." only; the box shows the user's own separator.
    const QString text = wrapper->lastAcceptedText();
    if (!GMath::readsAsNumber(text))
        return wrapper->Value();
    Q_UNUSED(b);
    // The wrapper's identity tells a count from a length, so the pointer passed in must be the one
    // held in m_wrappers. A count read as 0 becomes 1, and a length of 2000 mm becomes 1000.
    const bool count = wrapper == m_wrappers[Columns].get() || wrapper == m_wrappers[Rows].get();
    const double upper = count ? 100 : (m_metric ? 1000 : 100);
    return float(std::clamp(GMath::toDouble(text), count ? 1.0 : 0.0, upper));
}

CNewLabel::Values CNewLabel::values() const
{
    Values v;
    // Before the first setUp there is nothing to read, and default values are returned.
    if (m_boxes.empty())
        return v;
    const auto at = [&](MeasureBox b) { return valueOf(m_boxes[b], m_wrappers[b].get()); };
    v.name = m_name->text();
    v.columns = at(Columns);
    v.rows = at(Rows);
    v.topMargin = at(TopMargin);
    v.leftMargin = at(LeftMargin);
    v.rightMargin = at(RightMargin);
    v.verticalGap = at(VerticalGap);
    v.horizontalGap = at(HorizontalGap);
    v.labelTopMargin = at(LabelTopMargin);
    v.labelLeftMargin = at(LabelLeftMargin);
    v.labelWidth = at(LabelWidth);
    v.labelHeight = at(LabelHeight);
    return v;
}

// Returns the first rule broken, or a verdict with step 0 if none is. The first two cannot be
// overruled; the others carry the question flag and let the user keep the sheet. The comparisons
// are written as negated conditions so that a value that is not a number fails them too.
CNewLabel::Verdict CNewLabel::check(const Values& v, bool metric)
{
    if (!(v.labelWidth > 0 && v.labelHeight > 0))
        return {1, 8556, false};
    if (v.name.trimmed().isEmpty())
        return {2, 8555, false};
    // The page in whole units; the width limit for Letter is 9 inches.
    const double pageHeight = metric ? 297 : 11;
    const double pageWidth = metric ? 210 : 9;
    // The top margin counts twice, as the bottom one is taken to be equal. Rounding and the one
    // per cent below give the tolerance: on A4 a rounded height of 299 passes against 299.97 and
    // 300 does not. The stock Letter sheet is .16 + .16 + 2 × 4 + .2 = 8.52 wide, which rounds to
    // 9 and passes against 9.09.
    const double totalHeight = std::nearbyint(2.0 * v.topMargin + double(v.labelHeight) * v.rows
                                              + double(v.verticalGap) * (v.rows - 1));
    const double totalWidth = std::nearbyint(double(v.leftMargin) + v.rightMargin + double(v.labelWidth) * v.columns
                                             + double(v.horizontalGap) * (v.columns - 1));
    const bool heightFits = pageHeight * 1.01 >= totalHeight;
    const bool widthFits = pageWidth * 1.01 >= totalWidth;
    // If the height fits, the width must be at fault, and the other way round; the third text is
    // for both.
    if (!(heightFits && widthFits))
        return {3, heightFits ? 8553 : widthFits ? 8554 : kTooWideAndTooLong, true};
    // Margins can fill the page and still pass the sum above thanks to its tolerance: on A4 a top
    // margin of 148.5 with one label 2 mm high totals 299, but leaves nothing between the margins.
    if (!(pageHeight > 2.0 * v.topMargin))
        return {4, 8543, true};
    if (!(pageWidth > double(v.leftMargin) + v.rightMargin))
        return {5, 8542, true};
    // The inner margin applies on both sides, so a label 8 mm high with a margin of 4 has no room
    // left for text and is questioned.
    if (!(v.labelHeight > 2 * v.labelTopMargin))
        return {6, 8541, true};
    if (!(v.labelWidth > 2 * v.labelLeftMargin))
        return {7, 8540, true};
    return {};
}

QString CNewLabel::verdictText(const Verdict& verdict, bool metric)
{
    QString text = GString::rcString(verdict.stringId);
    return text.replace(QStringLiteral("%1"), paperName(metric));
}

void CNewLabel::cmdOK_Click()
{
    guarded(kCNewLabelModule, "cmdOK_Click", [&] {
        const Verdict verdict = check(values(), m_metric);
        if (verdict.step == 0) {
            m_accepted = true;
            accept();
            return;
        }
        const QString caption = GString::rcString(8700);
        const QString text = verdictText(verdict, m_metric);
        if (!verdict.question) {
            GPlainBox::show(QStringLiteral("CNewLabel.cmdOK_Click"), GPlainBox::Icon::Information, caption, text);
            return;
        }
        // 6 is the answer yes, which takes the sheet despite the warning. Any other answer leaves
        // the dialog open with the typed values.
        if (GPlainBox::askYesNo(QStringLiteral("CNewLabel.cmdOK_Click"), GPlainBox::Icon::Information, caption, text)
            == 6) {
            m_accepted = true;
            accept();
        }
    });
}

int CNewLabel::getNewLabel(CLabel& rLabel)
{
    return guarded(kCNewLabelModule, "getNewLabel", 0, [&] {
        setUp();
        // Reset for each run, else an earlier acceptance would make a later cancel count as
        // accepted.
        m_accepted = false;
        m_name->setFocus();
        exec();
        // Closing or cancelling returns 2 and leaves the caller's label untouched.
        if (!m_accepted)
            return 2;
        const Values v = values();
        // Nearly all of these arguments are plain numbers, so the compiler will not notice two in
        // the wrong order: the top margin comes before the left, but the horizontal gap before the
        // vertical. The right margin is not read from its own box's rule but passed on as values()
        // found it.
        rLabel.Create(v.name.trimmed(), QString(), m_printerType->currentIndex(), CLabel::roundEven(v.rows),
                      CLabel::roundEven(v.columns), v.topMargin, v.leftMargin, v.rightMargin, v.horizontalGap,
                      v.verticalGap, v.labelTopMargin, v.labelLeftMargin, v.labelWidth, v.labelHeight);
        return 1;
    });
}
