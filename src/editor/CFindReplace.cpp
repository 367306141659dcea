#include "editor/CFindReplace.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "editor/GDialogFrame.h"
#include "wordproc/TxTextControl.h"
#include "services/GPlainBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QVBoxLayout>
#include <optional>

namespace {
constexpr const char* kCFindReplaceModule = "CFindReplace";
}

CFindReplace* CFindReplace::open(TxTextControl* control, bool replace)
{
    auto* dialog = control->findChild<CFindReplace*>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog)
        dialog = new CFindReplace(control);
    dialog->setReplaceMode(replace);
    const QString selected = control->textCursor().selectedText();
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        dialog->m_findText->setText(selected);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    if (control->textCursor().hasSelection())
        dialog->standClearOfSelection();
    dialog->m_findText->setFocus();
    dialog->m_findText->selectAll();
    // The button pressed last (the close button) would stay the default, and Return close the window.
    dialog->m_cmdFind->setDefault(true);
    return dialog;
}

CFindReplace::CFindReplace(TxTextControl* control) : QDialog(control), m_control(control)
{
    setObjectName(QString::fromLatin1(kCFindReplaceModule));
    QWidget* frame = GDialogFrame::install(this);
    setModal(false);
    m_findText = new QLineEdit(frame);
    m_findText->setMinimumWidth(240);
    m_replaceLabel = new QLabel(GString::rcString(46314), frame);
    m_replaceText = new QLineEdit(frame);
    m_matchCase = new QCheckBox(GString::rcString(46317), frame);
    m_searchUp = new QCheckBox(GString::rcString(46318), frame);
    m_cmdFind = new QPushButton(GString::rcString(46315), frame);
    m_cmdReplace = new QPushButton(GString::rcString(46312), frame);
    m_cmdReplaceAll = new QPushButton(GString::rcString(46316), frame);
    m_cmdClose = new QPushButton(GString::rcString(46319), frame);
    m_cmdFind->setDefault(true);

    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->addWidget(new QLabel(GString::rcString(46313), frame), 0, 0);
    grid->addWidget(m_findText, 0, 1);
    grid->addWidget(m_replaceLabel, 1, 0);
    grid->addWidget(m_replaceText, 1, 1);
    grid->addWidget(m_matchCase, 2, 1);
    grid->addWidget(m_searchUp, 3, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_cmdFind, m_cmdReplace, m_cmdReplaceAll, m_cmdClose})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 5, 1);

    connect(m_cmdFind, &QPushButton::clicked, this, [this] { findNext(); });
    connect(m_cmdReplace, &QPushButton::clicked, this, [this] { replace(); });
    connect(m_cmdReplaceAll, &QPushButton::clicked, this, [this] {
        const int count = replaceAll();
        GPlainBox::show(QStringLiteral("CFindReplace.replaced"), GPlainBox::Icon::Information,
                        GString::rcString(8700), GString::rcString(46321).arg(count));
    });
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::hide);
}

void CFindReplace::setReplaceMode(bool replace)
{
    setWindowTitle(GString::rcString(replace ? 46312 : 46311));
    for (QWidget* w : {static_cast<QWidget*>(m_replaceLabel), static_cast<QWidget*>(m_replaceText),
                       static_cast<QWidget*>(m_cmdReplace), static_cast<QWidget*>(m_cmdReplaceAll)})
        w->setVisible(replace);
}

int CFindReplace::flags() const
{
    return (m_matchCase->isChecked() ? TxTextControl::FindMatchCase : 0)
        | (m_searchUp->isChecked() ? TxTextControl::FindUp : 0);
}

bool CFindReplace::selectionIsHit() const
{
    const QString selected = m_control->textCursor().selectedText();
    const Qt::CaseSensitivity cs = m_matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return !selected.isEmpty() && selected.compare(m_findText->text(), cs) == 0;
}

QRect CFindReplace::selectionOnScreen() const
{
    QTextCursor start = m_control->textCursor();
    start.setPosition(start.selectionStart());
    QTextCursor end = m_control->textCursor();
    end.setPosition(end.selectionEnd());
    const QRect shown = m_control->cursorRect(start).united(m_control->cursorRect(end));
    return QRect(m_control->viewport()->mapToGlobal(shown.topLeft()), shown.size());
}

void CFindReplace::standClearOfSelection()
{
    const QRect hit = selectionOnScreen();
    const QRect frame = frameGeometry();
    if (!frame.intersects(hit))
        return;
    // Below or above the hit, else beside it: the nearest place on the screen.
    constexpr int Gap = 12;
    const QPoint places[] = {
        {frame.x(), hit.bottom() + 1 + Gap},
        {frame.x(), hit.top() - Gap - frame.height()},
        {hit.right() + 1 + Gap, frame.y()},
        {hit.left() - Gap - frame.width(), frame.y()},
    };
    const QRect room = screen() ? screen()->availableGeometry() : QRect();
    std::optional<QPoint> best;
    for (const QPoint& p : places) {
        if (room.isValid() && !room.contains(QRect(p, frame.size())))
            continue;
        if (!best || (p - frame.topLeft()).manhattanLength() < (*best - frame.topLeft()).manhattanLength())
            best = p;
    }
    if (best)
        move(*best);
}

bool CFindReplace::findNext()
{
    return guarded(kCFindReplaceModule, "findNext", false, [&] {
        if (!m_control || m_findText->text().isEmpty())
            return false;
        // From the caret on, then round from the other end, as word processors search.
        if (m_control->find(m_findText->text(), -1, flags()) >= 0 || m_control->find(m_findText->text(), 0, flags()) >= 0) {
            m_control->ensureCursorVisible();
            standClearOfSelection();
            return true;
        }
        GPlainBox::show(QStringLiteral("CFindReplace.notFound"), GPlainBox::Icon::Information,
                        GString::rcString(8700), GString::rcString(46320).arg(m_findText->text()), this);
        return false;
    });
}

void CFindReplace::replace()
{
    guarded(kCFindReplaceModule, "replace", [&] {
        if (!m_control)
            return;
        if (selectionIsHit()) {
            const TxTextControl::StepKind kind(m_control, 34);
            m_control->setSelText(m_replaceText->text());
        }
        findNext();
    });
}

int CFindReplace::replaceAll()
{
    return guarded(kCFindReplaceModule, "replaceAll", 0, [&] {
        if (!m_control || m_findText->text().isEmpty())
            return 0;
        const int caseFlag = flags() & TxTextControl::FindMatchCase;
        int count = 0;
        // One step undoes every replacement.
        const TxTextControl::StepKind kind(m_control, 34);
        QTextCursor step(m_control->document());
        step.beginEditBlock();
        QTextCursor c = m_control->textCursor();
        c.setPosition(0);
        m_control->setTextCursor(c);
        // Each search goes on after the text just written, so a replacement
        // holding the searched text is not replaced again.
        while (m_control->find(m_findText->text(), -1, caseFlag) >= 0) {
            m_control->setSelText(m_replaceText->text());
            ++count;
        }
        step.endEditBlock();
        return count;
    });
}
