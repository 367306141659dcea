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
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {

const char* const kCNewLabelModule = "CNewLabel";

// The boxes in the order the dialog keeps them.
enum MeasureBox { Columns, Rows, TopMargin, LeftMargin, RightMargin, VerticalGap, HorizontalGap, LabelLeftMargin,
           LabelTopMargin, LabelWidth, LabelHeight, BoxCount };
const char* const kBoxNames[BoxCount] = {"txtColumns",       "txtRows",          "txtTopMargin",
                                         "txtLeftMargin",    "txtRightMargin",   "txtVerticalGap",
                                         "txtHorizontalGap", "txtLabelLeftMargin", "txtLabelTopMargin",
                                         "txtLabelWidth",    "txtLabelHeight"};
const int kTooltips[BoxCount] = {6811, 6812, 6815, 6816, 6817, 6818, 6819, 6820, 6821, 6822, 6823};

// The drawing: a sheet of 2 x 3 labels with its dimension lines; the nine
// length boxes are laid over it at the ends of their lines.
namespace sheet {
constexpr int sx = 78, sy = 40, w = 164, h = 240;
constexpr int top = 30, left = 14, lw = 64, lh = 52, hgap = 8, vgap = 10, inner = 7;
constexpr int col2 = sx + left + lw + hgap;
constexpr int row2 = sy + top + lh + vgap;
constexpr int boxW = 54, boxH = 22;
} // namespace sheet

class CSheetDrawing : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        using namespace sheet;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.fillRect(QRect(sx + 4, sy + 4, w, h), QColor(0, 0, 0, 40));
        p.setPen(QColor(120, 120, 120));
        p.setBrush(Qt::white);
        p.drawRect(sx, sy, w, h);
        for (int c = 0; c < 2; ++c)
            for (int r = 0; r < 3; ++r) {
                const QRect label(sx + left + c * (lw + hgap), sy + top + r * (lh + vgap), lw, lh);
                p.setPen(QColor(150, 150, 150));
                p.setBrush(QColor(0xf4, 0xf7, 0xfc));
                p.drawRoundedRect(label, 4, 4);
                p.setPen(QPen(QColor(190, 190, 190), 1, Qt::DotLine));
                p.setBrush(Qt::NoBrush);
                p.drawRect(label.adjusted(inner, inner, -inner, -inner));
            }
        p.setPen(QPen(QColor(0x33, 0x55, 0x99), 1));
        // Vertical: sheet top margin and gap at the left, label height and inner top margin at the right.
        vertical(p, sx - 8, sy, sy + top);
        vertical(p, sx - 8, sy + top + lh, row2);
        vertical(p, sx + w + 8, sy + top, sy + top + lh);
        vertical(p, sx + w + 8, row2, row2 + inner);
        // Horizontal: label width and inner left margin above, margins and gap below.
        horizontal(p, sy - 8, sx + left, sx + left + lw);
        horizontal(p, sy - 8, col2, col2 + inner);
        horizontal(p, sy + h + 8, sx, sx + left);
        horizontal(p, sy + h + 8, sx + left + lw, col2);
        horizontal(p, sy + h + 8, sx + w - left, sx + w);
    }

private:
    static void arrowHead(QPainter& p, QPointF tip, QPointF direction)
    {
        const QPointF n(-direction.y(), direction.x());
        QPainterPath path;
        path.moveTo(tip);
        path.lineTo(tip - direction * 5 + n * 3);
        path.lineTo(tip - direction * 5 - n * 3);
        path.closeSubpath();
        p.fillPath(path, p.pen().color());
    }
    static void vertical(QPainter& p, int x, int y1, int y2)
    {
        p.drawLine(x - 4, y1, x + 4, y1);
        p.drawLine(x - 4, y2, x + 4, y2);
        p.drawLine(x, y1, x, y2);
        arrowHead(p, QPointF(x, y1), QPointF(0, -1));
        arrowHead(p, QPointF(x, y2), QPointF(0, 1));
    }
    static void horizontal(QPainter& p, int y, int x1, int x2)
    {
        p.drawLine(x1, y - 4, x1, y + 4);
        p.drawLine(x2, y - 4, x2, y + 4);
        p.drawLine(x1, y, x2, y);
        arrowHead(p, QPointF(x1, y), QPointF(-1, 0));
        arrowHead(p, QPointF(x2, y), QPointF(1, 0));
    }
};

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
    return qstrcmp(name, "txtName") == 0 ? m_name : nullptr;
}

void CNewLabel::build()
{
    setWindowTitle(GString::rcString(8550));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // 8385 x 5580 twips.
    setFixedSize(559, 372);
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
    makeCaption(frame, "lblColumns", 8612, QRect(14, 126, 100, 22));
    makeCaption(frame, "lblRows", 8611, QRect(14, 156, 100, 22));
    m_units = makeCaption(frame, "lblUnits", 8559, QRect(14, 196, 214, 22));
    QFont unitsFont(QStringLiteral("Verdana"));
    unitsFont.setPointSizeF(9.75);
    unitsFont.setBold(true);
    m_units->setFont(unitsFont);

    auto* picture = new CSheetDrawing(frame);
    picture->setObjectName(QStringLiteral("picDimensions"));
    picture->setGeometry(226, 6, 326, 318);
    for (int i = 0; i < BoxCount; ++i) {
        auto* b = new QLineEdit(i <= Rows ? static_cast<QWidget*>(frame) : picture);
        b->setObjectName(QString::fromLatin1(kBoxNames[i]));
        b->setToolTip(GString::rcString(kTooltips[i]));
        b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_boxes.push_back(b);
    }
    m_boxes[Columns]->setGeometry(124, 126, 60, 22);
    m_boxes[Rows]->setGeometry(124, 156, 60, 22);
    using namespace sheet;
    const auto place = [&](MeasureBox b, int cx, int cy) { m_boxes[b]->setGeometry(cx - boxW / 2, cy - boxH / 2, boxW, boxH); };
    place(TopMargin, sx - 8 - 4 - boxW / 2, sy + top / 2);
    place(VerticalGap, sx - 8 - 4 - boxW / 2, sy + top + lh + vgap / 2);
    place(LabelHeight, sx + w + 12 + boxW / 2, sy + top + lh / 2);
    place(LabelTopMargin, sx + w + 12 + boxW / 2, row2 + inner + 14);
    place(LabelWidth, sx + left + lw / 2, sy - 8 - 16);
    place(LabelLeftMargin, col2 + inner + boxW / 2 + 6, sy - 8 - 16);
    place(LeftMargin, sx + left / 2 + 8, sy + h + 8 + 16);
    place(HorizontalGap, sx + left + lw + hgap / 2 + 6, sy + h + 8 + 16);
    place(RightMargin, sx + w - left / 2 + 12, sy + h + 8 + 16);

    m_ok = makeButton(frame, "cmdOK", 5005, QRect(14, 330, 100, 28));
    m_ok->setDefault(true);
    m_cancel = makeButton(frame, "cmdCancel", 5002, QRect(122, 330, 100, 28));
    auto* help = makeButton(frame, "cmdHelp", 5001, QRect(230, 330, 100, 28));
    help->hide();
    connect(m_ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_boxes[LeftMargin], &QLineEdit::textChanged, this,
            [this](const QString& text) { m_boxes[RightMargin]->setText(text); });
}

void CNewLabel::setUp()
{
    // Lengths are typed in the unit of the paper in force: millimetres for A4, inches for Letter.
    m_metric = GPaperSize::Current() == GPaperSize::A4;
    if (m_boxes.empty())
        build();
    m_units->setText(GString::rcString(m_metric ? 8552 : 8559));
    m_printerType->clear();
    for (const QString& item : GString::rcString(8558).split(QLatin1Char('#')))
        m_printerType->addItem(item);
    m_printerType->setCurrentIndex(std::min(1, m_printerType->count() - 1));
    m_wrappers.clear();
    QLocale locale = GLocale::userLocale();
    for (int i = 0; i < BoxCount; ++i) {
        auto wrapper = std::make_unique<CVNumericTextBox>();
        const bool count = i <= Rows;
        m_boxes[size_t(i)]->setText(QStringLiteral("%1").arg(count ? 1 : 0));
        wrapper->Create(m_boxes[size_t(i)], count ? 100.0f : (m_metric ? 1000.0f : 100.0f), count ? 1.0f : 0.0f);
        m_wrappers.push_back(std::move(wrapper));
    }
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
    const bool count = wrapper == m_wrappers[Columns].get() || wrapper == m_wrappers[Rows].get();
    const double upper = count ? 100 : (m_metric ? 1000 : 100);
    return float(std::clamp(GMath::toDouble(text), count ? 1.0 : 0.0, upper));
}

CNewLabel::Values CNewLabel::values() const
{
    Values v;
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

CNewLabel::Verdict CNewLabel::check(const Values& v, bool metric)
{
    if (!(v.labelWidth > 0 && v.labelHeight > 0))
        return {1, 8556, false};
    if (v.name.trimmed().isEmpty())
        return {2, 8555, false};
    // The page in whole units; the width limit for Letter is 9 inches.
    const double pageHeight = metric ? 297 : 11;
    const double pageWidth = metric ? 210 : 9;
    const double totalHeight = std::nearbyint(2.0 * v.topMargin + double(v.labelHeight) * v.rows
                                              + double(v.verticalGap) * (v.rows - 1));
    const double totalWidth = std::nearbyint(double(v.leftMargin) + v.rightMargin + double(v.labelWidth) * v.columns
                                             + double(v.horizontalGap) * (v.columns - 1));
    const bool heightFits = pageHeight * 1.01 >= totalHeight;
    const bool widthFits = pageWidth * 1.01 >= totalWidth;
    if (!(heightFits && widthFits))
        return {3, heightFits ? 8553 : 8554, true};
    if (!(pageHeight > 2.0 * v.topMargin))
        return {4, 8543, true};
    if (!(pageWidth > double(v.leftMargin) + v.rightMargin))
        return {5, 8542, true};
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
        m_accepted = false;
        m_name->setFocus();
        exec();
        if (!m_accepted)
            return 2;
        const Values v = values();
        rLabel.Create(v.name.trimmed(), QString(), m_printerType->currentIndex(), CLabel::roundEven(v.rows),
                      CLabel::roundEven(v.columns), v.topMargin, v.leftMargin, v.rightMargin, v.horizontalGap,
                      v.verticalGap, v.labelTopMargin, v.labelLeftMargin, v.labelWidth, v.labelHeight);
        return 1;
    });
}
